// The core of super-sampling: each destination pixel is the mean of the source area it covers.
#include "core/precision.h"
#include "resize/geometry.h"
#include "resize/super/kernels.h"

namespace orb::ORB_LEVEL::resize {
namespace {

// Nothing is refused here: any count other than 1 and 4 selects the three-channel kernel.
template <class Sample>
SuperKernel* kernelOf(int channels) {
  if (channels == 1) return orbiResizeSuper<Sample, 1>;
  return channels == 4 ? orbiResizeSuper<Sample, 4> : orbiResizeSuper<Sample, 3>;
}

// Null stands for a type without a kernel, so the result has to be tested before it is called.
SuperKernel* kernelFor(DataType type, int channels) {
  switch (type) {
    case data8u: return kernelOf<uint8_t>(channels);
    case data16u: return kernelOf<uint16_t>(channels);
    case data32f: return kernelOf<float>(channels);
    default: return nullptr;
  }
}

// Enough for one destination column more than is written, and a source column.
int columnsToRead(int dstWidth, double xRatio, int regionWidth) {
  // With 10 destination columns at a ratio of 2.5 this is 27.5, so 28 source columns are read, or
  // the whole region if it is narrower. Adding 1.0 rather than 1 keeps the sum out of int
  // arithmetic.
  const double covered = (dstWidth + 1.0) * xRatio;
  // Comparing before the cast keeps int(covered) in range and the result at most regionWidth.
  return covered < regionWidth ? int(covered) + 1 : regionWidth;
}

}  // namespace

OrbStatus orbiResizeSuperCore(const Request& request, const PixelFormat& format) {
  // Declared first, so that it is alive during all the arithmetic below, the kernels included.
  const DoublePrecision precision;
  if (const OrbStatus status = checkRequest(request, format)) return status;

  const OrbiRoiSize region = trimmedRegion(request);
  const int width = scaledLength(region.width, request.xFactor, request.dstRoiSize.width);
  const int height = scaledLength(region.height, request.yFactor, request.dstRoiSize.height);
  if (isEmpty({width, height})) return orbStatusOutputSizeError;

  // A plane counts as a one-channel image. For 3 channels to resize out of 4, the three-channel
  // kernel runs with pixelChannels at 4 and steps over the fourth.
  SuperKernel* const kernel =
      kernelFor(format.dataType, format.planar ? 1 : format.channelsToResize);
  if (!kernel) return orbStatusNoError;

  const double xRatio = 1 / request.xFactor, yRatio = 1 / request.yFactor;
  return forEachPlane(request, format, [&](const void* src, void* dst) {
    // Between planes only the two pointers differ.
    return kernel({.pSrcRoi = src,
                   .pDst = dst,
                   .srcStep = request.srcStep,
                   .dstStep = request.dstStep,
                   .srcCols = columnsToRead(width, xRatio, region.width),
                   .srcRows = request.srcSize.height - request.srcRoi.y,
                   .dstWidth = width,
                   .dstHeight = height,
                   .xRatio = xRatio,
                   .yRatio = yRatio,
                   .areaScale = request.xFactor * request.yFactor,
                   .pixelChannels = format.planar ? 1 : format.channelsPerPixel,
                   .coverage = coverageOf(xRatio, yRatio)});
  });
}

}  // namespace orb::ORB_LEVEL::resize
