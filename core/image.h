// A picture, or a block of one, as kernels pass it around: its first sample and its step.
#pragma once

#include <cstddef>

#include "core/addressing.h"

namespace orb {

template <class T>
struct Image {
  T* first;
  ptrdiff_t step;  // In bytes.

  ORB_INLINE T* row(ptrdiff_t y) const { return rowAt(first, step, y); }
  ORB_INLINE Image movedBy(ptrdiff_t x, ptrdiff_t y) const { return {row(y) + x, step}; }
  ORB_INLINE void nextRow() { first = row(1); }
};

template <class T>
Image(T*, ptrdiff_t) -> Image<T>;

}  // namespace orb
