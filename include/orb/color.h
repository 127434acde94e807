/* Colour conversion, and conversion between YCbCr layouts.
 *
 * A plane is a pointer to its first sample and a step: the bytes from one row to the next. Steps
 * are never checked and may be negative, and nothing needs alignment. Sizes count pixels. Sources
 * and destinations do not overlap, and only the vertical filter reaches outside its region.
 *
 * Layouts, as the names give them:
 *   P3    three planes in the order of the name (YCrCb has Cr second), step i for plane i
 *   P2    a luma plane and a plane of Cb, Cr pairs
 *   C2    packed 4:2:2: two pixels are Y Cb Y Cr (YCbCr), Cb Y Cr Y (CbYCr) or Y Cr Y Cb (YCrCb)
 *   C3    three bytes a pixel in the order of the name; C4 adds alpha, and AC4 a byte that is
 *         ignored in a source and 0 in a destination
 *   444, 555, 565    16-bit pixels of the channels' top bits, the first of the name lowest
 *
 * YCbCr is ITU-R BT.601 in studio range. YUV is the analogue matrix in full range. Conversions
 * from and to RGB are within about 1 (YCbCr) or 2 (YUV) of the exact matrix, and white may come out
 * as 254. Unless a comment says otherwise their last bit depends on the level and, since vector
 * code rounds differently from the code for the end of a row, on the column and the width.
 *
 * The checks are orbStatusNullPointer, for any pointer, array or entry of an array, and then
 * orbStatusSizeError for a region below the least size. Where a comment says "size before planes",
 * a width or height below 1 is reported before a null entry or a null array of steps. After an
 * error nothing has been written. The "even part" of a region is all but the last column of an odd
 * width and the last row of an odd height, which are then neither read nor written. */
#ifndef ORB_COLOR_H
#define ORB_COLOR_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- YCbCr to RGB ---- */

/* Each chroma sample serves 2 x 2 pixels. They convert the even part, and return
 * orbStatusOddSizeWarning if that is not all. At levels 4 and 5 the last bit of BGR also depends on
 * whether all four pointers and steps are multiples of 16. Least size 1 x 1; size before planes. */
OrbStatus orbiYCbCr420ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                     uint8_t* pDst, int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYCbCr420ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                     uint8_t* pDst, int dstStep, OrbiRoiSize roiSize);

/* The same, but an odd pixel takes the mean of the chroma on its two sides, except in the last
 * pair of a row. Levels 0 to 3 agree, and alignment changes nothing. */
OrbStatus orbiYCrCb420ToBGR_Filter_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3],
                                            uint8_t* pDst, int dstStep, OrbiRoiSize roiSize,
                                            uint8_t alpha);

/* They convert every pixel, so the chroma planes' size is half the region's rounded up. An odd
 * dstStep is rounded down. All levels agree. Least size 1 x 1; size before planes. */
OrbStatus orbiYCbCr420ToBGR444_8u16u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                           uint16_t* pDst, int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYCbCr420ToBGR555_8u16u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                           uint16_t* pDst, int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYCbCr420ToBGR565_8u16u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                           uint16_t* pDst, int dstStep, OrbiRoiSize roiSize);

/* They convert every pixel. The last one of an odd width has two bytes and takes the Cr before it,
 * or in a row of one pixel its own Cb. Least size 2 x 1 from YCbCr, 1 x 1 from CbYCr. */
OrbStatus orbiYCbCr422ToBGR_8u_C2C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                     OrbiRoiSize roiSize);
OrbStatus orbiYCbCr422ToBGR_8u_C2C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                     OrbiRoiSize roiSize, uint8_t alpha);
OrbStatus orbiCbYCr422ToBGR_8u_C2C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                     OrbiRoiSize roiSize, uint8_t alpha);

/* The same for 16-bit pixels. An odd dstStep is rounded down. A picture of even width with no gaps
 * between its rows is converted as one row, so the steps can change the last bit.
 * Least size 1 x 1. */
OrbStatus orbiYCbCr422ToBGR444_8u16u_C2C3R(const uint8_t* pSrc, int srcStep, uint16_t* pDst,
                                           int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYCbCr422ToBGR555_8u16u_C2C3R(const uint8_t* pSrc, int srcStep, uint16_t* pDst,
                                           int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYCbCr422ToBGR565_8u16u_C2C3R(const uint8_t* pSrc, int srcStep, uint16_t* pDst,
                                           int dstStep, OrbiRoiSize roiSize);

/* ---- YUV to RGB ---- */

/* They convert the even part, and return orbStatusOddSizeWarning if that is not all. Without steps,
 * the rows of U and V are width / 2 bytes apart and all others width bytes.
 * Least size 1 x 1; size before planes. */
OrbStatus orbiYUV420ToRGB_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3],
                                OrbiRoiSize roiSize);
OrbStatus orbiYUV420ToRGB_8u_P3AC4R(const uint8_t* const pSrc[3], const int srcStep[3],
                                    uint8_t* pDst, int dstStep, OrbiRoiSize roiSize);

