/* H.264: intra prediction and macroblock reconstruction.
 *
 * Each function finishes a macroblock, or half of one, in place. It dequantises and transforms the
 * coefficient blocks, and adds the residual to the prediction with saturation. Inter functions find
 * the prediction in the picture; intra functions make it from the neighbouring samples.
 *
 * Coefficients. `*ppSrcCoeff` points to the coded blocks, packed in decoding order, each in raster
 * order. `cbp` has a bit for each block, and other bits are ignored. A set bit consumes a block and
 * moves the pointer past it; a clear bit stands for zeros. Consumed blocks serve as scratch: what
 * they hold afterwards depends on the function and the level. The CAVLC decoders write no block
 * whose TotalCoeff is 0, so take the bits from TotalCoeff and not from coded_block_pattern.
 *
 * Scaling. A QP is the plane's own: for chroma, the result of Table 8-15. A function without
 * `pScaleTable` uses flat scaling matrices. A table is H.264's LevelScale4x4 (16 entries) or
 * LevelScale8x8 (64) for QP % 6, in raster order; a flat one has weights of 16. If `bypassFlag` is
 * set and the plane's own QP is 0, the coefficients are the residual. They are not accumulated
 * along a horizontal or vertical prediction: a decoder of lossless intra blocks does that first.
 *
 * Memory. Nothing needs alignment or padding. Outside the macroblock only neighbours that the edge
 * flags leave available are read, and nothing is written. Steps count samples.
 *
 * Statuses, in the order of the checks. They do not depend on `cbp`, and nothing has been written:
 *   orbStatusNullPointer  for any pointer, also `*ppSrcCoeff` and those in records;
 *   orbStatusStepError    for a step below 1, in the functions that take records (any step will do
 *                         for the others, except where they say so);
 *   orbStatusOutOfRange   for a QP outside 0..51 (luma) or 0..39 (chroma); both limits rise
 *                         by 6 for each bit of depth beyond 8.
 * Then come those that a function lists for its prediction mode.
 *
 * Levels. Predictions, and everything with 32-bit coefficients, are the same at every level; that
 * arithmetic wraps. With 16-bit coefficients the samples are the same as long as the dequantised
 * values and all sums of the transforms, with the rounding of 32, fit 16 bits. Beyond that, the
 * transforms wrap at levels 0 and 1 and saturate at the others. Level 1 saturates too in the
 * functions without a table, except orbiReconstructLumaIntraHalfMB_H264_16s8u_C1R. */
#ifndef ORB_H264_RECONSTRUCT_H
#define ORB_H264_RECONSTRUCT_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The neighbouring macroblocks that are NOT available. Other bits are ignored. */
typedef uint8_t OrbiEdgeFlags_H264;

enum {
  orbEdgeNoLeft = 0x01,
  orbEdgeNoTop = 0x04,
  orbEdgeNoTopLeft = 0x10,
  orbEdgeNoTopRight = 0x20
};

/* One plane of a macroblock. The records of two chroma planes may share a stream pointer. */
typedef struct OrbiResidualPlane_16s8u {
  int16_t** ppSrcCoeff;
  uint8_t* pSrcDst; /* The top left sample. */
  int srcDstStep;
  uint32_t cbp;
  int QP;
  const int16_t* pScaleTable;
  int bypassFlag;
} OrbiResidualPlane_16s8u;

/* The same with 16-bit samples. H.264 has depths of 8 to 14; others are not refused, but a negative
 * one leaves no valid QP. Every function that takes this record, the 4x4 and 16x16 ones included,
 * clips to 0..(1 << (bitDepth mod 32)) - 1 and takes 1 << ((bitDepth - 1) mod 32) as the middle,
 * both computed in 32 bits and stored in 16. So from 17 bits on samples keep the low 16 bits of
 * their value and the middle is 0, at 32 bits the range is 0 alone, and a depth above 32 works as
 * its remainder mod 32 but for the QP, whose limits go on rising with it. */
typedef struct OrbiResidualPlane_32s16u {
  int32_t** ppSrcCoeff;
  uint16_t* pSrcDst;
  int srcDstStep; /* In samples. */
  uint32_t cbp;
  int QP; /* With the offset of 6 * (bitDepth - 8). */
  const int16_t* pScaleTable;
  int bypassFlag;
  int bitDepth;
} OrbiResidualPlane_32s16u;

