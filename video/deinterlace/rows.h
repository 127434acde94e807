// How the deinterlacers write a row: as a copy, or through a filter.
#pragma once

#include "core/checks.h"
#include "image/copy.h"
#include "image/transform.h"
#include "orb/video.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::video {

// `condition ? a : b` without a branch, which the noise in a picture would make unpredictable.
ORB_INLINE int choose(bool condition, int a, int b) { return b ^ ((a ^ b) & -int(condition)); }

ORB_INLINE void copyRow(const uint8_t* src, uint8_t* dst, int width) {
  image::orbiCopyRowStream_8u(src, dst, width, false);
}

// `filter` gets one sample, or one vector, of each of the `rows`. No column is done twice, so `dst`
// may be one of them.
template <class Filter, class... Rows>
ORB_INLINE void filterRow(Filter filter, uint8_t* dst, int width, Rows... rows) {
  image::transformRow<false>(filter, dst, width, rows...);
}

}  // namespace orb::ORB_LEVEL::video
