// The block predictions that the rest of the family calls, at its own level.
#pragma once

#include "orb/mpeg4.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL::mpeg4 {

decltype(::orbiCopy8x8_8u_C1R) orbiCopy8x8_8u_C1R;
decltype(::orbiCopy16x16HP_8u_C1R) orbiCopy16x16HP_8u_C1R, orbiCopy8x8HP_8u_C1R;
decltype(::orbiCopy8x8QP_MPEG4_8u_C1R) orbiCopy8x8QP_MPEG4_8u_C1R;

}  // namespace orb::ORB_LEVEL::mpeg4
