// The CAVLC decoders of 4x4 blocks and of chroma DC blocks.
#include "core/checks.h"
#include "h264/entropy/cavlc_block.h"

namespace orb::h264 {

// Coefficient k of a block goes to element scan[k]. The 2x2 block is stored in coding order, so
// nothing moves.
inline constexpr int32_t orbiChromaDcScan_H264[4] = {0, 1, 2, 3};
// Elements of a block two columns wide and four rows high, stored by rows: coefficient 3 goes to
// element 4, the start of the third row.
inline constexpr int32_t orbiChroma422DcScan_H264[8] = {0, 2, 1, 4, 6, 3, 5, 7};

// A 2x2 block with a single trailing one, by the three bits after its sign: where the coefficient
// lies, and the length of the whole block.
struct OneCoeffBlock {
  int8_t position, length;
};
// The three bits begin with total_zeros, coded 1, 01, 001 or 000 for 0 to 3 zeros before the
// coefficient. Shorter codes fill several entries, whatever bits come after them. The length adds
// the token's bit and the sign: 01 gives position 1 and 1 + 1 + 2 = 4 bits.
inline constexpr OneCoeffBlock orbiChromaDcOneCoeff_H264[8] = {{3, 5}, {2, 5}, {1, 4}, {1, 4},
                                                               {0, 3}, {0, 3}, {0, 3}, {0, 3}};

}  // namespace orb::h264

