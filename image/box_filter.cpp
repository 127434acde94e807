// The box filter. Each column has a running sum over the band of rows under the mask, and a window
// slides along those sums, so the work for a sample does not depend on the mask.
#include "core/allocator.h"
#include "core/checks.h"
#include "core/precision.h"
#include "image/copy.h"
#include "image/transform.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::image {
namespace {

// The sums are of samples with this added, which are never negative.
constexpr int bias = 32768;

// Sums over masks up to these areas fit in a signed, then an unsigned 32-bit lane. Larger ones take
// 64 bits, and so do all but the smaller ones where vectors are narrow.
constexpr uint64_t largestSignedArea = 32768, largestUnsignedArea = 65537;
using WiderSum = std::conditional_t<simd::wide, uint32_t, uint64_t>;

template <class Sum>
constexpr bool sumsInLanes = simd::available && sizeof(Sum) == sizeof(int32_t);

// Level 0 rounds the exact mean down.
template <class Sum>
struct FlooredMean {
  Sum area;

  explicit FlooredMean(uint64_t maskArea) : area(Sum(maskArea)) {}
  ORB_INLINE int16_t onSamples(Sum sum) const { return int16_t(int(sum / area) - bias); }
};

// The others multiply in single precision and round to nearest. What they do between vectors stays
// off the x87 unit, whose registers level 1 has in use.
template <class Sum>
struct RoundedMean {
  F32x4 scale;

  explicit RoundedMean(uint64_t maskArea) {
    emptyVectorState();
    const DoublePrecision precision;
    scale = F32x4::splat(roundedToFloat(1.0 / double(maskArea)));
  }

  ORB_INLINE int16_t onSamples(Sum sum) const {
    F32x4 total;
    if constexpr (std::is_same_v<Sum, int32_t>) total = {_mm_cvtsi32_ss(scale.raw, sum)};
    else total = F32x4::splat(roundedToFloat(int64_t(sum)));
    return int16_t(_mm_cvtss_si32((total * scale).raw) - bias);
  }

  template <int N>
  ORB_INLINE Vec<int32_t, N> onVectors(Vec<int32_t, N> sums) const {
    Vec<int32_t, N> means;
    if constexpr (N == 8)
      means = {_mm_cvtps_pi32((F32x4{_mm_cvtpi32_ps(scale.raw, sums.raw)} * scale).raw)};
    else if constexpr (std::is_signed_v<Sum>) means = roundToInt(toFloat(sums) * scale);
    else means = roundToInt(unsignedToFloat(sums) * scale);
    return means - means.splat(bias);
  }

