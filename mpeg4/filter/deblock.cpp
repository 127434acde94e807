// The deblocking post-filter of ISO/IEC 14496-2 Annex F. A line is the ten samples v[0] to v[9]
// across the edge, which lies between v[4] and v[5]; each lane holds one line.
#include <algorithm>

#include "mpeg4/quantiser.h"
#include "mpeg4/samples.h"
#include "orb/mpeg4.h"

namespace orb::ORB_LEVEL::mpeg4 {
namespace {

using namespace orb::mpeg4;

constexpr int lineLength = 10, beforeEdge = 5;

struct Thresholds {
  int qp;
  int flatDifference;  // The largest difference of two neighbours that counts as flat.
  int flatCount;       // How many of those make a line flat.

  // Clamped to the values that make a difference, so that they fit the lanes.
  Thresholds(int quantiser, int thr1, int thr2)
      : qp(quantiser),
        flatDifference(std::clamp(thr1, -1, 255)),
        flatCount(std::clamp(thr2, 0, lineLength)) {}
};

template <class V>
ORB_INLINE V isFlat(const V (&v)[lineLength], Thresholds thresholds) {
  V count = V::splat(lineLength - 1);
#pragma GCC unroll 9
  for (int i = 1; i < lineLength; ++i)
    count = count + (abs(v[i] - v[i - 1]) > V::splat(thresholds.flatDifference));
  return count > V::splat(thresholds.flatCount - 1);
}

template <class V>
ORB_INLINE V edgeMeasure(const V* v) {
  return ((v[0] - v[3]) << 1) + (v[2] - v[1]) * V::splat(5);
}

template <class V>
ORB_INLINE V roundedEighth(V magnitude) {
  return (magnitude + V::splat(4)) >> 3;
}

// The default mode: draws the two samples at the edge together, by as much as the edge stands out
// from the detail on its two sides.
template <class V>
ORB_INLINE void correctEdge(V (&v)[lineLength], V flat, int qp) {
  const V measure = edgeMeasure(v + 3), across = roundedEighth(abs(measure));
  const V applies = andNot(across < V::splat(qp), flat);
  if (!anyLane(applies)) return;

  const V beside = roundedEighth(min(abs(edgeMeasure(v + 1)), abs(edgeMeasure(v + 5))));
  const V wanted = roundedEighth((across - min(across, beside)) * V::splat(5));
  // The correction opposes the measure, and must not widen the gap or close more than half of it.
  const V rising = measure > V::zero();
  const V room = max(negatedWhere(rising, v[4] - v[5]), V::zero()) >> 1;
  const V correction = negatedWhere(rising, min(wanted, room) & applies);
  v[4] = v[4] - correction;
  v[5] = v[5] + correction;
}

// The DC offset mode: the low-pass 1 1 2 2 4 2 2 1 1 over v[1] to v[8]. False if no line took it.
template <class V>
ORB_INLINE bool smoothFlat(V (&v)[lineLength], V flat, int qp) {
  if (!anyLane(flat)) return false;
  V low = v[1], high = v[1];
#pragma GCC unroll 7
  for (int i = 2; i <= 8; ++i) {
    low = min(low, v[i]);
    high = max(high, v[i]);
  }
  const V applies = flat & (high - low < V::splat(2 * qp));
  if (!anyLane(applies)) return false;

  const V before = select(abs(v[1] - v[0]) < V::splat(qp), v[0], v[1]);
  const V after = select(abs(v[8] - v[9]) < V::splat(qp), v[9], v[8]);
  const auto p = [&](int i) ORB_INLINE_LAMBDA { return i < 1 ? before : i > 8 ? after : v[i]; };

  // The taps are running sums of nine and of five samples, and the middle one twice more.
  V sums = before * V::splat(8) + ((v[1] + v[2]) << 1) + v[3] + v[4] + V::splat(8);
  V smoothed[lineLength];
#pragma GCC unroll 8
  for (int i = 1; i <= 8; ++i) {
    sums = sums + (p(i + 4) + p(i + 2) - p(i - 3) - p(i - 5));
    smoothed[i] = (sums + v[i] + v[i]) >> 4;
  }
#pragma GCC unroll 8
  for (int i = 1; i <= 8; ++i) v[i] = select(applies, smoothed[i], v[i]);
  return true;
}

// False if only v[4] and v[5] can have changed.
template <class V>
ORB_INLINE bool filterLines(V (&v)[lineLength], Thresholds thresholds) {
  const V flat = isFlat(v, thresholds);
  correctEdge(v, flat, thresholds.qp);
  return smoothFlat(v, flat, thresholds.qp);
}

// The samples of a line are `across` bytes apart and the lines `along`, which is 1 for vectors.
template <class V>
void orbiDeblockEdge8x8(uint8_t* edge, ptrdiff_t across, ptrdiff_t along, Thresholds thresholds) {
  for (int line = 0; line < blockSize; line += V::lanes) {
    const Target samples = {edge + line * along - beforeEdge * across, across};
    V v[lineLength];
#pragma GCC unroll 10
    for (int i = 0; i < lineLength; ++i) v[i] = loadSamples<V>(samples.row(i));
    if (filterLines(v, thresholds)) {
#pragma GCC unroll 8
      for (int i = 1; i <= 8; ++i) storeSamples(samples.row(i), v[i]);
    } else {
      storeSamples(samples.row(4), v[4]);
      storeSamples(samples.row(5), v[5]);
    }
  }
}

// A vertical edge in 16-byte vectors: the rows are transposed into lanes and back.
template <class V>
void orbiDeblockVerEdge8x8_MPEG4_8u(Target edge, Thresholds thresholds) {
  using Bytes = Vec<uint8_t, V::bytes>;
  Bytes rows[blockSize];
#pragma GCC unroll 8
  for (int y = 0; y < blockSize; ++y)
    rows[y] = Bytes::template loadBytes<lineLength>(edge.row(y) - beforeEdge);
  riffle<3>(rows);
  V v[lineLength];
#pragma GCC unroll 10
  for (int i = 0; i < lineLength; ++i)
    v[i] = i % 2 ? widenHigh(rows[i / 2]) : widenLow(rows[i / 2]);

  filterLines(v, thresholds);

  Bytes pairs[blockSize / 2];
#pragma GCC unroll 4
  for (int i = 0; i < blockSize / 2; ++i) pairs[i] = narrow<uint8_t>(v[2 * i + 1], v[2 * i + 2]);
  riffle<3>(pairs);
  const Target changed = edge.movedBy(1 - beforeEdge, 0);
#pragma GCC unroll 4
  for (int i = 0; i < blockSize / 2; ++i)
    storeHalves(changed.row(2 * i), changed.row(2 * i + 1), pairs[i]);
}

}  // namespace

OrbStatus orbiFilterDeblocking8x8HorEdge_MPEG4_8u_C1IR(uint8_t* pSrcDst, int step, int qp, int thr1,
                                                       int thr2) {
  if (!pSrcDst) return orbStatusNullPointer;
  if (!isValidQp(qp)) return orbStatusQuantError;
  orbiDeblockEdge8x8<Samples>(pSrcDst, step, 1, {qp, thr1, thr2});
  return orbStatusNoError;
}

OrbStatus orbiFilterDeblocking8x8VerEdge_MPEG4_8u_C1IR(uint8_t* pSrcDst, int step, int qp, int thr1,
                                                       int thr2) {
  if (!pSrcDst) return orbStatusNullPointer;
  if (!isValidQp(qp)) return orbStatusQuantError;
  if constexpr (simd::wide)
    orbiDeblockVerEdge8x8_MPEG4_8u<I16x8>({pSrcDst, step}, {qp, thr1, thr2});
  else orbiDeblockEdge8x8<OneLane>(pSrcDst, 1, step, {qp, thr1, thr2});
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::mpeg4
