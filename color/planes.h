// Pictures of three planes, and what the converters' arguments have in common.
#pragma once

#include <cstdint>

#include "core/checks.h"
#include "image/rows.h"

namespace orb::ORB_LEVEL::color {

// For YUV pictures `cb` is U and `cr` is V.
template <class Byte>
struct Planes {
  Image<Byte> y, cb, cr;
};
using SourcePlanes = Planes<const uint8_t>;
using TargetPlanes = Planes<uint8_t>;

template <class Byte>
ORB_INLINE Planes<Byte> yCbCrPlanes(Byte* const* first, const int* steps) {
  return {{first[0], steps[0]}, {first[1], steps[1]}, {first[2], steps[2]}};
}

template <class Byte>
ORB_INLINE Planes<Byte> yCrCbPlanes(Byte* const* first, const int* steps) {
  return {{first[0], steps[0]}, {first[2], steps[2]}, {first[1], steps[1]}};
}

// 4:2:0 planes whose rows follow each other directly.
template <class Byte>
ORB_INLINE Planes<Byte> gaplessPlanes(Byte* const* first, int width) {
  return {{first[0], width}, {first[1], width / 2}, {first[2], width / 2}};
}

// The array of planes, one of the three, or the array of their steps is null.
template <class Byte>
ORB_INLINE bool lacksPlanes(Byte* const* planes, const int* steps) {
  return anyPlaneNull(planes, 3) || !steps;
}

// The checks of the converters that look at the size before they look into the array of planes.
template <class Byte>
ORB_INLINE OrbStatus checkSizeThenPlanes(Byte* const* planes, const int* steps, const void* other,
                                         OrbiRoiSize size) {
  if (anyNull(planes, other)) return orbStatusNullPointer;
  if (isEmpty(size)) return orbStatusSizeError;
  return lacksPlanes(planes, steps) ? orbStatusNullPointer : orbStatusNoError;
}

ORB_INLINE OrbiRoiSize evenPart(OrbiRoiSize size) { return {size.width & ~1, size.height & ~1}; }

ORB_INLINE OrbStatus warnIfOdd(OrbiRoiSize size) {
  return (size.width | size.height) & 1 ? orbStatusOddSizeWarning : orbStatusNoError;
}

// Calls `visit(x, y)` for the pixels outside the even part.
ORB_INLINE void forOddEdges(OrbiRoiSize size, auto visit) {
  const OrbiRoiSize even = evenPart(size);
  for (int y = even.width < size.width ? 0 : even.height; y < size.height; ++y)
    for (int x = y < even.height ? even.width : 0; x < size.width; ++x) visit(x, y);
}

// Every row starts at a multiple of 16 bytes.
template <class Byte>
ORB_INLINE bool hasAlignedRows(Image<Byte> plane) {
  return isAligned(plane.first, 16) && plane.step % 16 == 0;
}

template <class Byte>
ORB_INLINE bool hasAlignedRows(const Planes<Byte>& planes) {
  return hasAlignedRows(planes.y) && hasAlignedRows(planes.cb) && hasAlignedRows(planes.cr);
}

}  // namespace orb::ORB_LEVEL::color
