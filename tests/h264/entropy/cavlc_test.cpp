/*
 * Checks the decoders of CAVLC coefficient blocks by comparing the visible effects of a call,
 * gathered by decode() in one Outcome, with an expected Outcome. The input is bit strings worked
 * by hand, streams from the encoder helper, or valid streams with deliberately faulty tables.
 * expectBothWidths() runs one string through the 32-bit and the 16-bit form, which differ in the
 * position they report on errors and in how they cut large numbers. Some expectations depend on
 * level(), so a changed number has to hold at level 0 and above. Null pointers and bad arguments
 * go straight to the library functions through a separate struct.
 */
#include <map>

#include "tests/h264/entropy/cavlc_decoder.h"
#include "tests/h264/entropy/cavlc_encoder.h"
#include "tests/support/harness.h"

namespace orb::test {
namespace {

constexpr BlockType dc420 = {-1}, dc422 = {-2}, fixedLength = {8}, fixedLengthAc = {8, 15};
// A TotalCoeff is never negative, so a variable that still holds -1 shows that the call stored
// none.
constexpr int16_t notStored = -1;

// Built on first use and then shared, hence const; a test that alters tables makes its own
// CavlcTables.
const CavlcTables& standardTables() {
  static const CavlcTables tables;
  return tables;
}

// All that a caller can see of one call.
struct Outcome {
  OrbStatus status;
  int bits;
  int totalCoeff = notStored;
  std::vector<int> block = {};  // Empty if it has not been written.
  int advance = 0;

