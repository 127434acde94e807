// The loop of every interpolating kernel: source rows are filtered horizontally into a window, and
// each destination row is blended from the window.
#pragma once

#include "core/addressing.h"
#include "core/precision.h"
#include "resize/kernels.h"
#include "resize/row_window.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::resize {

// The first `Channels` of every `Stride` samples are resized. Filtered rows hold only those.
template <int Stride, int Channels>
struct PixelLayout {
  static constexpr ptrdiff_t stride = Stride;
  static constexpr int channels = Channels;
  static constexpr bool skipsFourth = Stride != Channels;
};

// Calls run(layout) with the layout of the job's pixels.
template <ChannelGroup Group, class Run>
void withLayout(const KernelArguments& job, Run run) {
  if constexpr (Group == C1) run(PixelLayout<1, 1>());
  else if (job.channelsToResize == 4) run(PixelLayout<4, 4>());
  else if (job.channelsPerPixel == 3) run(PixelLayout<3, 3>());
  else run(PixelLayout<4, 3>());
}

template <class Sample>
ORB_INLINE const Sample* sourceRow(const KernelArguments& job, int64_t row) {
  return rowAt(static_cast<const Sample*>(job.pSrcRoi), job.srcStep, ptrdiff_t(row));
}

template <class Sample>
void spreadThreeOfFour(const Sample* packed, Sample* dst, ptrdiff_t pixels) {
  for (ptrdiff_t x = 0; x < pixels; ++x)
    std::memcpy(static_cast<void*>(dst + 4 * x), packed + 3 * x, 3 * sizeof(Sample));
}

// filter(row number, buffer) is the horizontal pass, and blend(samples, count, destination row
// number, window) the vertical one.
template <class Sample, class Layout, class Value, int Taps, class Filter, class Blend>
void resample(const KernelArguments& job, Filter filter, Blend blend) {
  const DoublePrecision precision;
  Value* const buffers = static_cast<Value*>(job.rowBuffers);
  RowWindow<Value, Taps> window(buffers, job.rowLength);
  const int count = job.x.count * Layout::channels;
  for (int y = 0; y < job.y.count; ++y) {
    window.moveTo(job.y.index[y], filter);
    Sample* const dst = rowAt(static_cast<Sample*>(job.pDst), job.dstStep, y);
    if constexpr (Layout::skipsFourth) {
      auto* const packed = reinterpret_cast<Sample*>(buffers + Taps * job.rowLength);
      blend(packed, count, y, window.rows());
      spreadThreeOfFour(packed, dst, job.x.count);
    } else {
      blend(dst, count, y, window.rows());
    }
  }
  emptyVectorState();
}

// A pixel in the lowest lanes. With three samples a pixel the fourth lane holds the next sample,
// unless this is the `Last` pixel that may be read: then the sample before it is read instead.
template <class Layout, bool Last, int Bytes = vectorBytes, class Sample>
ORB_INLINE Vec<Sample, Bytes> loadPixel(const Sample* pixel) {
  using Samples = Vec<Sample, Bytes>;
  if constexpr (Last && Layout::stride == 3)
    return shiftLanesDown<1>(Samples::template loadBytes<4 * sizeof(Sample)>(pixel - 1));
  else return Samples::template loadBytes<4 * sizeof(Sample)>(pixel);
}

}  // namespace orb::ORB_LEVEL::resize
