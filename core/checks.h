// The argument checks that most exports begin with.
#pragma once

#include "orb/types.h"
#include "simd/inline.h"

namespace orb {

template <class... Pointers>
ORB_INLINE bool anyNull(Pointers... pointers) {
  return (!pointers || ...);
}

// The array of planes, or one of its first `count` entries, is null.
template <class T>
ORB_INLINE bool anyPlaneNull(T* const* planes, int count) {
  if (!planes) return true;
  for (int i = 0; i < count; ++i)
    if (!planes[i]) return true;
  return false;
}

ORB_INLINE bool isBelow(OrbiRoiSize size, int width, int height) {
  return size.width < width || size.height < height;
}

ORB_INLINE bool isEmpty(OrbiRoiSize size) { return size.width < 1 || size.height < 1; }

}  // namespace orb
