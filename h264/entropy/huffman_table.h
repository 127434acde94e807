// The multi-level lookup tables of variable-length codes. orb/h264_entropy.h shows their layout.
#pragma once

#include "orb/h264_entropy.h"

namespace orb::h264::huffman {

// An entry is a value, or the index of a sub-table, above a byte that tells which.
inline constexpr int valueShift = 8;
inline constexpr int32_t linkFlag = 0x80;
inline constexpr int32_t illegalValue = 0xF0F1;
inline constexpr int32_t emptyEntry = illegalValue << valueShift | 1;

OrbStatus buildPlainTable(const int32_t* pSrcTable, OrbiHuffmanTable_32s** ppDstTable);
OrbStatus buildRunLevelTable(const int32_t* pSrcTable, OrbiHuffmanTable_32s** ppDstTable);
OrbStatus freeTable(OrbiHuffmanTable_32s* pTable);

}  // namespace orb::h264::huffman
