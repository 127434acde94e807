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

#ifdef __cplusplus
}
#endif

#endif
