// The residual of 8x8 blocks in saturating 16-bit lanes, a row to each 16-byte vector.
#pragma once

#include "h264/reconstruct/addition.h"
#include "h264/reconstruct/butterflies.h"
#include "h264/reconstruct/scaling.h"

namespace orb::ORB_LEVEL::h264::reconstruct {

// Only the low 16 bits of a dequantised value count. So each factor, shifts included, is split into
// a whole part and a fraction of 15 bits, and no product needs 32-bit lanes.
template <class Lanes, bool HasFractions>
class Dequantiser8x8 {
 public:
  ORB_INLINE explicit Dequantiser8x8(BlockScaling scaling) {
    const auto [factors, shifts] = scaling;
    for (int y = 0; y < 8; ++y) {
      const Lanes row = Lanes::load(factors + 8 * y);
      if constexpr (HasFractions) {
        whole_[y] = row >> shifts.right;
        fraction_[y] = (row << (15 - shifts.right)) & Lanes::splat(0x7FFF);
      } else {
        whole_[y] = row >> shifts.right << shifts.left;
      }
    }
  }

  ORB_INLINE Lanes operator()(Lanes levels, int y) const {
    if constexpr (HasFractions) return levels * whole_[y] + timesFraction(levels, fraction_[y]);
    else return levels * whole_[y];
  }

 private:
  // (v * fraction + 0x4000) >> 15.
  ORB_INLINE static Lanes timesFraction(Lanes v, Lanes fraction) {
    if constexpr (simd::hasByteShuffle) {
      return mulHighRounded(v, fraction);
    } else {
      const auto low = as<uint16_t>(v * fraction);
      return (mulHigh(v, fraction) << 1) + as<int16_t>(average(low >> 14, low.zero()));
    }
  }

  Lanes whole_[8], fraction_[8];
};

// An 8x8 block always carries its own DC, and its levels are left as they are.
template <class Lanes = I16x8>
class SaturatingResidual8x8 {
 public:
  // There are no fractions from QP 36 on, nor with a flat scaling matrix from QP 12 on.
  ORB_INLINE explicit SaturatingResidual8x8(BlockScaling scaling) : scaling_(scaling) {
    Lanes anyRow = Lanes::zero();
    for (int y = 0; y < 8; ++y) anyRow = anyRow | Lanes::load(scaling.factors + 8 * y);
    hasFractions_ = !isAllZero(anyRow << (16 - scaling.shifts.right));
  }

  ORB_INLINE void orbiAddResidual_H264(Area<uint8_t> block, const int16_t* levels,
                                       const int16_t*) const {
    Lanes columns[1][8];
    transformRows(levels, 1, columns);
    transformColumnsAndAdd(columns[0], block);
  }

  // The blocks whose bits are set in `coded`. One block is too long a chain for the processor to
  // overlap with the next, so all row passes come first. Returns the levels that follow.
  ORB_INLINE int16_t* addMacroblock(Area<uint8_t> plane, unsigned coded, int16_t* levels) const {
    Lanes columns[4][8];
    transformRows(levels, coded, columns);
    for (int i = 0; coded; coded &= coded - 1, ++i, levels += 64)
      transformColumnsAndAdd(columns[i], blockAt<8, 2>(plane, __builtin_ctz(coded)));
    return levels;
  }

 private:
  // One block for each bit of `coded`.
  ORB_INLINE void transformRows(const int16_t* levels, unsigned coded, Lanes (*columns)[8]) const {
    const auto transformWith = [&](const auto& dequantise) ORB_INLINE_LAMBDA {
      for (; coded; coded &= coded - 1, ++columns, levels += 64) {
        Lanes x[8];
        for (int y = 0; y < 8; ++y) x[y] = dequantise(Lanes::load(levels + 8 * y), y);
        transpose(x);
        inverseButterflies(x);
        for (int i = 0; i < 8; ++i) (*columns)[i] = x[i];
      }
    };
    if (hasFractions_) transformWith(Dequantiser8x8<Lanes, true>(scaling_));
    else transformWith(Dequantiser8x8<Lanes, false>(scaling_));
  }

  // Whether the rounding saturates cannot show: 511 and 512 both take a sample to 255.
  ORB_INLINE static void transformColumnsAndAdd(const Lanes (&columns)[8], Area<uint8_t> block) {
    Lanes x[8];
    for (int i = 0; i < 8; ++i) x[i] = columns[i];
    transpose(x);
    inverseButterflies(x);
    for (int y = 0; y < 8; ++y)
      addLanes<8>(block.address(0, y), roundWithoutOverflow(x[y]), block.range);
  }

  BlockScaling scaling_;
  bool hasFractions_;
};

}  // namespace orb::ORB_LEVEL::h264::reconstruct
