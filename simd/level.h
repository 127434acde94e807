// The processor level that a file is being compiled for.
//
// The build compiles each kernel file six times, with ORB_LEVEL_NUMBER set to 0..5 and ORB_LEVEL to
// the name of that level's namespace.
#pragma once

#include "simd/inline.h"

namespace orb::ORB_LEVEL {

// 0 plain code, 1 MMX and SSE, 2 SSE2, 3 SSE3, 4 SSSE3, 5 SSE4.1.
inline constexpr int level = ORB_LEVEL_NUMBER;

namespace simd {

// The level has vectors of some width: U8, I16 and their kin can be used.
inline constexpr bool available = level >= 1;
// The level has 16-byte vectors: U8x16, I16x8 and their kin can be used.
inline constexpr bool wide = level >= 2;
// The level has shuffleBytes, mulAddPairs of bytes and mulHighRounded.
inline constexpr bool hasByteShuffle = level >= 4;

inline constexpr int vectorBytes = level == 1 ? 8 : 16;

}  // namespace simd

// Kernels use the vocabulary without a prefix. Only the level's traits keep it: simd::available,
// simd::wide and simd::hasByteShuffle.
using namespace simd;

}  // namespace orb::ORB_LEVEL