/* They convert every pixel, so the chroma planes' size is half the region's rounded up. An odd
 * dstStep is rounded down. Least size 1 x 1; size before planes. */
OrbStatus orbiYUV420ToBGR555_8u16u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                         uint16_t* pDst, int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYUV420ToBGR565_8u16u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                         uint16_t* pDst, int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYUV420ToRGB555_8u16u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                         uint16_t* pDst, int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYUV420ToRGB565_8u16u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                         uint16_t* pDst, int dstStep, OrbiRoiSize roiSize);

/* ---- RGB to YCbCr and YUV ---- */

/* Chroma comes from the mean of 2 x 2 pixels. They convert the even part, and return
 * orbStatusOddSizeWarning if that is not all. Least size 2 x 2. */
OrbStatus orbiBGRToYCbCr420_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                     const int dstStep[3], OrbiRoiSize roiSize);
OrbStatus orbiBGRToYCrCb420_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                     const int dstStep[3], OrbiRoiSize roiSize);
OrbStatus orbiBGRToYCrCb420_8u_AC4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                      const int dstStep[3], OrbiRoiSize roiSize);

/* Fields are widened with zeros, so white stays below 235. Pixels outside the even part get their
 * luma but no chroma, without a warning. Least size 2 x 2. */
OrbStatus orbiBGR555ToYCrCb420_16u8u_C3P3R(const uint16_t* pSrc, int srcStep,
                                           uint8_t* const pDst[3], const int dstStep[3],
                                           OrbiRoiSize roiSize);
OrbStatus orbiBGR565ToYCrCb420_16u8u_C3P3R(const uint16_t* pSrc, int srcStep,
                                           uint8_t* const pDst[3], const int dstStep[3],
                                           OrbiRoiSize roiSize);

/* Chroma comes from the mean of two pixels. The last pixel of an odd width gets two bytes, its luma
 * and its own Cb. 16-bit fields are widened with zeros.
 * Least size 2 x 1 to YCbCr, 1 x 1 to CbYCr. */
OrbStatus orbiBGRToYCbCr422_8u_C3C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                     OrbiRoiSize roiSize);
OrbStatus orbiBGRToYCbCr422_8u_AC4C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                      OrbiRoiSize roiSize);
OrbStatus orbiBGRToCbYCr422_8u_AC4C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                      OrbiRoiSize roiSize);
OrbStatus orbiBGR555ToYCbCr422_16u8u_C3C2R(const uint16_t* pSrc, int srcStep, uint8_t* pDst,
                                           int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiBGR565ToYCbCr422_16u8u_C3C2R(const uint16_t* pSrc, int srcStep, uint8_t* pDst,
                                           int dstStep, OrbiRoiSize roiSize);

/* Chroma comes from the mean of 2 x 2 pixels, and V saturates. They convert the even part, and
 * return orbStatusOddSizeWarning if that is not all. Without steps, the rows of U and V are
 * width / 2 bytes apart and all others width bytes. Least size 1 x 1; size before planes. */
OrbStatus orbiRGBToYUV420_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                   const int dstStep[3], OrbiRoiSize roiSize);
OrbStatus orbiRGBToYUV420_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3],
                                OrbiRoiSize roiSize);

/* ---- Between YCbCr layouts: all levels agree, and an odd size gives no warning ---- */

/* Within 4:2:2. They leave out the last column of an odd width. Least size 2 x 1, but the two that
 * unpack (C2P3R) take a height below 1 as nothing to do. */
OrbStatus orbiCbYCr422ToYCbCr422_8u_C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                        int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYCbCr422ToCbYCr422_8u_C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                        int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiCbYCr422ToYCbCr422_8u_C2P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                          const int dstStep[3], OrbiRoiSize roiSize);
OrbStatus orbiYCrCb422ToYCbCr422_8u_C2P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                          const int dstStep[3], OrbiRoiSize roiSize);
OrbStatus orbiYCbCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                int dstStep, OrbiRoiSize roiSize);

/* 4:2:2 to 4:2:0, by dropping the chroma of the odd rows. They convert the even part.
 * Least size 2 x 2. */
OrbStatus orbiCbYCr422ToYCbCr420_8u_C2P2R(const uint8_t* pSrc, int srcStep, uint8_t* pDstY,
                                          int dstYStep, uint8_t* pDstCbCr, int dstCbCrStep,
                                          OrbiRoiSize roiSize);
OrbStatus orbiYCbCr422ToYCbCr420_8u_C2P2R(const uint8_t* pSrc, int srcStep, uint8_t* pDstY,
                                          int dstYStep, uint8_t* pDstCbCr, int dstCbCrStep,
                                          OrbiRoiSize roiSize);
