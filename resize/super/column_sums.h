// The second step of super-sampling: the columns of each footprint are added up, and scaled.
//
// Integer sums are exact. Of float sums the order is part of the result: levels 0 and 1 go from
// left to right in double; level 2 and levels 3 to 5 have their own orders in single precision.
#pragma once

#include "resize/super/row_sums.h"

namespace orb::ORB_LEVEL::resize {

// Four sums, with simd::wide.
template <class Sum>
using FourSums = std::conditional_t<isFloat<Sum>, F32x4, I32x4>;

// At whole ratios the sums are exact: in 32 bits if they fit, and otherwise in the 53 of a double.
template <class Sample>
bool sumsFitInt32(const SuperArguments& job) {
  return job.xRatio * job.yRatio * std::numeric_limits<Sample>::max() < INT32_MAX;
}

template <class Total, class Sum>
ORB_INLINE Total loadSums(const Sum* from) {
  if constexpr (std::is_arithmetic_v<Total>) return *from;
  else return Total::load(from);
}

template <class Total, class Sum>
ORB_INLINE Total addInOrder(Total total, const Sum* sums, ptrdiff_t count, ptrdiff_t stride) {
  for (ptrdiff_t i = 0; i < count; ++i) total = total + loadSums<Total>(sums + i * stride);
  return total;
}

// Even and odd pixels have a total each.
ORB_INLINE F32x4 addInPairs(F32x4 even, const float* sums, ptrdiff_t count, ptrdiff_t stride) {
  F32x4 odd = F32x4::zero();
  for (; count >= 2; count -= 2, sums += 2 * stride) {
    even = even + F32x4::load(sums);
    odd = odd + F32x4::load(sums + stride);
  }
  return addInOrder(even + odd, sums, count, stride);
}

// The lanes in which one channel is added up: those of one vector at level 2, and of two above.
inline constexpr int laneBlock = level == 2 ? 4 : 8;

// One channel: singly up to a vector's boundary, then in blocks, and the rest singly again.
template <class Sum>
ORB_INLINE Sum addInLanes(Sum total, const Sum* sums, ptrdiff_t count) {
  using Lanes = FourSums<Sum>;
  const ptrdiff_t head = bytesToAlignment(sums, 16) / sizeof(Sum);
  if (count < head + laneBlock) return addInOrder(total, sums, count, 1);

  Lanes first = Lanes::of(addInOrder(total, sums, head, 1), 0, 0, 0), second = Lanes::zero();
  ptrdiff_t i = head;
  for (; i <= count - laneBlock; i += laneBlock) {
    first = first + Lanes::loadAligned(sums + i);
    if constexpr (laneBlock == 8) second = second + Lanes::loadAligned(sums + i + 4);
  }
  Sum lanes[4];
  store(lanes, laneBlock == 8 ? first + second : first);
  total = level == 2 ? (lanes[0] + lanes[2]) + (lanes[1] + lanes[3])
                     : (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
  return addInOrder(total, sums + i, count - i, 1);
}

// The sum over a footprint of one channel or, as a vector, of all. addWhole(total, sums, count)
// adds the columns that are covered whole.
template <class Total, class Sum, class AddWhole>
ORB_INLINE Total sumFootprint(const Sum* sums, const Footprint& columns, ptrdiff_t stride,
                              AddWhole addWhole) {
  const Sum* whole = sums + ptrdiff_t(columns.begin) * stride;
  const auto count = ptrdiff_t(columns.end - columns.begin);
  Total total = {};
  if constexpr (isFloat<Sum>) {
    if (columns.before > 0) total = partOf(loadSums<Total>(whole - stride), columns.before);
  }
  total = addWhole(total, whole, count);
  if constexpr (isFloat<Sum>) {
    if (columns.after > 0)
      total = total + partOf(loadSums<Total>(whole + count * stride), columns.after);
  }
  return total;
}

// Fills `totals` with `Channels` values a destination pixel. Both rows have a value to spare.
template <int Channels, class Sum>
[[gnu::noinline]] void sumColumns(const SuperArguments& job, const Footprint* footprints,
                                  const Sum* sums, Sum* totals) {
  constexpr bool inVectors = simd::wide && sizeof(Sum) == 4;
  const ptrdiff_t width = job.dstWidth, stride = Channels == 3 ? job.pixelChannels : Channels;
  const bool inLanes = job.coverage != orbSuperCoverFracRows;
  const auto addWhole = [=](auto total, const Sum* whole, ptrdiff_t count) ORB_INLINE_LAMBDA {
    if constexpr (inVectors && Channels == 1)
      return inLanes ? addInLanes(total, whole, count) : addInOrder(total, whole, count, stride);
    else if constexpr (level >= 3 && isFloat<Sum>) return addInPairs(total, whole, count, stride);
    else return addInOrder(total, whole, count, stride);
  };
  for (ptrdiff_t x = 0; x < width; ++x, totals += Channels) {
    if constexpr (inVectors && Channels > 1) {
      store(totals, sumFootprint<FourSums<Sum>>(sums, footprints[x], stride, addWhole));
    } else {
      using Total = std::conditional_t<isFloat<Sum>, Real, Sum>;
      for (int c = 0; c < Channels; ++c)
        totals[c] = Sum(sumFootprint<Total>(sums + c, footprints[x], stride, addWhole));
    }
  }
}

template <class Sample, class Sum>
[[gnu::noinline]] void storeMeans(const Sum* totals, ptrdiff_t count, double scale, Sample* dst) {
  ptrdiff_t i = 0;
  if constexpr (simd::wide && sizeof(Sum) == 4) {
    for (; i <= count - 4; i += 4) {
      const F64x4 means = toDouble(FourSums<Sum>::load(totals + i)) * F64x4::splat(scale);
      if constexpr (isFloat<Sample>) store(dst + i, toFloat(means));
      else storeSaturated(dst + i, truncateToInt(means + F64x4::splat(0.5)));
    }
  }
  for (; i < count; ++i) {
    const double mean = totals[i] * scale;
    if constexpr (isFloat<Sample>) storeUnaligned(dst + i, roundedToFloat(mean));
    else storeUnaligned(dst + i, floorToSample<Sample>(mean + 0.5));
  }
}

}  // namespace orb::ORB_LEVEL::resize
