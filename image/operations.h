// Addition, subtraction and multiplication, of samples and of vectors.
//
// `exact` loses nothing, so for vectors it gives lanes of twice the width; `saturated` keeps the
// width. Above `largestScale` every result rounds to 0. Of 16-bit lanes, `wrapped` gives the lowest
// 16 bits of the result, and `halved` the highest 16 of a sum's or difference's 17.
#pragma once

#include "simd/simd.h"

namespace orb::ORB_LEVEL::image {

ORB_INLINE Halves<U16> widen(U8 v) {
  return {as<uint16_t>(widenLow(v)), as<uint16_t>(widenHigh(v))};
}

struct Add {
  template <class T>
  static constexpr int largestScale = sizeof(T) == 1 ? 9 : 16;

  ORB_INLINE static int exact(int a, int b) { return a + b; }
  ORB_INLINE static Halves<I32> exact(I16 a, I16 b) {
    return {widenLow(a) + widenLow(b), widenHigh(a) + widenHigh(b)};
  }
  ORB_INLINE static Halves<U16> exact(U8 a, U8 b) {
    return {widen(a).low + widen(b).low, widen(a).high + widen(b).high};
  }

  ORB_INLINE static auto saturated(auto a, auto b) { return addSaturated(a, b); }
  ORB_INLINE static auto wrapped(I16 a, I16 b) { return a + b; }
  ORB_INLINE static auto halved(I16 a, I16 b) { return halvedSum(a, b); }
};

struct Subtract {
  template <class T>
  static constexpr int largestScale = sizeof(T) == 1 ? 8 : 16;

  ORB_INLINE static int exact(int a, int b) { return a - b; }
  ORB_INLINE static Halves<I32> exact(I16 a, I16 b) {
    return {widenLow(a) - widenLow(b), widenHigh(a) - widenHigh(b)};
  }
  // A negative difference of bytes is stored as 0 at any scale.
  ORB_INLINE static auto exact(U8 a, U8 b) { return widen(subSaturated(a, b)); }

  ORB_INLINE static auto saturated(auto a, auto b) { return subSaturated(a, b); }
  ORB_INLINE static auto wrapped(I16 a, I16 b) { return a - b; }
  ORB_INLINE static auto halved(I16 a, I16 b) { return halvedDifference(a, b); }
};

struct Multiply {
  template <class T>
  static constexpr int largestScale = sizeof(T) == 1 ? 16 : 30;

  ORB_INLINE static int exact(int a, int b) { return a * b; }
  ORB_INLINE static Halves<I32> exact(I16 a, I16 b) { return mulWidened(a, b); }
  ORB_INLINE static Halves<U16> exact(U8 a, U8 b) {
    return {widen(a).low * widen(b).low, widen(a).high * widen(b).high};
  }

  ORB_INLINE static I16 wrapped(I16 a, I16 b) { return a * b; }
  ORB_INLINE static I16 saturated(I16 a, I16 b) { return mulSaturated(a, b); }
  ORB_INLINE static U8 saturated(U8 a, U8 b) {
    // The pack would take the largest products for negative.
    const auto [low, high] = exact(a, b);
    const auto limit = U16::splat(UINT8_MAX);
    return narrow<uint8_t>(as<int16_t>(min(low, limit)), as<int16_t>(min(high, limit)));
  }
};

}  // namespace orb::ORB_LEVEL::image
