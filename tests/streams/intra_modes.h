// The type and the prediction modes of an intra macroblock (H.264 7.3.5.1 and 8.3.1.1).
#pragma once

#include "tests/streams/macroblock.h"

namespace orb::streams {

// The values of mb_type in an I slice.
inline constexpr int intraNxNType = 0, pcmType = 25;

// For every type but pcmType.
void parseIntraModes(BitReader& bits, Macroblock& macroblock, int type);

}  // namespace orb::streams
