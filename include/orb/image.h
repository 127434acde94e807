/* Images: copying, converting, filling, mirroring, box filtering and arithmetic.
 *
 * An image is a pointer to the first pixel of a region and a step: the bytes from the start of one
 * row to that of the next. Where a function does not check a step it may be zero or negative. Rows
 * are processed first to last, and no address needs alignment.
 *
 * Statuses are listed in the order of the checks; after an error nothing has been written.
 * orbStatusSizeError means a width or height below 1, orbStatusStepError a step below 1. Only the
 * box filter reads outside its region or differs between levels. */
#ifndef ORB_IMAGE_H
#define ORB_IMAGE_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Copying ---- */

/* Copies a region into one that does not overlap it.
 * Statuses: orbStatusNullPointer, orbStatusSizeError. */
OrbStatus orbiCopy_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                          OrbiRoiSize roiSize);
OrbStatus orbiCopy_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                          OrbiRoiSize roiSize);
OrbStatus orbiCopy_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep,
                           OrbiRoiSize roiSize);

/* Copies samples to another depth, saturating to 0..255. The regions do not overlap.
 * Statuses: orbStatusNullPointer, orbStatusSizeError, orbStatusStepError. */
OrbStatus orbiConvert_16s8u_C1R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                OrbiRoiSize roiSize);
OrbStatus orbiConvert_16u8u_C1R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                OrbiRoiSize roiSize);
OrbStatus orbiConvert_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep,
                                OrbiRoiSize roiSize);
OrbStatus orbiConvert_8u16u_C1R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep,
                                OrbiRoiSize roiSize);

/* Interleaves three or four planes, which share `srcStep`: channel c of each pixel comes from
 * pSrc[c]. The destination overlaps none of them.
 * Statuses: orbStatusNullPointer, also for a null plane; orbStatusSizeError. */
OrbStatus orbiCopy_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                            OrbiRoiSize roiSize);
OrbStatus orbiCopy_8u_P4C4R(const uint8_t* const pSrc[4], int srcStep, uint8_t* pDst, int dstStep,
                            OrbiRoiSize roiSize);
OrbStatus orbiCopy_16s_P3C3R(const int16_t* const pSrc[3], int srcStep, int16_t* pDst, int dstStep,
                             OrbiRoiSize roiSize);
OrbStatus orbiCopy_16s_P4C4R(const int16_t* const pSrc[4], int srcStep, int16_t* pDst, int dstStep,
                             OrbiRoiSize roiSize);

/* Copies the source to column `left` of row `top` of the destination, and gives every other sample
 * of the destination the value of the nearest source sample.
 * Statuses: orbStatusNullPointer; orbStatusStepError; orbStatusSizeError, also if the source does
 * not lie inside the destination. */
OrbStatus orbiCopyReplicateBorder_16s_C1R(const int16_t* pSrc, int srcStep, OrbiRoiSize srcSize,
                                          int16_t* pDst, int dstStep, OrbiRoiSize dstSize, int top,
                                          int left);

/* ---- Filling and rearranging ---- */

/* Sets every pixel to `value`. Statuses: orbStatusNullPointer, orbStatusSizeError. */
OrbStatus orbiSet_8u_C1R(uint8_t value, uint8_t* pDst, int dstStep, OrbiRoiSize roiSize);

/* The axis that a region is mirrored about. */
enum {
  orbFlipHorizontalAxis = 0, /* Top and bottom change places. */
  orbFlipVerticalAxis = 1,   /* Left and right change places. */
  orbFlipBothAxes = 2        /* A half turn. */
};

/* Mirrors a region in place.
 * Statuses: orbStatusNullPointer; orbStatusSizeError; orbStatusFlipModeError; orbStatusSizeError if
 * a single row or a single column would have to change places with itself. */
OrbStatus orbiMirror_8u_C1IR(uint8_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize, int flip);
OrbStatus orbiMirror_8u_C3IR(uint8_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize, int flip);

/* Channel c of each pixel becomes what its channel order[c] was. Entries may repeat.
 * Statuses: orbStatusNullPointer; orbStatusStepError; orbStatusSizeError;
 * orbStatusChannelOrderError for an entry outside 0..3. */
OrbStatus orbiSwapChannels_8u_C4IR(uint8_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                                   const int order[4]);

/* ---- Box filter ---- */

