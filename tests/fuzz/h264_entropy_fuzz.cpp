// Any code list, and any stream behind exactly the padding that orb/h264_entropy.h asks for.
#include <cstdlib>

#include "tests/fuzz/input.h"
#include "tests/h264/entropy/cavlc_decoder.h"

namespace orb::test {
namespace {

// Read from bit 31 of the first word, three words still hold 65 bits, the length of an Exp-Golomb
// code with 32 leading zeros.
constexpr int wordsForAnyExpGolomb = 3, wordsForAnyTables = 47;

// Null if the builder refuses. The widths that it accepts add up to 32 at most.
OwnedTable buildAnyTable(FuzzInput& input) {
  // The list is 0, the number of levels, a width for each level, then for each code length a count
  // followed by that many entries, and -1 at the end. An entry takes two words, or three for a
  // run-level table.
  const bool runLevel = input.ConsumeBool();
  const int levels = input.between(0, 4);
  std::vector<int32_t> list = {0, levels};
  for (int i = 0; i < levels; ++i) {
    const int width = input.between(-1, 9);
    // A drawn 9 stands for a huge width of 29 up to INT32_MAX; -1 to 8 are used as they are.
    list.push_back(width == 9 ? input.between(29, INT32_MAX) : width);
  }
  for (int lengths = input.between(0, 36); lengths > 0; --lengths) {
    list.push_back(input.between(0, 3));
    for (int words = list.back() * (runLevel ? 3 : 2); words > 0; --words)
      list.push_back(input.ConsumeBool() ? input.ConsumeIntegral<int32_t>()
                                         : tokenValue(input.between(0, 17), input.between(0, 17)));
  }
  list.push_back(-1);
  // Spare capacity would hide a read past the closing -1.
  list.shrink_to_fit();
  OrbiHuffmanTable_32s* table = nullptr;
  (runLevel ? orbiHuffmanRunLevelTableInitAlloc_32s : orbiHuffmanTableInitAlloc_32s)(list.data(),
                                                                                     &table);
  return OwnedTable(table);
}

// Always gives `count` words. When the input runs short, those left over stay 0.
std::vector<uint32_t> anyWords(FuzzInput& input, int count) {
  std::vector<uint32_t> words(count);
  input.ConsumeData(words.data(), count * sizeof(uint32_t));
  return words;
}

template <class Coeff>
void decodeAnyBlock(FuzzInput& input, const CavlcTables& tables, int words) {
  BlockType type = {input.between(-2, 8)};
  // Comes before the block is made, which takes its size from the finished type.
  if (type.nC >= 0) type.maxNumCoeff = input.between(15, 16);
  std::vector<uint32_t> stream = anyWords(input, words);
  std::vector<Coeff> block(type.elements());
  BitPosition at = {stream.data(), input.between(0, 31)};
  int16_t totalCoeff = 0;
  Coeff* coeffs = block.data();
  const OrbStatus status = decodeBlock(tables, type, at, &totalCoeff, &coeffs);
  const bool written = status == orbStatusNoError && totalCoeff > 0;
  // The decoder moves the pointer on by one whole block when it has written one. After an error,
  // or with no coefficients, the pointer must not have moved.
  if (coeffs != block.data() + (written ? block.size() : 0)) std::abort();
}

// Both calls draw from the same input, so the second gets its own type and stream from what the
// first has left.
void decodeAnyBlocks(FuzzInput& input, const CavlcTables& tables, int words) {
  decodeAnyBlock<int16_t>(input, tables, words);
  decodeAnyBlock<int32_t>(input, tables, words);
}

void decodeWithAnyTables(FuzzInput& input) {
  const OwnedTable token = buildAnyTable(input), zeros = buildAnyTable(input),
                   run = buildAnyTable(input);
  // Constructed once and kept, while the three tables above last only for this call. The members
  // are therefore pointed at the new tables on each call before anything is decoded.
  static CavlcTables tables;
  tables.coeffToken.fill(token.get());
  tables.coeffTokenDc420 = tables.coeffTokenDc422 = token.get();
  tables.totalZeros.fill(zeros.get());
  tables.totalZerosDc420.fill(zeros.get());
  tables.totalZerosDc422.fill(zeros.get());
  tables.runBefore.fill(run.get());
  decodeAnyBlocks(input, tables, wordsForAnyTables);
}

// The status is not looked at, since any answer will do; the run looks for reads outside the three
// words.
void decodeAnyExpGolomb(FuzzInput& input) {
  std::vector<uint32_t> stream = anyWords(input, wordsForAnyExpGolomb);
  BitPosition at = {stream.data(), input.between(0, 31)};
  int32_t value = 0;
  orbiDecodeExpGolombOne_H264_1u32s(&at.word, &at.offset, &value, input.ConsumeBool());
}

}  // namespace
}  // namespace orb::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orb::test;
  // Built on the first input that arrives and shared by the later ones, which only read it.
  static const CavlcTables standardTables;
  FuzzInput input(data, size);
  switch (input.between(0, 2)) {
    case 0: decodeAnyExpGolomb(input); break;
    case 1: decodeAnyBlocks(input, standardTables, wordsForAnyBlock); break;
    default: decodeWithAnyTables(input);
  }
  return 0;
}
