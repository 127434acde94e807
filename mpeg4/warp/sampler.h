// Bilinear sampling of a sprite along the rows of a block. The luma plane is sampled alone, the two
// chroma planes together at the same positions.
#pragma once

#include <algorithm>

#include "mpeg4/samples.h"
#include "mpeg4/warp/warp_spec.h"

namespace orb::ORB_LEVEL::mpeg4 {

using namespace orb::mpeg4;

inline constexpr int fractionMask = (1 << fractionBits) - 1;

// One coordinate of a position, clamped to a sprite whose last index is `last`.
struct SpriteTap {
  int index, next, fraction;

  ORB_INLINE SpriteTap(int64_t position, int last) {
    const int64_t whole = position >> fractionBits;
    if (uint64_t(whole) < uint64_t(last)) [[likely]] {
      index = int(whole);
      next = index + 1;
    } else {
      index = next = whole < 0 ? 0 : last;
    }
    fraction = int(position & fractionMask);
  }
};

// 256 times the sample between two columns of two rows. In lanes, this is an unsigned number.
template <class V>
ORB_INLINE V bilinearSum(const uint8_t* upper, const uint8_t* lower, int left, int right, V fx,
                         V fy) {
  const auto between = [](V a, V b, V fraction)
                           ORB_INLINE_LAMBDA { return (a << fractionBits) + fraction * (b - a); };
  return between(between(loadSamples<V>(upper + left), loadSamples<V>(upper + right), fx),
                 between(loadSamples<V>(lower + left), loadSamples<V>(lower + right), fx), fy);
}

template <int Planes>
struct SpriteSampler {
  Source sprites[Planes];
  Target blocks[Planes];
  OrbiRoiSize size = {};  // Of the blocks.
  int lastColumn = 0, lastRow = 0;
  int rounder = 0;

  // Sample (x, y) of the blocks, from position (u, v) of the sprites.
  ORB_INLINE void sample(int x, int y, int64_t u, int64_t v) const {
    const SpriteTap column(u, lastColumn), row(v, lastRow);
#pragma GCC unroll 2
    for (int i = 0; i < Planes; ++i) {
      const OneLane sum =
          bilinearSum<OneLane>(sprites[i].row(row.index), sprites[i].row(row.next), column.index,
                               column.next, {column.fraction}, {row.fraction});
      blocks[i].row(y)[x] = uint8_t((sum.value + rounder) >> 2 * fractionBits);
    }
  }

  // A vector of samples from (x, y) on, which come from consecutive columns inside the sprites.
  template <class V>
  ORB_INLINE void sampleRun(int x, int y, int column, SpriteTap row, V fx, V fy) const {
#pragma GCC unroll 2
    for (int i = 0; i < Planes; ++i) {
      const V sum = bilinearSum(sprites[i].row(row.index), sprites[i].row(row.next), column,
                                column + 1, fx, fy);
      storeSamples(blocks[i].row(y) + x,
                   as<int16_t>(as<uint16_t>(sum + V::splat(rounder)) >> 2 * fractionBits));
    }
  }
};

// One coordinate over a block, as a multiple of 2^-AffineMap::shift of a position.
struct AffineAxis {
  Term first, perColumn, perRow;
};

struct AffineMap {
  AffineAxis u, v;
  int shift;
  int gridShift;

  ORB_INLINE int64_t position(Term term) const {
    return floorShifted(term, shift) & -(1 << gridShift);
  }
  ORB_INLINE int64_t whole(Term term) const { return floorShifted(term, shift + fractionBits); }

  // Neighbours in a row come from places about one column apart, as they do in nearly all real
  // motion, and their fractions lie within a term's low 32 bits.
  bool hasRuns() const {
    const Term sample = Term(1) << (shift + fractionBits);
    return shift + fractionBits <= 32 && u.perColumn < 2 * sample &&
           v.perColumn + sample < 2 * sample;
  }
};

// The fractions of a vector of neighbouring samples, on one axis.
template <class V>
class RunFractions {
 public:
  ORB_INLINE RunFractions(const AffineMap& map, Term perColumn)
      : mask_(V::splat(fractionMask & -(1 << map.gridShift))),
        alignment_(32 - fractionBits - map.shift) {
    uint32_t offsets[V::lanes];
#pragma GCC unroll 8
    for (int i = 0; i < V::lanes; ++i) offsets[i] = i * aligned(perColumn);
    low_ = Words::load(offsets);
    high_ = Words::load(offsets + Words::lanes);
  }