/* ---- Luma, inter ---- */

/* Sixteen 4x4 blocks. Bit k + 1 of `cbp` stands for block k of the decoding order. */
OrbStatus orbiReconstructLumaInterMB_H264_16s8u_C1R(int16_t** ppSrcCoeff, uint8_t* pSrcDst,
                                                    int srcDstStep, uint32_t cbp, int QP);
OrbStatus orbiReconstructLumaInter4x4MB_H264_16s8u_C1R(int16_t** ppSrcCoeff, uint8_t* pSrcDst,
                                                       int srcDstStep, uint32_t cbp, int QP,
                                                       const int16_t* pScaleTable,
                                                       uint8_t bypassFlag);
OrbStatus orbiReconstructLumaInter4x4_H264High_32s16u_IP1R(const OrbiResidualPlane_32s16u* pPlane);

/* Four 8x8 blocks of 64 coefficients. Bit k of `cbp` stands for block k. */
OrbStatus orbiReconstructLumaInter8x8MB_H264_16s8u_C1R(int16_t** ppSrcCoeff, uint8_t* pSrcDst,
                                                       int srcDstStep, uint32_t cbp, int QP,
                                                       const int16_t* pScaleTable,
                                                       uint8_t bypassFlag);
OrbStatus orbiReconstructLumaInter8x8_H264High_32s16u_IP1R(const OrbiResidualPlane_32s16u* pPlane);

/* ---- Luma, intra 4x4 and 8x8 ----
 *
 * Each block has one of H.264's modes 0..8, listed in decoding order. The neighbours are the column
 * on the left, the corner, the row above, and one block's width beyond that row. The middle of the
 * sample range (128 at 8 bits) stands in for those that are missing, except that a missing top
 * right repeats the last sample above.
 *
 * A bad mode gives orbStatusOutOfRange when its block is reached: the blocks before it are then
 * reconstructed, but the stream pointer has not moved.
 *
 * The Half functions do 16x8 samples as if they were the top of a macroblock, with flags that
 * describe the neighbours of that half. Two calls equal a whole one if the flags of the lower half
 * are just orbEdgeNoTopRight, plus orbEdgeNoLeft | orbEdgeNoTopLeft where the left is missing. */

/* Sixteen 4x4 blocks; bit k + 1 of `cbp` stands for block k. If a mode other than DC needed the
 * middle value, the macroblock is finished and the status is orbStatusFloorWarning. */
OrbStatus orbiReconstructLumaIntraMB_H264_16s8u_C1R(int16_t** ppSrcCoeff, uint8_t* pSrcDst,
                                                    int srcDstStep,
                                                    const uint32_t* pIntra4x4PredModes,
                                                    uint32_t cbp, int QP,
                                                    OrbiEdgeFlags_H264 edgeFlags);
OrbStatus orbiReconstructLumaIntra4x4MB_H264_16s8u_C1R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDst, int srcDstStep, const uint32_t* pIntra4x4PredModes,
    uint32_t cbp, int QP, OrbiEdgeFlags_H264 edgeFlags, const int16_t* pScaleTable,
    uint8_t bypassFlag);
OrbStatus orbiReconstructLumaIntra4x4_H264High_32s16u_IP1R(const OrbiResidualPlane_32s16u* pPlane,
                                                           const uint32_t* pIntra4x4PredModes,
                                                           int edgeFlags);

/* Eight 4x4 blocks, with the same warning; bit k stands for block k. The first of these functions
 * gives orbStatusStepError for a step below 1. */
OrbStatus orbiReconstructLumaIntraHalfMB_H264_16s8u_C1R(int16_t** ppSrcCoeff, uint8_t* pSrcDst,
                                                        int srcDstStep,
                                                        const uint32_t* pIntra4x4PredModes,
                                                        uint32_t cbp, int QP,
                                                        OrbiEdgeFlags_H264 edgeFlags);
OrbStatus orbiReconstructLumaIntraHalf4x4MB_H264_16s8u_C1R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDst, int srcDstStep, const uint32_t* pIntra4x4PredModes,
    uint32_t cbp, int QP, OrbiEdgeFlags_H264 edgeFlags, const int16_t* pScaleTable,
    uint8_t bypassFlag);
