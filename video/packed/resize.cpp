// The packed 4:2:2 resize: its checks, its sizes and the choice of a method.
#include <algorithm>

#include "core/precision.h"
#include "orb/video.h"
#include "resize/geometry.h"
#include "video/packed/methods.h"

namespace orb::ORB_LEVEL::video {
namespace {

using namespace resize;

OrbStatus checkPackedRequest(const Request& request, int method) {
  if (const OrbStatus status = checkImages(request, {data8u, pixelBytes, pixelBytes}))
    return status;
  // The low bit of the OR is set if any of the three is odd. An offset of 3 would start in the
  // middle of a pair, where V comes before U.
  const bool splitsPair = (request.srcSize.width | request.srcRoi.x | request.srcRoi.width) & 1;
  if (splitsPair || request.dstRoiSize.width < 2) return orbStatusSizeError;
  if (request.xFactor <= 0 || request.yFactor <= 0) return orbStatusResizeFactorError;
  if (method != orbResizeNearest && method != orbResizeLinear && method != orbResizeCubic &&
      method != orbResizeSuper)
    return orbStatusInterpolationError;
  // A NaN passes the comparison with 0 above, since ordered comparisons with it are false, so it
  // needs its own test. Coming after the method check, it is reported only if the method is a
  // known one.
  if (__builtin_isunordered(request.xFactor, request.yFactor)) return orbStatusResizeFactorError;
  return orbStatusNoError;
}

// The pairs in a row of the result, or 0 if that would be less than one and a half pixels.
int scaledPairs(int width, double factor, int limit) {
  const double scaled = factor * width + tolerance;
  // A scaled width of 1.6 passes the first test but holds no full pair, so it is raised to one.
  // That pair fits, because checkPackedRequest refuses a destination narrower than 2.
  return scaled < 1.5 ? 0 : std::max(limitedLength(scaled, limit) / 2, 1);
}

const uint8_t* regionOf(const Request& request) {
  return rowAt(static_cast<const uint8_t*>(request.pSrc), request.srcStep, request.srcRoi.y) +
         request.srcRoi.x * pixelBytes;
}

Grid gridFor(int method, int length, double factor) {
  if (method == orbResizeNearest) return centredGrid(1 / factor);
  // In a row that was widened to one pair, the second pixel would lie beyond the region.
  const Grid grid = cornerAlignedGrid(length, factor);
  // A region of 2 pixels at factor 0.8 gives one pair. A step of 1.25 would put its second luma
  // sample past pixel 1, so the step is held to 1. For chroma the length is then 1 and the limit
  // 0.
  return {grid.start, std::min(grid.step, length - 1.0)};
}

OrbStatus orbiResizeYUV422Core(const Request& request, int pairs, int rows, int interpolation) {
  const OrbiRoiSize image = request.srcSize, region = trimmedRegion(request);
  const int x = request.srcRoi.x, y = request.srcRoi.y;
  // Chosen on the image's size in pairs, since chroma has half the columns of luma. The outcome,
  // not the caller's interpolation, sets both the grids and the switch below, so these cannot
  // disagree.
  const int method = methodFor({image.width / 2, image.height}, interpolation);
  const auto axis = [=](int imageLength, int origin, int length, int count, double factor) {
    return Axis{imageLength, origin, length, count, gridFor(method, length, factor)};
  };
  // Both horizontal axes use one factor on different lengths. A region 640 wide that gives 160
  // pairs at 0.5 takes 320 luma samples from 640 pixels, and 160 chroma samples from 320 pairs.
  const PackedJob job = {
      .src = {regionOf(request), request.srcStep},
      .dst = {static_cast<uint8_t*>(request.pDst), request.dstStep},
      .pixels = axis(image.width, x, region.width, 2 * pairs, request.xFactor),
      .pairs = axis(image.width / 2, x / 2, region.width / 2, pairs, request.xFactor),
      .rows = axis(image.height, y, region.height, rows, request.yFactor)};
  switch (method) {
    case orbResizeLinear: return orbiResizeYUV422Linear(job);
    case orbResizeCubic: return orbiResizeYUV422Cubic(job);
    default: return orbiResizeYUV422Nearest(job);
  }
}

OrbStatus superSample(const Request& request, int pairs, int rows) {
  // Only shrinking or an unchanged size is accepted, so neither ratio below is less than 1. Luma
  // and chroma share xRatio, because halving both source and destination columns leaves it
  // unchanged.
  if (request.xFactor > 1 || request.yFactor > 1) return orbStatusResizeFactorError;
  const OrbiRoiSize region = trimmedRegion(request);
  const double xRatio = 1 / request.xFactor, yRatio = 1 / request.yFactor;
  return orbiResizeSuperYUV422_8u_C2R({.pSrcRoi = regionOf(request),
                                       .pDst = request.pDst,
                                       .srcStep = request.srcStep,
                                       .dstStep = request.dstStep,
                                       .srcCols = region.width / 2,
                                       .srcRows = region.height,
                                       .dstWidth = pairs,
                                       .dstHeight = rows,
                                       .xRatio = xRatio,
                                       .yRatio = yRatio,
                                       .areaScale = request.xFactor * request.yFactor,
                                       .pixelChannels = pairBytes,
                                       .coverage = coverageOf(xRatio, yRatio)});
}

}  // namespace

OrbStatus orbiResizeYUV422_8u_C2R(const uint8_t* pSrc, OrbiRoiSize srcSize, int srcStep,
                                  OrbiRoiRect srcRoi, uint8_t* pDst, int dstStep,
                                  OrbiRoiSize dstRoiSize, double xFactor, double yFactor,
                                  int interpolation) {
  // Declared first so that it lives through the whole call, including the size calculations and
  // the chosen method.
  const DoublePrecision precision;
  const Request request = {pSrc,    srcSize,    srcStep, srcRoi, pDst,
                           dstStep, dstRoiSize, xFactor, yFactor};
  if (const OrbStatus status = checkPackedRequest(request, interpolation)) return status;

  const OrbiRoiSize region = trimmedRegion(request);
  const int pairs = scaledPairs(region.width, xFactor, dstRoiSize.width);
  const int rows = scaledLength(region.height, yFactor, dstRoiSize.height);
  if (pairs == 0 || rows == 0) return orbStatusOutputSizeError;
  if (interpolation == orbResizeSuper) return superSample(request, pairs, rows);
  return orbiResizeYUV422Core(request, pairs, rows, interpolation);
}

}  // namespace orb::ORB_LEVEL::video
