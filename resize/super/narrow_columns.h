// The column sums of one channel at a small ratio. Its footprints are too narrow to fill a vector,
// so each lane takes one of its own. All of this needs simd::wide.
#pragma once

#include "resize/super/column_sums.h"

namespace orb::ORB_LEVEL::resize {

// Vectors reach at most this far beyond a row of sums or totals. The sums there must be finite.
inline constexpr int spareSums = 8;

// No footprint has as many as `count` whole columns.
inline bool isNarrowerThan(const SuperArguments& job, int count) {
  return job.xRatio + tolerance < count;
}

// Such footprints are added from left to right, even by addInLanes.
inline bool hasNarrowColumns(const SuperArguments& job) { return isNarrowerThan(job, laneBlock); }

// The footprints of four destination columns.
struct FootprintGroup {
  static constexpr int size = 4;

  int32_t begin[size], end[size];
  double before[size], after[size];

  void takeNext(CoverageWalk& walk, int srcCols) {
    for (int lane = 0; lane < size; ++lane) {
      const Footprint columns = walk.next().within(srcCols);
      begin[lane] = int32_t(columns.begin);
      end[lane] = int32_t(columns.end);
      before[lane] = columns.before;
      after[lane] = columns.after;
    }
  }
};

// What sumFootprint gives for each of the group, from the `Taps` sums that start just before it.
template <int Taps, class Sum>
ORB_INLINE FourSums<Sum> sumGroup(const Sum* sums, const FootprintGroup& group) {
  I32x4 taps[Taps / 4][4];
  for (int block = 0; block < Taps / 4; ++block) {
    for (int lane = 0; lane < group.size; ++lane)
      taps[block][lane] = I32x4::load(sums - 1 + 4 * block + group.begin[lane]);
    transpose(taps[block]);
  }
  const auto sumsOf = [](I32x4 bits) ORB_INLINE_LAMBDA {
    if constexpr (isFloat<Sum>) return floatsOf(as<float>(bits));
    else return bits;
  };
  const I32x4 count = I32x4::load(group.end) - I32x4::load(group.begin);
  const auto wholeAt = [&](int tap) ORB_INLINE_LAMBDA {
    return sumsOf(taps[tap / 4][tap % 4] & (count > I32x4::splat(tap - 1)));
  };

  FourSums<Sum> total = wholeAt(1);
  if constexpr (isFloat<Sum>)
    total = total + toFloat(toDouble(sumsOf(taps[0][0])) * F64x4::load(group.before));
#pragma GCC unroll 8
  for (int tap = 2; tap < Taps; ++tap) total = total + wholeAt(tap);
  if constexpr (isFloat<Sum>) {
    const int32_t* end = group.end;
    const F32x4 next = F32x4::of(sums[end[0]], sums[end[1]], sums[end[2]], sums[end[3]]);
    total = total + toFloat(toDouble(next) * F64x4::load(group.after));
  }
  return total;
}

// Fills whole groups of `totals`. Only for the sums of integer samples, since a column that is not
// covered is added with a weight of 0.
template <class Sum>
[[gnu::noinline]] void sumNarrowColumns(const SuperArguments& job, const FootprintGroup* group,
                                        const Sum* sums, Sum* totals) {
  const bool fitsOneVector = isNarrowerThan(job, 4);
  for (ptrdiff_t x = 0, width = job.dstWidth; x < width; x += FootprintGroup::size, ++group)
    store(totals + x, fitsOneVector ? sumGroup<4>(sums, *group) : sumGroup<8>(sums, *group));
}

}  // namespace orb::ORB_LEVEL::resize
