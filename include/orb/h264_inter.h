/* H.264: interpolation and weighted prediction.
 *
 * Steps count samples, not bytes, in the 16-bit forms. Nothing needs alignment, and all levels give
 * the same results. A bit depth is not checked: results are clipped to 0..2^bitDepth - 1, with a
 * depth below 0 taken as 0 and one above 16 as 16. */
#ifndef ORB_H264_INTER_H
#define ORB_H264_INTER_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Luma interpolation from a padded picture ----
 *
 * Predicts the block that lies dx / 4 samples right of `pSrc` and dy / 4 below it, with the six-tap
 * filter. If `dx` is not 0 it also reads 2 columns left of the block and 3 right of it, and if `dy`
 * is not 0, 2 rows above and 3 below. The destination does not overlap what is read. */

/* Statuses: orbStatusNullPointer; orbStatusBadArgument for a fraction outside 0..3;
 * orbStatusSizeError unless the height is a multiple of 4 and the width one of 0, 4 ... 28. A side
 * of 0 or less that passes writes nothing. */
OrbStatus orbiInterpolateLuma_H264_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                          int dstStep, int dx, int dy, OrbiRoiSize roiSize);

typedef struct OrbiLumaInterpolation_16u {
  const uint16_t* pSrc;
  int srcStep;
  uint16_t* pDst;
  int dstStep;
  int dx;
  int dy;
  OrbiRoiSize roiSize;
  int bitDepth;
} OrbiLumaInterpolation_16u;

/* Statuses: orbStatusNullPointer; orbStatusStepError for a step below the width;
 * orbStatusBadArgument for a fraction outside 0..3; orbStatusSizeError unless each side is 4, 8 or
 * 16, and for 4x16 and 16x4. */
OrbStatus orbiInterpolateLuma_H264_16u_C1R(const OrbiLumaInterpolation_16u* pParams);

/* ---- Prediction from a frame and a motion vector ----
 *
 * The frame needs no padding: a sample beyond it is the nearest one inside, so any vector is safe.
 * The frame is at least 1x1. With a zero vector the block is copied without a look at `frameSize`,
 * so it must itself lie inside the frame. A side of 0 or less that passes the check writes nothing.
 */

typedef struct OrbiMotionBlock_8u {
  const uint8_t* pSrc[2]; /* Sample (0, 0) of the reference: luma alone, or Cb and Cr. */
  int srcStep;
  uint8_t* pDst[2]; /* The first sample of each predicted block. */
  int dstStep;
  OrbiRoiSize frameSize;
  OrbiRoiSize blockSize;
  OrbiPoint blockPos;
  OrbiPoint motionVector; /* In quarters of a luma sample or eighths of a chroma sample. */
} OrbiMotionBlock_8u;

typedef struct OrbiMotionBlock_16u {
  const uint16_t* pSrc[2];
  int srcStep;
  uint16_t* pDst[2];
  int dstStep;
  OrbiRoiSize frameSize;
  OrbiRoiSize blockSize;
  OrbiPoint blockPos;
  OrbiPoint motionVector;
  int bitDepth; /* Chroma does not use it. */
} OrbiMotionBlock_16u;

/* Predicts a luma block. The second planes are not used.
 *
 * Statuses: orbStatusNullPointer; orbStatusSizeError unless the height is a multiple of 4 and the
 * width one of 0, 4 ... 28. */
OrbStatus orbiInterpolateLumaBlock_H264_8u_P1R(const OrbiMotionBlock_8u* pParams);
OrbStatus orbiInterpolateLumaBlock_H264_16u_P1R(const OrbiMotionBlock_16u* pParams);

/* Predicts the Cb block, then the Cr block, with the bilinear filter. Sizes and the position count
 * chroma samples. The vector of 4:2:0 is the luma vector as it stands; for 4:2:2, double its y.
 *
 * Statuses: orbStatusNullPointer; orbStatusSizeError unless the height is even and the width one of
 * 0, 2 ... 14. */
