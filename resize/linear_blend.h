// The fixed-point arithmetic of linear interpolation, and its vertical pass.
#pragma once

#include "core/addressing.h"
#include "resize/interpolation.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::resize {

using namespace orb::resize;

// Filtered rows are signed 16-bit, which is what vectors multiply. Bytes keep some fraction bits
// there; unsigned words are moved down by half their range, and the weights, which add up to one,
// carry that through exactly.
template <class Sample>
constexpr int fractionBits = sizeof(Sample) == 1 ? byteFractionBits : 0;
template <class Sample>
constexpr int bias = std::is_same_v<Sample, uint16_t> ? 0x8000 : 0;

template <int Shift>
ORB_INLINE int weigh(int a, int b, WeightPair weights) {
  return (a * weights.first + b * weights.second + (1 << Shift >> 1)) >> Shift;
}

template <int Shift>
ORB_INLINE I32 weigh(I16 pairs, I16 weights) {
  return (mulAddPairs(pairs, weights) + I32::splat(1 << Shift >> 1)) >> Shift;
}

// Takes the bias off, or puts it back.
template <class Sample>
ORB_INLINE I16 flipBias(I16 values) {
  if constexpr (bias<Sample> != 0) return flipTopBits(values);
  else return values;
}

ORB_INLINE I16 splatPair(const WeightPair* weights) {
  int32_t both;
  std::memcpy(&both, weights, sizeof both);
  return as<int16_t>(I32::splat(both));
}

// A vector of samples. `upper` and `lower` are aligned.
template <class Sample>
ORB_INLINE auto blendVectors(const int16_t* upper, const int16_t* lower, WeightPair weights) {
  if constexpr (sizeof(Sample) == 1) {
    // As upper + (lower - upper) x weight this stays in 16 bits. The bits that the product drops
    // lie below those that decide the rounding, so the result is the same.
    const I16 doubledWeight = I16::splat(2 * weights.second);
    const auto blend = [&](int i) ORB_INLINE_LAMBDA {
      const I16 base = I16::loadAligned(upper + i), rise = I16::loadAligned(lower + i) - base;
      const I16 value = base + mulHigh(rise + rise, doubledWeight);
      return (value + I16::splat(1 << byteFractionBits >> 1)) >> byteFractionBits;
    };
    return narrow<uint8_t>(blend(0), blend(I16::lanes));
  } else {
    const I16 a = I16::loadAligned(upper), b = I16::loadAligned(lower), both = splatPair(&weights);
    return flipBias<Sample>(narrow<int16_t>(weigh<weightBits>(interleaveLow(a, b), both),
                                            weigh<weightBits>(interleaveHigh(a, b), both)));
  }
}

template <class Sample>
[[gnu::noinline]] void orbiLinearVert(Sample* dst, int count, WeightPair weights,
                                      const int16_t* upper, const int16_t* lower) {
  if (weights.second == weightOne) {  // Doubled, it would not fit a lane.
    upper = lower;
    weights = {weightOne, 0};
  }
  ptrdiff_t i = 0;
  if constexpr (simd::available) {
    constexpr int lanes = Vec<Sample>::lanes;
    for (; i <= count - lanes; i += lanes)
      store(dst + i, blendVectors<Sample>(upper + i, lower + i, weights));
  }
  for (; i < count; ++i) {
    const int value = weigh<weightBits + fractionBits<Sample>>(upper[i], lower[i], weights);
    storeUnaligned(dst + i, Sample(value + bias<Sample>));
  }
}

}  // namespace orb::ORB_LEVEL::resize