  bool operator==(const Outcome&) const = default;
  friend void PrintTo(const Outcome& o, std::ostream* out) {
    *out << "status " << o.status << ", " << o.bits << " bits, TotalCoeff " << o.totalCoeff
         << ", block " << testing::PrintToString(o.block) << ", advanced by " << o.advance;
  }
};

// Offsets count down from 31, the top bit of a word, so start = 3 becomes offset 28. A block
// counts as written if it differs from its contents before the call; a block that was merely
// zeroed is noticed because the buffer does not start out as zeros.
template <class Coeff>
Outcome decode(BlockType type, const std::vector<uint32_t>& words, int start = 0,
               const CavlcTables& tables = standardTables()) {
  const Buffer<uint32_t> stream(words);
  const Buffer<Coeff> block(type.elements());
  const std::vector<Coeff> before = block.values();
  BitPosition at = {stream.data(), 31 - start};
  int16_t totalCoeff = notStored;
  Coeff* coeffs = block.data();
  const OrbStatus status = decodeBlock(tables, type, at, &totalCoeff, &coeffs);
  EXPECT_TRUE(at.offset >= 0 && at.offset <= 31);
  Outcome outcome = {status, at.bitsFrom(stream.data()) - start, totalCoeff};
  if (const auto after = block.values(); after != before)
    outcome.block = std::vector<int>(after.begin(), after.end());
  outcome.advance = int(coeffs - block.data());
  return outcome;
}

std::vector<uint32_t> streamOf(std::string_view text) { return BitWriter().put(text).words(); }

// Indices are positions in the block, not in scan order. Elements not named are zero, and at()
// throws on an index beyond the size.
std::vector<int> blockWith(int size, const std::map<int, int>& elements) {
  std::vector<int> block(size);
  for (const auto& [index, value] : elements) block.at(index) = value;
  return block;
}

// The 16-bit decoder of 4x4 blocks keeps its position on errors from level 1 on.
void expectBothWidths(BlockType type, std::string_view text, Outcome expected,
                      const CavlcTables& tables = standardTables()) {
  SCOPED_TRACE(text);
  EXPECT_EQ(decode<int32_t>(type, streamOf(text), 0, tables), expected);
  // expected is a copy, and the 32-bit check above has already used the full bit count. Chroma DC
  // blocks, with nC below 0, report the bits they read at all levels.
  if (expected.status != orbStatusNoError && type.nC >= 0 && level() >= 1) expected.bits = 0;
  EXPECT_EQ(decode<int16_t>(type, streamOf(text), 0, tables), expected);
}

struct Example {
  BlockType type;
  int start;
  std::vector<uint32_t> words;
  Outcome expected;
};

// Encodes random coefficients behind start random bits. The expected Outcome comes from the
// coefficients themselves, so it does not depend on the decoder.
Example randomExample(Random& random, BlockType type, int totalCoeff, int maxBits) {
  std::vector<int> coeffs(type.maxNumCoeff);
  const int bits = random.between(0, maxBits);
  for (int i = 0; i < totalCoeff; ++i) {
    // Each coefficient draws its own limit of 2^k - 1 with k up to bits, which keeps short levels
    // frequent beside long ones. k = 0 would allow only 0, so the limit is raised to 1: a zero
    // here would make totalCoeff wrong.
    const int magnitude = random.between(1, std::max((1 << random.between(0, bits)) - 1, 1));
    coeffs[i] = random.next() % 2 ? magnitude : -magnitude;
  }
  // Shuffling spreads the zeros among the coefficients and so produces the runs.
  for (int i = type.maxNumCoeff - 1; i > 0; --i) std::swap(coeffs[i], coeffs[random.between(0, i)]);

  const int start = random.between(0, 31);
  BitWriter stream = BitWriter().put(random.next(), start);
  putBlock(stream, type.nC, coeffs);
  Outcome expected = {orbStatusNoError, stream.length() - start, totalCoeff};
  // With no coefficients the block must stay unwritten and the pointer must not move, which the
  // defaults of Outcome already say.
  if (totalCoeff > 0) {
    constexpr int dc422Scan[8] = {0, 2, 1, 4, 6, 3, 5, 7};
    expected.advance = type.elements();
    expected.block.resize(type.elements());
    for (int i = 0; i < type.maxNumCoeff; ++i) {
      // With nC -2, scan index 2 goes to element 1. A block of 15 starts at scan index 1, since 0
      // + 16 - 15 = 1, so its element 0 stays zero.
      if (type.nC < 0) expected.block[type.nC == -1 ? i : dc422Scan[i]] = coeffs[i];
      else expected.block[zigzagScan4x4[i + 16 - type.maxNumCoeff]] = coeffs[i];
    }
  }
  return {type, start, stream.words(), expected};
}

template <class Coeff>
void checkRoundTrips(int maxBits) {
  // Made once for each Coeff by the first call; a later call with another maxBits would get the
  // old examples.
  static const std::vector<Example> examples = [=] {
    Random random;
    std::vector<Example> all;
    for (int nC = -2; nC <= 9; ++nC)
      for (int round = 0; round < (nC < 0 ? 30 : 4); ++round) {
        const BlockType type = nC >= 0 && round % 2 ? BlockType{nC, 15} : BlockType{nC};
        for (int totalCoeff = 0; totalCoeff <= type.maxNumCoeff; ++totalCoeff)
          all.push_back(randomExample(random, type, totalCoeff, maxBits));
      }
    return all;
  }();
  // The examples take the three sets of tables in turn, and the outcome must not depend on which
  // one is used.
  static const CavlcTables tables[] = {CavlcTables(1), CavlcTables(5), CavlcTables(16)};
  for (size_t i = 0; i < examples.size(); ++i) {
    const auto& [type, start, words, expected] = examples[i];
    ASSERT_EQ(decode<Coeff>(type, words, start, tables[i % 3]), expected) << "nC " << type.nC;
  }
}

LEVEL_TEST(Cavlc, DecodesWhatTheEncoderWrote) {
  // 15 bits keep magnitudes within 32767, so no level wraps in the 16-bit forms.
  checkRoundTrips<int16_t>(15);
  checkRoundTrips<int32_t>(27);
}

// In the first string, 0000100 announces 5 coefficients with 3 trailing ones and 011 gives their
// signs. Then come the levels 1 and 3, a total of 3 zeros, and the runs 1, 0, 0, 1. Coefficients
// are coded from the last in scan order to the first.
LEVEL_TEST(Cavlc, DecodesBlocksWorkedByHand) {
  // In scan order 0, 3, 0, 1, -1, -1, 0, 1.
  expectBothWidths({0}, "0000100 011 1 0010 111 10 1 1 01",
                   {0, 24, 5, blockWith(16, {{1, 3}, {8, 1}, {5, -1}, {2, -1}, {6, 1}}), 16});
  expectBothWidths(fixedLength, "000011", {0, 6, 0});
  expectBothWidths(dc420, "01", {0, 2, 0});
  expectBothWidths(dc420, "1 1 001", {0, 5, 1, {0, 0, -1, 0}, 4});
  expectBothWidths(dc420, "1 0 1", {0, 3, 1, {1, 0, 0, 0}, 4});
  // 011 means 2 zeros before the coefficient, so it has scan index 2, which is element 1.
  expectBothWidths(dc422, "01 0 011", {0, 6, 1, blockWith(8, {{1, 1}}), 8});
  // Two trailing ones in a block of one coefficient.
  expectBothWidths(fixedLength, "000010 10 1", {0, 9, 1, blockWith(16, {{0, -1}}), 16});
  // A run of 14 with 7 zeros left counts as none.
  expectBothWidths({0}, "001 01 0011 00000000001",
                   {0, 20, 2, blockWith(16, {{9, 1}, {6, -1}}), 16});
}

LEVEL_TEST(Cavlc, LevelsBeyond16BitsWrapOnlyInThe16BitForms) {
  // Level 40000 has the level code 2 * 40000 - 2 = 79998. Cut to 16 bits that is 14462, which
  // decodes to 7232; cutting the finished level instead gives -25536. For -32768 the code is
  // 65535, which still fits, so both ways agree.
  for (const auto [huge, wrapped, cut] :
       {std::array{40000, 7232, 40000 - 65536}, {-32768, -32768, -32768}}) {
    BitWriter block, dc;
    putBlock(block, 0, blockWith(16, {{0, 5}, {1, huge}}));
    putBlock(dc, -1, {5, huge, 0, 0});
    EXPECT_EQ(decode<int32_t>({0}, block.words()).block, blockWith(16, {{0, 5}, {1, huge}}));
    EXPECT_EQ(decode<int32_t>(dc420, dc.words()).block, blockWith(4, {{0, 5}, {1, huge}}));
    EXPECT_EQ(decode<int16_t>({0}, block.words()).block,
              blockWith(16, {{0, 5}, {1, level() == 0 ? wrapped : cut}}));
    EXPECT_EQ(decode<int16_t>(dc420, dc.words()).block, blockWith(4, {{0, 5}, {1, wrapped}}));
  }
  // A magnitude of 65537 counts as 1 for the suffix length, but at level 1 and above not as the
  // first level of a block.
  BitWriter bits = BitWriter().put("001000");
  // 001000 announces 3 coefficients without trailing ones. In that case the code of the first
  // level is written 2 lower, so 2 * 65536 - 2 here and 2 * 65536 on the next line both mean
  // 65537, which is stored as 1. The last argument is the suffix length the decoder must have
  // reached; a wrong one would misread the final -4.
  putLevelCode(bits, 2 * 65536 - 2, 0);
  putLevelCode(bits, 2 * 65536, level() == 0 ? 1 : 2);
  putLevelCode(bits, 7, level() == 0 ? 1 : 2);
  EXPECT_EQ(decode<int16_t>(fixedLength, bits.put("0101").words()).block,
            blockWith(16, {{4, 1}, {1, 1}, {0, -4}}));
}

LEVEL_TEST(Cavlc, DamagedBlocksAreErrors) {
  // Where the token itself is illegal, neither TotalCoeff nor the block is written. Later errors
  // leave TotalCoeff stored and the block zeroed, but the pointer does not advance.
  constexpr OrbStatus illegal = orbStatusVlcCodeError;
  const std::vector<int> zeros(16);
  const std::string noPrefix(32, '0');
  expectBothWidths({0}, "0000000000000000", {illegal, 0});
  expectBothWidths(dc422, "00000000000", {illegal, 0});
  // The 38 bits are the 6 of the token and the 32 zeros; the closing 1 is not counted.
  expectBothWidths(fixedLength, "000000" + noPrefix + "1", {illegal, 38, 1, zeros});
  expectBothWidths(dc420, "000111" + noPrefix, {illegal, 38, 1, {0, 0, 0, 0}});
  // total_zeros, and the second run_before.
  expectBothWidths({0}, "01 0 000000000", {illegal, 12, 1, zeros});
  // 7 zeros put the first coefficient, -1, at scan index 9, which is element 12. It stays in the
  // block although the call fails at the second run.
  expectBothWidths({0}, "00011 100 011 111 00000000000",
                   {illegal, 25, 3, blockWith(16, {{12, -1}})});
  // 16 coefficients, or 1 and 15 zeros, in a block of 15.
  expectBothWidths(fixedLengthAc, "111111", {illegal, 6, 16, zeros});
  expectBothWidths(fixedLengthAc, "000001 0 000000001", {illegal, 16, 1, zeros});
}

LEVEL_TEST(Cavlc, FaultyTablesAreErrors) {
  CavlcTables tables;
  // total_zeros tables are indexed by TotalCoeff and run_before tables by the zeros left. Each
  // string needs entry 1 of one of them, and the bit count stops just before the code that the
  // missing table would decode.
  tables.totalZeros[1] = tables.totalZerosDc422[1] = tables.runBefore[1] = nullptr;
  expectBothWidths({0}, "01 0 1", {orbStatusNullPointer, 3, 1, std::vector<int>(16)}, tables);
  expectBothWidths({0}, "001 00 110 1", {orbStatusNullPointer, 8, 2, std::vector<int>(16)}, tables);
  expectBothWidths(dc422, "01 0 1", {orbStatusNullPointer, 3, 1, std::vector<int>(8)}, tables);

  // The codes are well formed but their values are not: 00 claims 9 coefficients for a block of 8,
  // and 01 claims 4 trailing ones. Only 10 is a proper token, which leads on to total_zeros of 8
  // or -1, neither of which fits beside one coefficient.
  const OwnedTable tokens =
      buildTable({{0, 2, tokenValue(9, 0)}, {1, 2, tokenValue(4, 4)}, {2, 2, tokenValue(1, 1)}}, 2);
  const OwnedTable totalZeros = buildTable({{0, 1, 8}, {1, 1, -1}}, 1);
  tables.coeffTokenDc422 = tokens.get();
  tables.totalZerosDc422[1] = totalZeros.get();
  expectBothWidths(dc422, "00", {orbStatusVlcCodeError, 2, 9, std::vector<int>(8)}, tables);
  expectBothWidths(dc422, "01", {orbStatusVlcCodeError, 0}, tables);
  for (const char* text : {"10 0 0", "10 0 1"})
    expectBothWidths(dc422, text, {orbStatusVlcCodeError, 4, 1, std::vector<int>(8)}, tables);
}

LEVEL_TEST(Cavlc, NarrowBlocksCutZeroCountsToAByteFromLevel1) {
  CavlcTables tables;
  // 0x101 is 257, which becomes 1 when cut to a byte. As total_zeros it is either too large or a
  // valid 1.
  const OwnedTable oversized = buildTable({{1, 1, 0x101}}, 1);
  tables.totalZeros[1] = tables.runBefore[1] = oversized.get();
  EXPECT_EQ(decode<int16_t>({0}, streamOf("01 0 1"), 0, tables).status,
            level() == 0 ? orbStatusVlcCodeError : orbStatusNoError);
  // As a run with 1 zero left, 257 counts as none and the second coefficient stays at element 1;
  // cut to 1, it moves down to element 0.
  EXPECT_EQ(decode<int16_t>({0}, streamOf("001 00 110 1"), 0, tables).block,
            blockWith(16, {{4, 1}, {level() == 0 ? 1 : 0, 1}}));
}

LEVEL_TEST(Cavlc, TheLongestBlockFitsTheDocumentedPadding) {
  // The worst case starts at the last bit of a word. The token takes 16 bits and each of the 16
  // levels 32 + 28, so 16 + 16 * 60 = 976. A full block of 16 has no total_zeros.
  BitWriter bits = BitWriter().put(0, 31).put(coeffTokenCodes(0), tokenValue(16, 0));
  for (int i = 0; i < 16; ++i) bits.put(1, 32).put(~0u, 28);
  ASSERT_EQ(bits.words().size(), size_t(wordsForAnyBlock));
  EXPECT_EQ(decode<int16_t>({0}, bits.words(), 31).bits, 976);
  EXPECT_EQ(decode<int32_t>({0}, bits.words(), 31).bits, 976);
}

// Each pointer in turn is null, in the order of the arguments; then the word and the coefficients.
template <class Coeff>
struct PointersWithANull {
  // 0 to 7 choose an argument, 8 and 9 what word and coeffs point to, and -1 nothing. It must stay
  // the first member, because the initializers of word and coeffs read it.
  int nullIndex;
  uint32_t words[2] = {};
  Coeff block[16] = {};
  int offset = 31;
  int16_t totalCoeff = notStored;
  uint32_t* word = unless(8, words);
  Coeff* coeffs = unless(9, block);

