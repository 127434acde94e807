// Intra prediction and the addition of the residual, by the library (H.264 8.3 and 8.5).
#pragma once

#include "tests/streams/residual.h"

namespace orb::streams {

// An inter macroblock has its prediction in the frame already. The residual is used up.
template <class Sample>
void reconstruct(const Macroblock& macroblock, Residual<Sample>& residual);

}  // namespace orb::streams
