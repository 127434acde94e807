// The motion vector that a macroblock with global motion stands for.
#include <algorithm>

#include "core/checks.h"
#include "mpeg4/warp/warp_spec.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::mpeg4 {
namespace {

using namespace orb::mpeg4;

// Averages the displacement that a warp gives the 256 samples of a macroblock, and returns it as
// one vector in half or quarter samples. Each component is worked out alone, from its own axis of
// the warp record. With two or three points the warped positions are summed, in vector lanes where
// the numbers fit and otherwise one by one; with one point the vector comes straight from the
// translation.
constexpr int side = 16, areaBits = 8;

// Below these, a macroblock's sum fits 32-bit lanes: the warps of VOPs up to 16384 samples wide.
constexpr Term maxLaneIncrement = 1 << 18;
constexpr int maxLaneShift = 30;

bool fitsLanes(Term increment) { return increment + maxLaneIncrement <= 2 * maxLaneIncrement; }

template <class V>
int sumInLanes(int first, int perColumn, int perRow, int shift) {
  int32_t values[V::lanes];
  for (int k = 0; k < V::lanes; ++k) values[k] = first + k * perColumn;
  V start = V::load(values), sums = V::zero();
  // Each lane follows its own column down the 16 rows, then all move on by a full vector of
  // columns.
  for (int x = 0; x < side; x += V::lanes, start = start + V::splat(V::lanes * perColumn)) {
    V position = start;
#pragma GCC unroll 4
    for (int y = 0; y < side; ++y, position = position + V::splat(perRow))
      sums = sums + (position >> shift);
  }
  store(values, sums);
  int sum = 0;
  for (const int32_t value : values) sum += value;
  return sum;
}

// The sum of (first + x * perColumn + y * perRow) >> shift over a macroblock.
Term sumOfPositions(Term first, Term perColumn, Term perRow, int shift) {
  if constexpr (simd::available) {
    if (shift <= maxLaneShift && fitsLanes(perColumn) && fitsLanes(perRow)) {
      // Taking out the whole part leaves a remainder below 2^shift, which fits a lane, and the
      // floors stay exact. With first 37 and shift 4, whole is 2 and the remainder 5; the 2 counts
      // for 256 samples, so 512 is added back.
      const Term whole = floorShifted(first, shift);
      return (whole << areaBits) +
             sumInLanes<I32>(int(first - (whole << shift)), int(perColumn), int(perRow), shift);
    }
  }
  Term sum = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) sum += floorShifted(first + x * perColumn + y * perRow, shift);
  return sum;
}

// One component of the mean displacement. `own` is x or y, whichever runs along `axis`.
int64_t orbiCalcGlobalMVAffine_MPEG4(const WarpRecord& warp, const WarpAxis& axis, int x, int y,
                                     int own) {
  const Term first = x * axis.perColumn + y * axis.perRow + warp.affineRounder();
  const Term warped =
      (Term(floorShifted(axis.origin, warp.gridShift())) << areaBits) +
      sumOfPositions(first, axis.perColumn, axis.perRow, warp.shift + warp.gridShift());
  // The sum of the samples' own coordinates: for own 16 it is 4096 + 16 * 120 = 6016, then scaled
  // to the units of `warped`.
  const Term unwarped = ((Term(own) << areaBits) + side * (side * (side - 1) / 2))
                        << (warp.accuracy + 1);

  const Term sum = warped - unwarped;
  // Dividing by 256 makes the mean, and the rest of the shift leaves half samples, or quarter
  // samples with one bit less.
  const int shift = areaBits + warp.accuracy - warp.quarterSample;
  // Rounds to nearest, halves away from zero. With shift 8, a sum of 128 gives 1, and -128 gives
  // -1 >> 8 = -1.
  return floorShifted(sum + (1 << shift >> 1) - (int64_t(sum) < 0), shift);
}

int16_t component(const WarpRecord& warp, const WarpAxis& axis, int x, int y, int own) {
  // No points and four points both give a zero vector.
  if (warp.points == 0 || warp.points == 4) return 0;
  const int64_t value =
      warp.points == 1 ? int16_t(floorShifted(axis.origin, fractionBits - 1 - warp.quarterSample))
                       : orbiCalcGlobalMVAffine_MPEG4(warp, axis, x, y, own);
  // The range is lopsided: -vectorLimit is allowed, but +vectorLimit is not.
  return int16_t(std::clamp<int64_t>(value, -warp.vectorLimit, warp.vectorLimit - 1));
}

}  // namespace

OrbStatus orbiCalcGlobalMV_MPEG4(int x, int y, OrbiMotionVector_16s* pVector,
                                 const OrbiWarpSpec_MPEG4* pSpec) {
  if (anyNull(pSpec, pVector)) return orbStatusNullPointer;
  const WarpRecord* warp = warpIn(pSpec);
  if (!warp) return orbStatusContextMismatch;
  storeUnaligned(pVector, {component(*warp, warp->x, x, y, x), component(*warp, warp->y, x, y, y)});
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::mpeg4
