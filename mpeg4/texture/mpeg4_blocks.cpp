// The texture of MPEG-4 blocks: the intra DC, and coefficients in ordinary or reversible codes.
#include "mpeg4/texture/events.h"

namespace orb::ORB_LEVEL::mpeg4 {
namespace {

// Decodes the intra DC differential and the coefficients of a block, each from its own entry
// point. A syntax object, ordinary or reversible, gives the shared decoder its table and its way
// of reading escapes, and a second callable turns each level into the stored value. Intra levels
// are stored still quantised. Ordinary inter levels are dequantised while they are decoded,
// whereas reversible ones are stored first and dequantised in a second pass over the block.
struct OrdinarySyntax {
  static constexpr bool reportsOverrun = true;

  const TcoefTable& table;
  const LevelRunMax& limits;

  // After 0 comes a codeword whose level lies beyond the table, after 10 one whose run does, and
  // after 11 the event in fixed-length fields.
  ORB_INLINE Event readEscape(BitReader& reader) const {
    Bits bits = reader.peek();
    const bool extendsLevel = !bits.take(1);
    // The second bit is taken only if the first was 1. So in the two table modes, `bits` stands
    // exactly at the codeword that follows.
    if (!extendsLevel && bits.take(1)) {
      reader.skip(2 + 1 + 6 + 1 + 12 + 1);
      const int last = bits.take(1), run = bits.take(6), marker = bits.take(1);
      const int quantised = bits.takeSigned(12);
      // Both markers must be 1. Without -2048, the levels lie in -2047..2047.
      if (!marker || !bits.take(1) || quantised == -2048) return invalidEvent;
      return {last != 0, run, SignedMagnitude::of(quantised)};
    }

    const Codeword& code = table[bits.word];
    // An entry with level 0 holds no event to extend, so it is refused before the limits are
    // applied.
    if (code.level == 0) return invalidEvent;
    reader.skip(extendsLevel ? 1 : 2);
    Event event = takeEvent(reader, bits, code);
    // The codeword gives the excess over the largest level the table has for this last and run. If
    // that were 12, a decoded 2 would mean 14. The sign is kept apart, so adding to the magnitude
    // is right for negative levels too.
    if (extendsLevel) event.level.magnitude += limits.levelMax[code.last][code.run];
    else event.run += limits.runLimit[code.last][code.level];
    return event;
  }
};

struct ReversibleSyntax {
  static constexpr bool reportsOverrun = true;

  const ReversibleTable& table;

