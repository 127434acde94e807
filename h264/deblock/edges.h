// The edges that one call filters, and which filter their boundary strengths select.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "simd/level.h"

namespace orb::ORB_LEVEL::h264::deblock {

inline constexpr int edgeSpacing = 4;
inline constexpr int segmentsPerEdge = 4;

enum class Component { luma, chroma };
enum class Direction { horizontal, vertical };

// A line is the samples across an edge that are filtered together. A segment is a quarter of an
// edge's lines, which share a strength and a tc0.
struct EdgeSet {
  Component component;
  Direction direction;
  int edges;
  int lines;

  ORB_INLINE constexpr int linesPerSegment() const { return lines / segmentsPerEdge; }
};

inline constexpr EdgeSet lumaHorizontal = {Component::luma, Direction::horizontal, 4, 16};
inline constexpr EdgeSet lumaVertical = {Component::luma, Direction::vertical, 4, 16};
inline constexpr EdgeSet lumaMbaff = {Component::luma, Direction::vertical, 1, 8};
inline constexpr EdgeSet chroma420Horizontal = {Component::chroma, Direction::horizontal, 2, 8};
inline constexpr EdgeSet chroma420Vertical = {Component::chroma, Direction::vertical, 2, 8};
inline constexpr EdgeSet chroma422Horizontal = {Component::chroma, Direction::horizontal, 4, 8};
inline constexpr EdgeSet chroma422Vertical = {Component::chroma, Direction::vertical, 2, 16};
inline constexpr EdgeSet chromaMbaff = {Component::chroma, Direction::vertical, 1, 4};

// Where a strength of 4 selects the strong filter. Elsewhere it selects the normal one.
enum class Strong {
  never,
  bySegment,
  byHalf,          // On a half of the edge whose two strengths are 4.
  byEdge,          // On an edge whose four strengths are 4.
  byFirstSegment,  // On the whole edge if its first strength is 4, whatever the others are.
};

// What bounds the normal filter's delta besides tc.
enum class DeltaRange { full, within127, signedByte };

// How a function treats, at this level, strengths and tc0 values that H.264 never produces.
struct Rules {
  Strong outer = Strong::bySegment;  // On the macroblock's own edge.
  Strong inner = Strong::bySegment;
  bool skipsFrom128 = false;  // Strengths are signed, and only positive ones filter.
  bool wrapsTc = true;        // tc is as wide as a sample.
  DeltaRange deltaRange = DeltaRange::full;
};

// Differences must be below these.
struct Thresholds {
  int alpha, beta;
  int smallGap;  // For the long forms of the strong luma filter.
};

ORB_INLINE Thresholds thresholdsOf(int alpha, int beta) { return {alpha, beta, (alpha >> 2) + 2}; }

// The arguments of a call.
template <class Sample>
struct Block {
  Sample* origin;
  ptrdiff_t step;  // In samples.
  Thresholds outer, inner;
  const Sample* tc0;
  const uint8_t* strengths;
  int maxSample = std::numeric_limits<Sample>::max();
};

// A word has a byte for each segment of an edge, the first segment's lowest.
ORB_INLINE uint32_t segmentWord(const uint8_t* bytes) {
  uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

ORB_INLINE constexpr uint32_t inEverySegment(uint8_t value) { return value * 0x01010101u; }

// Strengths are laid out for the four luma edges. A set of two edges lies on every other one.
template <EdgeSet set>
ORB_INLINE uint32_t strengthsOfEdge(const uint8_t* strengths, int edge) {
  return segmentWord(strengths + edge * (4 / set.edges) * segmentsPerEdge);
}

// These two give 0xFF in the bytes that they name, and 0 in the others.
ORB_INLINE uint32_t bytesFrom128(uint32_t word) { return (word >> 7 & inEverySegment(1)) * 0xFF; }

ORB_INLINE uint32_t zeroBytes(uint32_t word) {
  constexpr uint32_t lowBits = inEverySegment(0x7F);
  return bytesFrom128(~(((word & lowBits) + lowBits) | word));
}

ORB_INLINE uint32_t strongSegments(uint32_t strengths, Strong rule) {
  const uint32_t not4 = strengths ^ inEverySegment(4);
  const auto ifAll4 = [=](uint32_t bytes) ORB_INLINE_LAMBDA { return not4 & bytes ? 0 : bytes; };
  switch (rule) {
    case Strong::never: break;
    case Strong::bySegment: return zeroBytes(not4);
    case Strong::byHalf: return ifAll4(0x0000FFFF) | ifAll4(0xFFFF0000);
    case Strong::byEdge: return ifAll4(0xFFFFFFFF);
    case Strong::byFirstSegment: return ifAll4(0xFF) ? 0xFFFFFFFF : 0;
  }
  return 0;
}

// One edge, ready to filter. A segment takes the filter in whose word its byte is not 0.
template <class Sample>
struct Edge {
  uint32_t normal, strong;
  Thresholds thresholds;
  const Sample* tc0;
  int maxSample;
};

// Calls filter(position, edge) for each edge that has a strength, in order. An edge's position is
// that of its q0 in a line.
template <EdgeSet set, Rules rules, class Sample, class Filter>
ORB_INLINE void forEachEdge(const Block<Sample>& block, Filter filter) {
  const auto visit = [&](int index, Strong rule, Thresholds thresholds) ORB_INLINE_LAMBDA {
    const uint32_t strengths = strengthsOfEdge<set>(block.strengths, index);
    if (strengths == 0) return;
    const uint32_t strong = strongSegments(strengths, rule);
    const uint32_t skipped = rules.skipsFrom128 ? bytesFrom128(strengths) : 0;
    filter(index * edgeSpacing, Edge<Sample>{strengths & ~(strong | skipped), strong, thresholds,
                                             block.tc0 + index * segmentsPerEdge, block.maxSample});
  };
  visit(0, rules.outer, block.outer);
  for (int index = 1; index < set.edges; ++index) visit(index, rules.inner, block.inner);
}

}  // namespace orb::ORB_LEVEL::h264::deblock