OrbStatus orbiCbYCr422ToYCrCb420_8u_C2P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                          const int dstStep[3], OrbiRoiSize roiSize);
OrbStatus orbiYCbCr422ToYCrCb420_8u_C2P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                          const int dstStep[3], OrbiRoiSize roiSize);
OrbStatus orbiYCbCr422ToYCbCr420_8u_P3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                        uint8_t* const pDst[3], const int dstStep[3],
                                        OrbiRoiSize roiSize);

/* 4:2:0 to 4:2:2, by using each chroma row twice. They convert the even part. Least size 2 x 2. */
OrbStatus orbiYCbCr420ToYCbCr422_8u_P2C2R(const uint8_t* pSrcY, int srcYStep,
                                          const uint8_t* pSrcCbCr, int srcCbCrStep, uint8_t* pDst,
                                          int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYCbCr420ToCbYCr422_8u_P2C2R(const uint8_t* pSrcY, int srcYStep,
                                          const uint8_t* pSrcCbCr, int srcCbCrStep, uint8_t* pDst,
                                          int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYCrCb420ToYCbCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int srcStep[3],
                                          uint8_t* pDst, int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYCrCb420ToCbYCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int srcStep[3],
                                          uint8_t* pDst, int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYCbCr420ToYCbCr422_8u_P3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                        uint8_t* const pDst[3], const int dstStep[3],
                                        OrbiRoiSize roiSize);

/* Within 4:2:0. They convert the even part. Least size 2 x 2. */
OrbStatus orbiYCbCr420_8u_P2P3R(const uint8_t* pSrcY, int srcYStep, const uint8_t* pSrcCbCr,
                                int srcCbCrStep, uint8_t* const pDst[3], const int dstStep[3],
                                OrbiRoiSize roiSize);
OrbStatus orbiYCrCb420ToYCbCr420_8u_P3P2R(const uint8_t* const pSrc[3], const int srcStep[3],
                                          uint8_t* pDstY, int dstYStep, uint8_t* pDstCbCr,
                                          int dstCbCrStep, OrbiRoiSize roiSize);

/* 4:1:1 has a chroma pair for every four pixels of every row. Two pairs above each other become two
 * samples side by side. The width is rounded down to a multiple of 4 and the height to one of 2.
 * Least size 4 x 2. */
OrbStatus orbiYCbCr411ToYCbCr420_8u_P2P3R(const uint8_t* pSrcY, int srcYStep,
                                          const uint8_t* pSrcCbCr, int srcCbCrStep,
                                          uint8_t* const pDst[3], const int dstStep[3],
                                          OrbiRoiSize roiSize);

/* Keeps the even chroma columns, and follows each chroma row with its mean with the next, rounded
 * down; the last is repeated. The size must be a multiple of 4 x 2, or it is orbStatusSizeError. */
OrbStatus orbiYCbCr420To411_8u_P3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                   uint8_t* const pDst[3], const int dstStep[3],
                                   OrbiRoiSize roiSize);

/* ---- The vertical filter ---- */

enum { orbSliceTop = 1, orbSliceMiddle = 4, orbSliceBottom = 16, orbSliceWhole = 21 };

/* Converts the even part of a picture, or of a slice of one, and smooths it vertically: luma with
 * the weights 1 2 1 (3 1 in the picture's first and last row), and chroma row i as the mean of rows
 * i and i + 1 (the last as that of the last two). In spite of the name, pDst[1] receives Cb and
 * pDst[2] Cr.
 *
 * A picture is converted whole, or as a top slice of at least 4 rows, any middle slices and a
 * bottom slice, all of even height. The pointers name the slice's own row 0, and a slice of H rows
 * finishes the rows that the one above it had to leave:
 *
 *   layout           luma read    luma written   chroma read    chroma written
 *   orbSliceTop       0 .. H-2     0 .. H-3       0 .. H/2-1     0 .. H/2-2
 *   orbSliceMiddle   -3 .. H-2    -2 .. H-3      -1 .. H/2-1    -1 .. H/2-2
 *   orbSliceBottom   -3 .. H-1    -2 .. H-1      -1 .. H/2-1    -1 .. H/2-1
 *   orbSliceWhole     0 .. H-1     0 .. H-1       0 .. H/2-1     0 .. H/2-1
 *
 * A top slice of 2 rows reads luma rows 0 and 1 and writes luma row 0 alone. Any layout that has
 * all the bits of orbSliceWhole means the whole picture; any other value does nothing and succeeds.
 *
 * Rounding differs by 1 between slices and whole pictures, between levels 1 and 2, and from level 2
 * on with the column and the alignment. A whole picture comes out 1 brighter at levels 0 and 1; one
 * of 2 rows does so in its luma at every level. Least size 2 x 2; size before planes. */
OrbStatus orbiYCbCr420ToYCrCb420_Filter_8u_P2P3R(const uint8_t* pSrcY, int srcYStep,
                                                 const uint8_t* pSrcCbCr, int srcCbCrStep,
                                                 uint8_t* const pDst[3], const int dstStep[3],
                                                 OrbiRoiSize roiSize, int layout);

#ifdef __cplusplus
}
#endif

#endif
