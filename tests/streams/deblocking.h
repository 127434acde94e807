// The deblocking filter, by the library (H.264 8.7).
#pragma once

#include "tests/streams/macroblock.h"

namespace orb::streams {

// Filters one row of macroblocks. `above` has the records of the row before, or is null.
template <class Sample>
void deblockRow(Frame& frame, int row, const MacroblockRecord* records,
                const MacroblockRecord* above);

}  // namespace orb::streams
