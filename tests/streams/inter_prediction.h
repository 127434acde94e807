// Interpolation and weighting, by the library (H.264 8.4.2).
#pragma once

#include "tests/streams/macroblock.h"

namespace orb::streams {

// Fills `biWeights` for the slice's reference lists.
void deriveBiWeights(Slice& slice);

// Writes the prediction to the macroblock's place in the frame.
template <class Sample>
void predictInter(const Macroblock& macroblock, const Partitions& partitions);

}  // namespace orb::streams
