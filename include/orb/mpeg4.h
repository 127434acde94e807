/* MPEG-4 part 2 and H.263: motion compensation, warping, texture decoding and post-filters.
 *
 * Every function here returns orbStatusNullPointer for a null pointer before any other check,
 * unless its comment says otherwise. Steps are never checked and may be negative. A destination
 * must not overlap a source, except where a function works in place. */
#ifndef ORB_MPEG4_H
#define ORB_MPEG4_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Motion compensation ----
 *
 * Sizes in names are width x height. `pSrc` is the reference sample at the block's integer
 * position. A fraction to the right reads one more column and a fraction downward one more row;
 * nothing to the left of `pSrc` or above it is read. Only bit 0 of `rounding` counts: it is the
 * picture's rounding control, 0 to round halves up and 1 to round them down. */

/* x to the right and y downward, in the half or quarter samples that the function works in. */
typedef struct OrbiMotionVector_16s {
  int16_t x;
  int16_t y;
} OrbiMotionVector_16s;

/* Copies a block at an integer position. */
OrbStatus orbiCopy16x16_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep);
OrbStatus orbiCopy8x8_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep);

/* Predicts a block at a half-sample position: bit 0 of `acc` moves it half a sample to the right,
 * bit 1 half a sample down, and the other bits are ignored. A sample is
 * (a + b + 1 - rounding) >> 1 or (a + b + c + d + 2 - rounding) >> 2. */
OrbStatus orbiCopy16x16HP_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                 int acc, int rounding);
OrbStatus orbiCopy16x8HP_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                int acc, int rounding);
OrbStatus orbiCopy8x8HP_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                               int acc, int rounding);
OrbStatus orbiCopy8x4HP_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                               int acc, int rounding);

/* Predicts a block at a quarter-sample position: acc & 3 quarters to the right and (acc >> 2) & 3
 * down. The eight-tap filter mirrors the reference block at its edges, as ISO/IEC 14496-2 asks, so
 * it reads no more than a half-sample prediction does. */
OrbStatus orbiCopy16x16QP_MPEG4_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                       int acc, int rounding);
OrbStatus orbiCopy16x8QP_MPEG4_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                      int acc, int rounding);
OrbStatus orbiCopy8x8QP_MPEG4_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                     int acc, int rounding);

/* Adds a residual to the prediction that orbiCopy8x8HP_8u_C1R makes from `pRef`, or to a block in
 * place. The sums saturate to 0..255. */
OrbStatus orbiAdd8x8HP_16s8u_C1RS(const int16_t* pResidual, int residualStep, const uint8_t* pRef,
                                  int refStep, uint8_t* pDst, int dstStep, int acc, int rounding);
OrbStatus orbiAdd8x8_16s8u_C1IRS(const int16_t* pResidual, int residualStep, uint8_t* pSrcDst,
                                 int srcDstStep);

/* pSrcDst = (pSrcDst + pSrc + 1) >> 1. */
OrbStatus orbiAverage16x16_8u_C1IR(const uint8_t* pSrc, int srcStep, uint8_t* pSrcDst,
                                   int srcDstStep);
OrbStatus orbiAverage8x8_8u_C1IR(const uint8_t* pSrc, int srcStep, uint8_t* pSrcDst,
                                 int srcDstStep);

/* Overlapped motion compensation: blends the block's own prediction with those that its four
 * neighbours' vectors give, each over the half of the block next to that neighbour.
 *
 * `pSrc` is the block's own position in the reference picture, to which every vector is added. With
 * half-sample vectors (HP) only the half that is used is read at a neighbour's vector; with
 * quarter-sample vectors (QP) the whole block is. */
OrbStatus orbiOBMC8x8HP_MPEG4_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                     const OrbiMotionVector_16s* pCurrent,
                                     const OrbiMotionVector_16s* pLeft,
                                     const OrbiMotionVector_16s* pRight,
                                     const OrbiMotionVector_16s* pAbove,
                                     const OrbiMotionVector_16s* pBelow, int rounding);
OrbStatus orbiOBMC8x8QP_MPEG4_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                     const OrbiMotionVector_16s* pCurrent,
                                     const OrbiMotionVector_16s* pLeft,
                                     const OrbiMotionVector_16s* pRight,
                                     const OrbiMotionVector_16s* pAbove,
                                     const OrbiMotionVector_16s* pBelow, int rounding);