  ORB_INLINE V from(Term first) const {
    const Words start = Words::splat(int(aligned(first)));
    return narrow<int16_t>((start + low_) >> (32 - fractionBits),
                           (start + high_) >> (32 - fractionBits)) &
           mask_;
  }

 private:
  using Words = Vec<int32_t, V::bytes>;

  // With the fraction in the top bits.
  ORB_INLINE uint32_t aligned(Term term) const { return uint32_t(term) << alignment_; }

  Words low_, high_;
  V mask_;
  int alignment_;
};

template <int Planes>
ORB_INLINE void sampleOneByOne(const SpriteSampler<Planes>& sampler, const AffineMap& map, int x,
                               int end, int y, Term u, Term v) {
  for (; x < end; ++x, u += map.u.perColumn, v += map.v.perColumn)
    sampler.sample(x, y, map.position(u), map.position(v));
}

// The map is linear, so if the two ends of a run lie in the same row and the right number of
// columns apart, all its samples come from consecutive columns and can be loaded together.
template <class V, int Planes>
void sampleInRuns(const SpriteSampler<Planes> sampler, const AffineMap map) {
  const RunFractions<V> fx(map, map.u.perColumn), fy(map, map.v.perColumn);
  constexpr int span = V::lanes - 1;
  for (int x = 0, count; x < sampler.size.width; x += count) {
    count = std::min(V::lanes, sampler.size.width - x);
    Term u = map.u.first + x * map.u.perColumn, v = map.v.first + x * map.v.perColumn;
    for (int y = 0; y < sampler.size.height; ++y, u += map.u.perRow, v += map.v.perRow) {
      const int64_t column = map.whole(u);
      if (count == V::lanes && column >= 0 && column + span < sampler.lastColumn &&
          map.whole(u + span * map.u.perColumn) == column + span &&
          map.whole(v + span * map.v.perColumn) == map.whole(v))
        sampler.sampleRun(x, y, int(column), {map.position(v), sampler.lastRow}, fx.from(u),
                          fy.from(v));
      else sampleOneByOne(sampler, map, x, x + count, y, u, v);
    }
  }
}

template <int Planes>
void orbiWarpAffine(const SpriteSampler<Planes> sampler, const AffineMap map) {
  if constexpr (simd::available) {
    if (map.hasRuns()) return sampleInRuns<I16>(sampler, map);
  }
  for (int y = 0; y < sampler.size.height; ++y)
    sampleOneByOne(sampler, map, 0, sampler.size.width, y, map.u.first + y * map.u.perRow,
                   map.v.first + y * map.v.perRow);
}

// To the nearest, halves away from zero. A denominator of 0 can bring infinities and NaNs here.
ORB_INLINE int64_t roundedQuotient(double quotient) {
  constexpr double half = 0.5000000001, limit = INT32_MAX;
  if (quotient >= 0) return quotient < limit ? int32_t(quotient + half) : INT32_MAX;
  return quotient > -limit ? int32_t(quotient - half) : INT32_MIN;
}

// `map` counts from the first sample of the block, and gives positions relative to the origin of
// the coordinates that `sprite` is in.
template <int Planes>
void orbiWarpPerspective(const SpriteSampler<Planes> sampler, Perspective map, int gridShift,
                         const OrbiRoiRect& sprite) {
  const int64_t left = int64_t(sprite.x) << fractionBits, top = int64_t(sprite.y) << fractionBits;
  for (int y = 0; y < sampler.size.height; ++y) {
    double u = map.x.constant, v = map.y.constant, denominator = map.denominator.constant;
    for (int x = 0; x < sampler.size.width; ++x) {
      const double reciprocal = 1 / denominator;
      sampler.sample(x, y, (roundedQuotient(u * reciprocal) << gridShift) - left,
                     (roundedQuotient(v * reciprocal) << gridShift) - top);
      u += map.x.perColumn;
      v += map.y.perColumn;
      denominator += map.denominator.perColumn;
    }
    map.x.constant += map.x.perRow;
    map.y.constant += map.y.perRow;
    map.denominator.constant += map.denominator.perRow;
  }
}

}  // namespace orb::ORB_LEVEL::mpeg4
