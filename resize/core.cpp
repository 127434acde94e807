// The core of nearest, linear, cubic and Lanczos: it builds the tables and runs one kernel.
#include "core/allocator.h"
#include "core/precision.h"
#include "resize/coordinates.h"
#include "resize/geometry.h"
#include "resize/kernels.h"

namespace orb::ORB_LEVEL::resize {
namespace {

// Turns one resize request into a kernel call for each plane. orbiResizeCore checks the request,
// settles the method, and lays out an Axis for the columns and one for the rows. resizeAlong then
// allocates all the memory, builds each axis's tables once, and hands them with the row buffers to
// the kernel that kernelFor picks. The steps depend on their order: the storage is sized by the
// counts that layOut sets, and the tables point into that storage, which therefore outlives the
// last plane.
bool isSupported(int method, DataType dataType) {
  if (method == orbResizeCubic || method == orbResizeLanczos) return dataType != data16s;
  return method == orbResizeNearest || method == orbResizeLinear;
}

// Sets the axis's count, which comes in as the most that the caller allows, and its grid.
void layOut(Axis& axis, int method, FactorMode mode, double factor, double shift) {
  // The factor is destination over source in the ratios mode, and source samples per destination
  // sample otherwise. With ratios and a factor of 2, the nearest centres are 0.25, 0.75, 1.25 and
  // so on.
  const bool nearest = method == orbResizeNearest;
  if (mode == FactorMode::ratios) {
    axis.count = scaledLength(axis.length, factor, axis.count);
    axis.grid = nearest ? centredGrid(1 / factor) : cornerAlignedGrid(axis.length, factor);
  } else if (nearest) {
    axis.count = limitedLength(axis.length / factor + tolerance, axis.count);
    axis.grid = centredGrid(factor);
  } else {
    // Counts the steps that fit between the first and the last sample. A region of 10 with factor
    // 2.5 gives 9 / 2.5 = 3.6, so 4 samples, at 0, 2.5, 5 and 7.5. The comparison is made in
    // double, so a quotient too large for int just leaves the caller's limit in place.
    const double steps = (axis.length - 1) / factor + tolerance;
    if (steps < axis.count) axis.count = int(steps) + 1;
    axis.grid = {0, factor};
  }
  // Added after the count is settled, so a shift moves the positions but not their number. The
  // table builders bring back those that leave the region.
  axis.grid.start += shift;
}

Kernel* kernelFor(int method, DataType type, int channels) {
  const KernelTable& table = orbiResizeKernelTable;
  switch (method) {
    case orbResizeLinear: return (channels == 1 ? table.linearC1 : table.linearCn)[type];
    case orbResizeCubic: return (channels == 1 ? table.cubicC1 : table.cubicCn)[type];
    case orbResizeLanczos: return (channels == 1 ? table.lanczosC1 : table.lanczosCn)[type];
    // Nearest has separate tables for three and four channels; the filters share one for all
    // counts above one.
    default:
      if (channels == 1) return table.nearestC1[type];
      return (channels == 4 ? table.nearestC4 : table.nearestC3)[type];
  }
}

// In units of one filtered row. Cubic keeps its column factors, shuffles and row differences
// behind its rows, at offsets that count the extra row for a skipped fourth channel, so this must
// agree with the kernel's own layout.
int rowBufferCount(int method, int channels, bool skipsFourth) {
  switch (method) {
    case orbResizeLinear: return 2 + skipsFourth;
    case orbResizeCubic: return 4 + cubicTableRows + skipsFourth;
    case orbResizeLanczos: return lanczosTaps + (channels == 1 ? lanczosTableRows : skipsFourth);
    default: return 0;
  }
}

// The memory behind one axis's tables: those that the method needs.
class AxisStorage {
 public:
  // Tables that the method does not use get a length of 0. The product for Lanczos is formed in 64
  // bits, as count times taps may exceed an int.
  AxisStorage(const Axis& axis, int method, bool fixedPoint)
      : axis_(axis),
        method_(method),
        fixedPoint_(fixedPoint),
        index_(axis.count),
        weights_(fixedPoint ? axis.count : 0),
        fractions_(!fixedPoint && method != orbResizeNearest ? axis.count : 0),
        lanczos_(method == orbResizeLanczos ? int64_t(axis.count) * lanczosTaps : 0) {}

  // Outside nearest, exactly one of weights and fractions is requested, so finding either is
  // enough.
  explicit operator bool() const {
    return index_ && (method_ == orbResizeNearest || weights_ || fractions_) &&
           (method_ != orbResizeLanczos || lanczos_);
  }

