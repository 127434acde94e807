// Copying regions, for the other families.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orb/image.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL::image {

// At level 1 these leave the vector state in use: see simd::emptyVectorState.
decltype(::orbiCopy_8u_C1R) orbiCopy_8u_C1R;
decltype(::orbiCopy_8u_C3R) orbiCopy_8u_C3R;
decltype(::orbiCopy_16s_C1R) orbiCopy_16s_C1R;

// Copies `count` bytes. After streaming, the caller fences.
void orbiCopyRowStream_8u(const void* src, void* dst, size_t count, bool streaming);

}  // namespace orb::ORB_LEVEL::image
