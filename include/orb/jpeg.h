/* JPEG decoding, and the 8x8 inverse DCTs that video decoders share with it.
 *
 * A block is 64 coefficients in natural order: element 8v + u has the vertical frequency v and the
 * horizontal frequency u. Steps count bytes. No argument needs alignment. Where a function has
 * several statuses, they are listed in the order of its checks. */
#ifndef ORB_JPEG_H
#define ORB_JPEG_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Huffman tables and decoder state ---- */

/* One Huffman table, prepared for decoding: 1644 bytes. Any number of threads may share it. */
typedef struct OrbiDecodeHuffmanSpec {
  uint16_t values[256]; /* The symbols, in the order of their codes. */
  /* By the next 8 bits: length << 16 | symbol, or 0 where no code of up to 8 bits matches. */
  uint32_t fastLookup[256];
  /* By code length: the first code, the last (-1 if there is none, otherwise to be read as
   * unsigned), and the index of the first code's symbol. */
  uint16_t minCode[18];
  int16_t maxCode[18];
  uint16_t valueIndex[18];
} OrbiDecodeHuffmanSpec;

/* What a decoder carries from call to call: 24 bytes. It serves one scan or restart interval. */
typedef struct OrbiDecodeHuffmanState {
  uint64_t bitBuffer; /* Its lowest bitCount bits are read but not decoded, the oldest highest. */
  int32_t bitCount;
  int32_t eobRun;    /* Progressive AC scans: further blocks without a new coefficient. */
  int32_t zigzagEnd; /* Sequential scans: the zigzag index at which the last block stopped. */
  int32_t reserved;  /* Neither read nor written. */
} OrbiDecodeHuffmanState;

/* Store the size of either record, which the caller allocates. Status: orbStatusNullPointer. */
OrbStatus orbiDecodeHuffmanSpecGetBufSize_JPEG_8u(int* pSize);
OrbStatus orbiDecodeHuffmanStateGetBufSize_JPEG_8u(int* pSize);

/* Prepares a table of a DHT segment: the numbers of codes of 1 to 16 bits, and a value for each
 * code.
 *
 * Statuses: orbStatusNullPointer; orbStatusJpegHuffTableError for more than 256 codes (the record
 * is then all zero) or more codes of up to 8 bits than there is room for (it is then partly built).
 * An excess of longer codes goes unnoticed, and is safe to decode with. */
OrbStatus orbiDecodeHuffmanSpecInit_JPEG_8u(const uint8_t* pCounts, const uint8_t* pValues,
                                            OrbiDecodeHuffmanSpec* pSpec);

/* Empties a state, as every scan and restart interval needs. Status: orbStatusNullPointer. */
OrbStatus orbiDecodeHuffmanStateInit_JPEG_8u(OrbiDecodeHuffmanState* pState);

/* ---- Huffman decoding ----
 *
 * Every decoder reads the `length` bytes at `pSrc` from the index `*pPosition` on, and advances
 * that index. It reads nothing beyond them, so the data need no padding. It removes stuffed zeros
 * and fill bytes. At a marker it stores the marker's second byte in `*pMarker`, leaves the position
 * just after it, and reads no further until the caller has set `*pMarker` back to 0.
 *
 * The decoders read ahead into the state, and how far depends on the level. So do, therefore, the
 * position after a call and the call in which a marker is met. The decoded values do not, except in
 * damaged data that end in 0xFF: a decoder fails once it reads ahead to that byte (see below), so
 * one level may return orbStatusOutOfBuffer where another still decodes. Level 0 differs so from
 * levels 1 to 5 in sequential and progressive scans, levels 0 and 1 from 2 to 5 in single lossless
 * differences, and levels 0 to 3 from 4 and 5 in lossless rows.
 *
 * After the checks of its arguments a decoder may return the following, and keeps what it has
 * decoded so far:
 * - orbStatusOutOfBuffer if the data end too early; also if it reads ahead to a last byte of 0xFF,
 *   even when it has all the bits it needs;
 * - orbStatusJpegCoeffError if a marker comes too early, or no code matches. */

/* Decodes a block of a sequential scan, and writes all its 64 coefficients. `*pPredictor` is the
 * component's last DC coefficient, and wraps. A run that ends at a zigzag index of 64 to 71 puts
 * its coefficient last.
 *
 * Statuses: orbStatusNullPointer for `pSrc`; orbStatusBadArgument for a negative length;
 * orbStatusNullPointer; orbStatusUnknownError for a run that ends beyond index 71. */
OrbStatus orbiDecodeHuffman8x8_JPEG_1u16s_C1(const uint8_t* pSrc, int length, int* pPosition,
                                             int16_t* pDst, int16_t* pPredictor, int* pMarker,
                                             const OrbiDecodeHuffmanSpec* pDcSpec,
                                             const OrbiDecodeHuffmanSpec* pAcSpec,
                                             OrbiDecodeHuffmanState* pState);

