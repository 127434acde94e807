/* H.264: the deblocking filters (ITU-T H.264 8.7).
 *
 * A call filters, in place, the edges of one direction in one plane of one macroblock. Edge 0 is
 * the macroblock's left or top edge, and the inner edges follow four samples apart. Each edge has
 * four segments of equal length. A decoder takes the macroblocks in order, and in each the vertical
 * edges before the horizontal ones. Cb and Cr take a call each.
 *
 * The caller derives everything that steers the filter:
 *
 *   pSrcDst  The macroblock's top left sample. It needs no alignment.
 *   step     From a sample to the one below it, in samples. It may be negative.
 *   pAlpha   Two entries: for edge 0, then for the inner edges (Table 8-16).
 *   pBeta    The same.
 *   pTc0     Four entries for each edge that the function filters (Table 8-17). Those of segments
 *            with a strength of 0 or 4 must be readable, but may hold anything.
 *   pBS      Sixteen boundary strengths: pBS[4 * e + k] is for segment k of luma edge e. 0 leaves a
 *            segment alone, 4 selects the strong filter and any other value the normal one. A
 *            function with two edges reads those of luma edges 0 and 2.
 *
 * With the 8x8 transform, give luma strengths of 0 on edges 1 and 3. The horizontal edges 1 and 3
 * of 4:2:2 chroma are filtered all the same, so they need the strengths that luma would have had.
 *
 * A luma edge reads up to four samples on either side and changes up to three; a chroma edge reads
 * two and changes one. A call may store samples that it does not change, within the macroblock and
 * as far as edge 0 reads, so calls that run at once must not share these. If the four strengths of
 * edge 0 are 0, nothing outside the macroblock is touched: pictures need no border.
 *
 * Statuses: orbStatusNullPointer for any null pointer, also in a record. Nothing else is checked.
 *
 * All levels give the same samples for the thresholds and strengths that H.264 produces, where 4
 * occurs only on edge 0, and then on all of its segments. Each function says what happens beyond
 * that. Unless it says otherwise, tc (tc0 plus up to 2) wraps at the width of a sample. */
#ifndef ORB_H264_DEBLOCK_H
#define ORB_H264_DEBLOCK_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- 8-bit luma and 4:2:0 chroma ---- */

/* The four edges of a 16 x 16 luma block.
 *
 * A strength of 4 selects the strong filter on any segment at level 0, and on any segment of edge 0
 * at level 1. From level 2 on it does so only on edge 0: on a horizontal edge whose four strengths
 * are 4, and on a half of a vertical edge whose two are. From level 2 on, vertical segments with a
 * strength of 128 or more are left alone. */
OrbStatus orbiFilterDeblockingLuma_HorEdge_H264_8u_C1IR(uint8_t* pSrcDst, int step,
                                                        const uint8_t* pAlpha, const uint8_t* pBeta,
                                                        const uint8_t* pTc0, const uint8_t* pBS);
OrbStatus orbiFilterDeblockingLuma_VerEdge_H264_8u_C1IR(uint8_t* pSrcDst, int step,
                                                        const uint8_t* pAlpha, const uint8_t* pBeta,
                                                        const uint8_t* pTc0, const uint8_t* pBS);

/* The two edges of an 8 x 8 chroma block, with eight entries of tc0.
 *
 * Horizontal: level 0 filters all of edge 0 strongly if pBS[0] is 4, and edge 1 never. Vertical:
 * levels 0 and 1 filter any segment of strength 4 strongly. The other levels of each use the strong
 * filter only on an edge 0 whose four strengths are 4, and leave strengths of 128 or more alone.
 *
 * Whatever tc0 is, p0 moves by -128..127 at levels 4 and 5 of the horizontal function, and by
 * -127..127 at level 1 of the vertical one. */
OrbStatus orbiFilterDeblockingChroma_HorEdge_H264_8u_C1IR(uint8_t* pSrcDst, int step,
                                                          const uint8_t* pAlpha,
                                                          const uint8_t* pBeta, const uint8_t* pTc0,
                                                          const uint8_t* pBS);
OrbStatus orbiFilterDeblockingChroma_VerEdge_H264_8u_C1IR(uint8_t* pSrcDst, int step,
                                                          const uint8_t* pAlpha,
                                                          const uint8_t* pBeta, const uint8_t* pTc0,
                                                          const uint8_t* pBS);

/* ---- 8-bit MBAFF ---- */

