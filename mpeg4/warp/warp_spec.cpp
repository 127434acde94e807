// From the warping points' trajectories to the terms that the warpers use (ISO/IEC 14496-2, 7.8).
#include "mpeg4/warp/warp_spec.h"

#include <initializer_list>

#include "core/checks.h"
#include "core/precision.h"

namespace orb::ORB_LEVEL::mpeg4 {
namespace {

using namespace orb::mpeg4;

constexpr int staticSprite = 1;
constexpr int maxAffineSide = 1 << 30;

// What callers are told to allocate. The record is the same at every level.
constexpr int specSize = level == 0 ? 280 : level == 1 ? 328 : 384;
static_assert(bufferSizeFor<WarpRecord> <= specSize);

void setOrigin(WarpAxis& axis, int vopOrigin, int trajectory, int gridShift, bool isStatic) {
  axis.origin = 16 * Term(vopOrigin) + 8 * Term(trajectory);
  // Halving leaves the grid. A sprite rounds up; global motion to the odd neighbour.
  const int64_t steps = floorShifted(axis.origin, gridShift);
  axis.chromaOrigin = Term(isStatic ? (steps + 1) >> 1 : steps >> 1 | (steps & 1)) << gridShift;
}

int ceilLog2(int size) { return size == 1 ? 0 : 32 - __builtin_clz(size - 1); }

// To the nearest, halves away from zero.
Term dividedRounded(Term dividend, int divisor) {
  const Term half = divisor >> 1;
  return int64_t(int64_t(dividend) < 0 ? dividend - half : dividend + half) / divisor;
}

// How far one coordinate moves from the first warping point to the virtual point of a side: the
// side lengthened to a power of two, so that warping needs no division. `first` and `further` are
// the trajectories of the points at the side's ends, the second relative to the first.
Term virtualDrift(int side, int first, int further) {
  const Term lengthened = Term(1) << ceilLog2(side);
  return dividedRounded(8 * (side * Term(first) + lengthened * further), side) - 8 * Term(first);
}

void setAffineTerms(WarpRecord& warp, const int* du, const int* dv, const OrbiRoiRect& vop) {
  const int alpha = ceilLog2(vop.width);
  warp.shift = alpha;
  warp.x.perColumn = virtualDrift(vop.width, du[0], du[1]) + (Term(16) << alpha);
  warp.y.perColumn = virtualDrift(vop.width, dv[0], dv[1]);
  if (warp.points == 2) {
    warp.x.perRow = -warp.y.perColumn;
    warp.y.perRow = warp.x.perColumn;
    return;
  }

  const int beta = ceilLog2(vop.height);
  warp.shift = alpha > beta ? alpha : beta;
  warp.x.perRow = virtualDrift(vop.height, du[0], du[2]);
  warp.y.perRow = virtualDrift(vop.height, dv[0], dv[2]) + (Term(16) << beta);
  for (WarpAxis* axis : {&warp.x, &warp.y}) {
    axis->perColumn <<= warp.shift - alpha;
    axis->perRow <<= warp.shift - beta;
  }
}

// One coordinate of the VOP's four warped corners, in steps of the accuracy. The VOP reaches
// `across` further on this axis at its right side, and `down` further at its bottom.
struct Corners {
  double topLeft, topRight, bottomLeft, bottomRight;

  Corners(int origin, int across, int down, const int* trajectories, int accuracy) {
    const double unit = 1 << accuracy;
    const double right = unit * (2.0 * across + trajectories[1]);
    const double bottom = unit * (2.0 * down + trajectories[2]);
    topLeft = unit * (2.0 * origin + trajectories[0]);
    topRight = topLeft + right;
    bottomLeft = topLeft + bottom;
    bottomRight = topLeft + right + bottom + unit * trajectories[3];
  }

