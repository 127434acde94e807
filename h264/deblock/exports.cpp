/*
 * Lists the H.264 deblocking functions for export, the 8-bit ones first and then the 16-bit ones,
 * and pins the sizes of the two edge records on targets with 4-byte pointers.
 */
#include "core/entry.h"
#include "orb/h264_deblock.h"

ORB_EXPORT(h264, orbiFilterDeblockingLuma_HorEdge_H264_8u_C1IR);
ORB_EXPORT(h264, orbiFilterDeblockingLuma_VerEdge_H264_8u_C1IR);
ORB_EXPORT(h264, orbiFilterDeblockingChroma_HorEdge_H264_8u_C1IR);
ORB_EXPORT(h264, orbiFilterDeblockingChroma_VerEdge_H264_8u_C1IR);
ORB_EXPORT(h264, orbiFilterDeblockingLuma_VerEdge_MBAFF_H264_8u_C1IR);
ORB_EXPORT(h264, orbiFilterDeblockingChroma_VerEdge_MBAFF_H264_8u_C1IR);
ORB_EXPORT(h264, orbiFilterDeblockingChroma422HorEdge_H264_8u_C1IR);
ORB_EXPORT(h264, orbiFilterDeblockingChroma422VerEdge_H264_8u_C1IR);

ORB_EXPORT(h264, orbiFilterDeblockingLumaHorEdge_H264_16u_C1IR);
ORB_EXPORT(h264, orbiFilterDeblockingLumaVerEdge_H264_16u_C1IR);
ORB_EXPORT(h264, orbiFilterDeblockingChromaHorEdge_H264_16u_C1IR);
ORB_EXPORT(h264, orbiFilterDeblockingChromaVerEdge_H264_16u_C1IR);
ORB_EXPORT(h264, orbiFilterDeblockingLumaVerEdgeMBAFF_H264_16u_C1IR);
ORB_EXPORT(h264, orbiFilterDeblockingChromaVerEdgeMBAFF_H264_16u_C1IR);
ORB_EXPORT(h264, orbiFilterDeblockingChroma422HorEdge_H264_16u_C1IR);
ORB_EXPORT(h264, orbiFilterDeblockingChroma422VerEdge_H264_16u_C1IR);

// The size is compared only where pointers take 4 bytes; elsewhere the first operand is already
// true. The 16-bit record holds five pointers, `step` and `bitDepth`, which at 4 bytes each make
// 28.
static_assert(sizeof(void*) != 4 || sizeof(OrbiDeblockEdge_8u) == 24);
static_assert(sizeof(void*) != 4 || sizeof(OrbiDeblockEdge_16u) == 28);