OrbStatus orbiInterpolateChromaBlock_H264_8u_P2R(const OrbiMotionBlock_8u* pParams);
OrbStatus orbiInterpolateChromaBlock_H264_16u_P2R(const OrbiMotionBlock_16u* pParams);

/* ---- Averaging and weighting ----
 *
 * Below, a is a sample of the first prediction and b the same sample of the second. The destination
 * may be either prediction. Weighted results are clipped to the samples' range. Offsets are added
 * as they are, so a high-bit-depth caller scales them first. Weights, offsets and `logWD` are not
 * checked: sums wrap at 32 bits, and a `logWD` above 30 is taken as 30. */

typedef struct OrbiBidirPair_16u {
  const uint16_t* pSrc1;
  int srcStep1;
  const uint16_t* pSrc2;
  int srcStep2;
  uint16_t* pDst;
  int dstStep;
  int width;
  int height;
  int bitDepth;
} OrbiBidirPair_16u;

/* (a + b + 1) >> 1. The bit depth is not used.
 *
 * Statuses: orbStatusNullPointer; orbStatusSizeError for a side outside 2..16. */
OrbStatus orbiInterpolateBlock_H264_8u_P3P1R(const uint8_t* pSrc1, const uint8_t* pSrc2,
                                             uint8_t* pDst, uint32_t width, uint32_t height,
                                             int srcStep1, int srcStep2, int dstStep);
OrbStatus orbiBidir_H264_16u_P2P1R(const OrbiBidirPair_16u* pParams);

/* ((weight1 * a + weight2 * b + 2^logWD) >> (logWD + 1)) + ((offset1 + offset2 + 1) >> 1).
 *
 * Statuses: orbStatusNullPointer; orbStatusStepError for a step below the width; orbStatusSizeError
 * unless each side is 2, 4, 8 or 16. The 8-bit form compares steps as unsigned numbers, so it
 * accepts negative ones. */
OrbStatus orbiBiDirWeightBlock_H264_8u_P3P1R(const uint8_t* pSrc1, const uint8_t* pSrc2,
                                             uint8_t* pDst, int srcStep1, int srcStep2, int dstStep,
                                             uint32_t logWD, int weight1, int offset1, int weight2,
                                             int offset2, int width, int height);
OrbStatus orbiBidirWeight_H264_16u_P2P1R(const OrbiBidirPair_16u* pParams, uint32_t logWD,
                                         int weight1, int offset1, int weight2, int offset2);

/* (weight1 * a + weight2 * b + 32) >> 6.
 *
 * The 8-bit form checks only for null pointers and takes any size; a side of 0 or less writes
 * nothing. The 16-bit form has the statuses of orbiBidirWeight_H264_16u_P2P1R. */
OrbStatus orbiBiDirWeightBlockImplicit_H264_8u_P3P1R(const uint8_t* pSrc1, const uint8_t* pSrc2,
                                                     uint8_t* pDst, int srcStep1, int srcStep2,
                                                     int dstStep, int weight1, int weight2,
                                                     int width, int height);
OrbStatus orbiBidirWeightImplicit_H264_16u_P2P1R(const OrbiBidirPair_16u* pParams, int weight1,
                                                 int weight2);

/* ((weight * a + 2^logWD / 2) >> logWD) + offset, in place.
 *
 * Statuses: orbStatusNullPointer; orbStatusStepError for a step below the width, compared as
 * unsigned numbers; orbStatusSizeError unless each side is 2, 4, 8 or 16. */
OrbStatus orbiUniDirWeightBlock_H264_8u_C1R(uint8_t* pSrcDst, int srcDstStep, uint32_t logWD,
                                            int weight, int offset, int width, int height);
OrbStatus orbiUnidirWeight_H264_16u_IP2P1R(uint16_t* pSrcDst, int srcDstStep, uint32_t logWD,
                                           int weight, int offset, int width, int height,
                                           int bitDepth);

#ifdef __cplusplus
}
#endif

#endif
