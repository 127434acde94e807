// The boundary strengths of the deblocking filter (H.264 8.7.2.1).
#pragma once

#include "tests/streams/macroblock.h"

namespace orb::streams {

enum class Direction { vertical, horizontal };  // Of the edges.

// At 4 * edge + segment, as the library takes them.
using Strengths = std::array<uint8_t, 16>;

// For all four edges, whatever the size of the transform. `neighbour` lies beyond edge 0, and is
// null if that edge is not filtered.
template <Direction direction>
Strengths deriveStrengths(const MacroblockRecord& record, const MacroblockRecord* neighbour);

}  // namespace orb::streams
