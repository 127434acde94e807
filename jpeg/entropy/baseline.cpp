// The blocks of a sequential scan.
#include "core/addressing.h"
#include "core/bytes.h"
#include "core/checks.h"
#include "jpeg/entropy/trial_reader.h"
#include "jpeg/zigzag.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::jpeg {
namespace {

using namespace orb::jpeg;

// A coefficient this far out is an error. One between here and the block's end counts as the last.
constexpr int firstInvalidIndex = 72;
constexpr int bytesForTrial = 24;

// On return `k` is one past the last index dealt with, which becomes zigzagEnd. A run can carry it
// beyond the block's end.
OrbStatus decodeAcBytewise(const Stream& stream, const HuffmanSpec& spec, int16_t* block, int& k) {
  while (k <= lastIndex) {
    const int symbol = orbiHuffmanDecodeSymbol_JPEG(stream, spec);
    if (symbol < 0) return symbol;
    const int run = runOf(symbol), size = sizeOf(symbol);
    // A size of 0 ends the block, except with the longest run, which stands for 16 zeros: 15 from
    // the run and one for the coefficient itself.
    if (size == 0 && run != longestRun) break;
    const int index = k + run;
    // With k = 1, a symbol of run 2 and size 3 puts its value at index 3 and leaves k = 4.
    k = index + 1;
    if (size == 0) continue;
    const int bits = takeBits(stream, size);
    if (bits < 0) return bits;
    // Tested only after the bits are taken, and before the table is indexed. The loop lets a run
    // start at lastIndex, so the index can pass the end by up to 15.
    if (index >= firstInvalidIndex) return orbStatusUnknownError;
    storeUnaligned(block + orbZigzagToNatural_32s[index], int16_t(extend(bits, size)));
  }
  return orbStatusNoError;
}

[[gnu::noinline]] OrbStatus decodeBytewise(const Stream& stream, int16_t* block, int16_t* predictor,
                                           const HuffmanSpec& dcSpec, const HuffmanSpec& acSpec) {
  // Only coded coefficients are stored later, so the zeros must be in place first. This also wipes
  // what a failed fast attempt has left in the block.
  core::orbsZeroBytes(block, blockSize * sizeof *block);
  int k = 0;
  OrbStatus status = decodeDcDifference(stream, dcSpec, predictor);
  if (status == orbStatusNoError) {
    storeUnaligned(block + k++, loadUnaligned(predictor));
    status = decodeAcBytewise(stream, acSpec, block, k);
  }
  // After orbStatusUnknownError the old zigzagEnd stays. Any other error records how far the block
  // got, which is 0 if the DC difference failed.
  if (status != orbStatusUnknownError) stream.state->zigzagEnd = k;
  return status;
}

// Returns the index at which the block ended, or 0 to give up.
ORB_INLINE int tryAc(TrialReader& reader, const HuffmanSpec& spec, int16_t* block) {
  // Starting at 1 keeps 0 free as the sign of giving up, even for a block without AC coefficients.
  int k = 1;
  do {
    int symbol, value;
    if (!reader.readSymbol(spec, symbol)) return 0;
    if (sizeOf(symbol) != 0) [[likely]] {
      k += runOf(symbol);
      if (k > lastIndex || !reader.readNumber(sizeOf(symbol), value)) return 0;
      storeUnaligned(block + orbZigzagToNatural_32s[k++], int16_t(value));
    } else {
      if (runOf(symbol) != longestRun) break;
      k += longestRun + 1;
      // An overlong run is left to decodeAcBytewise, which tells an error from a harmless overrun.
      // From k = 50, a skip of 16 zeros gives 66: this gives up, while the byte-wise decoder ends
      // the block normally with 66.
      if (k > lastIndex) return 0;
    }
  } while (k <= lastIndex);
  return k;
}

// False if the block needs the byte-wise decoder; the place and the predictor are then unchanged.
ORB_INLINE bool orbiDecodeHuffman8x8Fast_JPEG(const Stream& stream, int16_t* block,
                                              int16_t* predictor, const HuffmanSpec& dcSpec,
                                              const HuffmanSpec& acSpec) {
  if (*stream.marker != 0) return false;
  storeZeros<blockSize>(block);
  // Set before the attempt, so a later orbStatusUnknownError from decodeBytewise, which does not
  // write this field, leaves 0 and not the previous block's end.
  stream.state->zigzagEnd = 0;
  if (stream.bytesLeft() < bytesForTrial) return false;

  TrialReader reader(stream);
  int symbol, difference;
  if (!reader.readSymbol(dcSpec, symbol)) return false;
  if (!reader.readNumberOrZero(sizeOf(symbol), difference)) return false;
  const auto dc = int16_t(loadUnaligned(predictor) + difference);
  storeUnaligned(block, dc);
  const int end = tryAc(reader, acSpec, block);
  if (end == 0) return false;

  // The predictor, the end and the place are written only once the whole block is decoded.
  // Earlier, a fallback would add the difference twice or start in the middle of the block.
  storeUnaligned(predictor, dc);
  stream.state->zigzagEnd = end;
  reader.commit(stream);
  return true;
}

}  // namespace

OrbStatus orbiDecodeHuffman8x8_JPEG_1u16s_C1(const uint8_t* pSrc, int length, int* pPosition,
                                             int16_t* pDst, int16_t* pPredictor, int* pMarker,
                                             const OrbiDecodeHuffmanSpec* pDcSpec,
                                             const OrbiDecodeHuffmanSpec* pAcSpec,
                                             OrbiDecodeHuffmanState* pState) {
  if (!pSrc) return orbStatusNullPointer;
  // A length of 0 passes here, and bad lengths are reported before the other null pointers.
  if (length < 0) return orbStatusBadArgument;
  if (anyNull(pPosition, pDst, pPredictor, pMarker, pDcSpec, pAcSpec, pState))
    return orbStatusNullPointer;

  // Each call builds its own Stream, so that the fast path's can stay in registers.
  if constexpr (simd::available) {
    if (orbiDecodeHuffman8x8Fast_JPEG({pSrc, length, pPosition, pMarker, pState}, pDst, pPredictor,
                                      *pDcSpec, *pAcSpec)) [[likely]] {
      return orbStatusNoError;
    }
  }
  return decodeBytewise({pSrc, length, pPosition, pMarker, pState}, pDst, pPredictor, *pDcSpec,
                        *pAcSpec);
}

}  // namespace orb::ORB_LEVEL::jpeg
