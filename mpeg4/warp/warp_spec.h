// The record behind OrbiWarpSpec_MPEG4.
#pragma once

#include "mpeg4/record.h"
#include "orb/mpeg4.h"

namespace orb::mpeg4 {

// Positions are in 1/16 sample, whatever the accuracy that they are rounded to.
inline constexpr int fractionBits = 4;
inline constexpr int finestAccuracy = 3;

// The fixed-point terms of a warp. No real picture comes near 64 bits, but the arguments are not
// limited, so the arithmetic wraps. The warpers clamp whatever position comes out.
using Term = uint64_t;

ORB_INLINE int64_t floorShifted(Term term, int shift) { return int64_t(term) >> shift; }

// One coordinate of the position in the sprite.
struct WarpAxis {
  Term origin;        // The first warping point.
  Term chromaOrigin;  // The same for a chroma translation.
  // The affine warp's increments, over the denominator 2^WarpRecord::shift.
  Term perColumn, perRow;
};

// perColumn * x + perRow * y + constant.
struct LinearForm {
  double perColumn, perRow, constant;

  ORB_INLINE double at(double x, double y) const { return perColumn * x + perRow * y + constant; }
};

// The position in steps of the accuracy is (x / denominator, y / denominator).
struct Perspective {
  LinearForm x, y, denominator;
};

struct WarpRecord {
  static constexpr uint32_t expectedMagic = magicWord("QAMC");

  uint32_t magic;
  int points;
  int accuracy;
  int vectorLimit;  // A global vector lies in -vectorLimit..vectorLimit - 1.
  OrbiRoiRect sprite, chromaSprite;
  int vopX, vopY;

  // With one point or more.
  int rounding, quarterSample;
  WarpAxis x, y;
  int shift;                // With two or three.
  Perspective perspective;  // With four.

  // Positions are multiples of 2^gridShift.
  ORB_INLINE int gridShift() const { return finestAccuracy - accuracy; }

  // Half a step of that grid, over the affine denominator.
  ORB_INLINE Term affineRounder() const { return Term(1) << (shift + gridShift()) >> 1; }
};

// Null if the buffer holds no warp.
ORB_INLINE const WarpRecord* warpIn(const OrbiWarpSpec_MPEG4* pSpec) {
  const auto& warp = recordIn<const WarpRecord>(pSpec);
  return warp.magic == WarpRecord::expectedMagic ? &warp : nullptr;
}

}  // namespace orb::mpeg4
