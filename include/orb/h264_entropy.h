/* H.264: code tables, Exp-Golomb codes and CAVLC residual blocks.
 *
 * The stream is an array of native 32-bit words, each read from bit 31 down to bit 0, so a caller
 * reverses every four bytes of its data. A position is two arguments: `*ppBitStream` is the current
 * word and `*pBitOffset` the index, 31..0, of the next bit in it. A call that succeeds leaves the
 * position just after what it decoded.
 *
 * Padding. The stream has no length. A call may load the word after the last one that it takes a
 * bit from, and none beyond, so valid data needs one word of padding. Damaged data can make a call
 * run further. Any data is safe if this many words, the current one included, can be read:
 *
 *     3   for an Exp-Golomb code (63 bits)
 *    33   for a block decoded with the standard's codes (976 bits: a token and 16 escaped levels)
 *    47   for a block decoded with any tables whose widths add up to 32 or less
 *
 * So pad the data with that many words, and check between calls that the position has not passed
 * its end. */
#ifndef ORB_H264_ENTROPY_H
#define ORB_H264_ENTROPY_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Decodes ue(v), or se(v) if `isSigned` is not 0. A ue(v) above 2^31 - 1 reads back as negative.
 *
 * Statuses: orbStatusNullPointer, also for a null current word; orbStatusBadArgument for a bit
 * index outside 0..31; orbStatusVlcCodeError for 32 zero bits. After an error nothing has changed.
 */
OrbStatus orbiDecodeExpGolombOne_H264_1u32s(uint32_t** ppBitStream, int* pBitOffset, int32_t* pDst,
                                            int isSigned);

/* ---- Code tables ---- */

/* A word of a lookup table. Word 0 is the width W of the first level, and the 2^W entries for the
 * next W bits of the stream follow. Sub-tables of the same form come after them. An entry is
 *
 *   a leaf    value << 8 | the number of bits that this level looks at beyond the code's end
 *   a link    index of a sub-table << 8 | 0x80
 *   empty     0xF0F101: no code starts with these bits */
typedef int32_t OrbiHuffmanTable_32s;

/* Allocates the table of a prefix-free code and stores its address. The list `pSrcTable` holds
 *
 *   a word that is not read
 *   the number of levels, then the width of each in bits; wide levels cost memory and save lookups
 *   for the lengths 1, 2, 3 ... in turn: the number of codes, then that many entries
 *   a negative number
 *
 * An entry is the code, right-aligned, then its value: a signed 24-bit number other than 0xF0F1.
 * In the run-level form it is the code, a run (8 bits) and a level (16 bits), and the leaf's value
 * is level << 8 | run. The list is not validated. A code that is longer than all widths together,
 * or that starts with another code, is left out.
 *
 * Statuses: orbStatusNullPointer; orbStatusMemoryError if the list has no code, the table is too
 * large or the heap refuses. After an error nothing is stored. */
OrbStatus orbiHuffmanTableInitAlloc_32s(const int32_t* pSrcTable,
                                        OrbiHuffmanTable_32s** ppDstTable);
OrbStatus orbiHuffmanRunLevelTableInitAlloc_32s(const int32_t* pSrcTable,
                                                OrbiHuffmanTable_32s** ppDstTable);

/* Releases a table of either form. Null gives orbStatusNullPointer. */
OrbStatus orbiHuffmanTableFree_32s(OrbiHuffmanTable_32s* pTable);

/* ---- Residual blocks ----
 *
 * Each call decodes one block and stores its TotalCoeff. If that is not 0, it writes the whole
 * block at `*ppDstCoeff` and moves this pointer past it, which packs the blocks as the
 * reconstruction functions read them. The bit index is not checked.
 *
 * An 8x8 block is sent as four blocks of 16. Decode each into scratch, with the scan 0, 1, 2 ...:
 * element i of block k is the coefficient at position 4 * i + k of the 8x8 scan.
 *
 * The tables are the caller's. A coeff_token's value is TotalCoeff << 8 | TrailingOnes.
 * `pTotalZerosTables` is indexed by TotalCoeff and `pRunBeforeTables` by zerosLeft, both from 1.
 *
 * An illegal coeff_token gives orbStatusVlcCodeError and changes nothing. The later errors are
 * orbStatusVlcCodeError for an illegal total_zeros or run_before, a level_prefix of 32 zeros or
 * coefficients that do not fit the block, and orbStatusNullPointer for a table that is needed and
 * null. After these TotalCoeff is stored, the block holds zeros and the levels placed so far,
 * `*ppDstCoeff` has not moved, and the position is after the bits looked at. A run_before above
 * zerosLeft counts as 0, and trailing ones beyond TotalCoeff are dropped.
 *
 * The 32-bit forms keep every level whole. The 16-bit forms take a level's code modulo 65536. */

