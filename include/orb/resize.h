/* Image resizing. */
#ifndef ORB_RESIZE_H
#define ORB_RESIZE_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The values of `interpolation`. */
typedef enum OrbiResizeMethod {
  orbResizeNearest = 1, /* Destination pixel i is source pixel (i + 0.5) / factor. */
  orbResizeLinear = 2,  /* From 2 x 2 pixels, in fixed point. */
  orbResizeCubic = 4,   /* The cubic polynomial through 4 x 4 pixels. */
  orbResizeSuper = 8,   /* The mean of the area covered. Both factors are at most 1. */
  orbResizeLanczos = 16 /* Lanczos-3 on 6 x 6 pixels. */
} OrbiResizeMethod;

/* Resizes the region `srcRoi` of an image of `srcSize` pixels whose first pixel is `pSrc`, into the
 * region whose first pixel is `pDst`. A factor is destination over source. All four channels of
 * a C4 pixel are resized alike. Steps count bytes and may have any value. With 16-bit samples,
 * every method but super-sampling rounds an odd step toward zero as it goes from row to row.
 *
 * Size. The region is first trimmed to the image. Each side of the result is factor x side + 1e-7,
 * rounded down, at least 1 and at most that of `dstRoiSize`. A smaller `dstRoiSize` crops the
 * result; the rest of a larger one is not written.
 *
 * Linear, cubic and Lanczos put the corner pixels of the result on those of the region. They keep
 * their number of taps when they shrink, so a strong reduction aliases: use orbResizeSuper for it.
 * They read pixels around the region where the image has them. At the image's edges the cubic's
 * four pixels move inward, and Lanczos repeats the edge. An image with a side below 8 gets cubic
 * instead of Lanczos, below 4 linear instead of cubic, and below 2 nearest, without notice.
 *
 * Super-sampling weights a pixel that is covered in part by that part. Where the area of a
 * destination pixel outgrows the region, which takes a side rounded up to 1, the missing columns
 * count as 0, and the missing rows are those below the region, the image's last row being repeated.
 *
 * Nothing outside the image is read, and no padding is needed. Working memory grows with the sides
 * of the destination and the width of the source.
 *
 * Levels. Nearest and linear give the same result at every level, and so does super-sampling when
 * 1 / factor is whole in both directions. Otherwise a sample can differ by 1 between the groups
 * {0} {1} {2..5} for cubic, {0, 1} {2..5} for Lanczos, and {0, 1} {2} {3..5} for super-sampling.
 *
 * Statuses, in this order; with any of them nothing is written:
 *   orbStatusNullPointer;
 *   orbStatusSizeError for a side of the image or the region below 1, or a negative origin;
 *   orbStatusNoIntersectionWarning if the region starts outside the image;
 *   orbStatusSizeError for a side of `dstRoiSize` below 1;
 *   orbStatusResizeFactorError for a factor of 0 or less;
 *   orbStatusInterpolationError for an unknown method, or orbResizeSuper unless both factors are
 *     at most 1;
 *   orbStatusResizeFactorError for a factor that is not a number;
 *   orbStatusOutputSizeError if a side would be less than half a pixel;
 *   orbStatusMemoryError. */
OrbStatus orbiResize_8u_C1R(const uint8_t* pSrc, OrbiRoiSize srcSize, int srcStep,
                            OrbiRoiRect srcRoi, uint8_t* pDst, int dstStep, OrbiRoiSize dstRoiSize,
                            double xFactor, double yFactor, int interpolation);
OrbStatus orbiResize_8u_C3R(const uint8_t* pSrc, OrbiRoiSize srcSize, int srcStep,
                            OrbiRoiRect srcRoi, uint8_t* pDst, int dstStep, OrbiRoiSize dstRoiSize,
                            double xFactor, double yFactor, int interpolation);
OrbStatus orbiResize_8u_C4R(const uint8_t* pSrc, OrbiRoiSize srcSize, int srcStep,
                            OrbiRoiRect srcRoi, uint8_t* pDst, int dstStep, OrbiRoiSize dstRoiSize,
                            double xFactor, double yFactor, int interpolation);
OrbStatus orbiResize_16u_C1R(const uint16_t* pSrc, OrbiRoiSize srcSize, int srcStep,
                             OrbiRoiRect srcRoi, uint16_t* pDst, int dstStep,
                             OrbiRoiSize dstRoiSize, double xFactor, double yFactor,
                             int interpolation);
OrbStatus orbiResize_16u_C3R(const uint16_t* pSrc, OrbiRoiSize srcSize, int srcStep,
                             OrbiRoiRect srcRoi, uint16_t* pDst, int dstStep,
                             OrbiRoiSize dstRoiSize, double xFactor, double yFactor,
                             int interpolation);
OrbStatus orbiResize_16u_C4R(const uint16_t* pSrc, OrbiRoiSize srcSize, int srcStep,
                             OrbiRoiRect srcRoi, uint16_t* pDst, int dstStep,
                             OrbiRoiSize dstRoiSize, double xFactor, double yFactor,
                             int interpolation);

#ifdef __cplusplus
}
#endif

#endif
