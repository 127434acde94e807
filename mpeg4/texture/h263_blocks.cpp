// The texture of H.263 blocks, with advanced intra coding and modified quantisation (Annexes I, T).
#include "mpeg4/quantiser.h"
#include "mpeg4/texture/events.h"

namespace orb::ORB_LEVEL::mpeg4 {
namespace {

// Decodes the coefficients of a block from the bitstream and dequantises each level as it is read.
// The two public functions check the pointers and qp before reading, then pass the stream to the
// shared decoder with a code table, a scan and a rule for dequantising. H263Syntax tells that
// decoder how to read an escaped event. Without advanced intra coding, an intra block has its DC
// read first, as a fixed-length byte, and stored last.
constexpr int maxCoefficient = 2047;
// A limit that is never reached: the coefficient then keeps its low 16 bits.
constexpr int unclamped = 1 << 30;

struct H263Syntax {
  static constexpr bool reportsOverrun = false;

  const TcoefTable& table;
  bool modifiedQuant;

  ORB_INLINE Event readEscape(BitReader& reader) const {
    Bits bits = reader.peek();
    // The takes below work on the peeked copy, so the reader has to be moved separately past last,
    // run and level.
    reader.skip(1 + 6 + 8);
    const int last = bits.take(1), run = bits.take(6);
    int quantised = bits.takeSigned(8);
    // This value is no level: it announces an extended one, which is legal only with modified
    // quantisation.
    if (quantised == -128) {
      if (!modifiedQuant) return invalidEvent;
      // The extended level has its low bits first.
      bits = reader.peek();
      reader.skip(5 + 6);
      quantised = bits.take(5);
      // The high six bits carry the sign. Low bits of 3 and high bits of -1 give 3 - 32 = -29.
      quantised += 32 * bits.takeSigned(6);
    }
    return {last != 0, run, SignedMagnitude::of(quantised)};
  }
};

OrbStatus orbiDecodeTcoefH263_1u16s(OrbiBitstreamPos_MPEG4 stream, int first,
                                    CoefficientBlock block, int qp, bool modifiedQuant) {
  return orbiDecodeTcoef(stream, H263Syntax{orbiTcoefTables_MPEG4.inter, modifiedQuant},
                         orbiScanTables_MPEG4[orbScanZigzag_MPEG4], first, block,
                         Method2(qp, modifiedQuant ? unclamped : maxCoefficient));
}

OrbStatus orbiDecodeAdvIntraH263_1u16s(OrbiBitstreamPos_MPEG4 stream, int scan,
                                       CoefficientBlock block, int qp, bool modifiedQuant) {
  // Any other value becomes zigzag, so the table index below is one of three known scans.
  if (scan != orbScanVertical_MPEG4 && scan != orbScanHorizontal_MPEG4) scan = orbScanZigzag_MPEG4;
  // Decoding starts at position 0, as the DC is coded like the rest. The rule has no offset and no
  // clamp: qp 5 and level -3 give -30.
  return orbiDecodeTcoef(stream, H263Syntax{orbiAdvIntraTcoefTable_H263, modifiedQuant},
                         orbiScanTables_MPEG4[scan], 0, block,
                         [qp](SignedMagnitude quantised, int)
                             ORB_INLINE_LAMBDA { return 2 * qp * quantised.value(); });
}

}  // namespace

OrbStatus orbiReconstructCoeffsInter_H263_1u16s(const uint8_t** ppStream, int* pBitOffset,
                                                int16_t* pCoeffs, int* pLast, int qp,
                                                int modifiedQuant) {
  const OrbiBitstreamPos_MPEG4 stream = {ppStream, pBitOffset};
  if (const OrbStatus status = stream.check(pCoeffs, pLast)) return status;
  if (!isValidQp(qp)) return orbStatusQuantError;
  return orbiDecodeTcoefH263_1u16s(stream, 0, {pCoeffs, pLast}, qp, modifiedQuant);
}

OrbStatus orbiReconstructCoeffsIntra_H263_1u16s(const uint8_t** ppStream, int* pBitOffset,
                                                int16_t* pCoeffs, int* pLast, int coded, int qp,
                                                int advancedIntra, int scan, int modifiedQuant) {
  const OrbiBitstreamPos_MPEG4 stream = {ppStream, pBitOffset};
  if (const OrbStatus status = stream.check(pCoeffs, pLast)) return status;
  if (!isValidQp(qp)) return orbStatusQuantError;
  if (advancedIntra)
    return orbiDecodeAdvIntraH263_1u16s(stream, scan, {pCoeffs, pLast}, qp, modifiedQuant);

  // The patterns 0 and 128 are illegal in INTRADC; 255 stands for the value 128.
  const uint8_t* bytes = *ppStream;
  // Takes the eight bits that start at the bit offset, which may straddle two bytes. At offset 3
  // the shift is 5, and the cast drops the three bits already used.
  const int intraDc = uint8_t((bytes[0] << 8 | bytes[1]) >> (8 - *pBitOffset));
  if (intraDc % 128 == 0) {
    *pLast = -1;
    return orbStatusStreamCodeError;
  }
  // Eight bits are one whole byte, so the bit offset stays as it is. The illegal patterns return
  // before this, with the position unmoved.
  ++*ppStream;

  OrbStatus status = orbStatusNoError;
  if (coded) status = orbiDecodeTcoefH263_1u16s(stream, 1, {pCoeffs, pLast}, qp, modifiedQuant);
  else *pLast = 0;
  // This also runs when the coefficients failed, and their status is still returned. A byte of 100
  // gives 800, and 255 gives 1024.
  storeUnaligned(pCoeffs, int16_t(8 * (intraDc == 255 ? 128 : intraDc)));
  return status;
}

}  // namespace orb::ORB_LEVEL::mpeg4
