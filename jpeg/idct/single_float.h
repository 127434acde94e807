// Level 0's stand-in for F32x4. It rounds every operation as that does.
#pragma once

#include "core/addressing.h"
#include "core/precision.h"

namespace orb::ORB_LEVEL::jpeg {

// Runs the single-precision transform templates on one float at a time: each sum, difference and
// product goes through roundedToFloat, and transposeGroups has nothing to do because one lane is
// its own transpose.
struct F32x1 {
  static constexpr int lanes = 1;

  float value;

  ORB_INLINE static F32x1 splat(float number) { return {number}; }
  ORB_INLINE static F32x1 load(const float* from) { return {loadUnaligned(from)}; }
};

ORB_INLINE F32x1 operator+(F32x1 a, F32x1 b) { return {roundedToFloat(a.value + b.value)}; }
ORB_INLINE F32x1 operator-(F32x1 a, F32x1 b) { return {roundedToFloat(a.value - b.value)}; }
ORB_INLINE F32x1 operator*(F32x1 a, F32x1 b) { return {roundedToFloat(a.value * b.value)}; }
// Comparisons with NaN are false, so min and max then return b: max(NaN, 0) is 0.
ORB_INLINE F32x1 min(F32x1 a, F32x1 b) { return a.value < b.value ? a : b; }
ORB_INLINE F32x1 max(F32x1 a, F32x1 b) { return a.value > b.value ? a : b; }
ORB_INLINE void transposeGroups(F32x1 (&)[8]) {}

}  // namespace orb::ORB_LEVEL::jpeg
