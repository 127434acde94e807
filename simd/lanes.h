// Moving lanes about, and changing their width.
#pragma once

#include "simd/arithmetic.h"

namespace orb::ORB_LEVEL::simd {

// a0 b0 a1 b1 ... from the low halves.
template <class T, int N>
ORB_INLINE Vec<T, N> interleaveLow(Vec<T, N> a, Vec<T, N> b) {
  if constexpr (N == 8) {
    if constexpr (sizeof(T) == 1) return {_mm_unpacklo_pi8(a.raw, b.raw)};
    else if constexpr (sizeof(T) == 2) return {_mm_unpacklo_pi16(a.raw, b.raw)};
    else return {_mm_unpacklo_pi32(a.raw, b.raw)};
  } else {
    if constexpr (sizeof(T) == 1) return {_mm_unpacklo_epi8(a.raw, b.raw)};
    else if constexpr (sizeof(T) == 2) return {_mm_unpacklo_epi16(a.raw, b.raw)};
    else if constexpr (sizeof(T) == 4) return {_mm_unpacklo_epi32(a.raw, b.raw)};
    else return {_mm_unpacklo_epi64(a.raw, b.raw)};
  }
}

// The same from the high halves.
template <class T, int N>
ORB_INLINE Vec<T, N> interleaveHigh(Vec<T, N> a, Vec<T, N> b) {
  if constexpr (N == 8) {
    if constexpr (sizeof(T) == 1) return {_mm_unpackhi_pi8(a.raw, b.raw)};
    else if constexpr (sizeof(T) == 2) return {_mm_unpackhi_pi16(a.raw, b.raw)};
    else return {_mm_unpackhi_pi32(a.raw, b.raw)};
  } else {
    if constexpr (sizeof(T) == 1) return {_mm_unpackhi_epi8(a.raw, b.raw)};
    else if constexpr (sizeof(T) == 2) return {_mm_unpackhi_epi16(a.raw, b.raw)};
    else if constexpr (sizeof(T) == 4) return {_mm_unpackhi_epi32(a.raw, b.raw)};
    else return {_mm_unpackhi_epi64(a.raw, b.raw)};
  }
}

// Interleaving in groups of the size of `Unit`, whatever the lanes are.
template <class Unit, class T, int N>
ORB_INLINE Vec<T, N> interleaveLowBy(Vec<T, N> a, Vec<T, N> b) {
  return as<T>(interleaveLow(as<Unit>(a), as<Unit>(b)));
}

template <class Unit, class T, int N>
ORB_INLINE Vec<T, N> interleaveHighBy(Vec<T, N> a, Vec<T, N> b) {
  return as<T>(interleaveHigh(as<Unit>(a), as<Unit>(b)));
}

template <int N>
using HalfVector = std::conditional_t<N == 8, uint32_t, uint64_t>;

// The low half of `a`, then the low half of `b`.
template <class T, int N>
ORB_INLINE Vec<T, N> lowHalves(Vec<T, N> a, Vec<T, N> b) {
  return interleaveLowBy<HalfVector<N>>(a, b);
}

template <class T, int N>
ORB_INLINE Vec<T, N> highHalves(Vec<T, N> a, Vec<T, N> b) {
  return interleaveHighBy<HalfVector<N>>(a, b);
}

// The even lanes of `a` and the odd lanes of `b`, each where it is.
template <int N>
ORB_INLINE Vec<int16_t, N> evenAndOddLanes(Vec<int16_t, N> a, Vec<int16_t, N> b) {
  if constexpr (level >= 5) return {_mm_blend_epi16(a.raw, b.raw, 0xAA)};
  else return select(a.pairs(-1, 0), a, b);
}

// Lane i takes lane i + Count; zeros come in.
template <int Count, class T, int N>
ORB_INLINE Vec<T, N> shiftLanesDown(Vec<T, N> v) {
  if constexpr (N == 8) return {_mm_srli_si64(v.raw, 8 * Count * sizeof(T))};
  else return {_mm_srli_si128(v.raw, Count * sizeof(T))};
}

template <int Count, class T, int N>
ORB_INLINE Vec<T, N> shiftLanesUp(Vec<T, N> v) {
  if constexpr (N == 8) return {_mm_slli_si64(v.raw, 8 * Count * sizeof(T))};
  else return {_mm_slli_si128(v.raw, Count * sizeof(T))};
}

// The vector that starts at lane `First` of `low` followed by `high`.
template <int First, class T, int N>
ORB_INLINE Vec<T, N> slide(Vec<T, N> low, Vec<T, N> high) {
  if constexpr (level >= 4) return {_mm_alignr_epi8(high.raw, low.raw, First * sizeof(T))};
  else return shiftLanesDown<First>(low) | shiftLanesUp<Vec<T, N>::lanes - First>(high);
}

// `v` with the lowest lane of `source`.
template <class T, int N>
ORB_INLINE Vec<T, N> withFirstLane(Vec<T, N> v, Vec<T, N> source) {
  static_assert(sizeof(T) == 2 || sizeof(T) == 4);
  if constexpr (level >= 5) return {_mm_blend_epi16(v.raw, source.raw, sizeof(T) == 2 ? 1 : 3)};
  else return select(v.fromWord(std::make_unsigned_t<T>(-1)), source, v);
}

// Byte i takes byte order[i], or 0 where that is negative. Needs hasByteShuffle.
template <class T>
ORB_INLINE Vec<T, 16> shuffleBytes(Vec<T, 16> v, I8x16 order) {
  return {_mm_shuffle_epi8(v.raw, order.raw)};
}

// The four 32-bit groups in the order A, B, C, D.
template <int A, int B, int C, int D, class T>
ORB_INLINE Vec<T, 16> shuffle32(Vec<T, 16> v) {
  return {_mm_shuffle_epi32(v.raw, _MM_SHUFFLE(D, C, B, A))};
}

// The 32-bit groups A and B of `a`, then C and D of `b`.
template <int A, int B, int C, int D, class T>
ORB_INLINE Vec<T, 16> shuffle32(Vec<T, 16> a, Vec<T, 16> b) {
  const __m128 first = _mm_castsi128_ps(a.raw), second = _mm_castsi128_ps(b.raw);
  return {_mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(D, C, B, A)))};
}

// The lowest four 16-bit groups in the order A, B, C, D; any others stay.
template <int A, int B, int C, int D, class T, int N>
ORB_INLINE Vec<T, N> shuffleLow16(Vec<T, N> v) {
  if constexpr (N == 8) return {_mm_shuffle_pi16(v.raw, _MM_SHUFFLE(D, C, B, A))};
  else return {_mm_shufflelo_epi16(v.raw, _MM_SHUFFLE(D, C, B, A))};
}

template <int A, int B, int C, int D, class T>
ORB_INLINE Vec<T, 16> shuffleHigh16(Vec<T, 16> v) {
  return {_mm_shufflehi_epi16(v.raw, _MM_SHUFFLE(D, C, B, A))};
}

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
    return as<To>(biased ^ biased.splat(0x8000));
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

}  // namespace orb::ORB_LEVEL::simd
