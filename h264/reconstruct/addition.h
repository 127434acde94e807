// Adding a residual to the prediction, row by row from the top.
#pragma once

#include "h264/reconstruct/area.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::h264::reconstruct {

// Adds the lowest `Count` lanes.
template <int Count, int N>
ORB_INLINE void addLanes(uint8_t* samples, Vec<int16_t, N> residual, SampleRange<uint8_t>) {
  const auto sum =
      addSaturated(widenLow(Vec<uint8_t, N>::template loadBytes<Count>(samples)), residual);
  storeBytes<Count>(samples, narrow<uint8_t>(sum, sum));
}

// With the samples moved down by 0x8000, the sum's saturation is the clamp at 0.
template <int Count, int N>
ORB_INLINE void addLanes(uint16_t* samples, Vec<int16_t, N> residual, SampleRange<uint16_t> range) {
  using Lanes = Vec<int16_t, N>;
  const Lanes highest = Lanes::splat(range.highest());
  const Lanes sum = addSaturated(flipTopBits(Lanes::template loadBytes<2 * Count>(samples)),
                                 max(residual, -highest));
  storeBytes<2 * Count>(samples, flipTopBits(min(sum, flipTopBits(highest))));
}

// `Count` residuals, saturated to 16 bits.
template <int Count, class Coefficient>
ORB_INLINE I16 loadResiduals(const Coefficient* from) {
  using Lanes = Vec<Coefficient>;
  if constexpr (sizeof(Coefficient) == 2) {
    return Lanes::template loadBytes<2 * Count>(from);
  } else {
    return narrow<int16_t>(Lanes::load(from), Lanes::load(from + Count - Lanes::lanes));
  }
}

// How many samples of a row one vector adds.
template <int Size>
inline constexpr int lanesPerAddition = Size < I16::lanes ? Size : I16::lanes;

// `stride` is 1 for a block of residuals, and 0 for one residual that serves every sample.
template <int Size, class Sample, class Residual>
void addSampleBySample(Area<Sample> block, const Residual* residual, int stride) {
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x, residual += stride) block.add(x, y, loadUnaligned(residual));
}

template <int Size, class Sample>
ORB_INLINE void orbiAddBlock_H264(Area<Sample> block, const CoefficientOf<Sample>* residual) {
  if constexpr (simd::available) {
    if (block.range.fitsLanes()) [[likely]] {
      constexpr int count = lanesPerAddition<Size>;
      for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; x += count)
          addLanes<count>(block.address(x, y), loadResiduals<count>(residual + y * Size + x),
                          block.range);
      return;
    }
  }
  addSampleBySample<Size>(block, residual, 1);
}

// Adds one residual to every sample.
template <int Size, class Sample>
ORB_INLINE void orbiAddDC_H264(Area<Sample> block, int32_t residual) {
  if constexpr (simd::available) {
    if (block.range.fitsLanes()) [[likely]] {
      constexpr int count = lanesPerAddition<Size>;
      const auto lanes = I16::splat(saturate<int16_t>(residual));
      for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; x += count)
          addLanes<count>(block.address(x, y), lanes, block.range);
      return;
    }
  }
  addSampleBySample<Size>(block, &residual, 0);
}

}  // namespace orb::ORB_LEVEL::h264::reconstruct
