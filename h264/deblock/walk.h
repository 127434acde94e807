// Filtering a block's edges. Lines do not depend on one another, so the vector levels take them in
// groups of as many as a vector has lanes, each group through all of its edges.
#pragma once

#include <algorithm>

#include "core/checks.h"
#include "h264/deblock/lane_filters.h"
#include "h264/deblock/line_filters.h"

namespace orb::ORB_LEVEL::h264::deblock {

template <EdgeSet set, Rules rules, class Sample>
class LineGroup {
  using V = Vec<Sample>;

 public:
  static constexpr int lines = std::min(set.lines, V::lanes);

  ORB_INLINE LineGroup(const Block<Sample>& block, int firstLine)
      : block_(block),
        origin_(block.origin + firstLine * (set.direction == Direction::vertical ? block.step : 1)),
        firstSegment_(firstLine / set.linesPerSegment()) {}

  ORB_INLINE void filter() const {
    if constexpr (set.direction == Direction::horizontal) filterRows(origin_, block_.step);
    else if constexpr (luma) filterLumaColumns();
    else filterChromaColumns();
  }

 private:
  static constexpr bool luma = set.component == Component::luma;
  static constexpr int segments = lines / set.linesPerSegment();

  ORB_INLINE void filterRows(Sample* first, ptrdiff_t step) const {
    forEachEdge<set, rules>(block_, [&](int y, const Edge<Sample>& edge) ORB_INLINE_LAMBDA {
      filterStrip({first + y * step, step}, edge);
    });
  }

  // Neighbouring luma edges share columns, so these are transposed once for all of them.
  ORB_INLINE void filterLumaColumns() const {
    alignas(16) Sample columns[(1 + set.edges) * edgeSpacing * lines];
    Sample* const column0 = columns + edgeSpacing * lines;
    unsigned activeEdges = 0;
    for (int i = 0; i < set.edges; ++i)
      activeEdges |= unsigned(strengthsOfEdge<set>(block_.strengths, i) != 0) << i;

    forEachTile(activeEdges, [&]<int Width>(int x) ORB_INLINE_LAMBDA {
      orbiTransposeBlock<lines, Width>(origin_ + x, block_.step, column0 + x * lines, lines);
    });
    filterRows(column0, lines);
    forEachTile(activeEdges, [&]<int Width>(int x) ORB_INLINE_LAMBDA {
      orbiTransposeBlock<Width, lines>(column0 + x * lines, lines, origin_ + x, block_.step);
    });
  }

  // Visits the tiles that border on, or hold, an edge whose bit is set.
  template <class Visit>
  ORB_INLINE static void forEachTile(unsigned activeEdges, Visit visit) {
    constexpr int width = std::min({8, V::lanes, set.edges * edgeSpacing});
    constexpr unsigned edgesOfFirstTile = (2u << width / edgeSpacing) - 1;
    if (activeEdges & 1) visit.template operator()<edgeSpacing>(-edgeSpacing);
    for (int x = 0; x < set.edges * edgeSpacing; x += width)
      if (activeEdges & edgesOfFirstTile << x / edgeSpacing) visit.template operator()<width>(x);
  }

  // A chroma edge reads two columns on either side and changes one.
  ORB_INLINE void filterChromaColumns() const {
    forEachEdge<set, rules>(block_, [&](int x, const Edge<Sample>& edge) ORB_INLINE_LAMBDA {
      alignas(16) Sample columns[4 * lines];
      orbiTransposeBlock<lines, 4>(origin_ + x - 2, block_.step, columns, lines);
      filterStrip({columns + 2 * lines, lines}, edge);
      orbiTransposeBlock<2, lines>(columns + lines, lines, origin_ + x - 1, block_.step);
    });
  }

  ORB_INLINE void filterStrip(Strip<Sample, lines> strip, const Edge<Sample>& edge) const {
    if (const uint32_t strong = ownSegments(edge.strong)) {
      if constexpr (luma) filterLumaStrong(strip, edge.thresholds, lanesOutside(strong));
      else filterChromaStrong(strip, edge.thresholds, lanesOutside(strong));
    }
    if (const uint32_t normal = ownSegments(edge.normal)) {
      const V tc0 = repeatLanes<set.linesPerSegment()>(
          V::template loadBytes<segments * sizeof(Sample)>(edge.tc0 + firstSegment_));
      if constexpr (luma) filterLumaNormal<rules>(strip, edge, lanesOutside(normal), tc0);
      else filterChromaNormal<rules>(strip, edge, lanesOutside(normal), tc0);
    }
  }

  ORB_INLINE uint32_t ownSegments(uint32_t word) const {
    return word >> 8 * firstSegment_ & 0xFFFFFFFF >> 8 * (segmentsPerEdge - segments);
  }

  ORB_INLINE static V lanesOutside(uint32_t word) {
    using Bytes = Vec<uint8_t, V::bytes>;
    constexpr int bytesPerSegment = set.linesPerSegment() * sizeof(Sample);
    return as<Sample>(repeatLanes<bytesPerSegment>(Bytes::fromWord(word))) == V::zero();
  }

  const Block<Sample>& block_;
  Sample* origin_;
  int firstSegment_;
};

// The thresholds must fit a sample.
template <EdgeSet set, Rules rules, class Sample>
ORB_INLINE void orbiDeblock_H264(const Block<Sample>& block) {
  if constexpr (simd::available) {
    // The 16-bit MBAFF functions do not look at the lines of a strength of 0. Real edges have none.
    if constexpr (set.edges == 1 && sizeof(Sample) == 2) {
      if (zeroBytes(segmentWord(block.strengths))) return filterByLines<set, rules>(block);
    }
    using Group = LineGroup<set, rules, Sample>;
    for (int line = 0; line < set.lines; line += Group::lines) Group(block, line).filter();
  } else {
    filterByLines<set, rules>(block);
  }
}

// The whole of an export whose thresholds come in arrays.
template <EdgeSet set, Rules rules, class Sample>
ORB_INLINE OrbStatus checkAndFilter(Sample* origin, int step, const Sample* alpha,
                                    const Sample* beta, const Sample* tc0, const uint8_t* strengths,
                                    int maxSample = std::numeric_limits<Sample>::max()) {
  if (anyNull(origin, alpha, beta, tc0, strengths)) return orbStatusNullPointer;

  constexpr bool hasInnerEdges = set.edges > 1;
  const auto thresholds = [=](int i) ORB_INLINE_LAMBDA {
    return thresholdsOf(loadUnaligned(alpha + i), loadUnaligned(beta + i));
  };
  if (!hasInnerEdges && loadUnaligned(alpha) == 0) return orbStatusNoError;
  orbiDeblock_H264<set, rules>(Block<Sample>{
      origin, step, thresholds(0), thresholds(hasInnerEdges ? 1 : 0), tc0, strengths, maxSample});
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::h264::deblock
