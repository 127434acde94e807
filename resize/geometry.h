// What both cores do before they choose a kernel: the checks, the sizes and the planes.
#pragma once

#include "core/addressing.h"
#include "core/checks.h"
#include "resize/interpolation.h"
#include "resize/request.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL::resize {

using namespace orb::resize;

// Nearest, linear, cubic and Lanczos. Signed samples have only the first two.
ResizeCore orbiResizeCore;
// Super-sampling, for factors of at most 1. It leaves signed samples alone.
SuperCore orbiResizeSuperCore;

inline int planeCount(const PixelFormat& format) { return format.channelsToResize == 4 ? 4 : 3; }

inline bool hasNullImage(const Request& request, const PixelFormat& format) {
  if (!format.planar) return anyNull(request.pSrc, request.pDst);
  return anyPlaneNull(static_cast<const void* const*>(request.pSrc), planeCount(format)) ||
         anyPlaneNull(static_cast<void* const*>(request.pDst), planeCount(format));
}

inline OrbStatus checkImages(const Request& request, const PixelFormat& format) {
  const OrbiRoiRect& roi = request.srcRoi;
  if (hasNullImage(request, format)) return orbStatusNullPointer;
  if (isEmpty(request.srcSize) || roi.x < 0 || roi.y < 0 || isEmpty({roi.width, roi.height}))
    return orbStatusSizeError;
  if (roi.x >= request.srcSize.width || roi.y >= request.srcSize.height)
    return orbStatusNoIntersectionWarning;
  if (isEmpty(request.dstRoiSize)) return orbStatusSizeError;
  return orbStatusNoError;
}

// A factor that is not a number passes.
inline OrbStatus checkRequest(const Request& request, const PixelFormat& format) {
  if (const OrbStatus status = checkImages(request, format)) return status;
  if (request.xFactor <= 0 || request.yFactor <= 0) return orbStatusResizeFactorError;
  return orbStatusNoError;
}

// A small image gets a simpler method than was asked for.
inline int methodFor(OrbiRoiSize image, int method) {
  const int side = image.width < image.height ? image.width : image.height;
  if (side < 8 && method == orbResizeLanczos) method = orbResizeCubic;
  if (side < 4 && method == orbResizeCubic) method = orbResizeLinear;
  return side < 2 ? int(orbResizeNearest) : method;
}

// The part of the region that lies inside the image.
inline OrbiRoiSize trimmedRegion(const Request& request) {
  const OrbiRoiRect& roi = request.srcRoi;
  const int columns = request.srcSize.width - roi.x, rows = request.srcSize.height - roi.y;
  return {roi.width < columns ? roi.width : columns, roi.height < rows ? roi.height : rows};
}

// `length` rounded down, from 1 to `limit`. It may be too large for an int.
inline int limitedLength(double length, int limit) {
  if (length >= limit) return limit;
  return length >= 1 ? int(length) : 1;
}

// A side of the result, or 0 if that would be less than half a pixel.
inline int scaledLength(int length, double factor, int limit) {
  const double scaled = factor * length + tolerance;
  return scaled < 0.5 ? 0 : limitedLength(scaled, limit);
}

inline int sampleBytes(DataType type) { return type == data8u ? 1 : type == data32f ? 4 : 2; }

// Calls resize(first source pixel of the region, destination) for the image or each of its planes,
// until one fails.
template <class Resize>
OrbStatus forEachPlane(const Request& request, const PixelFormat& format, Resize resize) {
  const ptrdiff_t pixelBytes =
      sampleBytes(format.dataType) * (format.planar ? 1 : format.channelsPerPixel);
  const auto regionOf = [&](const void* image) {
    return rowAt(static_cast<const char*>(image), request.srcStep, request.srcRoi.y) +
           request.srcRoi.x * pixelBytes;
  };
  if (!format.planar) return resize(regionOf(request.pSrc), request.pDst);

  OrbStatus status = orbStatusNoError;
  for (int i = 0; i < planeCount(format) && status == orbStatusNoError; ++i)
    status = resize(regionOf(static_cast<const void* const*>(request.pSrc)[i]),
                    static_cast<void* const*>(request.pDst)[i]);
  return status;
}

}  // namespace orb::ORB_LEVEL::resize
