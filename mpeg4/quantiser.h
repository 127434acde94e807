// The quantiser of 8-bit video, as H.263 and the post-filters take it.
#pragma once

#include "simd/inline.h"

namespace orb::mpeg4 {

ORB_INLINE bool isValidQp(int qp) { return qp >= 1 && qp <= 31; }

}  // namespace orb::mpeg4
