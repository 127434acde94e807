// Scaling matrices, from the lists of a parameter set to the tables that the library takes.
#pragma once

#include <array>
#include <cstdint>

#include "tests/streams/bit_reader.h"

namespace orb::streams {

// The raster index of each scan position in an 8x8 block of a frame.
inline constexpr uint8_t zigzagScan8x8[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Weights in scan order. The first index is 0 for intra and 1 for inter macroblocks.
struct ScalingLists {
  std::array<uint8_t, 16> of4x4[2][3];  // Then by plane.
  std::array<uint8_t, 64> of8x8[2];
};

// The standard's Default lists.
ScalingLists defaultScalingLists();

// A list that the stream leaves out repeats that of the plane before; luma takes `fallBack`'s.
ScalingLists parseScalingLists(BitReader& bits, bool with8x8, const ScalingLists& fallBack);

// LevelScale4x4 and LevelScale8x8.
class ScaleTables {
 public:
  // Without lists, all weights are 16.
  explicit ScaleTables(const ScalingLists* lists = nullptr);

  bool isFlat() const { return isFlat_; }
  const int16_t* of4x4(bool inter, int plane, int qp) const { return of4x4_[inter][plane][qp % 6]; }
  const int16_t* of8x8(bool inter, int qp) const { return of8x8_[inter][qp % 6]; }

 private:
  bool isFlat_;
  int16_t of4x4_[2][3][6][16];
  int16_t of8x8_[2][6][64];
};

}  // namespace orb::streams
