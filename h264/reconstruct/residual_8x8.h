// The residual of an 8x8 block in saturating 16-bit lanes, a row to each 16-byte vector.
#pragma once

#include "h264/reconstruct/addition.h"
#include "h264/reconstruct/butterflies.h"
#include "h264/reconstruct/scaling.h"

namespace orb::ORB_LEVEL::h264 {

template <class Lanes = simd::I16x8>
class SaturatingResidual8x8 {
 public:
  static constexpr bool takesPairs = false;

  // Only the low 16 bits of a dequantised value count. So each factor, shifts included, is split
  // into a whole part and a fraction of 15 bits, and no product needs 32-bit lanes.
  ORB_INLINE explicit SaturatingResidual8x8(BlockScaling scaling) {
    const auto [factors, shifts] = scaling;
    for (int y = 0; y < 8; ++y) {
      const Lanes row = Lanes::load(factors + 8 * y);
      whole_[y] = shifts.right ? row >> shifts.right : row << shifts.left;
      fraction_[y] = (row << (15 - shifts.right)) & Lanes::splat(0x7FFF);
    }
  }

  // An 8x8 block always carries its own DC, and its levels are left as they are.
  ORB_INLINE void add(Area<uint8_t> block, const int16_t* levels, const int16_t*) const {
    Lanes x[8];
    for (int y = 0; y < 8; ++y) {
      const Lanes row = Lanes::load(levels + 8 * y);
      x[y] = row * whole_[y] + timesFraction(row, fraction_[y]);
    }
    transpose(x);
    inverseButterflies(x);
    transpose(x);
    inverseButterflies(x);
    // Whether the rounding saturates cannot show: 511 and 512 both take a sample to 255.
    for (int y = 0; y < 8; ++y)
      addLanes<8>(block.address(0, y), roundWithoutOverflow(x[y]), block.range);
  }

 private:
  // (v * fraction + 0x4000) >> 15.
  ORB_INLINE static Lanes timesFraction(Lanes v, Lanes fraction) {
    if constexpr (simd::hasByteShuffle) {
      return mulHighRounded(v, fraction);
    } else {
      const auto low = simd::as<uint16_t>(v * fraction);
      return (mulHigh(v, fraction) << 1) + simd::as<int16_t>(average(low >> 14, low.zero()));
    }
  }

  Lanes whole_[8], fraction_[8];
};

}  // namespace orb::ORB_LEVEL::h264
