// The residual of 4x4 blocks in saturating 16-bit lanes. An 8-byte vector holds a row of one block,
// a 16-byte vector a row of two blocks that lie side by side.
#pragma once

#include "h264/reconstruct/addition.h"
#include "h264/reconstruct/butterflies.h"
#include "h264/reconstruct/scaling.h"

namespace orb::ORB_LEVEL::h264::reconstruct {

inline constexpr int vectorsPer4x4 = 16 / I16::lanes;

// Takes two blocks in raster order apart into columns, so that riffle<2> later gives rows with the
// left block in the low half. A block that is alone is passed twice.
template <class Lanes, int Count>
ORB_INLINE void gatherColumns(Lanes (&columns)[4], const Lanes (&left)[Count],
                              const Lanes (&right)[Count]) {
  if constexpr (Count == 4) {
    for (int i = 0; i < 4; ++i) columns[i] = left[i];
    transpose(columns);
  } else {
    Lanes a[2] = {left[0], left[1]}, b[2] = {right[0], right[1]};
    riffle<2>(a);
    riffle<2>(b);
    for (int i = 0; i < 2; ++i) {
      columns[2 * i] = interleaveLow(a[i], b[i]);
      columns[2 * i + 1] = interleaveHigh(a[i], b[i]);
    }
  }
}

// The way back: stores the rows of one or two blocks in raster order.
template <int Blocks, class Lanes>
ORB_INLINE void storeRows4x4(int16_t* to, const Lanes (&rows)[4]) {
  if constexpr (Lanes::lanes == 4) {
    for (int y = 0; y < 4; ++y) store(to + 4 * y, rows[y]);
  } else {
    for (int y = 0; y < 4; y += 2) {
      store(to + 4 * y, lowHalves(rows[y], rows[y + 1]));
      if constexpr (Blocks == 2) store(to + 16 + 4 * y, highHalves(rows[y], rows[y + 1]));
    }
  }
}

// Products keep their low 16 bits.
template <class Lanes>
class FlatDequantiser4x4 {
 public:
  ORB_INLINE explicit FlatDequantiser4x4(BlockScaling scaling) {
    for (int i = 0; i < vectorsPer4x4; ++i)
      factors_[i] = Lanes::loadAligned(scaling.factors + i * Lanes::lanes);
  }

  // `levels` is vector `i` of a block.
  ORB_INLINE Lanes operator()(Lanes levels, int i) const { return levels * factors_[i]; }

 private:
  Lanes factors_[vectorsPer4x4];
};

// Products saturate after the right shift and wrap in the left one. A block's own DC only wraps.
template <class Lanes>
class ScaledDequantiser4x4 {
 public:
  ORB_INLINE explicit ScaledDequantiser4x4(BlockScaling scaling) : shifts_(scaling.shifts) {
    const Lanes rounding = Lanes::splat(shifts_.rounding);
    for (int i = 0; i < vectorsPer4x4; ++i) {
      const Lanes factors = Lanes::load(scaling.factors + i * Lanes::lanes);
      low_[i] = interleaveLow(factors, rounding);
      high_[i] = interleaveHigh(factors, rounding);
    }
  }

  ORB_INLINE Lanes operator()(Lanes levels, int i) const {
    const Lanes one = Lanes::splat(1);
    const auto low = mulAddPairs(interleaveLow(levels, one), low_[i]);
    const auto high = mulAddPairs(interleaveHigh(levels, one), high_[i]);
    if (shifts_.right) return narrowed(low >> shifts_.right, high >> shifts_.right, i);
    return narrowed(low, high, i) << shifts_.left;
  }

 private:
  template <class Products>
  ORB_INLINE static Lanes narrowed(Products low, Products high, int i) {
    const Lanes saturated = narrow<int16_t>(low, high);
    return i == 0 ? withFirstLane(saturated, as<int16_t>(low)) : saturated;
  }

  Lanes low_[vectorsPer4x4], high_[vectorsPer4x4];  // Each factor, paired with the rounding.
  DequantShifts shifts_;
};

template <Form form, class Lanes = I16>
class SaturatingResidual4x4 {
 public:
  static constexpr bool takesPairs = simd::wide;

  ORB_INLINE explicit SaturatingResidual4x4(BlockScaling scaling) : dequantiser_(scaling) {}

  // Blocks side by side, whose levels and DC values follow one another.
  template <int Blocks = 1>
  ORB_INLINE void orbiAddResidual_H264(Area<uint8_t> area, int16_t* levels,
                                       const int16_t* dc) const {
    Lanes blocks[Blocks][vectorsPer4x4], x[4];
    dequantise(blocks[0], levels, dc);
    if constexpr (Blocks == 2) dequantise(blocks[1], levels + 16, dc ? dc + 1 : dc);
    gatherColumns(x, blocks[0], blocks[Blocks - 1]);
    inverseButterflies(x);
    riffle<2>(x);
    transformColumns(x);
    if constexpr (level < form.keepsLevelsFrom) storeRows4x4<Blocks>(levels, x);
    for (int y = 0; y < 4; ++y) addLanes<4 * Blocks>(area.address(0, y), x[y], area.range);
  }

  // Unlike the transform's, this rounding wraps.
  template <int Blocks = 1>
  ORB_INLINE static void addDc(Area<uint8_t> area, const int16_t* dc) {
    Lanes v = Lanes::template loadBytes<2 * Blocks>(dc);
    if constexpr (form.followsWrappingCode) v = roundWithoutOverflow(v);
    else v = (v + Lanes::splat(residualRounding)) >> residualShift;
    v = interleaveLow(v, v);
    v = interleaveLowBy<uint32_t>(v, v);
    for (int y = 0; y < 4; ++y) addLanes<4 * Blocks>(area.address(0, y), v, area.range);
  }

 private:
  ORB_INLINE void dequantise(Lanes (&block)[vectorsPer4x4], const int16_t* levels,
                             const int16_t* dc) const {
    for (int i = 0; i < vectorsPer4x4; ++i)
      block[i] = dequantiser_(Lanes::load(levels + i * Lanes::lanes), i);
    if (dc) block[0] = withFirstLane(block[0], Lanes::template loadBytes<2>(dc));
  }

  ORB_INLINE static void transformColumns(Lanes (&x)[4]) {
    if constexpr (form.followsWrappingCode) {
      inverseButterflies(x);
      for (Lanes& row : x) row = roundWithoutOverflow(row);
    } else {
      firstStage(x);
      for (int i = 0; i < 2; ++i) x[i] = plus(x[i], Lanes::splat(residualRounding));
      lastStage(x);
      for (Lanes& row : x) row = row >> residualShift;
    }
  }

  std::conditional_t<form.flat, FlatDequantiser4x4<Lanes>, ScaledDequantiser4x4<Lanes>>
      dequantiser_;
};

}  // namespace orb::ORB_LEVEL::h264::reconstruct
