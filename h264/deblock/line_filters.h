// The filters of ITU-T H.264 8.7.2 in plain code, one line at a time.
#pragma once

#include "core/addressing.h"
#include "h264/deblock/edges.h"

namespace orb::ORB_LEVEL::h264::deblock {

// The samples on one side of an edge. Sample 0 is next to it.
template <class Sample>
struct Side {
  Sample* nearest;
  // Opposite in sign for the two sides, so a growing index leads away from the edge on both and
  // one formula serves p and q.
  ptrdiff_t outward;

  ORB_INLINE int operator[](int i) const { return loadUnaligned(nearest + i * outward); }
  ORB_INLINE void set(int i, int value) const {
    storeUnaligned(nearest + i * outward, Sample(value));
  }
};

// The constructor copies the two samples on either side of the edge before anything is written.
// The filters compute from these copies, so the q side still sees the old p samples after the p
// side has been stored.
template <class Sample>
class Line {
 public:
  // `across` is the distance from p0 to q0.
  ORB_INLINE Line(Sample* q0, ptrdiff_t across, const Edge<Sample>& edge)
      : p_{q0 - across, -across},
        q_{q0, across},
        p1_(p_[1]),
        p0_(p_[0]),
        q0_(q_[0]),
        q1_(q_[1]),
        edge_(edge) {}

  // The step across the edge is small enough to come from the coding, not from the picture.
  ORB_INLINE bool passesSampleTest() const {
    // The comparisons are strict, so an alpha or beta of 0 lets no line pass.
    return isNear(p0_, q0_, edge_.thresholds.alpha) && isFlat(p1_, p0_) && isFlat(q1_, q0_);
  }

  template <Rules rules>
  ORB_INLINE void filterLumaNormal(int tc0) const {
    const int middle = (p0_ + q0_ + 1) >> 1;
    const int p2 = p_[2], q2 = q_[2];
    const bool flatP = isFlat(p2, p0_), flatQ = isFlat(q2, q0_);
    // With p2 = 10, p1 = 10, p0 = 12 and q0 = 16, `middle` is 14 and the change is (10 + 14 - 20)
    // >> 1 = 2; a tc0 of 1 cuts it to 1, and p1 becomes 11.
    if (flatP) p_.set(1, p1_ + clip((p2 + middle - 2 * p1_) >> 1, -tc0, tc0));
    if (flatQ) q_.set(1, q1_ + clip((q2 + middle - 2 * q1_) >> 1, -tc0, tc0));
    // Each flat side widens the bound by 1. The test is on the raw delta, so a delta that the
    // bound cuts to 0 still clips p0 and q0 to `maxSample`; the chroma filter tests the bounded
    // one instead.
    if (isApplied(rawDelta())) applyDelta(delta<rules>(tc0 + flatP + flatQ));
  }

  template <Rules rules>
  ORB_INLINE void filterChromaNormal(int tc0) const {
    if (const int change = delta<rules>(tc0 + 1); isApplied(change)) applyDelta(change);
  }

  ORB_INLINE void filterLumaStrong() const {
    // From a gap of `smallGap` upwards only p0 and q0 change, by the short form.
    if (!isNear(p0_, q0_, edge_.thresholds.smallGap)) return filterChromaStrong();
    smoothSide(p_, p1_, p0_, q0_, q1_);
    smoothSide(q_, q1_, q0_, p0_, p1_);
  }

  ORB_INLINE void filterChromaStrong() const {
    p_.set(0, threeTaps(p1_, p0_, q1_));
    q_.set(0, threeTaps(q1_, q0_, p1_));
  }

 private:
  ORB_INLINE static int clip(int value, int low, int high) {
    value = value < low ? low : value;
    return value > high ? high : value;
  }
  ORB_INLINE static bool isNear(int a, int b, int limit) { return __builtin_abs(a - b) < limit; }
  ORB_INLINE bool isFlat(int a, int b) const { return isNear(a, b, edge_.thresholds.beta); }
  ORB_INLINE static int threeTaps(int p1, int p0, int q1) { return (2 * p1 + p0 + q1 + 2) >> 2; }