OrbStatus orbiReconstructLumaIntraHalf4x4_H264High_32s16u_IP1R(
    const OrbiResidualPlane_32s16u* pPlane, const uint32_t* pIntra4x4PredModes, int edgeFlags);

/* Four 8x8 blocks, or two for a half; bit k stands for block k. There is no warning. */
OrbStatus orbiReconstructLumaIntra8x8MB_H264_16s8u_C1R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDst, int srcDstStep, const int32_t* pIntra8x8PredModes,
    uint32_t cbp, int QP, OrbiEdgeFlags_H264 edgeFlags, const int16_t* pScaleTable,
    uint8_t bypassFlag);
OrbStatus orbiReconstructLumaIntraHalf8x8MB_H264_16s8u_C1R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDst, int srcDstStep, const int32_t* pIntra8x8PredModes,
    uint32_t cbp, int QP, OrbiEdgeFlags_H264 edgeFlags, const int16_t* pScaleTable,
    uint8_t bypassFlag);
OrbStatus orbiReconstructLumaIntra8x8_H264High_32s16u_IP1R(const OrbiResidualPlane_32s16u* pPlane,
                                                           const int32_t* pIntra8x8PredModes,
                                                           int edgeFlags);
OrbStatus orbiReconstructLumaIntraHalf8x8_H264High_32s16u_IP1R(
    const OrbiResidualPlane_32s16u* pPlane, const int32_t* pIntra8x8PredModes, int edgeFlags);

/* ---- Luma, intra 16x16 ---- */

/* The modes are 0 vertical, 1 horizontal, 2 DC and 3 plane. Bit 0 of `cbp` stands for a first block
 * of 16 DC coefficients, in raster order of the 4x4 blocks, and bit k + 1 for block k, whose own
 * first coefficient is not used.
 *
 * Any other mode gives orbStatusOutOfRange, and one that needs a missing neighbour
 * orbStatusPredictionError. DC needs none: without both sides it is the middle of the range. */
OrbStatus orbiReconstructLumaIntra16x16MB_H264_16s8u_C1R(int16_t** ppSrcCoeff, uint8_t* pSrcDst,
                                                         int srcDstStep, int intra16x16PredMode,
                                                         uint32_t cbp, int QP,
                                                         OrbiEdgeFlags_H264 edgeFlags);
OrbStatus orbiReconstructLumaIntra_16x16MB_H264_16s8u_C1R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDst, int srcDstStep, int intra16x16PredMode, uint32_t cbp,
    int QP, OrbiEdgeFlags_H264 edgeFlags, const int16_t* pScaleTable, uint8_t bypassFlag);
OrbStatus orbiReconstructLumaIntra16x16_H264High_32s16u_IP1R(const OrbiResidualPlane_32s16u* pPlane,
                                                             int intra16x16PredMode, int edgeFlags);

/* ---- Chroma ----
 *
 * A plane is 8x8 samples (4:2:0) or 8x16 (4:2:2), with its 4x4 blocks in raster order. The stream
 * holds U's DC block, V's DC block, U's 4x4 blocks and V's 4x4 blocks. A DC block has a coefficient
 * for each 4x4 block, whose own first coefficient is not used.
 *
 * A `cbp` argument has the DC blocks of U and V in bits 17 and 18, U's blocks in bits 19..22 and
 * V's in bits 23..26. `ppPlanes` holds the records of U and V. Their `cbp` has the DC block in bit
 * 0 and block k in bit k + 1, and U's bit depth holds for both. */

/* 4:2:0, inter. */
OrbStatus orbiReconstructChromaInterMB_H264_16s8u_P2R(int16_t** ppSrcCoeff, uint8_t* pSrcDstU,
                                                      uint8_t* pSrcDstV, int srcDstStep,
                                                      uint32_t cbp, int QP);
OrbStatus orbiReconstructChromaInter4x4MB_H264_16s8u_P2R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDstU, uint8_t* pSrcDstV, int srcDstStep, uint32_t cbp,
    int QPU, int QPV, const int16_t* pScaleTableU, const int16_t* pScaleTableV, uint8_t bypassFlag);
