// Moving lanes about.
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

// Each of the lowest lanes, `Times` times over.
template <int Times, class V>
ORB_INLINE V repeatLanes(V v) {
  if constexpr (Times == 1) return v;
  else return repeatLanes<Times / 2>(interleaveLow(v, v));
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

template <int N>
ORB_INLINE Vec<uint8_t, N> reverseBytes(Vec<uint8_t, N> v) {
  if constexpr (hasByteShuffle) {
    return shuffleBytes(v, I8x16::of(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
  } else {
    const auto pairs = as<uint16_t>(v);
    const auto lowReversed = shuffleLow16<3, 2, 1, 0>(as<uint8_t>(pairs << 8 | pairs >> 8));
    if constexpr (N == 8) return lowReversed;
    else return shuffle32<2, 3, 0, 1>(shuffleHigh16<3, 2, 1, 0>(lowReversed));
  }
}

template <class T, int N>
ORB_INLINE Vec<T, N> splatLastLane(Vec<T, N> v) {
  static_assert(sizeof(T) == 2 || sizeof(T) == 4);
  if constexpr (N == 8 && sizeof(T) == 2) return shuffleLow16<3, 3, 3, 3>(v);
  else if constexpr (N == 8) return highHalves(v, v);
  else if constexpr (sizeof(T) == 2) return shuffle32<3, 3, 3, 3>(shuffleHigh16<3, 3, 3, 3>(v));
  else return shuffle32<3, 3, 3, 3>(v);
}

// Lane i takes the sum of lanes 0 to i.
template <int Distance = 1, class T, int N>
ORB_INLINE Vec<T, N> runningSums(Vec<T, N> v) {
  if constexpr (Distance == Vec<T, N>::lanes) return v;
  else return runningSums<2 * Distance>(v + shiftLanesUp<Distance>(v));
}

}  // namespace orb::ORB_LEVEL::simd
