/*
 * Feeds bit strings to the coefficient and DC decoders and compares status, bits consumed, last
 * index and the whole block in one Outcome. For the round trips, blocksOf packs the events of a
 * code table into as few streams as its greedy filling gives, and each CodedBlock keeps the levels
 * that its bits stand for. Small factories bind the settings of a decoder, so that one decode
 * function can run them all. The remaining tests use handwritten streams to pin down what is left
 * behind after an error, how decoding ends in zero padding and which argument is checked first.
 */
#include <functional>

#include "tests/mpeg4/encoder.h"
#include "tests/mpeg4/quantiser_model.h"

namespace orb::test {
namespace {

// The first two also index the cache in mpeg4Blocks, which has no place for `advancedColumn`.
enum { intraColumn, interColumn, advancedColumn };

// Zigzag, alternate vertical, alternate horizontal.
constexpr int scans[3][64] = {
    {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
     41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
     30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63},
    {0,  8,  16, 24, 1,  9,  2,  10, 17, 25, 32, 40, 48, 56, 57, 49, 41, 33, 26, 18, 3,  11,
     4,  12, 19, 27, 34, 42, 50, 58, 35, 43, 51, 59, 20, 28, 5,  13, 6,  14, 21, 29, 36, 44,
     52, 60, 37, 45, 53, 61, 22, 30, 7,  15, 23, 31, 38, 46, 54, 62, 39, 47, 55, 63},
    {0,  1,  2,  3,  8,  9,  16, 17, 10, 11, 4,  5,  6,  7,  15, 14, 13, 12, 19, 18, 24, 25,
     32, 33, 26, 27, 20, 21, 22, 23, 28, 29, 30, 31, 34, 35, 40, 41, 48, 49, 42, 43, 36, 37,
     38, 39, 44, 45, 46, 47, 50, 51, 56, 57, 58, 59, 52, 53, 54, 55, 60, 61, 62, 63}};

// `levels` are in the order of the stream.
struct CodedBlock {
  std::string bits;
  Block levels = Block(64);
  // Scan position of the latest level. It starts one before the first position, so that a run of 0
  // lands on that one.
  int last;

  void append(const CodedEvent& coded) {
    bits += coded.bits;
    // The run counts skipped zeros: from position 0, a run of 2 leads to 3. The caller makes sure
    // that the result stays below 64.
    last += coded.event.run + 1;
    levels[last] = int16_t(coded.event.level);
  }

  Block inRaster(int scan) const {
    Block block(64);
    for (int k = 0; k < 64; ++k) block[scans[scan][k]] = levels[k];
    return block;
  }
};

// Blocks that start at scan position `first`, and between them hold each event that fits a block.
std::vector<CodedBlock> blocksOf(const std::vector<CodedEvent>& events, int first) {
  // An event that does not end the block needs a position after it for the one that does, hence
  // the extra 1 in the test below.
  std::vector<CodedEvent> inner, closing;
  for (const CodedEvent& coded : events)
    if (first + coded.event.run + !coded.event.last < 64)
      (coded.event.last ? closing : inner).push_back(coded);
  // Ends the blocks that are still needed once the closing events are used up. Its run has to be
  // 0: then an inner event with the longest admitted run still fits, and the outer loop comes to
  // an end.
  const CodedEvent shortestEnd = closing.front();

  std::vector<CodedBlock> blocks;
  while (!inner.empty() || !closing.empty()) {
    CodedBlock& block = blocks.emplace_back(CodedBlock{.bits = "", .last = first - 1});
    const CodedEvent end = closing.empty() ? shortestEnd : closing.back();
    if (!closing.empty()) closing.pop_back();
    // The end is chosen first and its room kept free. The 2 counts the positions of both events
    // themselves, so from -1 a run of 62 and an end with run 0 reach 63 at most.
    for (; !inner.empty() && block.last + inner.back().event.run + end.event.run + 2 < 64;
         inner.pop_back())
      block.append(inner.back());
    block.append(end);
  }
  return blocks;
}

// A decoder, with its settings bound.
using Decoder = std::function<OrbStatus(const uint8_t**, int*, int16_t*, int*)>;

Decoder intra(int reversible, int hasDc = 0, int scan = 0) {
  return
      [=](auto... io) { return orbiDecodeCoeffsIntra_MPEG4_1u16s(io..., reversible, hasDc, scan); };
}

Decoder inter(int reversible, const QuantiserModel& quantiser = {}, int scan = 0) {
  // The quantiser is captured by value, so the Decoder may outlive a temporary argument. The spec
  // is built anew for each call.
  return [=](auto... io) {
    const InterSpec spec;
    EXPECT_EQ(orbiQuantInvInterInit_MPEG4(quantiser.weights(), spec.get(), quantiser.bitsPerPixel),
              orbStatusNoError);
    return orbiReconstructCoeffsInter_MPEG4_1u16s(io..., reversible, scan, spec.get(),
                                                  quantiser.qp);
  };
}

Decoder h263Inter(int modifiedQuant, int qp = 5) {
  return
      [=](auto... io) { return orbiReconstructCoeffsInter_H263_1u16s(io..., qp, modifiedQuant); };
}

Decoder h263Intra(int coded, int modifiedQuant = 0, int qp = 5) {
  return [=](auto... io) {
    // The 1 is in the place where h263Advanced passes its scan. Blocks are still expected in
    // zigzag order, so it must have no effect here.
    return orbiReconstructCoeffsIntra_H263_1u16s(io..., coded, qp, 0, 1, modifiedQuant);
  };
}

Decoder h263Advanced(int modifiedQuant, int qp = 5, int scan = 0) {
  return [=](auto... io) {
    return orbiReconstructCoeffsIntra_H263_1u16s(io..., 0, qp, 1, scan, modifiedQuant);
  };
}

// What the block and the last index hold before a call.
constexpr int16_t stale = 77;

struct Outcome {
  OrbStatus status;
  int consumed, last;
  Block block;

