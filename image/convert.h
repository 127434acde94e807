// Widening samples, for the other families.
#pragma once

#include "orb/image.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL::image {

// At level 1 this leaves the vector state in use: see simd::emptyVectorState.
decltype(::orbiConvert_8u16u_C1R) orbiConvert_8u16u_C1R;

}  // namespace orb::ORB_LEVEL::image
