// Four doubles in two registers, for a step that needs more precision than the floats or integers
// around it. All of this needs simd::wide.
#pragma once

#include "simd/floats.h"

namespace orb::ORB_LEVEL::simd {

struct F64x4 {
  __m128d low, high;

  ORB_INLINE static F64x4 splat(double value) { return {_mm_set1_pd(value), _mm_set1_pd(value)}; }
  ORB_INLINE static F64x4 load(const double* from) {
    return {_mm_loadu_pd(from), _mm_loadu_pd(from + 2)};
  }
};

ORB_INLINE F64x4 operator+(F64x4 a, F64x4 b) {
  return {_mm_add_pd(a.low, b.low), _mm_add_pd(a.high, b.high)};
}
ORB_INLINE F64x4 operator*(F64x4 a, F64x4 b) {
  return {_mm_mul_pd(a.low, b.low), _mm_mul_pd(a.high, b.high)};
}

ORB_INLINE F64x4 toDouble(F32x4 v) {
  return {_mm_cvtps_pd(v.raw), _mm_cvtps_pd(highHalves(v, v).raw)};
}
ORB_INLINE F64x4 toDouble(I32x4 v) {
  return {_mm_cvtepi32_pd(v.raw), _mm_cvtepi32_pd(_mm_unpackhi_epi64(v.raw, v.raw))};
}

ORB_INLINE F32x4 toFloat(F64x4 v) {
  return lowHalves(F32x4{_mm_cvtpd_ps(v.low)}, F32x4{_mm_cvtpd_ps(v.high)});
}

// INT32_MIN for what does not fit.
ORB_INLINE I32x4 truncateToInt(F64x4 v) {
  return {_mm_unpacklo_epi64(_mm_cvttpd_epi32(v.low), _mm_cvttpd_epi32(v.high))};
}

}  // namespace orb::ORB_LEVEL::simd
