// H.264's one-dimensional inverse transforms, written once for every kind of arithmetic.
#pragma once

#include "core/addressing.h"
#include "core/scalar.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::h264::reconstruct {

// Every transform ends in (x + 32) >> 6.
inline constexpr int residualRounding = 32, residualShift = 6;

ORB_INLINE int32_t roundResidual(int32_t value) {
  return addWrapping(value, residualRounding) >> residualShift;
}

template <int N>
ORB_INLINE Vec<int16_t, N> roundWithoutOverflow(Vec<int16_t, N> v) {
  if constexpr (simd::hasByteShuffle) return mulHighRounded(v, v.splat(1 << (15 - residualShift)));
  else return ((v >> (residualShift - 1)) + v.splat(1)) >> 1;
}

// 32-bit values wrap, alone or in lanes. 16-bit lanes saturate, so that the grouping of the sums
// below is part of the result.
ORB_INLINE int32_t plus(int32_t a, int32_t b) { return addWrapping(a, b); }
ORB_INLINE int32_t minus(int32_t a, int32_t b) { return subWrapping(a, b); }

template <class T, int N>
ORB_INLINE Vec<T, N> plus(Vec<T, N> a, Vec<T, N> b) {
  if constexpr (sizeof(T) == 2) return addSaturated(a, b);
  else return a + b;
}

template <class T, int N>
ORB_INLINE Vec<T, N> minus(Vec<T, N> a, Vec<T, N> b) {
  if constexpr (sizeof(T) == 2) return subSaturated(a, b);
  else return a - b;
}

// The two stages of the 4-point transform. Some callers round or narrow between them.
template <class Value>
ORB_INLINE void firstStage(Value (&x)[4]) {
  const Value x0 = x[0], x1 = x[1], x2 = x[2], x3 = x[3];
  x[0] = plus(x0, x2);
  x[1] = minus(x0, x2);
  x[2] = minus(x1 >> 1, x3);
  x[3] = plus(x1, x3 >> 1);
}

template <class Value>
ORB_INLINE void lastStage(Value (&x)[4]) {
  const Value e0 = x[0], e1 = x[1], e2 = x[2], e3 = x[3];
  x[0] = plus(e0, e3);
  x[1] = plus(e1, e2);
  x[2] = minus(e1, e2);
  x[3] = minus(e0, e3);
}

template <class Value>
ORB_INLINE void inverseButterflies(Value (&x)[4]) {
  firstStage(x);
  lastStage(x);
}

template <class Value>
ORB_INLINE void inverseButterflies(Value (&x)[8]) {
  const Value a1 = minus(minus(minus(x[5], x[3]), x[7]), x[7] >> 1);
  const Value a3 = minus(minus(plus(x[1], x[7]), x[3]), x[3] >> 1);
  const Value a5 = plus(plus(minus(x[7], x[1]), x[5]), x[5] >> 1);
  const Value a7 = plus(plus(plus(x[5], x[3]), x[1]), x[1] >> 1);
  const Value odd[4] = {minus(a7, a1 >> 2), minus(a3 >> 2, a5), plus(a3, a5 >> 2),
                        plus(a1, a7 >> 2)};
  Value even[4] = {x[0], x[2], x[4], x[6]};
  inverseButterflies(even);
  for (int i = 0; i < 4; ++i) {
    x[i] = plus(even[i], odd[i]);
    x[7 - i] = minus(even[i], odd[i]);
  }
}

template <class Value>
ORB_INLINE void hadamard(Value (&x)[2]) {
  const Value x0 = x[0], x1 = x[1];
  x[0] = plus(x0, x1);
  x[1] = minus(x0, x1);
}

template <class Value>
ORB_INLINE void hadamard(Value (&x)[4]) {
  const Value u0 = plus(x[0], x[1]), u1 = minus(x[0], x[1]);
  const Value u2 = plus(x[2], x[3]), u3 = minus(x[2], x[3]);
  x[0] = plus(u0, u2);
  x[1] = minus(u0, u2);
  x[2] = minus(u1, u3);
  x[3] = plus(u1, u3);
}

// Plain code: `transform` works on a row or column in 32 bits, and the low bits go back.
template <int Count, class Coefficient, class Transform>
ORB_INLINE void transformLine(Coefficient* first, int stride, Transform transform) {
  int32_t x[Count];
  for (int i = 0; i < Count; ++i) x[i] = loadUnaligned(first + i * stride);
  transform(x);
  for (int i = 0; i < Count; ++i) storeUnaligned(first + i * stride, Coefficient(x[i]));
}

}  // namespace orb::ORB_LEVEL::h264::reconstruct
