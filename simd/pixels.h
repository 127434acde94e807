// Between one vector for each channel and interleaved pixels in memory. Each function moves exactly
// as many pixels as a vector has lanes. The lanes are uint8_t or int16_t.
#pragma once

#include "simd/transpose.h"
#include "simd/widths.h"

namespace orb::ORB_LEVEL::simd {

template <class T, int N>
ORB_INLINE void storeInterleaved(T* to, Vec<T, N> a, Vec<T, N> b) {
  store(to, interleaveLow(a, b));
  store(to + a.lanes, interleaveHigh(a, b));
}

template <class T, int N>
ORB_INLINE void storeInterleaved(T* to, Vec<T, N> a, Vec<T, N> b, Vec<T, N> c) {
  Vec<T, N> pixels[3] = {a, b, c};
  if constexpr (hasByteShuffle && sizeof(T) == 1) {
    constexpr int o = -1;
    const auto low = interleaveLow(a, b), high = interleaveHigh(a, b);
    const auto middle = slide<11>(low, high);
    pixels[0] = shuffleBytes(low, I8x16::of(0, 1, o, 2, 3, o, 4, 5, o, 6, 7, o, 8, 9, o, 10)) |
                shuffleBytes(c, I8x16::of(o, o, 0, o, o, 1, o, o, 2, o, o, 3, o, o, 4, o));
    pixels[1] = shuffleBytes(middle, I8x16::of(0, o, 1, 2, o, 3, 4, o, 5, 6, o, 7, 8, o, 9, 10)) |
                shuffleBytes(c, I8x16::of(o, 5, o, o, 6, o, o, 7, o, o, 8, o, o, 9, o, o));
    pixels[2] =
        shuffleBytes(high, I8x16::of(o, 6, 7, o, 8, 9, o, 10, 11, o, 12, 13, o, 14, 15, o)) |
        shuffleBytes(c, I8x16::of(10, o, o, 11, o, o, 12, o, o, 13, o, o, 14, o, o, 15));
  } else {
    // The inverse of the rounds of loadDeinterleaved: even lanes first, then odd ones.
#pragma GCC unroll 4
    for (int round = 1; round < Vec<T, N>::lanes; round *= 2) {
      const auto p = pixels[0], q = pixels[1], r = pixels[2];
      pixels[0] = narrow<T>(widenEven(p), widenEven(q));
      pixels[1] = narrow<T>(widenEven(r), widenOdd(p));
      pixels[2] = narrow<T>(widenOdd(q), widenOdd(r));
    }
  }
  for (int i = 0; i < 3; ++i) store(to + i * a.lanes, pixels[i]);
}

template <class T, int N>
ORB_INLINE void storeInterleaved(T* to, Vec<T, N> a, Vec<T, N> b, Vec<T, N> c, Vec<T, N> d) {
  Vec<T, N> pixels[4] = {a, b, c, d};
  riffle<2>(pixels);
  for (int i = 0; i < 4; ++i) store(to + i * a.lanes, pixels[i]);
}

template <class T, int N, int Channels>
ORB_INLINE void loadDeinterleaved(const T* from, Vec<T, N> (&channels)[Channels]) {
  constexpr int lanes = Vec<T, N>::lanes;
  for (int i = 0; i < Channels; ++i) channels[i] = Vec<T, N>::load(from + i * lanes);
  if constexpr (Channels == 2 && hasByteShuffle && sizeof(T) == 2) {
    const auto evenThenOdd = I8x16::of(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15);
    const auto p = shuffleBytes(channels[0], evenThenOdd),
               q = shuffleBytes(channels[1], evenThenOdd);
    channels[0] = lowHalves(p, q);
    channels[1] = highHalves(p, q);
  } else if constexpr (Channels == 2) {
    const auto p = channels[0], q = channels[1];
    channels[0] = narrow<T>(widenEven(p), widenEven(q));
    channels[1] = narrow<T>(widenOdd(p), widenOdd(q));
  } else if constexpr (hasByteShuffle && sizeof(T) == 1) {
    // Four pixels in each vector, sorted by channel, then a transpose of those groups of four.
    constexpr int c = Channels;
    const auto order =
        I8x16::of(0, c, 2 * c, 3 * c, 0, c, 2 * c, 3 * c, 0, c, 2 * c, 3 * c, 0, c, 2 * c, 3 * c) +
        I8x16::of(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
    U32x4 quads[4];
    for (int i = 0; i < 3; ++i)
      quads[i] = as<uint32_t>(shuffleBytes(Vec<T, N>::load(from + 4 * c * i), order));
    // The last four pixels end with the last vector.
    quads[3] = as<uint32_t>(shuffleBytes(channels[c - 1], order + I8x16::splat(16 - 4 * c)));
    transpose(quads);
    for (int i = 0; i < Channels; ++i) channels[i] = as<T>(quads[i]);
  } else if constexpr (Channels == 3) {
    // A riffle of three vectors: its two halves meet in the middle of the second.
#pragma GCC unroll 4
    for (int round = 1; round < lanes; round *= 2) {
      const auto p = channels[0], q = channels[1], r = channels[2];
      channels[0] = interleaveLow(p, highHalves(q, q));
      channels[1] = interleaveLow(highHalves(p, p), r);
      channels[2] = interleaveLow(q, highHalves(r, r));
    }
  } else {
    riffle<__builtin_ctz(lanes)>(channels);
  }
}

}  // namespace orb::ORB_LEVEL::simd
