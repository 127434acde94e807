// Integer vectors, and their way to and from memory. No load or store needs alignment unless its
// name says so, and none touches a byte beyond those it names.
#pragma once

#include <smmintrin.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "simd/level.h"

namespace orb::ORB_LEVEL::simd {

template <int Bytes>
struct Register {
  using Type = __m128i;
};
template <>
struct Register<8> {
  using Type = __m64;
};

template <class T, int Bytes = vectorBytes>
struct Vec {
  using Lane = T;
  static constexpr int bytes = Bytes;
  static constexpr int lanes = Bytes / sizeof(T);

  typename Register<Bytes>::Type raw;

  ORB_INLINE static Vec zero() {
    if constexpr (Bytes == 8) return {_mm_setzero_si64()};
    else return {_mm_setzero_si128()};
  }

  // Every lane holds the low bits of `value`.
  ORB_INLINE static Vec splat(int value) {
    if constexpr (Bytes == 8) {
      if constexpr (sizeof(T) == 1) return {_mm_set1_pi8(char(value))};
      else if constexpr (sizeof(T) == 2) return {_mm_set1_pi16(short(value))};
      else return {_mm_set1_pi32(value)};
    } else {
      if constexpr (sizeof(T) == 1) return {_mm_set1_epi8(char(value))};
      else if constexpr (sizeof(T) == 2) return {_mm_set1_epi16(short(value))};
      else return {_mm_set1_epi32(value)};
    }
  }

  // Alternating lanes, as mulAddPairs takes its factors.
  ORB_INLINE static Vec pairs(int even, int odd) {
    if constexpr (sizeof(T) == 1) return {Vec<int16_t, Bytes>::splat(odd << 8 | uint8_t(even)).raw};
    else return {Vec<int32_t, Bytes>::splat(odd << 16 | uint16_t(even)).raw};
  }

  // One value for each lane, the lowest first.
  template <class... Values>
  ORB_INLINE static Vec of(Values... values) {
    static_assert(sizeof...(values) == lanes);
    if constexpr (Bytes == 8) {
      if constexpr (sizeof(T) == 1) return {_mm_setr_pi8(char(values)...)};
      else if constexpr (sizeof(T) == 2) return {_mm_setr_pi16(short(values)...)};
      else return {_mm_setr_pi32(int(values)...)};
    } else {
      if constexpr (sizeof(T) == 1) return {_mm_setr_epi8(char(values)...)};
      else if constexpr (sizeof(T) == 2) return {_mm_setr_epi16(short(values)...)};
      else return {_mm_setr_epi32(int(values)...)};
    }
  }

  // `value` in the lowest four bytes, zeros above.
  ORB_INLINE static Vec fromWord(uint32_t value) {
    if constexpr (Bytes == 8) return {_mm_cvtsi32_si64(int(value))};
    else return {_mm_cvtsi32_si128(int(value))};
  }

  ORB_INLINE static Vec load(const void* from) {
    if constexpr (Bytes == 8) {
      Vec v;
      std::memcpy(&v.raw, from, 8);
      return v;
    } else {
      return {_mm_loadu_si128(static_cast<const __m128i_u*>(from))};
    }
  }

  // For the library's own tables and scratch: an aligned load can be an instruction's operand.
  ORB_INLINE static Vec loadAligned(const void* from) {
    return {*static_cast<const typename Register<Bytes>::Type*>(from)};
  }

  // Exactly `Count` bytes, zeros above them.
  template <int Count>
  ORB_INLINE static Vec loadBytes(const void* from) {
    static_assert(Count <= Bytes);
    const auto* first = static_cast<const uint8_t*>(from);
    if constexpr (Count == Bytes) {
      return load(from);
    } else if constexpr (Count <= 4) {
      uint32_t word = 0;
      std::memcpy(&word, from, Count);
      return fromWord(word);
    } else if constexpr (Count == 8) {
      return {_mm_loadl_epi64(static_cast<const __m128i_u*>(from))};
    } else if constexpr (Count == 12) {
      return {_mm_unpacklo_epi64(loadBytes<8>(first).raw, loadBytes<4>(first + 8).raw)};
    } else if constexpr (Count > 8) {
      const __m128i rest = _mm_srli_epi64(loadBytes<8>(first + Count - 8).raw, 8 * (16 - Count));
      return {_mm_unpacklo_epi64(loadBytes<8>(first).raw, rest)};
    } else {
      const auto low = loadBytes<4>(first).raw, high = loadBytes<4>(first + Count - 4).raw;
      if constexpr (Bytes == 8) return {_mm_or_si64(low, _mm_slli_si64(high, 8 * (Count - 4)))};
      else return {_mm_or_si128(low, _mm_slli_epi64(high, 8 * (Count - 4)))};
    }
  }

