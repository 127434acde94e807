// Super-sampling, a destination row at a time: add up rows, add up columns, scale.
#include "core/allocator.h"
#include "resize/super/narrow_columns.h"

namespace orb::ORB_LEVEL::resize {
namespace {

// The row loop that both kinds of column sums share. `sumAcross` turns one row of sums, laid out
// like the source, into dstWidth * Channels totals.
template <class Sample, int Channels, class Sum>
OrbStatus averageRows(const SuperArguments& job, auto sumAcross) {
  // Spare sums lie on both sides because sumGroup starts loading at sums - 1 and can run past the
  // last column.
  const int64_t sumCount = int64_t(job.srcCols) * job.pixelChannels + 2 * spareSums;
  const Scratch<Sum> paddedSums(sumCount), totals(int64_t(job.dstWidth) * Channels + spareSums);
  if (!paddedSums || !totals) return orbStatusMemoryError;
  // orbiSuperSumRows clears only the row proper. The spare sums are cleared once, here, since a
  // weight of 0 cancels them only if they are finite.
  std::memset(paddedSums.data(), 0, size_t(sumCount) * sizeof(Sum));
  Sum* const sums = paddedSums.data() + spareSums;

  CoverageWalk down(job.yRatio);
  for (int y = 0; y < job.dstHeight; ++y) {
    // The walk keeps its position, so next() has to run exactly once for each row, from the top
    // down.
    orbiSuperSumRows<Sample, Channels>(job, down.next(), sums);
    sumAcross(sums, totals.data());
    Sample* const dst = job.destinationRow<Sample>(y);
    // Without skipped channels the whole row is scaled in one call. Otherwise each pixel is stored
    // by itself, to step over the channels that are not resized.
    if (job.pixelChannels == Channels) {
      storeMeans(totals.data(), ptrdiff_t(job.dstWidth) * Channels, job.areaScale, dst);
    } else {
      for (ptrdiff_t x = 0; x < job.dstWidth; ++x)
        storeMeans(&totals[x * Channels], Channels, job.areaScale, dst + x * job.pixelChannels);
    }
  }
  return orbStatusNoError;
}

template <class Sample, class Sum>
OrbStatus averageNarrowAreas(const SuperArguments& job) {
  // Rounded up: 10 columns take 3 groups, and the 2 totals too many land in the spare ones.
  const int groupCount = (job.dstWidth - 1) / FootprintGroup::size + 1;
  const Scratch<FootprintGroup> groups(groupCount);
  if (!groups) return orbStatusMemoryError;

  CoverageWalk across(job.xRatio);
  for (int i = 0; i < groupCount; ++i) groups[i].takeNext(across, job.srcCols);
  return averageRows<Sample, 1, Sum>(job, [&](const Sum* sums, Sum* totals) {
    sumNarrowColumns(job, groups.data(), sums, totals);
  });
}

template <class Sample, int Channels, class Sum>
OrbStatus averageAreas(const SuperArguments& job) {
  // sumGroup loads the sums as 32-bit lanes, which rules out double.
  if constexpr (simd::wide && Channels == 1 && !isFloat<Sample> && sizeof(Sum) == 4) {
    if (hasNarrowColumns(job)) return averageNarrowAreas<Sample, Sum>(job);
  }
  const Scratch<Footprint> columns(job.dstWidth);
  if (!columns) return orbStatusMemoryError;

  CoverageWalk across(job.xRatio);
  // The column footprints are the same for every row, so they are worked out once, and cut off at
  // the columns that are read.
  for (int x = 0; x < job.dstWidth; ++x) columns[x] = across.next().within(job.srcCols);
  return averageRows<Sample, Channels, Sum>(job, [&](const Sum* sums, Sum* totals) {
    sumColumns<Channels>(job, columns.data(), sums, totals);
  });
}

// halveRow does not clip columns or skip channels, so all its source columns must exist and its
// pixels must be adjacent. Rows need no such test, as sourceRow repeats the last one.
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
  // Whole footprints of integers need no weights, so they are summed in int32_t where that fits
  // and in double otherwise. Fractional ones need the weights that only float sums apply.
  if constexpr (!isFloat<Sample>) {
    if (job.coverage == orbSuperCoverWhole) {
      return sumsFitInt32<Sample>(job) ? averageAreas<Sample, Channels, int32_t>(job)
                                       : averageAreas<Sample, Channels, double>(job);
    }
  }
  return averageAreas<Sample, Channels, float>(job);
}

// The template's body is visible only here, so each combination that kernelFor can choose needs
// its line.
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
