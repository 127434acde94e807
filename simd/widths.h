// Changing the width of lanes.
#pragma once

#include "simd/lanes.h"

namespace orb::ORB_LEVEL::simd {

// The signed lane of twice the width.
template <class T>
using Wider = std::conditional_t<sizeof(T) == 1, int16_t, int32_t>;

// The lanes of the low half at twice their width.
template <class T, int N>
ORB_INLINE Vec<Wider<T>, N> widenLow(Vec<T, N> v) {
  if constexpr (level >= 5 && isOneOf<T, uint8_t>) return {_mm_cvtepu8_epi16(v.raw)};
  else if constexpr (level >= 5 && isOneOf<T, uint16_t>) return {_mm_cvtepu16_epi32(v.raw)};
  else if constexpr (level >= 5 && isOneOf<T, int16_t>) return {_mm_cvtepi16_epi32(v.raw)};
  else if constexpr (std::is_signed_v<T>) return as<Wider<T>>(interleaveLow(v, v)) >> 8 * sizeof(T);
  else return as<Wider<T>>(interleaveLow(v, v.zero()));
}

template <class T, int N>
ORB_INLINE Vec<Wider<T>, N> widenHigh(Vec<T, N> v) {
  if constexpr (std::is_signed_v<T>) return as<Wider<T>>(interleaveHigh(v, v)) >> 8 * sizeof(T);
  else return as<Wider<T>>(interleaveHigh(v, v.zero()));
}

// Lanes 0, 2, 4 ... at twice their width.
template <class T, int N>
ORB_INLINE Vec<Wider<T>, N> widenEven(Vec<T, N> v) {
  constexpr int bits = 8 * sizeof(T);
  if constexpr (std::is_signed_v<T>) return as<Wider<T>>(v) << bits >> bits;
  else return as<Wider<T>>(v) & Vec<Wider<T>, N>::splat((1 << bits) - 1);
}

template <class T, int N>
ORB_INLINE Vec<Wider<T>, N> widenOdd(Vec<T, N> v) {
  if constexpr (std::is_signed_v<T>) return as<Wider<T>>(v) >> 8 * sizeof(T);
  else return as<Wider<T>>(as<std::make_unsigned_t<Wider<T>>>(v) >> 8 * sizeof(T));
}

// The lanes of `a`, then those of `b`, saturated to the type `To` of half their width.
template <class To, int N>
ORB_INLINE Vec<To, N> narrow(Vec<Wider<To>, N> a, Vec<Wider<To>, N> b) {
  if constexpr (isOneOf<To, uint16_t> && level >= 5) {
    return {_mm_packus_epi32(a.raw, b.raw)};
  } else if constexpr (isOneOf<To, uint16_t>) {
    const auto bias = a.splat(0x8000);
    const auto biased = narrow<int16_t>(andNot(a, a >> 31) - bias, andNot(b, b >> 31) - bias);
    return as<To>(flipTopBits(biased));
  } else if constexpr (N == 8) {
    if constexpr (isOneOf<To, uint8_t>) return {_mm_packs_pu16(a.raw, b.raw)};
    else if constexpr (isOneOf<To, int8_t>) return {_mm_packs_pi16(a.raw, b.raw)};
    else return {_mm_packs_pi32(a.raw, b.raw)};
  } else {
    if constexpr (isOneOf<To, uint8_t>) return {_mm_packus_epi16(a.raw, b.raw)};
    else if constexpr (isOneOf<To, int8_t>) return {_mm_packs_epi16(a.raw, b.raw)};
    else return {_mm_packs_epi32(a.raw, b.raw)};
  }
}

// Half a vector's bytes, widened to a whole one.
template <int N = vectorBytes, class T>
ORB_INLINE Vec<Wider<T>, N> loadWidened(const T* from) {
  return widenLow(Vec<T, N>::template loadBytes<N / 2>(from));
}

// A whole vector, saturated to half a vector's bytes.
template <class T, int N>
ORB_INLINE void storeNarrowed(T* to, Vec<Wider<T>, N> v) {
  storeBytes<N / 2>(to, narrow<T>(v, v));
}

// Both halves of a vector at twice the width.
template <class V>
struct Halves {
  V low, high;
};

// The whole products.
template <int N>
ORB_INLINE Halves<Vec<int32_t, N>> mulWidened(Vec<int16_t, N> a, Vec<int16_t, N> b) {
  const auto low = a * b, high = mulHigh(a, b);
  return {as<int32_t>(interleaveLow(low, high)), as<int32_t>(interleaveHigh(low, high))};
}

template <int N>
ORB_INLINE Vec<int16_t, N> mulSaturated(Vec<int16_t, N> a, Vec<int16_t, N> b) {
  const auto [low, high] = mulWidened(a, b);
  return narrow<int16_t>(low, high);
}

}  // namespace orb::ORB_LEVEL::simd
