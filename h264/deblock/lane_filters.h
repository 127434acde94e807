// The filters on vectors, one line in each lane. All but the long forms of the strong filter work
// at the samples' own width, and are exact for every value of it.
#pragma once

#include "h264/deblock/edges.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::h264::deblock {

// `Lines` lines side by side, as across a horizontal edge. Row -1 is p0, row 0 is q0.
template <class Sample, int Lines>
struct Strip {
  using Vector = Vec<Sample>;
  static constexpr int rowBytes = Lines * sizeof(Sample);

  Sample* q0;
  ptrdiff_t step;

  ORB_INLINE Vector operator[](int row) const {
    return Vector::template loadBytes<rowBytes>(q0 + row * step);
  }
  ORB_INLINE void set(int row, Vector v) const { storeBytes<rowBytes>(q0 + row * step, v); }
};

// The two samples on either side that every filter reads.
template <class V>
struct Crossing {
  V p1, p0, q0, q1;
};

template <class Sample, int Lines>
ORB_INLINE Crossing<Vec<Sample>> crossingOf(Strip<Sample, Lines> strip) {
  return {strip[-2], strip[-1], strip[0], strip[1]};
}

// Masks here are set in the lanes to leave alone: unsigned lanes have <=, but no <.
template <class V>
ORB_INLINE V isFar(V a, V b, int limit) {
  return V::splat(limit) <= absDiff(a, b);
}

template <class V>
ORB_INLINE V failsSampleTest(const Crossing<V>& at, Thresholds thresholds) {
  const V slope = max(absDiff(at.p1, at.p0), absDiff(at.q1, at.q0));
  return isFar(at.p0, at.q0, thresholds.alpha) | (V::splat(thresholds.beta) <= slope);
}

// A signed change of p0, as two unsigned parts of which at least one is 0.
template <class V>
struct Delta {
  V up, down;

  ORB_INLINE V isZero() const { return up == down; }
};

// (4 (q0 - p0) + (p1 - q1) + 4) >> 3, which is ((q0 - p0) >> 1) + rest, where
// rest = (((p1 - q1) >> 2) + ((q0 - p0) & 1) + 1) >> 1. Averaging with a complement halves a
// difference and lifts it by half the lane's range, so every term stays unsigned.
template <class V>
ORB_INLINE Delta<V> rawDelta(const Crossing<V>& at) {
  constexpr int eighth = 1 << (8 * sizeof(typename V::Lane) - 3);
  const V ones = V::splat(-1);
  const V halfGap = average(at.q0, at.p0 ^ ones);                       // Lifted by 4 eighths,
  const V quarterSlope = average(average(at.p1, at.q1 ^ ones), ones);   // by 6,
  const V rest = average(quarterSlope, (at.p0 ^ at.q0) & V::splat(1));  // by 3.
  const V balance = V::splat(7 * eighth) - rest;
  return {subSaturated(halfGap, balance), subSaturated(balance, halfGap)};
}

// No delta reaches the top of a lane, so a saturated tc acts like a wider one.
template <Rules rules, class V>
ORB_INLINE V tcOf(V tc0, V increment) {
  return rules.wrapsTc ? tc0 + increment : addSaturated(tc0, increment);
}

template <Rules rules, class V>
ORB_INLINE Delta<V> bounded(Delta<V> delta, V tc) {
  if constexpr (rules.deltaRange != DeltaRange::full) {
    delta.up = min(delta.up, V::splat(127));
    delta.down = min(delta.down, V::splat(rules.deltaRange == DeltaRange::signedByte ? 128 : 127));
  }
  return {min(delta.up, tc), min(delta.down, tc)};
}

// Samples beyond the bit depth stay there in the lanes of `unmoved`.
template <class Sample, int Lines, class V>
ORB_INLINE void applyDelta(Strip<Sample, Lines> strip, const Crossing<V>& at, Delta<V> delta,
                           int maxSample, V unmoved) {
  V p0 = subSaturated(addSaturated(at.p0, delta.up), delta.down);
  V q0 = subSaturated(addSaturated(at.q0, delta.down), delta.up);
  if constexpr (sizeof(Sample) > 1) {
    const V ceiling = V::splat(maxSample) | unmoved;
    p0 = min(p0, ceiling);
    q0 = min(q0, ceiling);
  }
  strip.set(-1, p0);
  strip.set(0, q0);
}

template <class V>
ORB_INLINE V moveTowards(V from, V target, V limit) {
  return clamp(target, subSaturated(from, limit), addSaturated(from, limit));
}