  AxisTables build() const {
    if (method_ == orbResizeNearest) {
      buildNearestTable(axis_, index_.data());
    } else if (fixedPoint_) {
      buildLinearTable(axis_, index_.data(), weights_.data());
    } else if (method_ == orbResizeLinear) {
      buildLinearTable(axis_, index_.data(), fractions_.data());
    } else if (method_ == orbResizeCubic) {
      buildCubicTable(axis_, index_.data(), fractions_.data());
    } else {
      // The fractions must come first, as the Lanczos weights are computed from them.
      buildFractionTable(axis_, index_.data(), fractions_.data());
      orbiLanczos3Weights_32f(fractions_.data(), axis_.count, lanczos_.data());
    }
    return {.count = axis_.count,
            .index = index_.data(),
            .weights = weights_.data(),
            .fractions = fractions_.data(),
            .lanczos = lanczos_.data(),
            .first = -axis_.origin,
            .last = axis_.imageLength - 1 - axis_.origin};
  }

 private:
  // Held by reference: the axis must outlive this object and keep the count that sized the tables.
  const Axis& axis_;
  const int method_;
  const bool fixedPoint_;
  const Scratch<int32_t> index_;
  const Scratch<WeightPair> weights_;
  const Scratch<float> fractions_, lanczos_;
};

// Rounds toward zero, so that the rows of a bottom-up image too stay within its bytes.
int inWholeSamples(int step, DataType type) { return step - step % sampleBytes(type); }

OrbStatus resizeAlong(const Axis& x, const Axis& y, int method, const Request& request,
                      const PixelFormat& format) {
  const int channels = format.planar ? 1 : format.channelsToResize;
  const int stride = format.planar ? 1 : format.channelsPerPixel;
  // Linear on integer samples uses 16-bit weight pairs and 16-bit row buffers; everything else
  // filters in float.
  const bool fixedPoint = method == orbResizeLinear && format.dataType != data32f;
  const int rowCount = rowBufferCount(method, channels, stride != channels);
  const int64_t rowLength = rowBufferLength(x.count, channels);

  const AxisStorage columns(x, method, fixedPoint), rows(y, method, fixedPoint);
  const Scratch<char> rowBuffers(rowCount * rowLength *
                                 int(fixedPoint ? sizeof(int16_t) : sizeof(float)));
  // Nearest asks for no row buffers, so their absence is an error only when rowCount is positive.
  if (!columns || !rows || (rowCount > 0 && !rowBuffers)) return orbStatusMemoryError;

  const AxisTables xTables = columns.build(), yTables = rows.build();
  Kernel* const kernel = kernelFor(method, format.dataType, channels);
  const int srcStep = inWholeSamples(request.srcStep, format.dataType);
  const int dstStep = inWholeSamples(request.dstStep, format.dataType);
  return forEachPlane(request, format, [&](const void* src, void* dst) -> OrbStatus {
    kernel({src, dst, srcStep, dstStep, stride, channels, xTables, yTables, rowBuffers.data(),
            ptrdiff_t(rowLength)});
    return orbStatusNoError;
  });
}

}  // namespace

OrbStatus orbiResizeCore(const Request& request, const PixelFormat& format,
                         const Sampling& sampling) {
  // Stays in force for the whole call, because the table builders rely on their caller's precision
  // setting.
  const DoublePrecision precision;
  if (const OrbStatus status = checkRequest(request, format)) return status;
  if (!isSupported(sampling.interpolation, format.dataType)) return orbStatusInterpolationError;
  // True if either factor is NaN, which would make the comparisons in layOut meaningless.
  if (__builtin_isunordered(request.xFactor, request.yFactor)) return orbStatusResizeFactorError;

  // Depends on the image's size as well as the request: linear tables need at least 2 samples
  // along an axis, and cubic ones 4.
  const int method = methodFor(request.srcSize, sampling.interpolation);
  const OrbiRoiSize region = trimmedRegion(request);
  // The count starts as the destination's size, the upper limit that layOut works from.
  Axis x = {request.srcSize.width, request.srcRoi.x, region.width, request.dstRoiSize.width, {}};
  Axis y = {request.srcSize.height, request.srcRoi.y, region.height, request.dstRoiSize.height, {}};
  layOut(x, method, sampling.factorMode, request.xFactor, sampling.xShift);
  layOut(y, method, sampling.factorMode, request.yFactor, sampling.yShift);
  if (isEmpty({x.count, y.count})) return orbStatusOutputSizeError;
  return resizeAlong(x, y, method, request, format);
}

}  // namespace orb::ORB_LEVEL::resize
