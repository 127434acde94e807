/*
 * Pairs the Huffman table functions, which do not depend on ORB_LEVEL, with public names that
 * differ from their own, and lists the bit-stream decoders, defined inside an ORB_LEVEL namespace,
 * under the names they already have.
 */
#include "core/entry.h"
#include "h264/entropy/huffman_table.h"
#include "orb/h264_entropy.h"

ORB_EXPORT_AS(orbiHuffmanTableInitAlloc_32s, orb::h264::huffman::buildPlainTable);
ORB_EXPORT_AS(orbiHuffmanRunLevelTableInitAlloc_32s, orb::h264::huffman::buildRunLevelTable);
ORB_EXPORT_AS(orbiHuffmanTableFree_32s, orb::h264::huffman::freeTable);

ORB_EXPORT(h264, orbiDecodeExpGolombOne_H264_1u32s);
ORB_EXPORT(h264, orbiDecodeCAVLCCoeffs_H264_1u16s);
ORB_EXPORT(h264, orbiDecodeCAVLCCoeffs_H264_1u32s);
ORB_EXPORT(h264, orbiDecodeCAVLCChromaDcCoeffs_H264_1u16s);
ORB_EXPORT(h264, orbiDecodeCAVLCChromaDcCoeffs_H264_1u32s);
ORB_EXPORT(h264, orbiDecodeCAVLCChroma422DcCoeffs_H264_1u16s);
ORB_EXPORT(h264, orbiDecodeCAVLCChroma422DcCoeffs_H264_1u32s);