  template <class T>
  T* unless(int index, T* pointer) const {
    return index == nullIndex ? nullptr : pointer;
  }

  OrbStatus decode4x4(auto decoder, uint32_t nC, int16_t maxNumCoeff, const CavlcTables& tables) {
    return decoder(unless(0, &word), unless(1, &offset), unless(2, &totalCoeff), unless(3, &coeffs),
                   nC, maxNumCoeff, unless(4, tables.coeffToken.data()),
                   unless(5, tables.totalZeros.data()), unless(6, tables.runBefore.data()),
                   unless(7, zigzagScan4x4));
  }

  OrbStatus decodeDc(auto decoder, uint32_t firstWord) {
    const CavlcTables& tables = standardTables();
    words[0] = firstWord;
    return decoder(unless(0, &word), unless(1, &offset), unless(2, &totalCoeff), unless(3, &coeffs),
                   unless(4, tables.coeffTokenDc420), unless(5, tables.totalZerosDc420.data()),
                   unless(6, tables.runBefore.data()));
  }
};

LEVEL_TEST(Cavlc, ChecksComeInOrder) {
  using Narrow = PointersWithANull<int16_t>;
  using Wide = PointersWithANull<int32_t>;
  constexpr auto narrow4x4 = orbiDecodeCAVLCCoeffs_H264_1u16s;
  constexpr auto narrowDc = orbiDecodeCAVLCChromaDcCoeffs_H264_1u16s;
  // As first words these begin with the 4:2:0 tokens for 1, 0 and 2 coefficients.
  constexpr uint32_t oneCoeff = 0x80000000, noCoeff = 0x40000000, twoCoeffs = 0x27FFFFFF;
  constexpr OrbStatus null = orbStatusNullPointer;
  CavlcTables tables;
  // With null token tables and a maxNumCoeff of 14, a call has several faults at once, and the
  // status tells which is checked first.
  tables.coeffToken = {};
  for (const int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Narrow{i}.decode4x4(narrow4x4, 0, 14, tables), null);
    EXPECT_EQ(Wide{i}.decode4x4(orbiDecodeCAVLCCoeffs_H264_1u32s, 0, 14, tables), null);
    if (i == 7) continue;  // Chroma DC takes no scan.
    EXPECT_EQ(Wide{i}.decodeDc(orbiDecodeCAVLCChromaDcCoeffs_H264_1u32s, noCoeff), null);
    EXPECT_EQ(Narrow{i}.decodeDc(orbiDecodeCAVLCChroma422DcCoeffs_H264_1u16s, noCoeff), null);
    // The 16-bit 4:2:0 form asks only for what the block needs: no coefficients, no tables and no
    // block; one coefficient, no tables; two, everything.
    const bool isTable = i >= 4 && i <= 6, isCoeffs = i == 3 || i == 9;
    EXPECT_EQ(Narrow{i}.decodeDc(narrowDc, twoCoeffs), null);
    EXPECT_EQ(Narrow{i}.decodeDc(narrowDc, oneCoeff), isTable ? 0 : null);
    EXPECT_EQ(Narrow{i}.decodeDc(narrowDc, noCoeff), isTable || isCoeffs ? 0 : null);
  }
  // With no null argument the range checks are reached. Only the call with valid numbers gets as
  // far as the missing token table.
  Narrow none = {-1};
  EXPECT_EQ(none.decode4x4(narrow4x4, 0, 14, tables), orbStatusOutOfRange);
  EXPECT_EQ(none.decode4x4(narrow4x4, 0, 17, tables), orbStatusOutOfRange);
  EXPECT_EQ(none.decode4x4(narrow4x4, ~0u, 16, tables), orbStatusOutOfRange);
  EXPECT_EQ(none.decode4x4(narrow4x4, 7, 16, tables), null);
  EXPECT_EQ(none.totalCoeff, notStored);
}

}  // namespace
}  // namespace orb::test
