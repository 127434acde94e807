/* Packed 4:2:2 resizing and deinterlacing. */
#ifndef ORB_VIDEO_H
#define ORB_VIDEO_H

#include "resize.h"
#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Resizing ---- */

/* Resizes the region `srcRoi` of a packed 4:2:2 image, whose pairs of pixels are the bytes Y0 U Y1
 * V. Luma is resampled by pixel and chroma by pair. Sizes count pixels. The arguments and the
 * methods are those of orbiResize_8u_C1R, without orbResizeLanczos.
 *
 * Size. The region is first trimmed to the image. Each side of the result is factor x side + 1e-7,
 * rounded down, at least 2 pixels or 1 row, and at most that of `dstRoiSize`. Only whole pairs are
 * written: the last column of an odd width stays as it is.
 *
 * Linear and cubic read pixels around the region where the image has them. An image narrower than 8
 * or lower than 4 gets linear instead of cubic, and one narrower than 4 or lower than 2 gets
 * nearest instead of either, without notice. Where a side was rounded up, the region's last pixel,
 * pair or row stands in for what lies beyond it. Nothing outside the image is read, and no padding
 * is needed.
 *
 * Levels. Nearest and linear give the same result at every level, and so does super-sampling when
 * 1 / factor is whole in both directions. Otherwise a sample can differ by 1 between the groups
 * {0, 1} {2..5} for cubic, and {0, 1} {2} {3..5} for super-sampling.
 *
 * Statuses, in this order; with any of them nothing is written:
 *   orbStatusNullPointer;
 *   orbStatusSizeError for a side of the image or the region below 1, or a negative origin;
 *   orbStatusNoIntersectionWarning if the region starts outside the image;
 *   orbStatusSizeError if the image's width, or the region's x or width, is odd, or `dstRoiSize` is
 *     below 2 x 1;
 *   orbStatusResizeFactorError for a factor of 0 or less;
 *   orbStatusInterpolationError for any other method;
 *   orbStatusResizeFactorError for a factor that is not a number;
 *   orbStatusOutputSizeError if the result would be below 1.5 pixels wide or half a row high;
 *   orbStatusResizeFactorError for orbResizeSuper with a factor above 1;
 *   orbStatusMemoryError. */
OrbStatus orbiResizeYUV422_8u_C2R(const uint8_t* pSrc, OrbiRoiSize srcSize, int srcStep,
                                  OrbiRoiRect srcRoi, uint8_t* pDst, int dstStep,
                                  OrbiRoiSize dstRoiSize, double xFactor, double yFactor,
                                  int interpolation);

/* ---- Deinterlacing ----
 *
 * Source and destination are planes of `roiSize`, whose height is called h below. Steps count bytes
 * and may have any value. No column outside the region is touched, and no row but those that a
 * function names. Nothing is allocated, and every level gives the same result.
 *
 * Statuses: orbStatusNullPointer; orbStatusSizeError for a width below 1 or a height that the
 * function does not take. */

/* Makes the missing field of a picture from the field in `pSrc`; both have one line a row, and they
 * do not overlap. Destination row r lies between source rows r - 1 and r if `fieldNumber` is 0, and
 * otherwise between r and r + 1. A sample is the mean, rounded up, of the two source samples that
 * differ least: those above and below it, or those on one of its diagonals. The first and last
 * columns are those of source row r. h is at least 1.
 *
 * Reads source row -1 (field 0) or h (field 1), unless `copyBorder` is set: destination row 0 or
 * h - 1 is then a copy of that row of the source. */
OrbStatus orbiDeinterlaceEdgeDetect_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                           int dstStep, OrbiRoiSize roiSize, int fieldNumber,
                                           int copyBorder);

/* Filters the even rows of a frame if `fieldNumber` is 0, and otherwise the odd rows; the other
 * field is copied. A sample is replaced by the median of itself and the samples above and below it,
 * if that differs from it by `threshold` or more. h is at least 2. `pDst` may be `pSrc`.
 *
 * Reads source row -1 if row 0 is filtered, and source row h if row h - 1 is. With `copyBorder`
 * set, rows 0 and h - 1 are copied instead. */
OrbStatus orbiDeinterlaceMedianThreshold_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                                int dstStep, OrbiRoiSize roiSize, int threshold,
                                                int fieldNumber, int copyBorder);

/* The values of `layout` for a picture that is filtered band by band. Any other value means the
 * whole picture. */
enum { orbBandTop = 1, orbBandMiddle = 4, orbBandBottom = 16 };

/* Blends each row of a frame with its neighbours: (a x sample + b x (above + below)) >> 8, where a
 * is `centreWeight`, at most 256, and b is (256 - a) >> 1. An odd weight therefore darkens by 1
 * part in 256. The picture's first and last rows are copied. h is at least 3. If `pDst` is `pSrc`,
 * each row is blended with the result above it.
 *
 *   layout          reads source rows    writes destination rows
 *   whole picture    0 to h - 1           0 to h - 1
 *   orbBandTop       0 to h - 1           0 to h - 2
 *   orbBandMiddle   -2 to h - 1          -1 to h - 2
 *   orbBandBottom   -2 to h - 1          -1 to h - 1
 *
 * Consecutive bands write every row once, and give the same result as the whole picture. */
OrbStatus orbiDeinterlaceFilterTriangle_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                               int dstStep, OrbiRoiSize roiSize,
                                               uint32_t centreWeight, int layout);

/* Content-adaptive vertical-temporal filter: copies the even rows of a frame and recomputes the odd
 * ones. With L[r] the source sample r rows further down, and the detail T = 8 L[0] - 4 L[-2] -
 * 4 L[2], a sample becomes (7 (L[-1] + L[1]) + L[-3] + L[3] + T + 8) >> 4, saturated. Where |T| is
 * below `threshold` it is also held between L[-1] and L[1]. h is even and at least 8.
 *
 * Reads no row outside the region: the nearest row of the same field stands in for it. */
OrbStatus orbiDeinterlaceFilterCAVT_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                           int dstStep, uint16_t threshold, OrbiRoiSize roiSize);

#ifdef __cplusplus
}
#endif

#endif