  bool operator==(const Outcome&) const = default;

  friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "status " << o.status << ", " << o.consumed << " bits, last " << o.last << ", "
               << testing::PrintToString(o.block);
  }
};

Outcome decode(const Decoder& decoder, const std::string& bits, int offset = 3) {
  Stream stream(bits, offset);
  // Anything the decoder leaves alone keeps the stale value and shows up in the Outcome.
  const Buffer<int16_t> block(Block(64, stale), {offset % 2 ? offset : -1});
  int last = stale;
  const OrbStatus status = decoder(&stream.next, &stream.bitOffset, block.data(), &last);
  return {status, stream.consumed(), last, block.values()};
}

Block startingWith(Block values, int16_t rest = 0) {
  values.resize(64, rest);
  return values;
}

// The sets of blocks, which are the same at every level.
const std::vector<CodedBlock>& mpeg4Blocks(int column, int reversible, int first) {
  // An empty entry means not built yet. Callers get a reference into the cache, so they must not
  // change the blocks.
  static std::vector<CodedBlock> cache[2][2][2];
  auto& blocks = cache[column][reversible][first];
  if (blocks.empty())
    blocks = blocksOf(reversible ? reversibleEvents(column) : ordinaryEvents(column), first);
  return blocks;
}

void expectBlock(const Decoder& decoder, const CodedBlock& coded, const Block& expected,
                 Random& random) {
  // The start bit varies, and the decoder must consume exactly the bits of the block. A failed
  // ASSERT leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
  ASSERT_EQ(decode(decoder, coded.bits, random.between(0, 7)),
            (Outcome{orbStatusNoError, int(coded.bits.size()), coded.last, expected}))
      << coded.bits;
}

LEVEL_TEST(Texture, EveryIntraEventRoundTrips) {
  Random random;
  for (const int reversible : {0, 1})
    for (const int hasDc : {0, 1})
      for (const CodedBlock& coded : mpeg4Blocks(intraColumn, reversible, hasDc)) {
        const int scan = random.between(-1, 3);
        // A scan outside 0 to 2 leaves the levels in stream order.
        Block expected = scan >= 0 && scan < 3 ? coded.inRaster(scan) : coded.levels;
        // With a separate DC the stream starts at position 1, and the decoder must not write
        // position 0.
        if (hasDc) expected[0] = stale;
        ASSERT_NO_FATAL_FAILURE(
            expectBlock(intra(-reversible, 2 * hasDc, scan), coded, expected, random));
      }
}

LEVEL_TEST(Texture, EveryInterEventRoundTrips) {
  Random random;
  for (const int reversible : {0, 1})
    for (const CodedBlock& coded : mpeg4Blocks(interColumn, reversible, 0))
      // The first quantiser hides no level by saturation.
      for (const auto& quantiser : {QuantiserModel{2, 12}, QuantiserModel::any(random)}) {
        const int scan = random.between(-1, 3);
        // Here scan 1 alone selects the vertical order, and other values mean zigzag. Levels go to
        // raster order before scaling because the matrix is indexed that way.
        const Block expected =
            quantiser.withMismatchControl(quantiser.scaled(coded.inRaster(scan == 1), true));
        ASSERT_NO_FATAL_FAILURE(
            expectBlock(inter(reversible, quantiser, scan), coded, expected, random));
      }
}

LEVEL_TEST(Texture, EveryH263EventRoundTrips) {
  Random random;
  for (const int modified : {0, 1})
    for (const int isIntra : {0, 1})
      for (CodedBlock coded : blocksOf(h263Events(interColumn, modified), isIntra)) {
        const int qp = random.between(1, 31), intraDc = random.between(129, 254);
        Block expected = coded.inRaster(0);
        for (int16_t& value : expected) {
          // An even qp takes 1 off the magnitude: level 1 gives 15 at qp 5 but 11 at qp 4.
          const int full =
              value ? (qp * (2 * std::abs(value) + 1) - (qp + 1) % 2) * (value < 0 ? -1 : 1) : 0;
          value = int16_t(modified ? full : std::clamp(full, -2048, 2047));
        }
        // The block was packed from position 1, so the 8 bits of the DC go in front and `last`
        // stays as it is.
        if (isIntra) {
          coded.bits.insert(0, field(intraDc, 8));
          expected[0] = int16_t(8 * intraDc);
        }
        ASSERT_NO_FATAL_FAILURE(
            expectBlock(isIntra ? h263Intra(1, modified, qp) : h263Inter(modified, qp), coded,
                        expected, random));
      }
}

LEVEL_TEST(Texture, EveryAdvancedIntraEventRoundTrips) {
  Random random;
  for (const int modified : {0, 1})
    for (const CodedBlock& coded : blocksOf(h263Events(advancedColumn, modified), 0)) {
      const int qp = random.between(1, 31), scan = random.between(-1, 3);
      Block expected = coded.inRaster(scan == 1 || scan == 2 ? scan : 0);
      // Advanced levels are scaled without the odd offset of the other modes: 1 at qp 5 gives 10,
      // not 15.
      for (int16_t& value : expected) value = int16_t(2 * qp * value);
      ASSERT_NO_FATAL_FAILURE(
          expectBlock(h263Advanced(modified, qp, scan), coded, expected, random));
    }
}

LEVEL_TEST(Texture, ErrorsKeepThePositionAndWhatWasDecoded) {
  // Each stream begins with a level of 1 at position 0.
  const std::string ordinary[] = {"000000000 111",
                                  "0000011 0 0000011",
                                  "0000011 10 0000011",
                                  "0000011 0 000000000",
                                  "0000011 11 1 000000 0 000000000001 1",
                                  "0000011 11 1 000000 1 000000000001 0",
                                  "0000011 11 1 000000 1 000000000000 1",
                                  "0000011 11 1 000000 1 100000000000 1"};
  const std::string reversible[] = {"00000 111",
                                    "0111111111111 11",
                                    "00001 1 000000 0 00000000001 1 0000 0",
                                    "00001 1 000000 1 00000000001 0 0000 0",
                                    "00001 1 000000 1 00000000000 1 0000 0",
                                    "00001 1 000000 1 00000000001 1 0001 0"};
  // The stream position has not moved, and the zeros after the first level show that the block was
  // cleared before the error.
  const auto failure = [](int last, int16_t first) {
    return Outcome{orbStatusStreamCodeError, 0, last, startingWith({first})};
  };
  // Turns level 1 into 12. The sum is then even, yet position 63 is expected to stay 0, so a
  // failed block gets no mismatch control.
  const QuantiserModel evenSum = {4, 8, std::vector<uint8_t>(64, 16)};
  for (const std::string& bits : ordinary) {
    EXPECT_EQ(decode(intra(0), "100" + bits), failure(0, 1)) << bits;
    EXPECT_EQ(decode(inter(0, evenSum), "100" + bits), failure(0, 12)) << bits;
  }
  for (const std::string& bits : reversible)
    for (const Decoder& decoder : {intra(1), inter(1, evenSum)})
      EXPECT_EQ(decode(decoder, "1100" + bits), failure(0, 1)) << bits;
  EXPECT_EQ(decode(intra(0), ordinary[0]), failure(-1, 0));
  // With a separate DC, `last` starts at 0 and the first value is left alone.
  EXPECT_EQ(decode(intra(0, 1), ordinary[0]), failure(0, stale));

  for (const int modified : {0, 1})
    for (const std::string bits :
         {"000000000 111", "0000011 1 000000 00000000", "0000011 1 000000 10000000 00000 000000"}) {
      EXPECT_EQ(decode(h263Inter(modified), "100" + bits), failure(0, 15)) << bits;
      EXPECT_EQ(decode(h263Advanced(modified), "100" + bits), failure(0, 10)) << bits;
    }
  EXPECT_EQ(decode(h263Inter(0), "100 0000011 1 000000 10000000 00001 000001"), failure(0, 15));

  // A run of 63 leaves the block. MPEG-4 reports where to, H.263 where from.
  EXPECT_EQ(decode(inter(0), "100 0000011 11 1 111111 1 000000000001 1"), failure(64, 15));
  EXPECT_EQ(decode(intra(1), "1100 00001 1 111111 1 00000000001 1 0000 0"), failure(64, 1));
  EXPECT_EQ(decode(h263Inter(0), "100 0000011 1 111111 00000001"), failure(0, 15));
}

LEVEL_TEST(Texture, H263IntraDc) {
  // The value is 8 times the code, except that 255 stands for 1024. With no coefficients coded,
  // the other 63 values are not even cleared.
  for (const auto& [code, dc] : {std::pair<int, int16_t>{1, 8}, {254, 2032}, {255, 1024}})
    EXPECT_EQ(decode(h263Intra(0), field(code, 8)),
              (Outcome{orbStatusNoError, 8, 0, startingWith({dc}, stale)}));
  for (const int code : {0, 128})
    EXPECT_EQ(decode(h263Intra(1), field(code, 8)),
              (Outcome{orbStatusStreamCodeError, 0, -1, Block(64, stale)}));
  // The DC counts as read when a coefficient fails: its 8 bits stay consumed and 2 * 8 = 16 is
  // stored. The run of 63 then leads from 0 to 64.
  EXPECT_EQ(decode(h263Intra(1), "00000010 0000011 1 111111 00000001"),
            (Outcome{orbStatusStreamCodeError, 8, 0, startingWith({16})}));
}

Decoder dc(int blockType) {
  return [=](const uint8_t** stream, int* offset, int16_t* value, int*) {
    return orbiDecodeDCIntra_MPEG4_1u16s(stream, offset, value, blockType);
  };
}

LEVEL_TEST(Texture, DcDifferentialsOfEverySize) {
  const std::vector<std::string> shortCodes[] = {{"011", "11", "10", "010"}, {"11", "10"}};
  const auto outcome = [](OrbStatus status, size_t bits, int value) {
    return Outcome{status, int(bits), stale, startingWith({int16_t(value)}, stale)};
  };
  for (const int chroma : {0, 1}) {
    for (int size = 0; size <= 12; ++size) {
      // A size of 3 covers magnitudes 4 to 7. Negative values are sent with 7 added, so -7 becomes
      // 000 and -4 becomes 011.
      const int largest = (1 << size) - 1, smallest = (1 << size) / 2;
      // Beyond the short codes, a code is zeros and a final 1: size 4 is 001 for luma, size 2 is
      // 01 for chroma.
      const std::string code = size < std::ssize(shortCodes[chroma]) ? shortCodes[chroma][size]
                                                                     : field(1, size - 1 + chroma);
      for (const int value : {largest, smallest, -smallest, -largest}) {
        const std::string bits = code + field(value < 0 ? value + largest : value, size),
                          marker = size > 8 ? "1" : "";
        EXPECT_EQ(decode(dc(3 * chroma), bits + marker, 7),
                  outcome(orbStatusNoError, bits.size() + marker.size(), value));
        if (size <= 8) continue;
        // The marker is checked last: the value is already stored, but the position does not move.
        EXPECT_EQ(decode(dc(chroma), bits + "0"), outcome(orbStatusStreamCodeError, 0, value));
      }
    }
    EXPECT_EQ(decode(dc(chroma), field(0, 11 + chroma)),
              outcome(orbStatusStreamCodeError, 0, stale));
  }
}

LEVEL_TEST(Texture, ZeroPaddingStopsEveryDecoder) {
  constexpr int padding = 8;
  const std::pair<Decoder, std::string> cases[] = {
      {dc(1), "000000000001 111111111111 1 00000001 11111111"},
      {intra(0), "0000011 10 0000100000 0 0000011 11 1 000000 1 100000000001 1"},
      {inter(0), "0000011 10 0000100000 0 0000011 11 1 000000 1 100000000001 1"},
      {intra(1), "10000000000010 0 00001 1 000000 1 10000000001 1 0000 1"},
      {inter(1), "10000000000010 0 00001 1 000000 1 10000000001 1 0000 1"},
      {h263Intra(1, 1), "01000000 0000011 1 000000 10000000 10000 000000 01000000"},
      {h263Inter(1), "0000011 1 000000 10000000 10000 000000 01000000"},
      {h263Advanced(1), "0000011 0 000000 10000000 10000 000000 0111 1"}};
  for (const auto& [decoder, bits] : cases)
    for (int length = 0; length <= std::ssize(bits); ++length) {
      // The data ends with a byte, so that the zeros are those of the padding alone.
      const std::string cut = bits.substr(0, length);
      // Spaces are not bits, so the count is taken without them. For 13 bits the offset is 3, and
      // 3 + 13 ends on a byte.
      Stream stream(cut, (std::ranges::count(cut, ' ') - length) & 7, padding, '0');
      int16_t block[64];
      int last, calls = 0;
      // Success moves the stream on, so the calls must run into the padding and fail there. The
      // bound catches a decoder that takes zeros for valid data.
      while (decoder(&stream.next, &stream.bitOffset, block, &last) == orbStatusNoError)
        ASSERT_LT(++calls, 9) << cut;
    }
}

LEVEL_TEST(Texture, ChecksComeInOrder) {
  const Buffer<uint8_t> noBytes(0);
  const Buffer<int16_t> noBlock(0);
  const uint8_t *next = noBytes.data(), *null = nullptr;
  // An offset of 8 is itself wrong, so a null pointer error below proves that pointers are checked
  // first.
  int offset = 8, last;
  // QP 0 is wrong too, but is checked later.
  for (const Decoder& decoder :
       {dc(0), intra(0), inter(0, {0}), inter(1), h263Inter(0, 0), h263Intra(1, 0, 0)}) {
    EXPECT_EQ(decoder(nullptr, &offset, noBlock.data(), &last), orbStatusNullPointer);
    EXPECT_EQ(decoder(&null, &offset, noBlock.data(), &last), orbStatusNullPointer);
    EXPECT_EQ(decoder(&next, nullptr, noBlock.data(), &last), orbStatusNullPointer);
    EXPECT_EQ(decoder(&next, &offset, nullptr, &last), orbStatusNullPointer);
    for (int wrong : {-1, 8})
      EXPECT_EQ(decoder(&next, &wrong, noBlock.data(), &last), orbStatusBitOffsetError);
  }
  for (const Decoder& decoder : {intra(0), inter(0), h263Inter(0), h263Intra(1)})
    EXPECT_EQ(decoder(&next, &offset, noBlock.data(), nullptr), orbStatusNullPointer);
  for (const int qp : {0, 32})
    for (const Decoder& decoder : {h263Inter(0, qp), h263Intra(1, 0, qp)})
      EXPECT_EQ(decode(decoder, ""), (Outcome{orbStatusQuantError, 0, stale, Block(64, stale)}));
}

LEVEL_TEST(Texture, ReversibleCodeChecksItsQuantiserAfterDecoding) {
  const InterSpec valid, unprepared;
  ASSERT_EQ(orbiQuantInvInterInit_MPEG4(nullptr, valid.get(), 8), orbStatusNoError);
  // The quantiser of 32 is too large for 8 bits in all three cases, so the first two also show
  // that the spec is checked before it.
  const std::pair<const OrbiQuantInvInterSpec_MPEG4*, OrbStatus> cases[] = {
      {nullptr, orbStatusNullPointer},
      {unprepared.get(), orbStatusContextMismatch},
      {valid.get(), orbStatusQuantError}};
  for (const auto& c : cases) {
    const auto withCode = [&](int reversible) -> Decoder {
      return [=](auto... io) {
        return orbiReconstructCoeffsInter_MPEG4_1u16s(io..., reversible, 0, c.first, 32);
      };
    };
    EXPECT_EQ(decode(withCode(0), "0111 1"), (Outcome{c.second, 0, stale, Block(64, stale)}));
    // The error comes after the block was decoded, so 5 bits are consumed and the level is still
    // the unscaled -1.
    EXPECT_EQ(decode(withCode(1), "1011 1"), (Outcome{c.second, 5, 0, startingWith({-1})}));
  }
}

}  // namespace
}  // namespace orb::test
