// Filling regions with one value.
#pragma once

#include <cstddef>
#include <cstdint>

#include "orb/image.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL::image {

decltype(::orbiSet_8u_C1R) orbiSet_8u_C1R;
OrbStatus orbiSetRoi_16s_C1R(int16_t value, int16_t* pDst, int dstStep, OrbiRoiSize roiSize);

// Always with ordinary stores.
void fillRun(int16_t value, int16_t* dst, size_t length);

}  // namespace orb::ORB_LEVEL::image
