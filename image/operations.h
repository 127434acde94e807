// Addition, subtraction and multiplication, of samples and of vectors.
//
// `exact` loses nothing, so for vectors it gives lanes of twice the width; `saturated` keeps the
// width. Above `largestScale` every result rounds to 0. A sum or difference of 16-bit lanes has 17
// bits and is never widened: `wrapped` gives the lowest 16 of them and `halved` the highest.
#pragma once

#include "simd/simd.h"

namespace orb::ORB_LEVEL::image {

ORB_INLINE simd::Halves<simd::U16> widen(simd::U8 v) {
  return {simd::as<uint16_t>(widenLow(v)), simd::as<uint16_t>(widenHigh(v))};
}

struct Add {
  template <class T>
  static constexpr int largestScale = sizeof(T) == 1 ? 9 : 16;

  ORB_INLINE static int exact(int a, int b) { return a + b; }
  ORB_INLINE static simd::Halves<simd::U16> exact(simd::U8 a, simd::U8 b) {
    return {widen(a).low + widen(b).low, widen(a).high + widen(b).high};
  }

  ORB_INLINE static auto saturated(auto a, auto b) { return addSaturated(a, b); }
  ORB_INLINE static auto wrapped(simd::I16 a, simd::I16 b) { return a + b; }
  ORB_INLINE static auto halved(simd::I16 a, simd::I16 b) { return halvedSum(a, b); }
};

struct Subtract {
  template <class T>
  static constexpr int largestScale = sizeof(T) == 1 ? 8 : 16;

  ORB_INLINE static int exact(int a, int b) { return a - b; }
  // A negative difference of bytes is stored as 0 at any scale.
  ORB_INLINE static auto exact(simd::U8 a, simd::U8 b) { return widen(subSaturated(a, b)); }

  ORB_INLINE static auto saturated(auto a, auto b) { return subSaturated(a, b); }
  ORB_INLINE static auto wrapped(simd::I16 a, simd::I16 b) { return a - b; }
  ORB_INLINE static auto halved(simd::I16 a, simd::I16 b) { return halvedDifference(a, b); }
};

struct Multiply {
  template <class T>
  static constexpr int largestScale = sizeof(T) == 1 ? 16 : 30;

  ORB_INLINE static int exact(int a, int b) { return a * b; }
  ORB_INLINE static simd::Halves<simd::I32> exact(simd::I16 a, simd::I16 b) {
    return mulWidened(a, b);
  }
  ORB_INLINE static simd::Halves<simd::U16> exact(simd::U8 a, simd::U8 b) {
    return {widen(a).low * widen(b).low, widen(a).high * widen(b).high};
  }

  ORB_INLINE static simd::I16 saturated(simd::I16 a, simd::I16 b) { return mulSaturated(a, b); }
  ORB_INLINE static simd::U8 saturated(simd::U8 a, simd::U8 b) {
    // The pack would take the largest products for negative.
    const auto [low, high] = exact(a, b);
    const auto limit = simd::U16::splat(UINT8_MAX);
    return simd::narrow<uint8_t>(simd::as<int16_t>(min(low, limit)),
                                 simd::as<int16_t>(min(high, limit)));
  }
};

}  // namespace orb::ORB_LEVEL::image
