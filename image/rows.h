// Walking the rows of a region, in vectors where they fit and in single pixels elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/image.h"
#include "orb/types.h"
#include "simd/vector.h"

namespace orb::ORB_LEVEL::image {

inline constexpr uint64_t mebibyte = 1 << 20;

ORB_INLINE uint64_t areaOf(OrbiRoiSize size) { return uint64_t(size.width) * size.height; }

ORB_INLINE bool isGapless(ptrdiff_t step, int width, int pixelBytes) {
  return step == int64_t(width) * pixelBytes;
}

// A region as `count` runs of `length` pixels: its rows, or all of it at once if it has no gaps.
struct Runs {
  size_t length;
  int count;
};

ORB_INLINE Runs runsOf(OrbiRoiSize size, bool gapless) {
  return gapless ? Runs{size_t(areaOf(size)), 1} : Runs{size_t(size.width), size.height};
}

// Writes a run of pixels of `Channels` samples from left to right, each pixel once, so that it may
// be rewritten in place. `single(x)` writes one pixel, and `block(x, put)` as many as a vector has
// lanes, storing through `put`. After streaming, the caller fences.
template <int Channels = 1, class T>
ORB_INLINE void writeRun(T* run, size_t length, bool streaming, auto single, auto block) {
  size_t x = 0;
  if constexpr (simd::available) {
    constexpr size_t lanes = Vec<T>::lanes, pixelBytes = Channels * sizeof(T);
    // Streaming needs a pixel that starts a vector in memory, which not every run has.
    if (streaming && isAligned(run, pixelBytes & -pixelBytes)) {
      for (; x < length && !isAligned(run + Channels * x, vectorBytes); ++x) single(x);
#pragma GCC unroll 2
      for (; x + lanes <= length; x += lanes) block(x, StreamingStore());
    } else {
#pragma GCC unroll 2
      for (; x + lanes <= length; x += lanes) block(x, CachedStore());
    }
  }
  for (; x < length; ++x) single(x);
}

}  // namespace orb::ORB_LEVEL::image