/* ---- Specification records ----
 *
 * The caller allocates the bytes that GetSize reports, at any address, and Init fills them. The
 * record lies at the first multiple of 16 in that buffer, so a copy is valid only at the same
 * distance from one. A record whose Init failed may be partly written: do not use it until an Init
 * succeeds. A buffer that holds no record of the right kind gives orbStatusContextMismatch. */

typedef struct OrbiWarpSpec_MPEG4 OrbiWarpSpec_MPEG4;
typedef struct OrbiQuantInvIntraSpec_MPEG4 OrbiQuantInvIntraSpec_MPEG4;
typedef struct OrbiQuantInvInterSpec_MPEG4 OrbiQuantInvInterSpec_MPEG4;

/* ---- Sprites and global motion ---- */

/* 280 bytes at level 0, 328 at level 1 and 384 above. */
OrbStatus orbiWarpGetSize_MPEG4(int* pSpecSize);

/* Prepares the warp of one VOP.
 *
 * `pDu` and `pDv` hold the trajectories of the `numPoints` warping points, in half samples. No
 * point is a copy, one a translation, two or three an affine warp and four a perspective one.
 * `spriteType` is 1 for a static sprite and anything else for global motion, where a `roundingType`
 * other than 0 rounds halves down. Positions are rounded to 1 / (2 << accuracy) sample.
 * `quarterSample` and `fcode` set the unit and the range of the global vector.
 *
 * Statuses: orbStatusNullPointer for `pSpec`; orbStatusOutOfRange unless `numPoints` is 0..4 (4 for
 * a static sprite only), `accuracy` 0..3 and `fcode` 1..7; orbStatusNullPointer for a rectangle;
 * orbStatusSizeError for a side below 1, or a VOP side above 2^30 that an affine warp depends on;
 * orbStatusNullPointer for `pDu` or `pDv`, if there are points. */
OrbStatus orbiWarpInit_MPEG4(OrbiWarpSpec_MPEG4* pSpec, const int* pDu, const int* pDv,
                             int numPoints, int spriteType, int accuracy, int roundingType,
                             int quarterSample, int fcode, const OrbiRoiRect* pSpriteRect,
                             const OrbiRoiRect* pVopRect);

/* Warps the sprite into the block `pDstRect`, which is in samples of the plane concerned.
 *
 * A source points at the sprite's first sample, a destination at the block's. A chroma sprite has
 * half the luma's size, rounded up. Positions outside the sprite take its nearest sample, so it
 * needs no border, whatever the warp. An empty block is no error.
 *
 * Statuses: orbStatusNullPointer for the record or a plane; orbStatusContextMismatch;
 * orbStatusNullPointer for `pDstRect`. */
OrbStatus orbiWarpLuma_MPEG4_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                    const OrbiRoiRect* pDstRect, const OrbiWarpSpec_MPEG4* pSpec);
OrbStatus orbiWarpChroma_MPEG4_8u_P2R(const uint8_t* pSrcCb, int srcCbStep, const uint8_t* pSrcCr,
                                      int srcCrStep, uint8_t* pDstCb, int dstCbStep,
                                      uint8_t* pDstCr, int dstCrStep, const OrbiRoiRect* pDstRect,
                                      const OrbiWarpSpec_MPEG4* pSpec);

/* The mean displacement of the macroblock whose first luma sample is (x, y), in half or quarter
 * samples and clamped to the range of `fcode`. It is (0, 0) with no points or four.
 *
 * Statuses: orbStatusNullPointer; orbStatusContextMismatch. */
OrbStatus orbiCalcGlobalMV_MPEG4(int x, int y, OrbiMotionVector_16s* pVector,
                                 const OrbiWarpSpec_MPEG4* pSpec);

/* Brightens a region by `factor` percent: a sample becomes (F * sample + 520) >> 10, saturated,
 * with F = 1024 * (1 + factor / 100) rounded. An empty region is no error.
 *
 * Statuses: orbStatusNullPointer; orbStatusOutOfRange unless `factor` is -112..1648. */