  ORB_INLINE Event readEscape(BitReader& reader) const {
    Bits bits = reader.peek();
    reader.skip(1 + 6 + 1 + 11 + 5 + 1);
    const int last = bits.take(1), run = bits.take(6), marker = bits.take(1);
    const uint32_t magnitude = bits.take(11);
    // It ends in the escape codeword backward, which begins with the second marker.
    if (!marker || bits.take(5) != 0b10000) return invalidEvent;
    // One bit read as signed is 0 or -1, which is the form SignedMagnitude has for its sign.
    return {last != 0, run, {magnitude, bits.takeSigned(1)}};
  }
};

// Stores the levels as they are in the stream.
struct KeepQuantised {
  ORB_INLINE int operator()(SignedMagnitude level, int /*position*/) const { return level.value(); }
};

OrbStatus orbiDecodeRvlcCoeffs_MPEG4(OrbiBitstreamPos_MPEG4 stream, const ReversibleTable& table,
                                     const Scan& scan, int first, CoefficientBlock block) {
  return orbiDecodeTcoef(stream, ReversibleSyntax{table}, scan, first, block, KeepQuantised());
}

OrbStatus orbiDecodeTcoefIntra_MPEG4(OrbiBitstreamPos_MPEG4 stream, const Scan& scan, int first,
                                     CoefficientBlock block) {
  const OrdinarySyntax syntax = {orbiTcoefTables_MPEG4.intra, orbiLevelRunMax_MPEG4.intra};
  return orbiDecodeTcoef(stream, syntax, scan, first, block, KeepQuantised());
}

OrbStatus orbiDecodeTcoefInter_MPEG4_1u16s(OrbiBitstreamPos_MPEG4 stream, const Scan& scan,
                                           CoefficientBlock block, const QuantRecord& record,
                                           int qp) {
  const OrdinarySyntax syntax = {orbiTcoefTables_MPEG4.inter, orbiLevelRunMax_MPEG4.inter};
  // Without a matrix the second method applies, and it needs no mismatch control, so no sum is
  // kept.
  if (!record.hasMatrix)
    return orbiDecodeTcoef(stream, syntax, scan, 0, block, Method2(qp, record.maxCoefficient()));

  const Method1<true> method = {record.weights, qp, record.maxCoefficient()};
  int sum = 0;
  // Passes each value through unchanged while adding it up after clamping, which spares a second
  // pass over the block.
  const auto summing = [&](SignedMagnitude quantised, int position) ORB_INLINE_LAMBDA {
    const int value = method(quantised, position);
    sum += value;
    return value;
  };
  if (const OrbStatus status = orbiDecodeTcoef(stream, syntax, scan, 0, block, summing))
    return status;
  // This has to wait for the complete sum, and is skipped if decoding failed. A sum of 6 flips the
  // lowest bit of the last coefficient; a sum of 7 changes nothing.
  controlMismatch(block.values, sum);
  return orbStatusNoError;
}

// The size of a DC differential, and the length of its code: Tables B-13 and B-14.
struct DcSize {
  int size, length;
};

constexpr int maxDcSize = 12, maxDcSizeWithoutMarker = 8;

// All but the shortest codes are a run of zeros and a 1. Too long a run gives too large a size.
DcSize dcSizeOf(Bits bits, bool isLuma) {
  // The 1 keeps the count defined for a word of 0, which gives 31 zeros and so a size the caller
  // refuses.
  const int zeros = __builtin_clz(bits.word | 1);
  if (isLuma) {
    // The code 001 has two zeros, so its size is 4 and its length 3.
    if (zeros >= 2) return {zeros + 2, zeros + 1};
    // Two codes share a single leading zero: 011 is size 0 and 010 is size 3.
    if (zeros == 1) return {bits.take(3) == 0b011 ? 0 : 3, 3};
    return {bits.take(2) == 0b11 ? 1 : 2, 2};
  }
  // Here 01 is size 2 and 001 is size 3, with the length equal to the size.
  if (zeros >= 1) return {zeros + 1, zeros + 1};
  return {bits.take(2) == 0b11 ? 0 : 1, 2};
}

}  // namespace

OrbStatus orbiDecodeDCIntra_MPEG4_1u16s(const uint8_t** ppStream, int* pBitOffset, int16_t* pDc,
                                        int blockType) {
  const OrbiBitstreamPos_MPEG4 stream = {ppStream, pBitOffset};
  if (const OrbStatus status = stream.check(pDc)) return status;

  BitReader reader(stream);
  Bits bits = reader.peek();
  const auto [size, length] = dcSizeOf(bits, blockType == 0);
  // Has to come before the size is used as a bit count or a shift.
  if (size > maxDcSize) return orbStatusStreamCodeError;
  bits.take(length);
  int differential = size > 0 ? bits.take(size) : 0;
  // A leading 0 bit means a negative value. With size 3, the bits 101 stay 5, while 010 is 2 and
  // becomes 2 - 7 = -5. For size 0 this subtracts 0.
  if (2 * differential < 1 << size) differential -= (1 << size) - 1;
  storeUnaligned(pDc, int16_t(differential));

  const bool hasMarker = size > maxDcSizeWithoutMarker;
  // By now the differential is stored, but the stream position has not moved, as the reader is
  // committed only at the end.
  if (hasMarker && !bits.take(1)) return orbStatusStreamCodeError;
  reader.skip(length + size + hasMarker);
  reader.commit(stream);
  return orbStatusNoError;
}

OrbStatus orbiDecodeCoeffsIntra_MPEG4_1u16s(const uint8_t** ppStream, int* pBitOffset,
                                            int16_t* pCoeffs, int* pLast, int reversible, int hasDc,
                                            int scan) {
  const OrbiBitstreamPos_MPEG4 stream = {ppStream, pBitOffset};
  if (const OrbStatus status = stream.check(pCoeffs, pLast)) return status;

  // A scan outside the table's coded orders falls back to raster order, which also keeps the index
  // in range.
  const Scan& order = orbiScanTables_MPEG4[scan >= 0 && scan < rasterScan ? scan : rasterScan];
  const CoefficientBlock block = {pCoeffs, pLast};
  const int first = hasDc != 0;
  // The caller has already put the DC in the block. It is saved here and put back after decoding,
  // even after an error, whatever decoding did to position 0.
  const int16_t dc = hasDc ? loadUnaligned(pCoeffs) : 0;
  OrbStatus status;
  if (reversible)
    status = orbiDecodeRvlcCoeffs_MPEG4(stream, orbiRvlcTables_MPEG4.intra, order, first, block);
  else status = orbiDecodeTcoefIntra_MPEG4(stream, order, first, block);
  if (hasDc) storeUnaligned(pCoeffs, dc);
  return status;
}

OrbStatus orbiReconstructCoeffsInter_MPEG4_1u16s(const uint8_t** ppStream, int* pBitOffset,
                                                 int16_t* pCoeffs, int* pLast, int reversible,
                                                 int scan, const OrbiQuantInvInterSpec_MPEG4* pSpec,
                                                 int qp) {
  const OrbiBitstreamPos_MPEG4 stream = {ppStream, pBitOffset};
  if (const OrbStatus status = stream.check(pCoeffs, pLast)) return status;

  const Scan& order =
      orbiScanTables_MPEG4[scan == orbScanVertical_MPEG4 ? scan : int(orbScanZigzag_MPEG4)];
  const CoefficientBlock block = {pCoeffs, pLast};
  // A reversible block is decoded before its quantiser is checked.
  if (reversible) {
    const OrbStatus status =
        orbiDecodeRvlcCoeffs_MPEG4(stream, orbiRvlcTables_MPEG4.inter, order, 0, block);
    if (status) return status;
  }
  // If this fails for a reversible block, the decoded levels are left in the block without being
  // dequantised.
  if (const OrbStatus status = checkQuantiser(pSpec, interMagic, qp)) return status;
  const auto& record = recordIn<const QuantRecord>(pSpec);
  if (!reversible) return orbiDecodeTcoefInter_MPEG4_1u16s(stream, order, block, record, qp);
  orbiQuantInvInterBlock_MPEG4_16s(pCoeffs, record, qp);
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::mpeg4