template <Rules rules, class Sample, int Lines, class V>
ORB_INLINE void filterLumaNormal(Strip<Sample, Lines> strip, const Edge<Sample>& edge, V skipped,
                                 V tc0) {
  const auto at = crossingOf(strip);
  const V p2 = strip[-3], q2 = strip[2];
  const V idle = skipped | failsSampleTest(at, edge.thresholds);
  const V roughP = isFar(p2, at.p0, edge.thresholds.beta);
  const V roughQ = isFar(q2, at.q0, edge.thresholds.beta);

  const V middle = average(at.p0, at.q0), limit = andNot(tc0, idle);
  strip.set(-2, moveTowards(at.p1, averageDown(p2, middle), andNot(limit, roughP)));
  strip.set(1, moveTowards(at.q1, averageDown(q2, middle), andNot(limit, roughQ)));

  const V flatSides = V::splat(2) + roughP + roughQ;  // A set mask is -1.
  const V tc = andNot(tcOf<rules>(tc0, flatSides), idle);
  const auto raw = rawDelta(at);
  applyDelta(strip, at, bounded<rules>(raw, tc), edge.maxSample, idle | raw.isZero());
}

template <Rules rules, class Sample, int Lines, class V>
ORB_INLINE void filterChromaNormal(Strip<Sample, Lines> strip, const Edge<Sample>& edge, V skipped,
                                   V tc0) {
  const auto at = crossingOf(strip);
  const V idle = skipped | failsSampleTest(at, edge.thresholds);
  const auto delta = bounded<rules>(rawDelta(at), andNot(tcOf<rules>(tc0, V::splat(1)), idle));
  applyDelta(strip, at, delta, edge.maxSample, delta.isZero());
}

// The strong filters are named for the p side; the q side is its mirror image.

// (2 p1 + p0 + q1 + 2) >> 2, or p0 in the lanes of `idle`.
template <class V>
ORB_INLINE V threeTaps(const Crossing<V>& at, V idle) {
  return select(idle, at.p0, average(at.p1, averageDown(at.p0, at.q1)));
}

template <class V>
ORB_INLINE Crossing<V> mirrored(const Crossing<V>& at) {
  return {at.q1, at.q0, at.p0, at.p1};
}

template <class V>
struct LongForms {
  V p0, p1, p2;
};

// Of the half of the lanes that `widen` takes.
template <class V, class Widen>
ORB_INLINE auto longForms(V p3, V p2, const Crossing<V>& at, Widen widen) {
  using Wide = decltype(widen(p3));
  const Wide centre = widen(at.p1) + widen(at.p0) + widen(at.q0) + Wide::splat(2);
  const Wide four = centre + widen(p2), outer = widen(p3) + widen(p2) + Wide::splat(1);
  return LongForms<Wide>{(four + centre + widen(at.q1)) >> 3, four >> 2,
                         (four + outer + outer) >> 3};
}

// `nearest` is the row of p0, and `outward` leads to that of p1.
template <class Sample, int Lines, class V>
ORB_INLINE void smoothSide(Strip<Sample, Lines> strip, int nearest, int outward,
                           const Crossing<V>& at, int beta, V idle, V wideGap) {
  const V p2 = strip[nearest + 2 * outward], p3 = strip[nearest + 3 * outward];
  const auto low = longForms(p3, p2, at, [](V v) ORB_INLINE_LAMBDA { return widenLow(v); });
  const auto high = Lines < V::lanes
                        ? low
                        : longForms(p3, p2, at, [](V v) ORB_INLINE_LAMBDA { return widenHigh(v); });
  const V shortForm = idle | wideGap | isFar(p2, at.p0, beta);
  strip.set(nearest, select(shortForm, threeTaps(at, idle), narrow<Sample>(low.p0, high.p0)));
  strip.set(nearest + outward, select(shortForm, at.p1, narrow<Sample>(low.p1, high.p1)));
  strip.set(nearest + 2 * outward, select(shortForm, p2, narrow<Sample>(low.p2, high.p2)));
}

template <class Sample, int Lines, class V>
ORB_INLINE void filterLumaStrong(Strip<Sample, Lines> strip, Thresholds thresholds, V skipped) {
  const auto at = crossingOf(strip);
  const V idle = skipped | failsSampleTest(at, thresholds);
  const V wideGap = isFar(at.p0, at.q0, thresholds.smallGap);
  smoothSide(strip, -1, -1, at, thresholds.beta, idle, wideGap);
  smoothSide(strip, 0, 1, mirrored(at), thresholds.beta, idle, wideGap);
}

template <class Sample, int Lines, class V>
ORB_INLINE void filterChromaStrong(Strip<Sample, Lines> strip, Thresholds thresholds, V skipped) {
  const auto at = crossingOf(strip);
  const V idle = skipped | failsSampleTest(at, thresholds);
  strip.set(-1, threeTaps(at, idle));
  strip.set(0, threeTaps(mirrored(at), idle));
}

}  // namespace orb::ORB_LEVEL::h264::deblock
