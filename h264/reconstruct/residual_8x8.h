// The residual of an 8x8 block in saturating 16-bit lanes, a row to each 16-byte vector.
#pragma once

#include "h264/reconstruct/addition.h"
#include "h264/reconstruct/butterflies.h"
#include "h264/reconstruct/scaling.h"

namespace orb::ORB_LEVEL::h264 {

template <class Lanes = simd::I16x8>
class SaturatingResidual8x8 {
 public:
  // Only the low 16 bits of a dequantised value count. So each factor, shifts included, is split
  // into a whole part and a fraction of 15 bits, and no product needs 32-bit lanes.
  ORB_INLINE explicit SaturatingResidual8x8(BlockScaling scaling) {
    const auto [factors, shifts] = scaling;
    Lanes anyFraction = Lanes::zero();
    for (int y = 0; y < 8; ++y) {
      const Lanes row = Lanes::load(factors + 8 * y);
      whole_[y] = shifts.right ? row >> shifts.right : row << shifts.left;
      fraction_[y] = (row << (15 - shifts.right)) & Lanes::splat(0x7FFF);
      anyFraction = anyFraction | fraction_[y];
    }
    hasFractions_ = byteMask(anyFraction == Lanes::zero()) != 0xFFFF;
  }

  // An 8x8 block always carries its own DC, and its levels are left as they are.
  ORB_INLINE void add(Area<uint8_t> block, const int16_t* levels, const int16_t*) const {
    Lanes columns[8];
    transformRows(levels, columns);
    transformColumnsAndAdd(columns, block);
  }

  // The blocks whose bits are set in `coded`. One block is too long a chain for the processor to
  // overlap with the next, so all row passes come first. Returns the levels that follow.
  ORB_INLINE int16_t* addMacroblock(Area<uint8_t> plane, unsigned coded, int16_t* levels) const {
    Lanes columns[4][8];
    for (unsigned rest = coded; rest; rest &= rest - 1, levels += 64)
      transformRows(levels, columns[__builtin_ctz(rest)]);
    for (unsigned rest = coded; rest; rest &= rest - 1) {
      const unsigned block = __builtin_ctz(rest);
      transformColumnsAndAdd(columns[block], blockAt<8, 2>(plane, block));
    }
    return levels;
  }

 private:
  // Inlined in a loop, this would have its factors copied to a second place on the stack.
  [[gnu::noinline]] void transformRows(const int16_t* levels, Lanes (&columns)[8]) const {
    Lanes x[8];
    for (int y = 0; y < 8; ++y) x[y] = Lanes::load(levels + 8 * y);
    if (hasFractions_) {
      for (int y = 0; y < 8; ++y) x[y] = x[y] * whole_[y] + timesFraction(x[y], fraction_[y]);
    } else {
      for (int y = 0; y < 8; ++y) x[y] = x[y] * whole_[y];
    }
    transpose(x);
    inverseButterflies(x);
    for (int i = 0; i < 8; ++i) columns[i] = x[i];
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
  bool hasFractions_;  // A flat scaling matrix has none from QP 12 on.
};

}  // namespace orb::ORB_LEVEL::h264