  double skew() const { return topLeft - topRight - bottomLeft + bottomRight; }
  double rightSide() const { return topRight - bottomRight; }
  double bottomSide() const { return bottomLeft - bottomRight; }
};

// g, h and d are whole numbers far beyond 32 bits, which doubles hold exactly for any real picture.
void setPerspectiveTerms(WarpRecord& warp, const int* du, const int* dv, const OrbiRoiRect& vop) {
  const DoublePrecision precision;
  const Corners i(vop.x, vop.width, 0, du, warp.accuracy);
  const Corners j(vop.y, 0, vop.height, dv, warp.accuracy);
  const double g = (i.skew() * j.bottomSide() - i.bottomSide() * j.skew()) * vop.height;
  const double h = (i.rightSide() * j.skew() - i.skew() * j.rightSide()) * vop.width;
  const double d = i.rightSide() * j.bottomSide() - i.bottomSide() * j.rightSide();
  const auto numerator = [&](const Corners& c) {
    return LinearForm{(c.topRight - c.topLeft) * d * vop.height + g * c.topRight,
                      (c.bottomLeft - c.topLeft) * d * vop.width + h * c.bottomLeft,
                      c.topLeft * d * vop.width * vop.height};
  };
  warp.perspective = {numerator(i), numerator(j), {g, h, d * vop.width * vop.height}};
}

bool sizesAreValid(const OrbiRoiRect& sprite, const OrbiRoiRect& vop, int points) {
  if (isEmpty({sprite.width, sprite.height}) || isEmpty({vop.width, vop.height})) return false;
  if ((points == 2 || points == 3) && vop.width > maxAffineSide) return false;
  return points != 3 || vop.height <= maxAffineSide;
}

OrbiRoiRect chromaOf(const OrbiRoiRect& luma) {
  return {luma.x / 2, luma.y / 2, luma.width - luma.width / 2, luma.height - luma.height / 2};
}

}  // namespace

OrbStatus orbiWarpGetSize_MPEG4(int* pSpecSize) {
  if (!pSpecSize) return orbStatusNullPointer;
  *pSpecSize = specSize;
  return orbStatusNoError;
}

OrbStatus orbiWarpInit_MPEG4(OrbiWarpSpec_MPEG4* pSpec, const int* pDu, const int* pDv,
                             int numPoints, int spriteType, int accuracy, int roundingType,
                             int quarterSample, int fcode, const OrbiRoiRect* pSpriteRect,
                             const OrbiRoiRect* pVopRect) {
  const bool isStatic = spriteType == staticSprite;
  if (!pSpec) return orbStatusNullPointer;
  if (numPoints < 0 || numPoints > (isStatic ? 4 : 3)) return orbStatusOutOfRange;
  if (accuracy < 0 || accuracy > finestAccuracy) return orbStatusOutOfRange;
  if (fcode < 1 || fcode > 7) return orbStatusOutOfRange;
  if (anyNull(pSpriteRect, pVopRect)) return orbStatusNullPointer;
  if (!sizesAreValid(*pSpriteRect, *pVopRect, numPoints)) return orbStatusSizeError;

  auto& warp = recordIn<WarpRecord>(pSpec);
  warp.magic = WarpRecord::expectedMagic;
  warp.points = numPoints;
  warp.accuracy = accuracy;
  warp.vectorLimit = 16 << fcode;
  warp.sprite = *pSpriteRect;
  warp.chromaSprite = chromaOf(*pSpriteRect);
  warp.vopX = pVopRect->x;
  warp.vopY = pVopRect->y;
  if (numPoints == 0) return orbStatusNoError;
  if (anyNull(pDu, pDv)) return orbStatusNullPointer;

  warp.rounding = !isStatic && roundingType != 0;
  warp.quarterSample = quarterSample != 0;
  setOrigin(warp.x, warp.vopX, pDu[0], warp.gridShift(), isStatic);
  setOrigin(warp.y, warp.vopY, pDv[0], warp.gridShift(), isStatic);
  if (numPoints == 4) setPerspectiveTerms(warp, pDu, pDv, *pVopRect);
  else if (numPoints > 1) setAffineTerms(warp, pDu, pDv, *pVopRect);
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::mpeg4
