// Transposes of square blocks held in vectors, one row each.
#pragma once

#include "simd/lanes.h"

namespace orb::ORB_LEVEL::simd {

// Interleaves the first half of the vectors with the second half, `Rounds` times over. Each round
// rotates the bits of a lane's index in the whole array left by one, so log2(Count) rounds turn
// Count rows into columns, and log2(lanes) rounds turn pixels of Count channels into planes.
template <int Rounds, class T, int N, int Count>
ORB_INLINE void riffle(Vec<T, N> (&v)[Count]) {
  if constexpr (Rounds > 0) {
    Vec<T, N> mixed[Count];
#pragma GCC unroll 8
    for (int i = 0; i < Count / 2; ++i) {
      mixed[2 * i] = interleaveLow(v[i], v[i + Count / 2]);
      mixed[2 * i + 1] = interleaveHigh(v[i], v[i + Count / 2]);
    }
#pragma GCC unroll 16
    for (int i = 0; i < Count; ++i) v[i] = mixed[i];
    riffle<Rounds - 1>(v);
  }
}

template <class T, int N, int Count>
ORB_INLINE void transpose(Vec<T, N> (&rows)[Count]) {
  static_assert(Count == Vec<T, N>::lanes);
  riffle<__builtin_ctz(Count)>(rows);
}

// Transposes each group of as many vectors as they have lanes.
template <class V, int Count>
ORB_INLINE void transposeGroups(V (&v)[Count]) {
#pragma GCC unroll 2
  for (int first = 0; first < Count; first += V::lanes) {
    V group[V::lanes];
    std::memcpy(group, v + first, sizeof group);
    transpose(group);
    std::memcpy(v + first, group, sizeof group);
  }
}

}  // namespace orb::ORB_LEVEL::simd