/* Decode a block's share of a progressive scan. They add to what earlier scans left, so the caller
 * clears every block before the first. The DC forms touch only `*pDc`. The AC forms work on the
 * zigzag indexes Ss..Se; a damaged run may store beyond Se, though never outside the block.
 *
 * Statuses: orbStatusNullPointer for `pSrc`; orbStatusSizeError for a length below 1;
 * orbStatusNullPointer for the pointers up to `pMarker`; orbStatusBadArgument unless
 * 1 <= Ss <= Se <= 63 and 0 <= Al <= 13; orbStatusNullPointer.
 *
 * From level 1 on, ACRefine returns orbStatusJpegMarkerWarning in place of 0 when `*pMarker` kept
 * it from reading ahead, but the bits that it held were enough to finish the block. */
OrbStatus orbiDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int length,
                                                     int* pPosition, int16_t* pDc,
                                                     int16_t* pPredictor, int* pMarker, int Al,
                                                     const OrbiDecodeHuffmanSpec* pSpec,
                                                     OrbiDecodeHuffmanState* pState);
OrbStatus orbiDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int length,
                                                      int* pPosition, int16_t* pDc, int* pMarker,
                                                      int Al, OrbiDecodeHuffmanState* pState);
OrbStatus orbiDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int length,
                                                     int* pPosition, int16_t* pBlock, int* pMarker,
                                                     int Ss, int Se, int Al,
                                                     const OrbiDecodeHuffmanSpec* pSpec,
                                                     OrbiDecodeHuffmanState* pState);
OrbStatus orbiDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int length,
                                                      int* pPosition, int16_t* pBlock, int* pMarker,
                                                      int Ss, int Se, int Al,
                                                      const OrbiDecodeHuffmanSpec* pSpec,
                                                      OrbiDecodeHuffmanState* pState);

/* Decodes one difference of a lossless scan. A size of 16 or more gives -32768.
 *
 * Statuses: orbStatusNullPointer for `pSrc`; orbStatusSizeError for a length below 1;
 * orbStatusNullPointer. */
OrbStatus orbiDecodeHuffmanOne_JPEG_1u16s_C1(const uint8_t* pSrc, int length, int* pPosition,
                                             int16_t* pDifference, int* pMarker,
                                             const OrbiDecodeHuffmanSpec* pSpec,
                                             OrbiDecodeHuffmanState* pState);

/* Decodes `width` differences of each of `componentCount` interleaved components, with the table
 * pSpecs[c] into the row pDst[c]. A count above 4 works as 4.
 *
 * Statuses, in the order of the arguments: orbStatusNullPointer, or orbStatusSizeError for a
 * length, width or count below 1; then orbStatusNullPointer for an entry of either array. */
OrbStatus orbiDecodeHuffmanRow_JPEG_1u16s_C1P4(const uint8_t* pSrc, int length, int* pPosition,
                                               int16_t* const pDst[], int width, int componentCount,
                                               int* pMarker,
                                               const OrbiDecodeHuffmanSpec* const pSpecs[],
                                               OrbiDecodeHuffmanState* pState);

/* ---- Inverse DCTs for video ----
 *
 * Level 0 has one arithmetic and levels 1 to 5 have another. Both meet IEEE 1180, and they differ
 * by 1 in about one sample of a hundred. On coefficients that no samples within -256..255 give,
 * level 0 may wrap where the others saturate. */

/* Transform a block in place. The 2x2 and 4x4 forms read only that corner of low frequencies and
 * take the rest as zero. From level 1 on they equal the full form; at level 0 they may be 1 off it.
 * Status: orbStatusNullPointer. */
OrbStatus orbiDCT8x8Inv_16s_C1I(int16_t* pSrcDst);
OrbStatus orbiDCT8x8Inv_2x2_16s_C1I(int16_t* pSrcDst);
OrbStatus orbiDCT8x8Inv_4x4_16s_C1I(int16_t* pSrcDst);

/* Transforms a block to 8 x 8 samples saturated to 0..255, with no level shift.
 * Statuses: orbStatusNullPointer; orbStatusStepError for a step below 1. */
OrbStatus orbiDCT8x8Inv_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep);

/* Copies 64 values from zigzag order to natural order. The blocks must not overlap.
 * Status: orbStatusNullPointer. */
OrbStatus orbiZigzagInv8x8_16s_C1(const int16_t* pSrc, int16_t* pDst);

/* ---- Dequantising inverse DCTs ----
 *
 * Each multiplies a block by a table in natural order, transforms it, adds the level shift and
 * saturates. The block is left as it is. Rows are written first to last, and may overlap.
 *
 * Statuses: orbStatusNullPointer for `pSrc` or `pDst`; orbStatusStepError for a step below 1;
 * orbStatusNullPointer for the table. */

