// Between samples of any type and floating point.
#pragma once

#include <limits>

#include "core/addressing.h"
#include "core/precision.h"
#include "core/scalar.h"
#include "resize/interpolation.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::resize {

using namespace orb::resize;

// The precision of scalar formulas: levels 2 to 5 keep to that of their vectors.
using Real = std::conditional_t<simd::wide, float, double>;

template <class Sample>
inline constexpr bool isFloat = std::is_same_v<Sample, float>;

// The lowest four lanes. Needs simd::wide.
template <class Sample>
ORB_INLINE F32x4 floatsOf(Vec<Sample, 16> samples) {
  if constexpr (isFloat<Sample>) return {_mm_castsi128_ps(samples.raw)};
  else if constexpr (sizeof(Sample) == 2) return toFloat(widenLow(samples));
  else if constexpr (level >= 5) return toFloat(I32x4{_mm_cvtepu8_epi32(samples.raw)});
  else return toFloat(widenLow(as<uint16_t>(widenLow(samples))));
}

// Four consecutive samples. Level 1 converts them one by one, as its vector conversions would take
// the registers that its scalar floating point needs.
template <class Sample>
ORB_INLINE F32x4 loadFloats(const Sample* from) {
  if constexpr (isFloat<Sample>) return F32x4::load(from);
  else if constexpr (simd::wide)
    return floatsOf(Vec<Sample, 16>::template loadBytes<4 * sizeof(Sample)>(from));
  else
    return F32x4::of(loadUnaligned(from), loadUnaligned(from + 1), loadUnaligned(from + 2),
                     loadUnaligned(from + 3));
}

// Four consecutive samples, saturated. Needs simd::wide.
template <class Sample>
ORB_INLINE void storeSaturated(Sample* to, I32x4 values) {
  if constexpr (sizeof(Sample) == 2) {
    storeNarrowed(to, values);
  } else {
    const I16x8 words = narrow<int16_t>(values, values);
    storeBytes<4>(to, narrow<uint8_t>(words, words));
  }
}

// Rounded down and saturated.
template <class Sample, class Number>
ORB_INLINE Sample floorToSample(Number value) {
  constexpr Number low = std::numeric_limits<Sample>::min();
  constexpr Number high = std::numeric_limits<Sample>::max();
  value = value > low ? value : low;
  value = value < high ? value : high;
  const int truncated = int(value);
  if constexpr (std::is_signed_v<Sample>) return Sample(truncated - (Number(truncated) > value));
  else return Sample(truncated);
}

// Stores an interpolated value. An integer's rounding offset is added at the value's own precision.
template <class Sample, class Number>
ORB_INLINE void storeRounded(Sample* to, Number value) {
  if constexpr (isFloat<Sample>) storeUnaligned(to, roundedToFloat(value));
  else storeUnaligned(to, floorToSample<Sample>(value + Number(roundingOffset)));
}

// Not yet saturated. Needs simd::wide.
template <class Sample>
ORB_INLINE I32x4 roundedFor(F32x4 values) {
  values = values + F32x4::splat(singleRoundingOffset);
  return std::is_signed_v<Sample> ? floorToInt(values) : truncateToInt(values);
}

template <class Sample>
ORB_INLINE void storeRounded(Sample* to, F32x4 values) {
  if constexpr (isFloat<Sample>) {
    store(to, values);
  } else if constexpr (simd::wide) {
    storeSaturated(to, roundedFor<Sample>(values));
  } else {
    static_assert(std::is_unsigned_v<Sample>);
    __m128 raised = (values + F32x4::splat(singleRoundingOffset)).raw;
    for (int i = 0; i < F32x4::lanes; ++i) {
      storeUnaligned(to + i, saturate<Sample>(_mm_cvttss_si32(raised)));
      raised = _mm_shuffle_ps(raised, raised, _MM_SHUFFLE(0, 3, 2, 1));
    }
  }
}

}  // namespace orb::ORB_LEVEL::resize
