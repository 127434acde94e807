// Super-sampling. Rows are added up as in any image of four channels; then the columns of luma and
// of chroma, each at its own resolution.
//
// Of float sums the order is part of the result: levels 0 and 1 go from left to right in double,
// level 2 in single precision, and levels 3 to 5 split some sums in two.
#include "core/allocator.h"
#include "resize/super/column_sums.h"
#include "video/packed/methods.h"

namespace orb::ORB_LEVEL::video {
namespace {

using namespace resize;

template <class Sum>
using ScalarTotal = std::conditional_t<isFloat<Sum>, Real, Sum>;

// From level 3 on, the even and the odd floats have a total each.
template <class Total, class Sum>
ORB_INLINE Total addAlternately(const Sum* sums, ptrdiff_t count, ptrdiff_t stride) {
  if constexpr (level >= 3 && isFloat<Sum>)
    return addInOrder(Total{}, sums, (count + 1) / 2, 2 * stride) +
           addInOrder(Total{}, sums + stride, count / 2, 2 * stride);
  else return addInOrder(Total{}, sums, count, stride);
}

// The pixels that a luma sample covers at a ratio with a fraction.
struct LumaSpan {
  int first, count;
  double firstWeight;
  double length;  // From the start of the first pixel to the end of the footprint.
};

bool reachesOne(double part) { return part + tolerance >= 1; }

// A span's first pixel comes from an accumulated position, and its weights from products.
void layOutLuma(double ratio, int count, LumaSpan* spans) {
  double start = 0;
  for (int x = 0; x < count; ++x, start += ratio) {
    const double end = (x + 1) * ratio;
    const int first = int(start + tolerance), last = int(end + tolerance);
    const double uncovered = x * ratio - first;
    const bool endsInPixel = __builtin_fabs(end - last) > tolerance;
    spans[x] = {first, last - first + endsInPixel, reachesOne(uncovered) ? 0 : 1 - uncovered,
                end - first};
  }
}

ORB_INLINE Real sumSpan(const float* sums, const LumaSpan& span) {
  sums += span.first * pixelBytes;
  Real total = partOf(sums[0], span.firstWeight);
  for (int i = 1; i < span.count; ++i) {
    const double covered = span.length - i;
    total += reachesOne(covered) ? sums[i * pixelBytes] : partOf(sums[i * pixelBytes], covered);
  }
  return total;
}

// Without `spans` the ratio is whole.
template <class Sum>
[[gnu::noinline]] void sumLuma(const SuperArguments& job, const LumaSpan* spans, const Sum* sums,
                               Sum* totals) {
  const ptrdiff_t count = 2 * job.dstWidth;
  if (!spans) {
    const int ratio = int(job.xRatio);
    for (ptrdiff_t x = 0; x < count; ++x, sums += ratio * pixelBytes)
      totals[x * pixelBytes] = Sum(addAlternately<ScalarTotal<Sum>>(sums, ratio, pixelBytes));
  } else if constexpr (isFloat<Sum>) {
    for (ptrdiff_t x = 0; x < count; ++x) totals[x * pixelBytes] = float(sumSpan(sums, spans[x]));
  }
}

// Vectors also write the luma totals, with values that mean nothing.
template <class Sum>
[[gnu::noinline]] void sumChroma(const SuperArguments& job, const Footprint* footprints,
                                 const Sum* sums, Sum* totals) {
  const bool isWhole = !hasFraction(job.xRatio);
  const ptrdiff_t pairs = job.dstWidth;
  for (ptrdiff_t x = 0; x < pairs; ++x, totals += pairBytes) {
    const auto addWhole = [=](auto total, const Sum* whole, ptrdiff_t count) ORB_INLINE_LAMBDA {
      if (isWhole || x == 0) return addAlternately<decltype(total)>(whole, count, pairBytes);
      return addInOrder(total, whole, count, pairBytes);
    };
    if constexpr (simd::wide && sizeof(Sum) == 4) {
      store(totals, sumFootprint<FourSums<Sum>>(sums, footprints[x], pairBytes, addWhole));
    } else {
      for (const ptrdiff_t c : chromaOffsets)
        totals[c] =
            Sum(sumFootprint<ScalarTotal<Sum>>(sums + c, footprints[x], pairBytes, addWhole));
    }
  }
}

// Extends a row of `filled` pairs to `pairs`, with its last pixel's luma and its last chroma.
template <class Sum>
void repeatRightEdge(Sum* sums, ptrdiff_t filled, ptrdiff_t pairs) {
  for (ptrdiff_t i = filled * pairBytes; i < pairs * pairBytes; i += pixelBytes) {
    sums[i] = sums[i - pixelBytes];
    sums[i + 1] = sums[i + 1 - pairBytes];
  }
}

template <class Sum>
OrbStatus averageAreas(const SuperArguments& job, int64_t accPairs) {
  const int pairs = job.dstWidth;
  const bool needsSpans = hasFraction(job.xRatio);
  const Scratch<Sum> sums(accPairs * pairBytes), totals(int64_t(pairs) * pairBytes);
  const Scratch<Footprint> chroma(pairs);
  const Scratch<LumaSpan> luma(needsSpans ? 2 * pairs : 0);
  if (!sums || !totals || !chroma || (needsSpans && !luma)) return orbStatusMemoryError;

  CoverageWalk across(job.xRatio), down(job.yRatio);
  for (int x = 0; x < pairs; ++x) chroma[x] = across.next();
  if (needsSpans) layOutLuma(job.xRatio, 2 * pairs, luma.data());

  for (int y = 0; y < job.dstHeight; ++y) {
    orbiSuperSumRows<uint8_t, pairBytes>(job, down.next(), sums.data());
    repeatRightEdge(sums.data(), job.srcCols, ptrdiff_t(accPairs));
    sumChroma(job, chroma.data(), sums.data(), totals.data());
    sumLuma(job, luma.data(), sums.data(), totals.data());
    storeMeans(totals.data(), pairs * pairBytes, job.areaScale, job.destinationRow<uint8_t>(y));
  }
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiResizeSuperYUV422_8u_C2R(SuperArguments job) {
  // Room for one destination pair more than is written holds every footprint.
  const int64_t accPairs = wholePart((job.dstWidth + 1) * job.xRatio) + 1;
  if (accPairs < job.srcCols) job.srcCols = int(accPairs);

  if (job.coverage != orbSuperCoverWhole) return averageAreas<float>(job, accPairs);
  if (sumsFitInt32<uint8_t>(job)) return averageAreas<int32_t>(job, accPairs);
  return averageAreas<double>(job, accPairs);
}

}  // namespace orb::ORB_LEVEL::video