  // Half a vector from each of two places, typically two rows of a narrow block.
  ORB_INLINE static Vec loadHalves(const void* low, const void* high) {
    if constexpr (Bytes == 8) {
      return {_mm_unpacklo_pi32(loadBytes<4>(low).raw, loadBytes<4>(high).raw)};
    } else {
      return {_mm_unpacklo_epi64(loadBytes<8>(low).raw, loadBytes<8>(high).raw)};
    }
  }
};

// The level's own width, for kernels whose lanes are independent.
using U8 = Vec<uint8_t>;
using I8 = Vec<int8_t>;
using U16 = Vec<uint16_t>;
using I16 = Vec<int16_t>;
using U32 = Vec<uint32_t>;
using I32 = Vec<int32_t>;

// The same types from level 2 on, for kernels that count on 16 bytes. They can be named at every
// level, so such a kernel needs nothing but `if constexpr (simd::wide)` around its call.
using U8x16 = Vec<uint8_t, 16>;
using I8x16 = Vec<int8_t, 16>;
using U16x8 = Vec<uint16_t, 16>;
using I16x8 = Vec<int16_t, 16>;
using U32x4 = Vec<uint32_t, 16>;
using I32x4 = Vec<int32_t, 16>;

// The same bits as lanes of another type.
template <class To, class T, int N>
ORB_INLINE Vec<To, N> as(Vec<T, N> v) {
  return {v.raw};
}

// The lowest four bytes.
template <class T, int N>
ORB_INLINE uint32_t lowWord(Vec<T, N> v) {
  if constexpr (N == 8) return uint32_t(_mm_cvtsi64_si32(v.raw));
  else return uint32_t(_mm_cvtsi128_si32(v.raw));
}

template <class T, int N>
ORB_INLINE void store(void* to, Vec<T, N> v) {
  if constexpr (N == 8) std::memcpy(to, &v.raw, 8);
  else _mm_storeu_si128(static_cast<__m128i_u*>(to), v.raw);
}

// Exactly the lowest `Count` bytes.
template <int Count, class T, int N>
ORB_INLINE void storeBytes(void* to, Vec<T, N> v) {
  static_assert(Count <= N);
  auto* first = static_cast<uint8_t*>(to);
  if constexpr (Count == N) {
    store(to, v);
  } else if constexpr (Count <= 4) {
    const uint32_t word = lowWord(v);
    std::memcpy(to, &word, Count);
  } else if constexpr (Count < 8) {
    storeBytes<4>(to, v);
    if constexpr (N == 8) storeBytes<Count - 4>(first + 4, Vec<T, N>{_mm_srli_si64(v.raw, 32)});
    else storeBytes<Count - 4>(first + 4, Vec<T, N>{_mm_srli_epi64(v.raw, 32)});
  } else {
    std::memcpy(to, &v.raw, 8);
    if constexpr (Count > 8) storeBytes<Count - 8>(first + 8, Vec<T, N>{_mm_srli_si128(v.raw, 8)});
  }
}

template <class T, int N>
ORB_INLINE void storeHalves(void* low, void* high, Vec<T, N> v) {
  storeBytes<N / 2>(low, v);
  if constexpr (N == 8) storeBytes<4>(high, Vec<T, N>{_mm_srli_si64(v.raw, 32)});
  else storeBytes<8>(high, Vec<T, N>{_mm_unpackhi_epi64(v.raw, v.raw)});
}

// Clears a small block of `Count` elements. It serves level 0 too.
template <int Count, class T>
ORB_INLINE void storeZeros(T* to) {
  if constexpr (available && Count >= Vec<T>::lanes) {
#pragma GCC unroll 16
    for (int i = 0; i < Count; i += Vec<T>::lanes) store(to + i, Vec<T>::zero());
  } else {
    std::memset(static_cast<void*>(to), 0, Count * sizeof(T));
  }
}

// A store that bypasses the caches. `to` is aligned to the vector, and fenceStreams follows before
// the routine returns.
template <class T, int N>
ORB_INLINE void storeStreaming(void* to, Vec<T, N> v) {
  if constexpr (N == 8) _mm_stream_pi(static_cast<__m64*>(to), v.raw);
  else _mm_stream_si128(static_cast<__m128i*>(to), v.raw);
}

// The two kinds of store as policies, for a loop that is written once for both.
struct CachedStore {
  ORB_INLINE void operator()(void* to, auto vector) const { store(to, vector); }
};

struct StreamingStore {
  ORB_INLINE void operator()(void* to, auto vector) const { storeStreaming(to, vector); }
};

ORB_INLINE void fenceStreams() {
  if constexpr (available) _mm_sfence();
}

// Level 1's vectors live in the x87 registers. Its entry points free them on return; a kernel calls
// this only where it goes on from vectors to scalar floating point.
ORB_INLINE void emptyVectorState() {
  if constexpr (level == 1) _mm_empty();
}

}  // namespace orb::ORB_LEVEL::simd
