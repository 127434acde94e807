// Applying an operation to every sample of a region. Its operands are images or constants.
#pragma once

#include "image/rows.h"

namespace orb::ORB_LEVEL::image {

// An operand that holds one value everywhere.
template <class T>
struct Constant {
  T value;

  ORB_INLINE Constant row(ptrdiff_t) const { return *this; }
};
template <class T>
Constant(T) -> Constant<T>;

template <class T>
ORB_INLINE T sampleAt(const T* row, size_t x) {
  return loadUnaligned(row + x);
}

template <class T>
ORB_INLINE T sampleAt(Constant<T> constant, size_t) {
  return constant.value;
}

template <class T>
ORB_INLINE Vec<T> vectorAt(const T* row, size_t x) {
  return Vec<T>::load(row + x);
}

template <class T>
ORB_INLINE Vec<T> vectorAt(Constant<T> constant, size_t) {
  return Vec<T>::splat(constant.value);
}

template <bool Streaming, class Operation, class T, class... Rows>
ORB_INLINE void transformRow(Operation operation, T* dst, size_t width, Rows... rows) {
  writeRun(
      dst, width, Streaming,
      [&](size_t x)
          ORB_INLINE_LAMBDA { storeUnaligned(dst + x, operation.onSamples(sampleAt(rows, x)...)); },
      [&](size_t x, auto put)
          ORB_INLINE_LAMBDA { put(dst + x, operation.onVectors(vectorAt(rows, x)...)); });
}

// `operation` gives the same result by onSamples and by onVectors. Each row is finished before the
// next is read, so an operand may be the destination itself, and a step of 0 accumulates.
template <bool Streaming = false, class Operation, class T, class... Operands>
void transform(Operation operation, Image<T> dst, OrbiRoiSize size, Operands... operands) {
  for (int y = 0; y < size.height; ++y)
    transformRow<Streaming>(operation, dst.row(y), size.width, operands.row(y)...);
  if constexpr (Streaming) fenceStreams();
}

}  // namespace orb::ORB_LEVEL::image