  // A change of 0 must not clip samples beyond the bit depth. Bytes have none, and save the branch.
  ORB_INLINE static bool isApplied(int change) { return sizeof(Sample) == 1 || change != 0; }

  // For p1 = p0 = 10 and q0 = q1 = 14 this is (16 - 4 + 4) >> 3 = 2, which brings both p0 and q0
  // to 12 if tc allows it.
  ORB_INLINE int rawDelta() const { return (4 * (q0_ - p0_) + (p1_ - q1_) + 4) >> 3; }

  template <Rules rules>
  ORB_INLINE int delta(int tc) const {
    static_assert(rules.deltaRange == DeltaRange::full);
    // In bytes, a tc0 of 255 plus 1 wraps to 0 and the line keeps its samples.
    if constexpr (rules.wrapsTc) tc = Sample(tc);
    return clip(rawDelta(), -tc, tc);
  }

  ORB_INLINE void applyDelta(int change) const {
    p_.set(0, clip(p0_ + change, 0, edge_.maxSample));
    q_.set(0, clip(q0_ - change, 0, edge_.maxSample));
  }

  // Named for the p side; the q side is its mirror image.
  ORB_INLINE void smoothSide(Side<Sample> p, int p1, int p0, int q0, int q1) const {
    // With p3 to p0 all 10 and q0 = q1 = 14, `centre` is 34 and p0, p1, p2 become 12, 11, 11. If
    // p2 is not flat against p0, only p0 changes.
    const int p2 = p[2], centre = p1 + p0 + q0;
    if (!isFlat(p2, p0)) return p.set(0, threeTaps(p1, p0, q1));
    p.set(0, (p2 + 2 * centre + q1 + 4) >> 3);
    p.set(1, (p2 + centre + 2) >> 2);
    p.set(2, (2 * p[3] + 3 * p2 + centre + 4) >> 3);
  }

  Side<Sample> p_, q_;
  int p1_, p0_, q0_, q1_;
  // A reference, so the Edge must outlive the Line; `filterEdgeByLines` holds its own copy for the
  // whole loop.
  const Edge<Sample>& edge_;
};

template <EdgeSet set, Rules rules, class Sample>
void filterEdgeByLines(Sample* origin, ptrdiff_t step, int position, const Edge<Sample> edge) {
  constexpr bool luma = set.component == Component::luma;
  constexpr bool vertical = set.direction == Direction::vertical;
  const ptrdiff_t along = vertical ? step : 1, across = vertical ? 1 : step;

  for (int segment = 0; segment < segmentsPerEdge; ++segment) {
    // Each segment has one byte in `normal` and one in `strong`, the lowest for segment 0. If both
    // are set, the normal filter is used.
    const bool normal = uint8_t(edge.normal >> 8 * segment);
    if (!normal && !uint8_t(edge.strong >> 8 * segment)) continue;
    const int tc0 = normal ? loadUnaligned(edge.tc0 + segment) : 0;
    Sample* const first = origin + position * across + segment * set.linesPerSegment() * along;
    for (int i = 0; i < set.linesPerSegment(); ++i) {
      const Line<Sample> line(first + i * along, across, edge);
      if (!line.passesSampleTest()) continue;
      if (!normal) luma ? line.filterLumaStrong() : line.filterChromaStrong();
      else if (luma) line.template filterLumaNormal<rules>(tc0);
      else line.template filterChromaNormal<rules>(tc0);
    }
  }
}

template <EdgeSet set, Rules rules, class Sample>
ORB_INLINE void filterByLines(const Block<Sample>& block) {
  forEachEdge<set, rules>(block, [&](int position, const Edge<Sample>& edge) ORB_INLINE_LAMBDA {
    filterEdgeByLines<set, rules>(block.origin, block.step, position, edge);
  });
}

}  // namespace orb::ORB_LEVEL::h264::deblock
