/*
 * Names the H.264 reconstruction entry points for export, luma first and then chroma, and pins the
 * size of the two plane records on targets with 4-byte pointers. The luma functions on 8-bit
 * samples take their plane as separate arguments, while those on 16-bit samples take a pointer to
 * a record. Both kinds end up as the same plane description before any work is done, so a name
 * here selects a form, a height and a way of passing arguments.
 */
#include "core/entry.h"
#include "orb/h264_reconstruct.h"

ORB_EXPORT(h264, orbiReconstructLumaInterMB_H264_16s8u_C1R);
ORB_EXPORT(h264, orbiReconstructLumaInter4x4MB_H264_16s8u_C1R);
ORB_EXPORT(h264, orbiReconstructLumaInter8x8MB_H264_16s8u_C1R);
ORB_EXPORT(h264, orbiReconstructLumaInter4x4_H264High_32s16u_IP1R);
ORB_EXPORT(h264, orbiReconstructLumaInter8x8_H264High_32s16u_IP1R);

ORB_EXPORT(h264, orbiReconstructLumaIntraMB_H264_16s8u_C1R);
ORB_EXPORT(h264, orbiReconstructLumaIntraHalfMB_H264_16s8u_C1R);
ORB_EXPORT(h264, orbiReconstructLumaIntra4x4MB_H264_16s8u_C1R);
ORB_EXPORT(h264, orbiReconstructLumaIntraHalf4x4MB_H264_16s8u_C1R);
ORB_EXPORT(h264, orbiReconstructLumaIntra8x8MB_H264_16s8u_C1R);
ORB_EXPORT(h264, orbiReconstructLumaIntraHalf8x8MB_H264_16s8u_C1R);
ORB_EXPORT(h264, orbiReconstructLumaIntra4x4_H264High_32s16u_IP1R);
ORB_EXPORT(h264, orbiReconstructLumaIntraHalf4x4_H264High_32s16u_IP1R);
ORB_EXPORT(h264, orbiReconstructLumaIntra8x8_H264High_32s16u_IP1R);
ORB_EXPORT(h264, orbiReconstructLumaIntraHalf8x8_H264High_32s16u_IP1R);

ORB_EXPORT(h264, orbiReconstructLumaIntra16x16MB_H264_16s8u_C1R);
ORB_EXPORT(h264, orbiReconstructLumaIntra_16x16MB_H264_16s8u_C1R);
ORB_EXPORT(h264, orbiReconstructLumaIntra16x16_H264High_32s16u_IP1R);

ORB_EXPORT(h264, orbiReconstructChromaInterMB_H264_16s8u_P2R);
ORB_EXPORT(h264, orbiReconstructChromaIntraMB_H264_16s8u_P2R);
ORB_EXPORT(h264, orbiReconstructChromaIntraHalfsMB_H264_16s8u_P2R);
ORB_EXPORT(h264, orbiReconstructChromaInter4x4MB_H264_16s8u_P2R);
ORB_EXPORT(h264, orbiReconstructChromaIntra4x4MB_H264_16s8u_P2R);
ORB_EXPORT(h264, orbiReconstructChromaIntraHalfs4x4MB_H264_16s8u_P2R);
ORB_EXPORT(h264, orbiReconstructChromaInter4x4_H264High_32s16u_IP2R);
ORB_EXPORT(h264, orbiReconstructChromaIntra4x4_H264High_32s16u_IP2R);
ORB_EXPORT(h264, orbiReconstructChromaIntraHalf4x4_H264High_32s16u_IP2R);
ORB_EXPORT(h264, orbiReconstructChroma422Inter4x4_H264High_16s8u_IP2R);
ORB_EXPORT(h264, orbiReconstructChroma422Intra4x4_H264High_16s8u_IP2R);
ORB_EXPORT(h264, orbiReconstructChroma422Inter4x4_H264High_32s16u_IP2R);
ORB_EXPORT(h264, orbiReconstructChroma422Intra4x4_H264High_32s16u_IP2R);

// Callers fill these records, so their layout is part of the interface. The seven fields that
// planeOf reads here take 7 * 4 = 28 bytes. With wider pointers the first operand is true and
// nothing is checked.
static_assert(sizeof(void*) != 4 || sizeof(OrbiResidualPlane_16s8u) == 28);
// The bit depth is the eighth field, hence 8 * 4 = 32.
static_assert(sizeof(void*) != 4 || sizeof(OrbiResidualPlane_32s16u) == 32);