/* Makes the table of the 8-bit forms from the 64 bytes of a DQT segment.
 * Status: orbStatusNullPointer. */
OrbStatus orbiQuantInvTableInit_JPEG_8u16u(const uint8_t* quantRawTable, uint16_t* quantInvTable);

/* Write 8 x 8 samples, with the arithmetic of the video transforms of the same size. The state's
 * zigzagEnd says which will do: 2x2 up to 3, 4x4 up to 10.
 *
 * A product beyond 16 bits, which no valid picture has, saturates at level 0 (with the entry read
 * as signed) and wraps from level 2 on. At level 1 it wraps in the full form only. */
OrbStatus orbiDCTQuantInv8x8LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                              const uint16_t* quantInvTable);
OrbStatus orbiDCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                  const uint16_t* quantInvTable);
OrbStatus orbiDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                  const uint16_t* quantInvTable);

/* Fills 8 x 8 samples with (pSrc[0] * quantInvTable[0] >> 3) + 128, and reads nothing else. This
 * rounds down, so it can be 1 below the full form. From level 2 on, the sum wraps to 16 bits before
 * it is saturated. */
OrbStatus orbiDCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                  const uint16_t* quantInvTable);

/* Write the block at half or quarter size: 4 x 4 or 2 x 2 samples. Levels 0 and 1 have one
 * arithmetic, whose products saturate; levels 2 to 5 have another, whose products wrap. On valid
 * pictures they differ by at most 1. */
OrbStatus orbiDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                   const uint16_t* quantInvTable);
OrbStatus orbiDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                   const uint16_t* quantInvTable);

/* Writes 8 x 8 samples of 12 bits, computed in single precision. The table holds the plain
 * quantisation values. Levels 0 and 1 round the result to nearest, ties to even; levels 2 to 5
 * truncate it. What is not a number gives 0. */
OrbStatus orbiDCTQuantInv8x8LS_JPEG_16s16u_C1R(const int16_t* pSrc, uint16_t* pDst, int dstStep,
                                               const float* quantInvTable);

/* ---- Lossless prediction ----
 *
 * Both turn a row of differences into samples, modulo 2^16. `pDst` must not overlap a source.
 *
 * Statuses: orbStatusNullPointer; orbStatusSizeError for a width below 1; orbStatusBadArgument for
 * a parameter outside its range. */

/* A row with none above it. The first sample is predicted as 2^(P - Pt - 1), or as 0 if Pt >= P,
 * and the others from the left. P is the precision, 2..16; Pt is the point transform, at least 0.
 */
OrbStatus orbiReconstructPredFirstRow_JPEG_16s_C1(const int16_t* pDiff, int16_t* pDst, int width,
                                                  int P, int Pt);

/* A later row. The first sample is predicted from above, and the others with `predictor`, 1..7, of
 * T.81 table H.1. Predictors 5 to 7 halve signed samples, which departs from T.81 only at a
 * precision of 16. */
OrbStatus orbiReconstructPredRow_JPEG_16s_C1(const int16_t* pDiff, const int16_t* pPrevRow,
                                             int16_t* pDst, int width, int predictor);

/* ---- Up-sampling and colour ---- */

/* Write 2 * srcWidth samples, each weighted 3 to 1 between a source sample and its nearer
 * neighbour; at either end a sample is its own neighbour. H2V2 also weights `pSrcNear` 3 to 1
 * against `pSrcFar`: the row above it for the upper of its two output rows, the row below for the
 * lower.
 *
 * Statuses: orbStatusNullPointer; orbStatusSizeError for a width below 1. */
OrbStatus orbiSampleUpRowH2V1_Triangle_JPEG_8u_C1(const uint8_t* pSrc, int srcWidth, uint8_t* pDst);
OrbStatus orbiSampleUpRowH2V2_Triangle_JPEG_8u_C1(const uint8_t* pSrcNear, const uint8_t* pSrcFar,
                                                  int srcWidth, uint8_t* pDst);

/* Convert full-size planes of JFIF's full-range Y, Cb and Cr to pixels. The last form stores 255 -
 * R, 255 - G, 255 - B and the fourth plane's sample.
 *
 * Level 0 computes with 16 fraction bits. The other levels use 14, which now and then gives a value
 * that is 1 off, except in the last width % 4 pixels of a row.
 *
 * Statuses: orbStatusNullPointer, also for a plane; orbStatusStepError for a step below 1;
 * orbStatusSizeError. */
OrbStatus orbiYCbCrToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst,
                                       int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYCbCrToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst,
                                       int dstStep, OrbiRoiSize roiSize);
OrbStatus orbiYCCKToCMYK_JPEG_8u_P4C4R(const uint8_t* const pSrc[4], int srcStep, uint8_t* pDst,
                                       int dstStep, OrbiRoiSize roiSize);

#ifdef __cplusplus
}
#endif

#endif