OrbStatus orbiChangeSpriteBrightness_MPEG4_8u_C1IR(uint8_t* pSrcDst, int srcDstStep,
                                                   OrbiRoiSize roiSize, int factor);

/* ---- Inverse quantisation ----
 *
 * A block is 64 coefficients in raster order. With a record of `bitsPerPixel` k, QP may be 1 to
 * 2^(k - 3) - 1, and results saturate to -2^(k + 3)..2^(k + 3) - 1. */

/* 156 bytes. */
OrbStatus orbiQuantInvIntraGetSize_MPEG4(int* pSpecSize);
OrbStatus orbiQuantInvInterGetSize_MPEG4(int* pSpecSize);

/* `pMatrix`, 64 weights in raster order, selects the first method of ISO/IEC 14496-2 with its
 * mismatch control. Null selects the second method.
 *
 * Statuses: orbStatusNullPointer for `pSpec`; orbStatusOutOfRange unless `bitsPerPixel` is 4..12;
 * orbStatusQuantError for a weight of 0. */
OrbStatus orbiQuantInvIntraInit_MPEG4(const uint8_t* pMatrix, OrbiQuantInvIntraSpec_MPEG4* pSpec,
                                      int bitsPerPixel);
OrbStatus orbiQuantInvInterInit_MPEG4(const uint8_t* pMatrix, OrbiQuantInvInterSpec_MPEG4* pSpec,
                                      int bitsPerPixel);

/* Dequantises an intra block in place. `blockType` chooses the DC scaler: 0 luma, otherwise chroma.
 *
 * Positions after `last` must hold 0. It is a raster position, not the scan position that the
 * decoders report: pass 63 if that is all you know. It is clamped to 0..63.
 *
 * Statuses: orbStatusNullPointer; orbStatusContextMismatch; orbStatusQuantError for QP. */
OrbStatus orbiQuantInvIntra_MPEG4_16s_C1I(int16_t* pCoeffs, int last,
                                          const OrbiQuantInvIntraSpec_MPEG4* pSpec, int qp,
                                          int blockType);

/* ---- Texture decoding ----
 *
 * The stream position is *ppStream, the byte that holds the next bit, and *pBitOffset, the number
 * of its bits already read, from the top. A successful call moves it past what it decoded.
 *
 * Padding. The decoders take no length, and read up to 4 bytes past the last bit they consume. That
 * is all the padding well-formed data needs. Data that may be damaged or cut short must be followed
 * by 8 bytes of zeros: every decoder stops there with an error, and no series of calls reads
 * beyond them. Other padding is not safe, as it can be decoded for hundreds of bytes.
 *
 * A block is cleared and then filled in raster order. *pLast receives the scan position of the last
 * coefficient.
 *
 * Statuses: orbStatusNullPointer, also for *ppStream; orbStatusBitOffsetError unless *pBitOffset is
 * 0..7; the function's own checks; orbStatusStreamCodeError for an illegal code or a run beyond the
 * block. After a stream error the position has not moved, the block holds what was decoded so far,
 * and *pLast the scan position reached (-1 if none). After a run beyond the block, the MPEG-4
 * decoders report where it would have ended, which is above 63. */

/* Scans, for the `scan` arguments. */
enum { orbScanZigzag_MPEG4 = 0, orbScanVertical_MPEG4 = 1, orbScanHorizontal_MPEG4 = 2 };

/* Decodes the DC differential of an intra block. `blockType` is 0 for luma, otherwise chroma. If
 * only the marker bit is wrong, *pDc is written in spite of the error. */
OrbStatus orbiDecodeDCIntra_MPEG4_1u16s(const uint8_t** ppStream, int* pBitOffset, int16_t* pDc,
                                        int blockType);

/* Decodes the quantised levels of an intra block, from the reversible code if `reversible` is not
 * 0. If `hasDc` is not 0, pCoeffs[0] is kept and decoding starts at scan position 1. A `scan` other
 * than the three above stores the levels in the order of the stream. */
OrbStatus orbiDecodeCoeffsIntra_MPEG4_1u16s(const uint8_t** ppStream, int* pBitOffset,
                                            int16_t* pCoeffs, int* pLast, int reversible, int hasDc,
                                            int scan);

