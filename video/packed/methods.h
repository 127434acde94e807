// The methods of the packed 4:2:2 resize. Each runs under its caller's DoublePrecision, and writes
// nothing unless it has all its working memory.
#pragma once

#include "core/image.h"
#include "resize/coordinates.h"
#include "resize/super/kernels.h"

namespace orb::ORB_LEVEL::video {

// Two pixels share four bytes: Y0 U Y1 V.
inline constexpr ptrdiff_t pixelBytes = 2, pairBytes = 4;
inline constexpr ptrdiff_t uOffset = 1, vOffset = 3;
inline constexpr ptrdiff_t chromaOffsets[] = {uOffset, vOffset};

// Luma is resampled along `pixels`, and chroma along `pairs`.
struct PackedJob {
  Image<const uint8_t> src;  // From the region's first pixel.
  Image<uint8_t> dst;
  resize::Axis pixels, pairs, rows;
};

OrbStatus orbiResizeYUV422Nearest(const PackedJob& job);
OrbStatus orbiResizeYUV422Linear(const PackedJob& job);
OrbStatus orbiResizeYUV422Cubic(const PackedJob& job);

// The job's columns are pairs, and its source is the whole region.
OrbStatus orbiResizeSuperYUV422_8u_C2R(resize::SuperArguments job);

}  // namespace orb::ORB_LEVEL::video