namespace orb::ORB_LEVEL::h264 {
namespace {

using namespace entropy;
using namespace orb::h264;

using Tables = const OrbiHuffmanTable_32s* const*;

// Levels keep all their bits, and a block that fails after a legal token still moves the caller's
// position.
template <int Size>
using WideBlock = BlockKind<int32_t, Size, HugeLevels::kept, true>;
// Each level code is cut to 16 bits before it is split into magnitude and sign, so the cut also
// affects how suffixLength grows.
template <int Size>
using NarrowBlock = BlockKind<int16_t, Size, HugeLevels::codeWraps, true>;

// The one decoder that differs between levels, and only on streams or tables that are not valid.
using Narrow4x4Block =
    std::conditional_t<level == 0, NarrowBlock<16>,
                       BlockKind<int16_t, 16, HugeLevels::magnitudeWraps, false, uint8_t>>;

template <class Kind>
ORB_INLINE OrbStatus decode4x4(uint32_t** ppBitStream, int* pBitOffset, int16_t* pTotalCoeff,
                               typename Kind::Coeff** ppDstCoeff, uint32_t nC, int maxNumCoeff,
                               Tables coeffTokenTables, Tables totalZerosTables,
                               Tables runBeforeTables, const int32_t* scan) {
  if (anyNull(ppBitStream, pBitOffset, ppDstCoeff, pTotalCoeff, coeffTokenTables, totalZerosTables,
              runBeforeTables, scan) ||
      anyNull(*ppBitStream, *ppDstCoeff))
    return orbStatusNullPointer;
  // The cast turns away an nC with its top bit set, which as an unsigned number would select the
  // fixed-length code below.
  if ((maxNumCoeff != 15 && maxNumCoeff != 16) || int32_t(nC) < 0) return orbStatusOutOfRange;

  BitReader bits(ppBitStream, pBitOffset);
  CoeffToken token;
  if (nC < 8) {
    // An nC of 0 or 1 selects table 0, 2 or 3 table 1, and 4 to 7 table 2. Just the selected one
    // has to exist.
    const OrbiHuffmanTable_32s* table = coeffTokenTables[(nC >= 2) + (nC >= 4)];
    if (!table) return orbStatusNullPointer;
    token = lookUpToken(bits, table);
  } else {
    // From 8 up the token is six plain bits and needs no table: 000101 is 5, so 5 / 4 + 1 = 2
    // coefficients and 5 % 4 = 1 trailing one.
    token = readFixedLengthToken(bits);
  }
  // With 15 coefficients the scan starts at its second entry, as 16 - 15 = 1, and the first entry
  // goes unused. The block still takes 16 elements.
  const BlockLayout layout = {uint32_t(maxNumCoeff), scan + (Kind::size - maxNumCoeff),
                              totalZerosTables, runBeforeTables};
  // An empty block reports a count of 0 and leaves *ppDstCoeff and the memory there as they were.
  // Other blocks are cleared before their levels are read, and the pointer moves past them on
  // success only.
  return decodeBlock<Kind>(bits, token, layout, pTotalCoeff, ppDstCoeff);
}

template <class Kind>
OrbStatus decodeChromaDc(uint32_t** ppBitStream, int* pBitOffset, int16_t* pTotalCoeff,
                         typename Kind::Coeff** ppDstCoeff,
                         const OrbiHuffmanTable_32s* coeffTokenTable, Tables totalZerosTables,
                         Tables runBeforeTables) {
  if (anyNull(ppBitStream, pBitOffset, pTotalCoeff, ppDstCoeff, coeffTokenTable, totalZerosTables,
              runBeforeTables) ||
      anyNull(*ppBitStream, *ppDstCoeff))
    return orbStatusNullPointer;

  BitReader bits(ppBitStream, pBitOffset);
  const CoeffToken token = lookUpToken(bits, coeffTokenTable);
  const int32_t* scan = Kind::size == 4 ? orbiChromaDcScan_H264 : orbiChroma422DcScan_H264;
  const BlockLayout layout = {Kind::size, scan, totalZerosTables, runBeforeTables};
  return decodeBlock<Kind>(bits, token, layout, pTotalCoeff, ppDstCoeff);
}

}  // namespace

OrbStatus orbiDecodeCAVLCCoeffs_H264_1u16s(uint32_t** ppBitStream, int* pBitOffset,
                                           int16_t* pTotalCoeff, int16_t** ppDstCoeff, uint32_t nC,
                                           int16_t maxNumCoeff, Tables pCoeffTokenTables,
                                           Tables pTotalZerosTables, Tables pRunBeforeTables,
                                           const int32_t* pScan) {
  // At levels other than 0, a block that fails does not commit its position, so the caller's stays
  // at the start of the block.
  return decode4x4<Narrow4x4Block>(ppBitStream, pBitOffset, pTotalCoeff, ppDstCoeff, nC,
                                   maxNumCoeff, pCoeffTokenTables, pTotalZerosTables,
                                   pRunBeforeTables, pScan);
}

OrbStatus orbiDecodeCAVLCCoeffs_H264_1u32s(uint32_t** ppBitStream, int* pBitOffset,
                                           int16_t* pTotalCoeff, int32_t** ppDstCoeff, uint32_t nC,
                                           int16_t maxNumCoeff, Tables pCoeffTokenTables,
                                           Tables pTotalZerosTables, Tables pRunBeforeTables,
                                           const int32_t* pScan) {
  return decode4x4<WideBlock<16>>(ppBitStream, pBitOffset, pTotalCoeff, ppDstCoeff, nC, maxNumCoeff,
                                  pCoeffTokenTables, pTotalZerosTables, pRunBeforeTables, pScan);
}

OrbStatus orbiDecodeCAVLCChromaDcCoeffs_H264_1u16s(uint32_t** ppBitStream, int* pBitOffset,
                                                   int16_t* pTotalCoeff, int16_t** ppDstCoeff,
                                                   const OrbiHuffmanTable_32s* pCoeffTokenTable,
                                                   Tables pTotalZerosTables,
                                                   Tables pRunBeforeTables) {
  // The destination and the tables are not checked yet, because an empty block needs neither. The
  // branches that use them do their own checks.
  if (anyNull(ppBitStream, pBitOffset, pTotalCoeff) || !*ppBitStream) return orbStatusNullPointer;

  // The two most frequent blocks need none of the caller's tables: 1 is a single trailing one,
  // and 01 is an empty block.
  BitReader bits(ppBitStream, pBitOffset);
  const uint32_t next = leadingBits(bits.peek(), 5);
  if (next & 0b10000) {
    if (!ppDstCoeff || !*ppDstCoeff) return orbStatusNullPointer;
    // The bits 11010 give index 010 and a set sign: -1 at position 1, in a block of 4 bits. The
    // fifth bit is left for the next read.
    const OneCoeffBlock block = orbiChromaDcOneCoeff_H264[next & 0b00111];
    storeZeros<4>(*ppDstCoeff);
    storeUnaligned(*ppDstCoeff + block.position, next & 0b01000 ? -1 : 1);
    *ppDstCoeff += 4;
    storeUnaligned(pTotalCoeff, 1);
    bits.skip(block.length);
  } else if (next & 0b01000) {
    storeUnaligned(pTotalCoeff, 0);
    bits.skip(2);
  } else {
    // Nothing has been skipped or committed so far, so the general decoder can open its own reader
    // at the same place and read the token again.
    return decodeChromaDc<NarrowBlock<4>>(ppBitStream, pBitOffset, pTotalCoeff, ppDstCoeff,
                                          pCoeffTokenTable, pTotalZerosTables, pRunBeforeTables);
  }
  bits.commit();
  return orbStatusNoError;
}

OrbStatus orbiDecodeCAVLCChromaDcCoeffs_H264_1u32s(uint32_t** ppBitStream, int* pBitOffset,
                                                   int16_t* pTotalCoeff, int32_t** ppDstCoeff,
                                                   const OrbiHuffmanTable_32s* pCoeffTokenTable,
                                                   Tables pTotalZerosTables,
                                                   Tables pRunBeforeTables) {
  // There is no shortcut as in the 16-bit decoder, so the table pointers and the destination must
  // be set even if the block turns out empty.
  return decodeChromaDc<WideBlock<4>>(ppBitStream, pBitOffset, pTotalCoeff, ppDstCoeff,
                                      pCoeffTokenTable, pTotalZerosTables, pRunBeforeTables);
}

OrbStatus orbiDecodeCAVLCChroma422DcCoeffs_H264_1u16s(uint32_t** ppBitStream, int* pBitOffset,
                                                      int16_t* pTotalCoeff, int16_t** ppDstCoeff,
                                                      const OrbiHuffmanTable_32s* pCoeffTokenTable,
                                                      Tables pTotalZerosTables,
                                                      Tables pRunBeforeTables) {
  return decodeChromaDc<NarrowBlock<8>>(ppBitStream, pBitOffset, pTotalCoeff, ppDstCoeff,
                                        pCoeffTokenTable, pTotalZerosTables, pRunBeforeTables);
}

OrbStatus orbiDecodeCAVLCChroma422DcCoeffs_H264_1u32s(uint32_t** ppBitStream, int* pBitOffset,
                                                      int16_t* pTotalCoeff, int32_t** ppDstCoeff,
                                                      const OrbiHuffmanTable_32s* pCoeffTokenTable,
                                                      Tables pTotalZerosTables,
                                                      Tables pRunBeforeTables) {
  return decodeChromaDc<WideBlock<8>>(ppBitStream, pBitOffset, pTotalCoeff, ppDstCoeff,
                                      pCoeffTokenTable, pTotalZerosTables, pRunBeforeTables);
}

}  // namespace orb::ORB_LEVEL::h264
