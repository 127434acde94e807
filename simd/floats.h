// Vectors of four floats. Level 1 has their arithmetic; the conversions need simd::wide.
#pragma once

#include <cfloat>

#include "simd/vector.h"

namespace orb::ORB_LEVEL::simd {

struct F32x4 {
  static constexpr int lanes = 4;

  __m128 raw;

  ORB_INLINE static F32x4 zero() { return {_mm_setzero_ps()}; }
  ORB_INLINE static F32x4 splat(float value) {
    __m128 all = _mm_set1_ps(value);
    // Knowing the lanes to be equal, the compiler would compute on one of them in the x87 unit,
    // which does not round to float.
    if constexpr (available && FLT_EVAL_METHOD != 0) asm("" : "+x"(all));
    return {all};
  }
  ORB_INLINE static F32x4 of(float a, float b, float c, float d) {
    return {_mm_setr_ps(a, b, c, d)};
  }
  ORB_INLINE static F32x4 load(const float* from) { return {_mm_loadu_ps(from)}; }
  ORB_INLINE static F32x4 loadAligned(const float* from) { return {_mm_load_ps(from)}; }
};

ORB_INLINE void store(float* to, F32x4 v) { _mm_storeu_ps(to, v.raw); }

ORB_INLINE F32x4 operator+(F32x4 a, F32x4 b) { return {_mm_add_ps(a.raw, b.raw)}; }
ORB_INLINE F32x4 operator-(F32x4 a, F32x4 b) { return {_mm_sub_ps(a.raw, b.raw)}; }
ORB_INLINE F32x4 operator*(F32x4 a, F32x4 b) { return {_mm_mul_ps(a.raw, b.raw)}; }

// Both give `b` where either is not a number.
ORB_INLINE F32x4 min(F32x4 a, F32x4 b) { return {_mm_min_ps(a.raw, b.raw)}; }
ORB_INLINE F32x4 max(F32x4 a, F32x4 b) { return {_mm_max_ps(a.raw, b.raw)}; }

ORB_INLINE F32x4 toFloat(I32x4 v) { return {_mm_cvtepi32_ps(v.raw)}; }

// Both give INT32_MIN for what does not fit. The second follows the thread's rounding mode.
ORB_INLINE I32x4 truncateToInt(F32x4 v) { return {_mm_cvttps_epi32(v.raw)}; }
ORB_INLINE I32x4 roundToInt(F32x4 v) { return {_mm_cvtps_epi32(v.raw)}; }

// Toward minus infinity, for what fits.
ORB_INLINE I32x4 floorToInt(F32x4 v) {
  const I32x4 truncated = truncateToInt(v);
  const __m128 wentUp = _mm_cmpgt_ps(toFloat(truncated).raw, v.raw);
  return {_mm_add_epi32(truncated.raw, _mm_castps_si128(wentUp))};
}

// The low half of `a`, then the low half of `b`.
ORB_INLINE F32x4 lowHalves(F32x4 a, F32x4 b) { return {_mm_movelh_ps(a.raw, b.raw)}; }
ORB_INLINE F32x4 highHalves(F32x4 a, F32x4 b) { return {_mm_movehl_ps(b.raw, a.raw)}; }

// a0 + a1, a2 + a3, b0 + b1, b2 + b3.
ORB_INLINE F32x4 addPairs(F32x4 a, F32x4 b) {
  return F32x4{_mm_shuffle_ps(a.raw, b.raw, _MM_SHUFFLE(2, 0, 2, 0))} +
         F32x4{_mm_shuffle_ps(a.raw, b.raw, _MM_SHUFFLE(3, 1, 3, 1))};
}

ORB_INLINE void transpose(F32x4 (&rows)[4]) {
  _MM_TRANSPOSE4_PS(rows[0].raw, rows[1].raw, rows[2].raw, rows[3].raw);
}

}  // namespace orb::ORB_LEVEL::simd
