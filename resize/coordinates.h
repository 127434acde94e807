// The tables that say where in the source each destination row or column lies.
#pragma once

#include <cstdint>

#include "resize/interpolation.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL::resize {

using namespace orb::resize;

// Source positions, counted from the region's first sample: start, start + step, and so on.
struct Grid {
  double start, step;
};

// For the nearest neighbour: the centres of the destination's samples.
ORB_INLINE Grid centredGrid(double step) { return {0.5 * step, step}; }

// The first and last of factor x length samples lie on the first and last of the region.
ORB_INLINE Grid cornerAlignedGrid(int length, double factor) {
  const double scaled = factor * length;
  return {0, scaled > 1 ? (length - 1) / (scaled - 1) : 0};
}

// The rows or the columns of a resize.
struct Axis {
  int imageLength;
  int origin, length;  // Of the region, which lies inside the image.
  int count;           // Of destination samples.
  Grid grid;
};

// Each of these fills axis.count entries, under the caller's DoublePrecision. An index is a sample
// number counted from the region's first. A position before that sample, or a whole sample or more
// after the region's last, is moved onto it.

void buildNearestTable(const Axis& axis, int32_t* index);

// The samples index and index + 1 lie inside the image, which has at least 2.
void buildLinearTable(const Axis& axis, int32_t* index, WeightPair* weights);
void buildLinearTable(const Axis& axis, int32_t* index, float* fractions);

// The samples index - 1 to index + 2 lie inside the image, which has at least 4. At its edges that
// takes fractions from -1 to 2.
void buildCubicTable(const Axis& axis, int32_t* index, float* fractions);

// For a filter that sees to the image's edges itself.
void buildFractionTable(const Axis& axis, int32_t* index, float* fractions);

}  // namespace orb::ORB_LEVEL::resize