/* Replaces each sample by the mean of the unfiltered samples under a mask whose cell `anchor` lies
 * on it. An odd step is rounded down.
 *
 * It reads, but never writes, anchor.x columns left of the region, anchor.y rows above it, and the
 * rest of the mask to its right and below it. Level 0 rounds the exact mean down; the other levels
 * compute it in single precision and round to nearest, ties to even, so they can be one higher.
 *
 * Statuses: orbStatusNullPointer; orbStatusStepError; orbStatusSizeError; orbStatusMaskSizeError
 * for a side of the mask below 1; orbStatusAnchorError for an anchor outside the mask;
 * orbStatusMemoryError. */
OrbStatus orbiFilterBox_16s_C1IR(int16_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                                 OrbiRoiSize maskSize, OrbiPoint anchor);

/* ---- Arithmetic with a scale factor ----
 *
 * The exact result is multiplied by 2 to the power of -scaleFactor, rounded to nearest with ties to
 * even, and saturated to the sample type. Every scale factor is valid. The destination may be one
 * of the sources, with the same step; it overlaps them in no other way.
 * Statuses: orbStatusNullPointer, orbStatusSizeError. */

/* pSrcDst + pSrc, pSrcDst - pSrc and pSrcDst * pSrc. */
OrbStatus orbiAdd_16s_C1IRSfs(const int16_t* pSrc, int srcStep, int16_t* pSrcDst, int srcDstStep,
                              OrbiRoiSize roiSize, int scaleFactor);
OrbStatus orbiSub_16s_C1IRSfs(const int16_t* pSrc, int srcStep, int16_t* pSrcDst, int srcDstStep,
                              OrbiRoiSize roiSize, int scaleFactor);
OrbStatus orbiMul_16s_C1IRSfs(const int16_t* pSrc, int srcStep, int16_t* pSrcDst, int srcDstStep,
                              OrbiRoiSize roiSize, int scaleFactor);

/* pSrc2 + pSrc1 and pSrc2 - pSrc1: as above, the first image is the one that is subtracted. */
OrbStatus orbiAdd_16s_C1RSfs(const int16_t* pSrc1, int src1Step, const int16_t* pSrc2, int src2Step,
                             int16_t* pDst, int dstStep, OrbiRoiSize roiSize, int scaleFactor);
OrbStatus orbiSub_16s_C1RSfs(const int16_t* pSrc1, int src1Step, const int16_t* pSrc2, int src2Step,
                             int16_t* pDst, int dstStep, OrbiRoiSize roiSize, int scaleFactor);

/* pSrcDst + value, pSrcDst - value and pSrcDst * value. */
OrbStatus orbiAddC_8u_C1IRSfs(uint8_t value, uint8_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                              int scaleFactor);
OrbStatus orbiSubC_8u_C1IRSfs(uint8_t value, uint8_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                              int scaleFactor);
OrbStatus orbiMulC_8u_C1IRSfs(uint8_t value, uint8_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                              int scaleFactor);
OrbStatus orbiAddC_16s_C1IRSfs(int16_t value, int16_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                               int scaleFactor);
OrbStatus orbiSubC_16s_C1IRSfs(int16_t value, int16_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                               int scaleFactor);
OrbStatus orbiMulC_16s_C1IRSfs(int16_t value, int16_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                               int scaleFactor);

/* pSrc * value. */
OrbStatus orbiMulC_16s_C1RSfs(const int16_t* pSrc, int srcStep, int16_t value, int16_t* pDst,
                              int dstStep, OrbiRoiSize roiSize, int scaleFactor);

/* ---- Other arithmetic ---- */

/* The absolute value; -32768 gives 32767. Odd steps are rounded down. `pDst` may be `pSrc`.
 * Statuses: orbStatusNullPointer, orbStatusSizeError, orbStatusStepError. */
OrbStatus orbiAbs_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep,
                          OrbiRoiSize roiSize);

/* pSrcDst & value. Statuses: orbStatusNullPointer, orbStatusStepError, orbStatusSizeError. */
OrbStatus orbiAndC_16u_C1IR(uint16_t value, uint16_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize);

/* Samples below `thresholdLT` become `valueLT`, and those above `thresholdGT` become `valueGT`.
 * Statuses: orbStatusNullPointer; orbStatusSizeError; orbStatusStepError; orbStatusThresholdError
 * if `thresholdGT` is below `thresholdLT`. */
OrbStatus orbiThreshold_LTValGTVal_16s_C1IR(int16_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                                            int16_t thresholdLT, int16_t valueLT,
                                            int16_t thresholdGT, int16_t valueGT);

#ifdef __cplusplus
}
#endif

#endif