/* One vertical edge, left of `pSrcDst`: eight luma rows or four chroma rows, with four strengths
 * and four entries of tc0. Any segment of strength 4 is filtered strongly. An alpha of 0, like four
 * strengths of 0, touches no sample.
 *
 * Where the pair on the left is coded the other way, frame against field, a macroblock's left edge
 * meets both macroblocks of that pair. Call once for each, with its thresholds and strengths:
 *
 *   - in a frame macroblock, at rows 0 and 1, with twice the picture's step;
 *   - in a field macroblock, at rows 0 and 8 (chroma: 0 and 4), with the field's step.
 *
 * 4:2:2 chroma has the rows of luma, so it takes two calls for each neighbour, with every strength
 * and tc0 given twice. In all planes the inner edges then take the whole-macroblock function, with
 * strengths of 0 on edge 0.
 *
 * The top edge of a frame macroblock below a field pair needs no function of its own: call the
 * horizontal one at rows 0 and 1 with twice the step and inner strengths of 0, then once more for
 * the inner edges.
 *
 * Levels 0 and 1 compare all 32 bits of the thresholds. From level 2 on, luma takes them as signed
 * 16-bit numbers (the low half on even rows, both halves ORed on odd rows) and its tc does not
 * wrap; chroma with four equal strengths takes their low bytes, and its tc does not wrap either. */
OrbStatus orbiFilterDeblockingLuma_VerEdge_MBAFF_H264_8u_C1IR(uint8_t* pSrcDst, int step,
                                                              uint32_t alpha, uint32_t beta,
                                                              const uint8_t* pTc0,
                                                              const uint8_t* pBS);
OrbStatus orbiFilterDeblockingChroma_VerEdge_MBAFF_H264_8u_C1IR(uint8_t* pSrcDst, int step,
                                                                uint32_t alpha, uint32_t beta,
                                                                const uint8_t* pTc0,
                                                                const uint8_t* pBS);

/* ---- 8-bit 4:2:2 chroma ---- */

typedef struct OrbiDeblockEdge_8u {
  uint8_t* pSrcDst;
  int step;
  const uint8_t* pAlpha;
  const uint8_t* pBeta;
  const uint8_t* pTc0;
  const uint8_t* pBS;
} OrbiDeblockEdge_8u;

/* The four horizontal or the two vertical edges of a chroma block of 8 columns and 16 rows. The
 * horizontal edge at row 4 * e takes pBS[4 * e] to pBS[4 * e + 3].
 *
 * A horizontal edge whose first strength is 4 is filtered strongly as a whole, and no other is. Any
 * vertical segment of strength 4 is filtered strongly. At levels 4 and 5 tc does not wrap. */
OrbStatus orbiFilterDeblockingChroma422HorEdge_H264_8u_C1IR(const OrbiDeblockEdge_8u* pDeblockInfo);
OrbStatus orbiFilterDeblockingChroma422VerEdge_H264_8u_C1IR(const OrbiDeblockEdge_8u* pDeblockInfo);

/* ---- High bit depth ---- */

/* The caller scales alpha, beta and tc0 by 2^(bitDepth - 8). */
typedef struct OrbiDeblockEdge_16u {
  uint16_t* pSrcDst;
  int step; /* In samples, not bytes. */
  const uint16_t* pAlpha;
  const uint16_t* pBeta;
  const uint16_t* pTc0;
  const uint8_t* pBS;
  int bitDepth; /* 1..16. The normal filter clips p0 and q0 to it. */
} OrbiDeblockEdge_16u;

/* The functions above for 16-bit samples. All levels give the same samples for any input, and treat
 * strengths as level 0 does above. The MBAFF functions read one entry of `pAlpha` and of `pBeta`,
 * and no line whose strength is 0. */
OrbStatus orbiFilterDeblockingLumaHorEdge_H264_16u_C1IR(const OrbiDeblockEdge_16u* pDeblockInfo);
OrbStatus orbiFilterDeblockingLumaVerEdge_H264_16u_C1IR(const OrbiDeblockEdge_16u* pDeblockInfo);
OrbStatus orbiFilterDeblockingChromaHorEdge_H264_16u_C1IR(const OrbiDeblockEdge_16u* pDeblockInfo);
OrbStatus orbiFilterDeblockingChromaVerEdge_H264_16u_C1IR(const OrbiDeblockEdge_16u* pDeblockInfo);
OrbStatus orbiFilterDeblockingLumaVerEdgeMBAFF_H264_16u_C1IR(
    const OrbiDeblockEdge_16u* pDeblockInfo);
OrbStatus orbiFilterDeblockingChromaVerEdgeMBAFF_H264_16u_C1IR(
    const OrbiDeblockEdge_16u* pDeblockInfo);
OrbStatus orbiFilterDeblockingChroma422HorEdge_H264_16u_C1IR(
    const OrbiDeblockEdge_16u* pDeblockInfo);
OrbStatus orbiFilterDeblockingChroma422VerEdge_H264_16u_C1IR(
    const OrbiDeblockEdge_16u* pDeblockInfo);

#ifdef __cplusplus
}
#endif

#endif