/* Decodes and dequantises an inter block. Any `scan` but the vertical one is the zigzag.
 *
 * Its own checks: orbStatusNullPointer for `pSpec`; orbStatusContextMismatch; orbStatusQuantError
 * for QP. With the reversible code they come after the decoding, so that the position has moved;
 * and after any error the block then holds quantised levels. */
OrbStatus orbiReconstructCoeffsInter_MPEG4_1u16s(const uint8_t** ppStream, int* pBitOffset,
                                                 int16_t* pCoeffs, int* pLast, int reversible,
                                                 int scan, const OrbiQuantInvInterSpec_MPEG4* pSpec,
                                                 int qp);

/* Decodes and dequantises an H.263 inter block. Results saturate to -2048..2047; with
 * `modifiedQuant` (Annex T) they keep their low 16 bits instead, and an escape may carry an
 * extended level, which must not be 0.
 *
 * Its own check: orbStatusQuantError unless QP is 1..31. */
OrbStatus orbiReconstructCoeffsInter_H263_1u16s(const uint8_t** ppStream, int* pBitOffset,
                                                int16_t* pCoeffs, int* pLast, int qp,
                                                int modifiedQuant);

/* The same for an intra block.
 *
 * With `advancedIntra` (Annex I) the DC is among the coefficients, each is the low 16 bits of
 * 2 * QP * level, an unknown `scan` is the zigzag, and `coded` is ignored.
 *
 * Otherwise `scan` is ignored and the block begins with INTRADC. If that is illegal, only *pLast is
 * written (-1). If it is legal, it is consumed and stored even when an error follows. With `coded`
 * 0 nothing follows it, and the other 63 coefficients are left as they are. */
OrbStatus orbiReconstructCoeffsIntra_H263_1u16s(const uint8_t** ppStream, int* pBitOffset,
                                                int16_t* pCoeffs, int* pLast, int coded, int qp,
                                                int advancedIntra, int scan, int modifiedQuant);

/* ---- Post-filters ---- */

/* The deblocking filter of ISO/IEC 14496-2 Annex F, on eight lines across one edge. `pSrcDst` is
 * the first sample below the edge, or to its right. Five samples on each side are read, and four
 * may change. A line is smoothed as flat if at least `thr2` of its nine differences are within
 * `thr1`; 2 and 6 are the usual values.
 *
 * Statuses: orbStatusNullPointer; orbStatusQuantError unless QP is 1..31. */
OrbStatus orbiFilterDeblocking8x8HorEdge_MPEG4_8u_C1IR(uint8_t* pSrcDst, int step, int qp, int thr1,
                                                       int thr2);
OrbStatus orbiFilterDeblocking8x8VerEdge_MPEG4_8u_C1IR(uint8_t* pSrcDst, int step, int qp, int thr1,
                                                       int thr2);

/* Four luma blocks in raster order, then Cb and Cr. */
typedef int OrbiDeringThresholds_MPEG4[6];

/* The deringing thresholds of Annex F for one 4:2:0 macroblock. */
OrbStatus orbiFilterDeringingThreshold_MPEG4_8u_P3R(const uint8_t* pSrcY, int yStep,
                                                    const uint8_t* pSrcCb, int cbStep,
                                                    const uint8_t* pSrcCr, int crStep,
                                                    OrbiDeringThresholds_MPEG4 thresholds);

/* Derings one block: a sample whose 3 x 3 neighbourhood lies on one side of `threshold` is
 * smoothed, by at most QP / 2. Reads a border of one sample around the block, except at QP 1, which
 * copies.
 *
 * Statuses: orbStatusNullPointer; orbStatusQuantError unless QP is 1..31. */
OrbStatus orbiFilterDeringingSmooth8x8_MPEG4_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                                    int dstStep, int qp, int threshold);

/* The range mapping of VC-1: (((range + 9) * (sample - 128) + 4) >> 3) + 128, saturated. It may
 * work in place. An empty region is no error.
 *
 * Statuses: orbStatusNullPointer; orbStatusOutOfRange unless `range` is 0..7. */
OrbStatus orbiRangeMapping_VC1_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                      OrbiRoiSize roiSize, int range);

#ifdef __cplusplus
}
#endif

#endif
