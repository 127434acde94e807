// The first step of super-sampling: the source rows of one footprint are added up.
#pragma once

#include "resize/float_samples.h"
#include "resize/super/kernels.h"

namespace orb::ORB_LEVEL::resize {

// Adds a vector of integer samples to as many aligned sums.
template <class Sample>
ORB_INLINE void addWidened(Vec<Sample> samples, int32_t* sums) {
  if constexpr (sizeof(Sample) == 1) {
    addWidened(as<uint16_t>(widenLow(samples)), sums);
    addWidened(as<uint16_t>(widenHigh(samples)), sums + I16::lanes);
  } else {
    store(sums, I32::loadAligned(sums) + widenLow(samples));
    store(sums + I32::lanes, I32::loadAligned(sums + I32::lanes) + widenHigh(samples));
  }
}

// Never inlined, which keeps level 1's vectors apart from its callers' floating point.
template <class Sample, class Sum>
[[gnu::noinline]] void addWholeRow(const Sample* src, ptrdiff_t count, Sum* sums) {
  ptrdiff_t i = 0;
  if constexpr (simd::available && std::is_integral_v<Sum>) {
    for (; i <= count - Vec<Sample>::lanes; i += Vec<Sample>::lanes)
      addWidened(Vec<Sample>::load(src + i), sums + i);
    emptyVectorState();
  } else if constexpr (isFloat<Sum> && (isFloat<Sample> ? simd::available : simd::wide)) {
#pragma GCC unroll 2
    for (; i <= count - F32x4::lanes; i += F32x4::lanes)
      store(sums + i, F32x4::loadAligned(sums + i) + loadFloats(src + i));
  }
  for (; i < count; ++i) sums[i] += Sum(loadUnaligned(src + i));
}

// A partly covered value. The product is formed in double; levels 2 to 5 then round it to float.
ORB_INLINE Real partOf(double value, double weight) { return Real(value * weight); }

ORB_INLINE F32x4 partOf(F32x4 values, double weight) {
  return toFloat(toDouble(values) * F64x4::splat(weight));
}

template <class Sample>
[[gnu::noinline]] void addPartialRow(const Sample* src, ptrdiff_t count, double weight,
                                     float* sums) {
  ptrdiff_t i = 0;
  if constexpr (simd::wide) {
    for (; i <= count - F32x4::lanes; i += F32x4::lanes)
      store(sums + i, F32x4::loadAligned(sums + i) + partOf(loadFloats(src + i), weight));
  }
  for (; i < count; ++i) sums[i] = roundedToFloat(sums[i] + partOf(loadUnaligned(src + i), weight));
}

// At whole ratios, levels 2 to 5 add one float channel in blocks of 16 columns, and the columns
// left over in double. This does the latter, and returns the number in blocks.
inline ptrdiff_t sumLastColumnsInDouble(const SuperArguments& job, const Footprint& rows,
                                        float* sums) {
  const ptrdiff_t inBlocks = job.srcCols - job.srcCols % 16;
  for (ptrdiff_t x = inBlocks; x < job.srcCols; ++x) {
    double sum = 0;
    for (int64_t y = rows.begin; y < rows.end; ++y)
      sum += loadUnaligned(job.sourceRow<float>(y) + x);
    sums[x] = roundedToFloat(sum);
  }
  return inBlocks;
}

// `sums` is aligned, and laid out like a source row.
template <class Sample, int Channels, class Sum>
void orbiSuperSumRows(const SuperArguments& job, const Footprint& rows, Sum* sums) {
  ptrdiff_t count = ptrdiff_t(job.srcCols - 1) * job.pixelChannels + Channels;
  std::memset(sums, 0, count * sizeof(Sum));
  if constexpr (simd::wide && isFloat<Sample> && Channels == 1) {
    if (job.coverage == orbSuperCoverWhole) count = sumLastColumnsInDouble(job, rows, sums);
  }
  const auto addPart = [&](int64_t y, double weight) {
    if constexpr (isFloat<Sum>) {
      if (weight > 0) addPartialRow(job.sourceRow<Sample>(y), count, weight, sums);
    }
  };
  addPart(rows.begin - 1, rows.before);
  for (int64_t y = rows.begin; y < rows.end; ++y)
    addWholeRow(job.sourceRow<Sample>(y), count, sums);
  addPart(rows.end, rows.after);
}

}  // namespace orb::ORB_LEVEL::resize
