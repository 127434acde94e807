/*
 * Times the decoding of CAVLC blocks and Exp-Golomb codes. Each row encodes its random values
 * once, from a fixed seed, and its closure then decodes the same bits from the start on every run.
 * Speed is given in Mbit of encoded data.
 */
#include <random>

#include "bench/table.h"
#include "tests/h264/entropy/cavlc_decoder.h"
#include "tests/h264/entropy/cavlc_encoder.h"

namespace orb::bench {
namespace {

using namespace test;

// Too many for the branch predictor to learn.
constexpr int codeCount = 30000;

// Coefficients grow rarer and smaller towards the high frequencies; `spread` is that of the first.
std::vector<int> randomBlock(std::minstd_rand& random, BlockType type, double spread) {
  std::vector<int> coeffs(type.maxNumCoeff);
  // The spread halves by index 3 and is a sixth at index 15. From 1.5 it falls to 0.25 there, and
  // int() cuts anything between -1 and 1 to zero.
  for (int i = 0; i < type.maxNumCoeff; ++i)
    coeffs[i] = int(std::normal_distribution(0.0, spread / (1 + i / 3.0))(random));
  return coeffs;
}

template <class Coeff>
void addBlocks(const std::string& name, BlockType type, double spread) {
  // Static, so that the closure can use the tables after this function returns.
  static const CavlcTables tables;
  std::minstd_rand random(1);
  BitWriter bits;
  for (int i = 0; i < codeCount; ++i) putBlock(bits, type.nC, randomBlock(random, type, spread));
  addRow({name, "", 0, bits.length() / 1e6, "Mbit"}, [type, words = bits.words()]() mutable {
    BitPosition at = {words.data()};
    for (int i = 0; i < codeCount; ++i) {
      Coeff block[16];
      // The decoder gets the pointer's address and may move it, so each block starts with a new
      // one.
      Coeff* coeffs = block;
      int16_t totalCoeff;
      decodeBlock(tables, type, at, &totalCoeff, &coeffs);
    }
  });
}

void addExpGolomb() {
  std::minstd_rand random(1);
  BitWriter bits;
  // The values average 0.85 / 0.15, about 5.7.
  for (int i = 0; i < codeCount; ++i) bits.putExpGolomb(std::geometric_distribution(0.15)(random));
  addRow({"h264/exp_golomb", "", 0, bits.length() / 1e6, "Mbit"}, [words = bits.words()]() mutable {
    BitPosition at = {words.data()};
    int32_t value;
    for (int i = 0; i < codeCount; ++i)
      orbiDecodeExpGolombOne_H264_1u32s(&at.word, &at.offset, &value, 1);
  });
}

const Section section([] {
  // The braces hold nC, which selects the code table: 0, 4 and 8 fall in different ranges, and -1
  // means chroma DC.
  addBlocks<int16_t>("h264/cavlc_sparse_blocks", {0}, 1.5);
  addBlocks<int16_t>("h264/cavlc_dense_blocks", {4}, 10);
  addBlocks<int32_t>("h264/cavlc_32s_dense_blocks", {8}, 40);
  addBlocks<int16_t>("h264/cavlc_chroma_dc", {-1}, 1.2);
  addExpGolomb();
});

}  // namespace
}  // namespace orb::bench
