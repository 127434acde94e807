// The constant tables of reconstruction: block order, flat factors and neighbour availability.
#pragma once

#include <cstdint>

#include "orb/h264_reconstruct.h"
#include "simd/inline.h"

namespace orb::h264::reconstruct {

inline constexpr int highestLumaQp = 51, highestChromaQp = 39;

// The raster index of each 4x4 luma block, in decoding order. It is its own inverse.
inline constexpr uint8_t orbiBlockOrder4x4_H264[16] = {0, 1, 4,  5,  2,  3,  6,  7,
                                                       8, 9, 12, 13, 10, 11, 14, 15};

// With two blocks to a row (8x8 luma, chroma) decoding order is raster order.
ORB_INLINE constexpr unsigned rasterIndex(int blocksPerRow, unsigned block) {
  return blocksPerRow == 4 ? orbiBlockOrder4x4_H264[block] : block;
}

// By QP % 6, and by how many of a coefficient's row and column are odd.
inline constexpr int normAdjust4x4[6][3] = {{10, 13, 16}, {11, 14, 18}, {13, 16, 20},
                                            {14, 18, 23}, {16, 20, 25}, {18, 23, 29}};

// What a flat scaling matrix multiplies normAdjust4x4 by.
inline constexpr int flatWeight = 16;

struct FlatFactors {
  alignas(16) int16_t byQp[highestLumaQp + 1][16];
};

// The whole factor of each coefficient under a flat scaling matrix, the DC's included.
inline constexpr FlatFactors orbiDequantTable4x4DC_H264 = [] {
  FlatFactors table{};
  for (int qp = 0; qp <= highestLumaQp; ++qp)
    for (int i = 0; i < 16; ++i)
      table.byQp[qp][i] = int16_t(normAdjust4x4[qp % 6][i % 2 + i / 4 % 2] << qp / 6);
  return table;
}();

// The neighbours of a block that may be read: the opposite sense to the caller's edge flags.
using OrbiIntraAvail_H264 = unsigned;
inline constexpr OrbiIntraAvail_H264 hasTop = 0x01, hasLeft = 0x02, hasTopLeft = 0x20,
                                     hasTopRight = 0x40;

// The neighbours of a 4x4 or 8x8 luma block.
ORB_INLINE constexpr OrbiIntraAvail_H264 deriveNeighbours(int blocksPerRow, unsigned block,
                                                          int edgeFlags) {
  const int index = rasterIndex(blocksPerRow, block);
  const int x = index % blocksPerRow, y = index / blocksPerRow;
  const bool endsRow = x == blocksPerRow - 1;
  const bool top = y > 0 || !(edgeFlags & orbEdgeNoTop);
  const bool left = x > 0 || !(edgeFlags & orbEdgeNoLeft);
  const bool topLeft = block == 0 ? !(edgeFlags & orbEdgeNoTopLeft) : top && left;
  bool topRight = endsRow ? !(edgeFlags & orbEdgeNoTopRight) : top;
  if (y > 0) topRight = !endsRow && rasterIndex(blocksPerRow, index - blocksPerRow + 1) < block;
  return top * hasTop | left * hasLeft | topLeft * hasTopLeft | topRight * hasTopRight;
}

// The four edge flags, moved together into 0..15.
ORB_INLINE constexpr int packEdgeFlags(int edgeFlags) {
  return (edgeFlags & orbEdgeNoLeft) | (edgeFlags & orbEdgeNoTop) >> 1 |
         (edgeFlags & (orbEdgeNoTopLeft | orbEdgeNoTopRight)) >> 2;
}

// The neighbours of every block of a macroblock, in decoding order.
struct BlockNeighbours {
  uint8_t of4x4[16], of8x8[4];
};

struct BlockEdges {
  BlockNeighbours byPackedFlags[16];
};

inline constexpr BlockEdges orbiBlockEdges_H264 = [] {
  BlockEdges table{};
  for (int flags = 0; flags < 2 * orbEdgeNoTopRight; ++flags) {
    BlockNeighbours& entry = table.byPackedFlags[packEdgeFlags(flags)];
    for (unsigned k = 0; k < 16; ++k) entry.of4x4[k] = deriveNeighbours(4, k, flags);
    for (unsigned k = 0; k < 4; ++k) entry.of8x8[k] = deriveNeighbours(2, k, flags);
  }
  return table;
}();

}  // namespace orb::h264::reconstruct
