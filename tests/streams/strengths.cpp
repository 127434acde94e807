/*
 * Gives each of the 16 edge segments of a macroblock a strength from 0 to 4, for one direction of
 * edges. deriveStrengths settles the intra cases itself and hands the rest to deriveInterEdge,
 * with the neighbour as `p` at edge 0 and the record on both sides at the inner edges. Whatever is
 * not written stays 0.
 */
#include "tests/streams/strengths.h"

#include <algorithm>
#include <cstdlib>

namespace orb::streams {
namespace {

enum Strength : uint8_t { none, motionDiffers, hasCoefficients, intraInside, intraBorder };

// The same frame, whatever its index, and less than a sample apart.
bool isAlike(const Motion& a, const Motion& b) {
  return a.frameId == b.frameId && std::abs(a.vector.x - b.vector.x) < 4 &&
         std::abs(a.vector.y - b.vector.y) < 4;
}

// It does not matter which list a prediction comes from.
Strength compareMotion(const MacroblockRecord& p, int pAt, const MacroblockRecord& q, int qAt) {
  const Motion &p0 = p.motion[0][pAt], &p1 = p.motion[1][pAt];
  const Motion &q0 = q.motion[0][qAt], &q1 = q.motion[1][qAt];
  // Two predictions match straight or crossed: frames A and B on one side equal B and A on the
  // other, if the vectors agree too.
  const bool alike = (isAlike(p0, q0) && isAlike(p1, q1)) || (isAlike(p0, q1) && isAlike(p1, q0));
  return alike ? none : motionDiffers;
}

// `p` lies before the edge and `q` after it.
template <Direction direction>
void deriveInterEdge(const MacroblockRecord& p, const MacroblockRecord& q, int edge,
                     uint8_t* segments) {
  constexpr bool vertical = direction == Direction::vertical;
  constexpr int across = vertical ? 1 : 4, along = vertical ? 4 : 1;
  // Edge 0 pairs the last column or row of `p` with the first of `q`: blocks 3 and 0 for vertical
  // edges, 12 and 0 for horizontal ones. Edge 2 pairs 1 with 2, or 4 with 8.
  const int pFirst = (edge + 3) % 4 * across, qFirst = edge * across;
  const int coded = p.nonZeroBlocks >> pFirst | q.nonZeroBlocks >> qFirst;

  // Motion needs a look only between partitions, and again only where a new one begins.
  const bool dividesPartitions = (vertical ? q.partitionColumns : q.partitionRows) >> edge & 1;
  const int beginnings =
      vertical ? p.partitionRows | q.partitionRows : p.partitionColumns | q.partitionColumns;
  Strength byMotion = none;
  // A segment where no partition begins on either side keeps the result of the segment before it,
  // so byMotion must outlive each turn. Coefficients outrank motion.
  for (int k = 0; k < 4; ++k) {
    if (dividesPartitions && beginnings >> k & 1)
      byMotion = compareMotion(p, pFirst + k * along, q, qFirst + k * along);
    segments[k] = coded >> k * along & 1 ? hasCoefficients : byMotion;
  }
}

}  // namespace

template <Direction direction>
Strengths deriveStrengths(const MacroblockRecord& record, const MacroblockRecord* neighbour) {
  Strengths strengths = {};
  if (neighbour && neighbour->isInter() && record.isInter())
    deriveInterEdge<direction>(*neighbour, record, 0, &strengths[0]);
  else if (neighbour) std::fill_n(&strengths[0], 4, intraBorder);

  if (!record.isInter()) std::fill_n(&strengths[4], 12, intraInside);
  else if (record.nonZeroBlocks || (record.partitionColumns | record.partitionRows) > 1)
    for (int edge = 1; edge < 4; ++edge)
      deriveInterEdge<direction>(record, record, edge, &strengths[4 * edge]);
  return strengths;
}

// The template is defined only here, so other sources link to these two instantiations.
template Strengths deriveStrengths<Direction::vertical>(const MacroblockRecord&,
                                                        const MacroblockRecord*);
template Strengths deriveStrengths<Direction::horizontal>(const MacroblockRecord&,
                                                          const MacroblockRecord*);

}  // namespace orb::streams