OrbStatus orbiReconstructChromaInter4x4_H264High_32s16u_IP2R(
    const OrbiResidualPlane_32s16u* const* ppPlanes);

/* 4:2:0, intra. The modes are 0 DC, 1 horizontal, 2 vertical and 3 plane. Any other gives
 * orbStatusOutOfRange, and one that needs a missing neighbour orbStatusPredictionError. DC needs
 * none: without both sides it is the middle of the range. */
OrbStatus orbiReconstructChromaIntraMB_H264_16s8u_P2R(int16_t** ppSrcCoeff, uint8_t* pSrcDstU,
                                                      uint8_t* pSrcDstV, int srcDstStep,
                                                      int intraChromaPredMode, uint32_t cbp, int QP,
                                                      OrbiEdgeFlags_H264 edgeFlags);
OrbStatus orbiReconstructChromaIntra4x4MB_H264_16s8u_P2R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDstU, uint8_t* pSrcDstV, int srcDstStep,
    int intraChromaPredMode, uint32_t cbp, int QPU, int QPV, OrbiEdgeFlags_H264 edgeFlags,
    const int16_t* pScaleTableU, const int16_t* pScaleTableV, uint8_t bypassFlag);
OrbStatus orbiReconstructChromaIntra4x4_H264High_32s16u_IP2R(
    const OrbiResidualPlane_32s16u* const* ppPlanes, int intraChromaPredMode, int edgeFlags);

/* 4:2:0 DC prediction where rows 0..3 and rows 4..7 have different left neighbours. Of the lower
 * flags only orbEdgeNoLeft counts. Every mode but 0 gives orbStatusPredictionError. */
OrbStatus orbiReconstructChromaIntraHalfsMB_H264_16s8u_P2R(int16_t** ppSrcCoeff, uint8_t* pSrcDstU,
                                                           uint8_t* pSrcDstV, int srcDstStep,
                                                           int intraChromaPredMode, uint32_t cbp,
                                                           int QP,
                                                           OrbiEdgeFlags_H264 upperEdgeFlags,
                                                           OrbiEdgeFlags_H264 lowerEdgeFlags);
OrbStatus orbiReconstructChromaIntraHalfs4x4MB_H264_16s8u_P2R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDstU, uint8_t* pSrcDstV, int srcDstStep,
    int intraChromaPredMode, uint32_t cbp, int QPU, int QPV, OrbiEdgeFlags_H264 upperEdgeFlags,
    OrbiEdgeFlags_H264 lowerEdgeFlags, const int16_t* pScaleTableU, const int16_t* pScaleTableV,
    uint8_t bypassFlag);
OrbStatus orbiReconstructChromaIntraHalf4x4_H264High_32s16u_IP2R(
    const OrbiResidualPlane_32s16u* const* ppPlanes, int intraChromaPredMode, int upperEdgeFlags,
    int lowerEdgeFlags);

/* 4:2:2, with the modes and statuses of 4:2:0. `dcScaleU` and `dcScaleV` are the factors of the DC
 * blocks, LevelScale4x4((QP + 3) % 6, 0, 0). The two 32s16u functions accept any step. */
OrbStatus orbiReconstructChroma422Inter4x4_H264High_16s8u_IP2R(
    const OrbiResidualPlane_16s8u* const* ppPlanes, int dcScaleU, int dcScaleV);
OrbStatus orbiReconstructChroma422Inter4x4_H264High_32s16u_IP2R(
    const OrbiResidualPlane_32s16u* const* ppPlanes, int dcScaleU, int dcScaleV);
OrbStatus orbiReconstructChroma422Intra4x4_H264High_16s8u_IP2R(
    const OrbiResidualPlane_16s8u* const* ppPlanes, int intraChromaPredMode, int edgeFlags,
    int dcScaleU, int dcScaleV);
OrbStatus orbiReconstructChroma422Intra4x4_H264High_32s16u_IP2R(
    const OrbiResidualPlane_32s16u* const* ppPlanes, int intraChromaPredMode, int edgeFlags,
    int dcScaleU, int dcScaleV);

#ifdef __cplusplus
}
#endif

#endif
