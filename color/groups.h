// A row is converted in groups of pixels, a vector at a time, and the few after them one by one. An
// `int` acts as a vector of one lane, so that a formula is written once and serves both.
#pragma once

#include <cstddef>
#include <type_traits>

#include "simd/simd.h"

namespace orb::ORB_LEVEL::color {

// The pixels that vector code converts at a time.
inline constexpr int groupPixels = U8::lanes;

template <class T>
ORB_INLINE T splat(int value) {
  if constexpr (std::is_same_v<T, int>) return value;
  else return T::splat(value);
}

ORB_INLINE int mulHigh(int a, int factor) { return a * factor >> 16; }
ORB_INLINE I16 mulHigh(I16 a, int factor) { return simd::mulHigh(a, I16::splat(factor)); }

ORB_INLINE int averageDown(int a, int b) { return (a + b) >> 1; }

// Calls `group(x)` for as many groups as fit into `count` elements, `Together` at a time while they
// fit, then `single(x)` for every `Step` elements of the rest.
template <int Step = 1, int Together = 1>
ORB_INLINE void walkRow(ptrdiff_t count, auto group, auto single) {
  ptrdiff_t x = 0;
  if constexpr (simd::available) {
    if constexpr (Together > 1) {
      for (; x <= count - Together * groupPixels; x += Together * groupPixels)
        for (int i = 0; i < Together; ++i) group(x + i * groupPixels);
    }
    for (; x <= count - groupPixels; x += groupPixels) group(x);
  }
  for (; x < count; x += Step) single(x);
}

}  // namespace orb::ORB_LEVEL::color
