// Transposing small rectangles of samples from memory to memory.
#pragma once

#include <cstddef>
#include <cstring>

#include "simd/transpose.h"

namespace orb::ORB_LEVEL::simd {

// Riffles vectors of which only the lowest `Filled` lanes count, so that a round needs no high
// halves until they are full, and then stores their lanes as rows of `Width`.
template <int Rounds, int Filled, int Width, class Sample, int Count>
ORB_INLINE void riffleAndStore(Vec<Sample> (&v)[Count], Sample* to, ptrdiff_t step) {
  if constexpr (Rounds > 0 && Filled < Vec<Sample>::lanes) {
    Vec<Sample> merged[Count / 2];
#pragma GCC unroll 8
    for (int i = 0; i < Count / 2; ++i) merged[i] = interleaveLow(v[i], v[i + Count / 2]);
    riffleAndStore<Rounds - 1, 2 * Filled, Width>(merged, to, step);
  } else {
    riffle<Rounds>(v);
    constexpr int rowsPerVector = Filled / Width, rowBytes = Width * sizeof(Sample);
#pragma GCC unroll 16
    for (int y = 0; y < Count * rowsPerVector; ++y) {
      const auto* bytes = reinterpret_cast<const char*>(&v[y / rowsPerVector]);
      std::memcpy(static_cast<void*>(to + y * step), bytes + y % rowsPerVector * rowBytes,
                  rowBytes);
    }
  }
}

// Touches nothing but the two rectangles. Both sides are powers of two that fit a vector, and the
// steps count samples.
template <int Rows, int Columns, class Sample>
ORB_INLINE void orbiTransposeBlock(const Sample* from, ptrdiff_t fromStep, Sample* to,
                                   ptrdiff_t toStep) {
  Vec<Sample> rows[Rows];
#pragma GCC unroll 16
  for (int y = 0; y < Rows; ++y)
    rows[y] = Vec<Sample>::template loadBytes<Columns * sizeof(Sample)>(from + y * fromStep);
  riffleAndStore<__builtin_ctz(Rows), Columns, Rows>(rows, to, toStep);
}

}  // namespace orb::ORB_LEVEL::simd
