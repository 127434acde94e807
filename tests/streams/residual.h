// A macroblock's coefficients, read with the library's CAVLC decoders (H.264 7.3.5.3).
#pragma once

#include "tests/streams/macroblock.h"

namespace orb::streams {

template <class Sample>
using Coefficient = ByDepth<Sample, int16_t, int32_t>;

// As the reconstruction functions take it.
template <class Sample>
struct Residual {
  // The blocks that have coefficients, packed in decoding order. At most there are the 17 blocks of
  // intra 16x16 luma and, for each chroma plane of 4:2:2, eight DC coefficients and eight blocks.
  alignas(16) Coefficient<Sample> coefficients[17 * 16 + 2 * (8 + 8 * 16)];
  // By plane: bit 0 for the DC block and bit k + 1 for 4x4 block k, or bit k for 8x8 block k.
  uint32_t cbp[3] = {};
};

// Also notes in the macroblock's record how many coefficients each block has.
template <class Sample>
void parseResidual(BitReader& bits, Macroblock& macroblock, Residual<Sample>& residual);

}  // namespace orb::streams