  // Each half of a lane is exact in single precision, so their sum is rounded once.
  ORB_INLINE static F32x4 unsignedToFloat(I32x4 sums) {
    const I32x4 high = as<int32_t>(as<uint32_t>(sums) >> 16), low = sums & I32x4::splat(0xFFFF);
    return toFloat(high) * F32x4::splat(65536) + toFloat(low);
  }
};

template <class Sum>
using Mean = std::conditional_t<simd::available, RoundedMean<Sum>, FlooredMean<Sum>>;

// Adds one row to the column sums and takes another away.
template <class Sum, class Row>
void moveBand(Sum* sums, size_t columns, const int16_t* entering, Row leaving) {
  size_t x = 0;
  if constexpr (sumsInLanes<Sum>) {
    const I16 difference = I16::pairs(1, -1);
    for (; x + I16::lanes <= columns; x += I16::lanes) {
      const I16 in = vectorAt(entering, x), out = vectorAt(leaving, x);
      Sum *low = sums + x, *high = low + I32::lanes;
      store(low, I32::loadAligned(low) + mulAddPairs(interleaveLow(in, out), difference));
      store(high, I32::loadAligned(high) + mulAddPairs(interleaveHigh(in, out), difference));
    }
  }
  for (; x < columns; ++x) sums[x] += sampleAt(entering, x) - sampleAt(leaving, x);
}

// How the window's sum changes as it slides off each of the columns from `sums` on.
template <class Sum>
ORB_INLINE I32 changesAt(const Sum* sums, int maskWidth) {
  return I32::load(sums + maskWidth) - I32::loadAligned(sums);
}

// The window slides once more after the last sample, onto a spare column.
template <class Sum>
void writeMeans(const Sum* sums, int maskWidth, const Mean<Sum>& rounding, int16_t* dst,
                size_t width) {
  const Mean<Sum> mean = rounding;
  Sum window = 0;
  for (int k = 0; k < maskWidth; ++k) window += sums[k];
  size_t x = 0;
  if constexpr (sumsInLanes<Sum>) {
    // Every lane holds the sum of the window at x. Only the step to the next block waits for it.
    I32 first = I32::splat(int32_t(window));
    for (; x + I16::lanes <= width; x += I16::lanes) {
      const I32 lowChanges = changesAt(sums + x, maskWidth);
      const I32 highChanges = changesAt(sums + x + I32::lanes, maskWidth);
      const I32 lowSteps = runningSums(lowChanges);
      const I32 highSteps = runningSums(highChanges) + splatLastLane(lowSteps);
      const I32 low = mean.onVectors(first + (lowSteps - lowChanges));
      const I32 high = mean.onVectors(first + (highSteps - highChanges));
      store(dst + x, narrow<int16_t>(low, high));
      first = first + splatLastLane(highSteps);
    }
    window = lowWord(first);
  } else {
    emptyVectorState();
  }
  for (; x < width; ++x) {
    dst[x] = mean.onSamples(window);
    window += sums[x + maskWidth] - sums[x];
  }
}

// `src` starts at the first window's corner. A row of results waits in a ring until the band has
// moved `delay` rows further, so that `dst` may be the very rows that the band is leaving.
template <class Sum>
OrbStatus filterRows(Image<const int16_t> src, Image<int16_t> dst, OrbiRoiSize size,
                     OrbiRoiSize mask, int delay) {
  const Scratch<Sum> sums(int64_t(size.width) + mask.width);
  if (!sums) return orbStatusMemoryError;
  const Scratch<int16_t> ring(int64_t(size.width) * (delay + 1));
  if (!ring) return orbStatusMemoryError;
  const auto pending = [&](int y) { return &ring[y % (delay + 1) * size.width]; };
  const auto release = [&](int y) {
    orbiCopyRowStream_8u(pending(y), dst.row(y), size.width * sizeof(int16_t), level == 1);
  };

  const Mean<Sum> mean(areaOf(mask));
  const size_t columns = size.width + mask.width - 1;
  std::memset(sums.data(), 0, (columns + 1) * sizeof(Sum));
  for (int y = 0; y < mask.height; ++y)
    moveBand(sums.data(), columns, src.row(y), Constant<int16_t>{-bias});

  for (int y = 0; y < size.height; ++y) {
    writeMeans(sums.data(), mask.width, mean, pending(y), size.width);
    if (y + 1 < size.height)
      moveBand(sums.data(), columns, src.row(ptrdiff_t(y) + mask.height), src.row(y));
    if (y >= delay) release(y - delay);
  }
  for (int y = size.height - delay; y < size.height; ++y) release(y);
  fenceStreams();
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiFilterBox_16s_C1IR(int16_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                                 OrbiRoiSize maskSize, OrbiPoint anchor) {
  if (!pSrcDst) return orbStatusNullPointer;
  if (srcDstStep < 1) return orbStatusStepError;
  if (isEmpty(roiSize)) return orbStatusSizeError;
  if (isEmpty(maskSize)) return orbStatusMaskSizeError;
  if (anchor.x < 0 || anchor.y < 0 || anchor.x >= maskSize.width || anchor.y >= maskSize.height)
    return orbStatusAnchorError;

  const int step = srcDstStep & ~1;
  const Image image{pSrcDst, step};
  const int16_t* corner = image.row(-anchor.y) - anchor.x;
  const uint64_t area = areaOf(maskSize);
  const auto filter = area <= largestSignedArea     ? filterRows<int32_t>
                      : area <= largestUnsignedArea ? filterRows<WiderSum>
                                                    : filterRows<uint64_t>;
  if (maskSize.height < roiSize.height)
    return filter({corner, step}, image, roiSize, maskSize, anchor.y);

  // Under a mask this tall, all that the windows cover is copied first.
  const int64_t columns = int64_t(roiSize.width) + maskSize.width - 1;
  const int64_t rows = int64_t(roiSize.height) + maskSize.height - 1;
  if (columns > INT32_MAX || rows > INT32_MAX) return orbStatusMemoryError;
  const Scratch<int16_t> copy(columns * rows);
  if (!copy) return orbStatusMemoryError;
  const int copyStep = int(columns * sizeof(int16_t));
  image::orbiCopy_16s_C1R(corner, step, copy.data(), copyStep, {int(columns), int(rows)});
  return filter({copy.data(), copyStep}, image, roiSize, maskSize, 0);
}

}  // namespace orb::ORB_LEVEL::image