/* A block of 16 elements. `nC` 0 and 1 use pCoeffTokenTables[0], 2 and 3 use [1], 4 to 7 use [2],
 * and from 8 on the token has a fixed length. `maxNumCoeff` is 16, or 15 for a block that starts at
 * scan position 1. `pScan` gives the element, 0..15, of each of the 16 scan positions. The arrays
 * of tables reach up to index `maxNumCoeff` - 1 (total_zeros) and 14 (run_before).
 *
 * Statuses: orbStatusNullPointer, also for a null current word or coefficient pointer;
 * orbStatusOutOfRange for `maxNumCoeff`, or an `nC` that is negative as an int32_t;
 * orbStatusNullPointer for the chosen coeff_token table; then those of the stream.
 *
 * From processor level 1 on the 16-bit form differs on streams that are not valid: no error moves
 * the position, and a level is computed from its whole code and then cut to 16 bits. It also uses
 * only the low byte of a total_zeros or run_before value. */
OrbStatus orbiDecodeCAVLCCoeffs_H264_1u16s(uint32_t** ppBitStream, int* pBitOffset,
                                           int16_t* pTotalCoeff, int16_t** ppDstCoeff, uint32_t nC,
                                           int16_t maxNumCoeff,
                                           const OrbiHuffmanTable_32s* const* pCoeffTokenTables,
                                           const OrbiHuffmanTable_32s* const* pTotalZerosTables,
                                           const OrbiHuffmanTable_32s* const* pRunBeforeTables,
                                           const int32_t* pScan);
OrbStatus orbiDecodeCAVLCCoeffs_H264_1u32s(uint32_t** ppBitStream, int* pBitOffset,
                                           int16_t* pTotalCoeff, int32_t** ppDstCoeff, uint32_t nC,
                                           int16_t maxNumCoeff,
                                           const OrbiHuffmanTable_32s* const* pCoeffTokenTables,
                                           const OrbiHuffmanTable_32s* const* pTotalZerosTables,
                                           const OrbiHuffmanTable_32s* const* pRunBeforeTables,
                                           const int32_t* pScan);

/* The 2x2 chroma DC block of 4:2:0, in raster order. The arrays of tables reach up to index 3.
 *
 * Statuses: orbStatusNullPointer, also for a null current word or coefficient pointer; then those
 * of the stream.
 *
 * The 16-bit form decodes an empty block and a single trailing one by the standard's codes,
 * whatever the tables hold. It does not check the tables for either, nor `ppDstCoeff` for the
 * first. */
OrbStatus orbiDecodeCAVLCChromaDcCoeffs_H264_1u16s(
    uint32_t** ppBitStream, int* pBitOffset, int16_t* pTotalCoeff, int16_t** ppDstCoeff,
    const OrbiHuffmanTable_32s* pCoeffTokenTable,
    const OrbiHuffmanTable_32s* const* pTotalZerosTables,
    const OrbiHuffmanTable_32s* const* pRunBeforeTables);
OrbStatus orbiDecodeCAVLCChromaDcCoeffs_H264_1u32s(
    uint32_t** ppBitStream, int* pBitOffset, int16_t* pTotalCoeff, int32_t** ppDstCoeff,
    const OrbiHuffmanTable_32s* pCoeffTokenTable,
    const OrbiHuffmanTable_32s* const* pTotalZerosTables,
    const OrbiHuffmanTable_32s* const* pRunBeforeTables);

/* The chroma DC block of 4:2:2, two wide and four tall, in raster order. The arrays of tables reach
 * up to index 7. Statuses as for 4:2:0. */
OrbStatus orbiDecodeCAVLCChroma422DcCoeffs_H264_1u16s(
    uint32_t** ppBitStream, int* pBitOffset, int16_t* pTotalCoeff, int16_t** ppDstCoeff,
    const OrbiHuffmanTable_32s* pCoeffTokenTable,
    const OrbiHuffmanTable_32s* const* pTotalZerosTables,
    const OrbiHuffmanTable_32s* const* pRunBeforeTables);
OrbStatus orbiDecodeCAVLCChroma422DcCoeffs_H264_1u32s(
    uint32_t** ppBitStream, int* pBitOffset, int16_t* pTotalCoeff, int32_t** ppDstCoeff,
    const OrbiHuffmanTable_32s* pCoeffTokenTable,
    const OrbiHuffmanTable_32s* const* pTotalZerosTables,
    const OrbiHuffmanTable_32s* const* pRunBeforeTables);

#ifdef __cplusplus
}
#endif

#endif
