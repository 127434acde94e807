// One way to call all six block decoders.
#pragma once

#include <utility>

#include "tests/h264/entropy/cavlc_tables.h"

namespace orb::test {

// The words, the current one included, that make any data safe with the standard's codes.
inline constexpr int wordsForAnyBlock = 33;

struct BitPosition {
  uint32_t* word;
  int offset = 31;

  int bitsFrom(const uint32_t* first) const { return int(word - first) * 32 + 31 - offset; }
};

struct BlockType {
  int nC;  // -1 and -2 stand for the chroma DC of 4:2:0 and of 4:2:2.
  int maxNumCoeff = nC < 0 ? -4 * nC : 16;

  int elements() const { return nC < 0 ? maxNumCoeff : 16; }
};

template <class Coeff>
OrbStatus decodeBlock(const CavlcTables& tables, BlockType type, BitPosition& at,
                      int16_t* totalCoeff, Coeff** coeffs) {
  const auto ofWidth = [](auto* narrow, auto* wide) {
    return std::get<sizeof(Coeff) == 4>(std::pair(narrow, wide));
  };
  if (type.nC == -1)
    return ofWidth(orbiDecodeCAVLCChromaDcCoeffs_H264_1u16s,
                   orbiDecodeCAVLCChromaDcCoeffs_H264_1u32s)(
        &at.word, &at.offset, totalCoeff, coeffs, tables.coeffTokenDc420,
        tables.totalZerosDc420.data(), tables.runBefore.data());
  if (type.nC == -2)
    return ofWidth(orbiDecodeCAVLCChroma422DcCoeffs_H264_1u16s,
                   orbiDecodeCAVLCChroma422DcCoeffs_H264_1u32s)(
        &at.word, &at.offset, totalCoeff, coeffs, tables.coeffTokenDc422,
        tables.totalZerosDc422.data(), tables.runBefore.data());
  return ofWidth(orbiDecodeCAVLCCoeffs_H264_1u16s, orbiDecodeCAVLCCoeffs_H264_1u32s)(
      &at.word, &at.offset, totalCoeff, coeffs, type.nC, int16_t(type.maxNumCoeff),
      tables.coeffToken.data(), tables.totalZeros.data(), tables.runBefore.data(), zigzagScan4x4);
}

}  // namespace orb::test
