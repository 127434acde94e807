// Super-sampling, a destination row at a time: add up rows, add up columns, scale.
#include "core/allocator.h"
#include "resize/super/column_sums.h"

namespace orb::ORB_LEVEL::resize {
namespace {

template <class Sample, int Channels, class Sum>
OrbStatus averageAreas(const SuperArguments& job) {
  const int64_t sumCount = int64_t(job.srcCols) * job.pixelChannels + 1;
  const Scratch<Footprint> columns(job.dstWidth);
  const Scratch<Sum> sums(sumCount), totals(int64_t(job.dstWidth) * Channels + 1);
  if (!columns || !sums || !totals) return orbStatusMemoryError;
  std::memset(sums.data(), 0, size_t(sumCount) * sizeof(Sum));  // Vectors read the spare values.

  CoverageWalk across(job.xRatio), down(job.yRatio);
  for (int x = 0; x < job.dstWidth; ++x) columns[x] = across.next().within(job.srcCols);

  for (int y = 0; y < job.dstHeight; ++y) {
    orbiSuperSumRows<Sample, Channels>(job, down.next(), sums.data());
    sumColumns<Channels>(job, columns.data(), sums.data(), totals.data());
    Sample* const dst = job.destinationRow<Sample>(y);
    if (job.pixelChannels == Channels) {
      storeMeans(totals.data(), ptrdiff_t(job.dstWidth) * Channels, job.areaScale, dst);
    } else {
      for (ptrdiff_t x = 0; x < job.dstWidth; ++x)
        storeMeans(&totals[x * Channels], Channels, job.areaScale, dst + x * job.pixelChannels);
    }
  }
  return orbStatusNoError;
}

bool isHalving(const SuperArguments& job, int channels) {
  return job.xRatio == 2 && job.yRatio == 2 && job.areaScale == 0.25 &&
         job.srcCols / 2 >= job.dstWidth && job.pixelChannels == channels;
}

}  // namespace

template <class Sample, int Channels>
OrbStatus orbiResizeSuper(const SuperArguments& job) {
  if constexpr (sizeof(Sample) == 1) {
    if (isHalving(job, Channels)) {
      halveBytes<Channels>(job);
      return orbStatusNoError;
    }
  }
  if constexpr (!isFloat<Sample>) {
    if (job.coverage == orbSuperCoverWhole) {
      return sumsFitInt32<Sample>(job) ? averageAreas<Sample, Channels, int32_t>(job)
                                       : averageAreas<Sample, Channels, double>(job);
    }
  }
  return averageAreas<Sample, Channels, float>(job);
}

template SuperKernel orbiResizeSuper<uint8_t, 1>;
template SuperKernel orbiResizeSuper<uint8_t, 3>;
template SuperKernel orbiResizeSuper<uint8_t, 4>;
template SuperKernel orbiResizeSuper<uint16_t, 1>;
template SuperKernel orbiResizeSuper<uint16_t, 3>;
template SuperKernel orbiResizeSuper<uint16_t, 4>;
template SuperKernel orbiResizeSuper<float, 1>;
template SuperKernel orbiResizeSuper<float, 3>;
template SuperKernel orbiResizeSuper<float, 4>;

}  // namespace orb::ORB_LEVEL::resize
