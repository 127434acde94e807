// The differences of a lossless scan (T.81 annex H).
#include "core/addressing.h"
#include "core/checks.h"
#include "jpeg/entropy/trial_reader.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL::jpeg {
namespace {

using namespace orb::jpeg;

// The quick paths read ahead in their own way, so callers can tell which levels have them.
constexpr bool hasShortCodePath = level >= 2, hasWholeRowPath = level >= 4;

constexpr int mostComponents = 4;
// From this size on no bits follow, and the difference is 2^15.
constexpr int fullSize = 16;
// 2^15 does not fit in an int16_t, but -2^15 is the same number modulo 2^16.
constexpr int16_t fullDifference = INT16_MIN;

// One pointer and one table for each component; `width` is the number of differences in each row.
struct Rows {
  int16_t* const* differences;
  const HuffmanSpec* const* specs;
  int count, width;
};

ORB_INLINE OrbStatus decodeBytewise(const Stream& stream, const HuffmanSpec& spec, int16_t* dst) {
  const int size = orbiHuffmanDecodeSymbol_JPEG(stream, spec);
  if (size < 0) return size;
  // A full size has no bits after its code, so asking for 16 would eat into the next code.
  const int bits = size < fullSize ? takeBits(stream, size) : 0;
  if (bits < 0) return bits;
  storeUnaligned(dst, size < fullSize ? int16_t(extend(bits, size)) : fullDifference);
  return orbStatusNoError;
}

// False, with nothing written, for a long code or anything near 0xFF or the end.
ORB_INLINE bool orbiDecodeHuffmanOneFast_JPEG(const Stream& stream, const HuffmanSpec& spec,
                                              int16_t* dst) {
  // At most 3 bytes are appended below, so this one test replaces a check of the end at each byte.
  if (stream.bytesLeft() < BitWindow::wordBytes || *stream.marker != 0) return false;
  // The work is done on copies of the buffer, the count and the position. Every return of false
  // thus leaves the caller's place as it was, and decodeBytewise can start over.
  uint32_t buffer = stream.shortBuffer();
  int held = stream.state->bitCount, position = *stream.position;
  const auto append = [&](int bytes) ORB_INLINE_LAMBDA {
    for (; bytes > 0; --bytes, held += 8) {
      // Any 0xFF stops the attempt, even one that is only a stuffed data byte, since telling them
      // apart is left to the byte-wise decoder.
      if (stream.source[position] == markerPrefix) return false;
      buffer = buffer << 8 | stream.source[position++];
    }
    return true;
  };

  // At most 7 bits are held here, so 3 more bytes make at most 31 and fit in the 32-bit buffer.
  if (held < lookupBits && !append(3)) return false;
  const uint32_t entry = spec.fastLookup[topBits(buffer, held, lookupBits)];
  if (entry == 0) return false;
  held -= int(entry >> lookupLengthShift);
  int16_t difference = fullDifference;
  if (const int size = uint8_t(entry); size < fullSize) {
    // Needed only if nothing was appended above: after that, at least 24 - 8 = 16 bits are left,
    // and a size here is at most 15. Two bytes are enough for the same reason.
    if (held < size && !append(2)) return false;
    difference = int16_t(extend(topBits(buffer, held, size), size));
    held -= size;
  }
  storeUnaligned(dst, difference);
  stream.setShortBuffer(buffer, held);
  *stream.position = position;
  return true;
}

// False, with the place unchanged, if the row needs the byte-wise decoder.
ORB_INLINE bool orbiDecodeHuffmanRowFast_JPEG(const Stream& stream, const Rows& rows) {
  // Halving the bytes left, rather than doubling the width, cannot overflow for a very large
  // width.
  if (*stream.marker != 0 || stream.bytesLeft() / 2 < rows.width) return false;
  TrialReader reader(stream);
  // The components are interleaved: one difference of each for column 0, then one of each for
  // column 1.
  for (int i = 0; i < rows.width; ++i)
    for (int c = 0; c < rows.count; ++c) {
      int size, difference = fullDifference;
      if (!reader.readSymbol(*rows.specs[c], size)) return false;
      if (size < fullSize && !reader.readNumberOrZero(size, difference)) return false;
      // A row that fails later has already been written in part. That does no harm, because the
      // reader has not committed and decodeRowsBytewise writes the row again from its first
      // column.
      storeUnaligned(rows.differences[c] + i, int16_t(difference));
    }
  reader.commit(stream);
  return true;
}

// Stops at the first error and returns its status; the differences decoded before it stay in the
// rows.
OrbStatus decodeRowsBytewise(const Stream& stream, const Rows& rows) {
  for (int i = 0; i < rows.width; ++i)
    for (int c = 0; c < rows.count; ++c)
      if (const OrbStatus status = decodeBytewise(stream, *rows.specs[c], rows.differences[c] + i))
        return status;
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiDecodeHuffmanOne_JPEG_1u16s_C1(const uint8_t* pSrc, int length, int* pPosition,
                                             int16_t* pDifference, int* pMarker,
                                             const OrbiDecodeHuffmanSpec* pSpec,
                                             OrbiDecodeHuffmanState* pState) {
  if (!pSrc) return orbStatusNullPointer;
  // Unlike the block decoder, this one refuses a length of 0, and does so before it looks at the
  // other pointers.
  if (length < 1) return orbStatusSizeError;
  if (anyNull(pPosition, pDifference, pMarker, pSpec, pState)) return orbStatusNullPointer;

  const Stream stream = {pSrc, length, pPosition, pMarker, pState};
  if (hasShortCodePath && orbiDecodeHuffmanOneFast_JPEG(stream, *pSpec, pDifference))
    return orbStatusNoError;
  return decodeBytewise(stream, *pSpec, pDifference);
}

OrbStatus orbiDecodeHuffmanRow_JPEG_1u16s_C1P4(const uint8_t* pSrc, int length, int* pPosition,
                                               int16_t* const pDst[], int width, int componentCount,
                                               int* pMarker,
                                               const OrbiDecodeHuffmanSpec* const pSpecs[],
                                               OrbiDecodeHuffmanState* pState) {
  if (!pSrc) return orbStatusNullPointer;
  if (length < 1) return orbStatusSizeError;
  if (anyNull(pPosition, pDst)) return orbStatusNullPointer;
  if (width < 1 || componentCount < 1) return orbStatusSizeError;
  if (anyNull(pMarker, pState)) return orbStatusNullPointer;
  // Only the first four components are decoded. The pointer arrays are checked after this limit,
  // so their later entries are not read.
  const int count = componentCount < mostComponents ? componentCount : mostComponents;
  if (anyPlaneNull(pSpecs, count) || anyPlaneNull(pDst, count)) return orbStatusNullPointer;

  const Stream stream = {pSrc, length, pPosition, pMarker, pState};
  const Rows rows = {pDst, pSpecs, count, width};
  // A call with more than four components skips the whole-row path and goes to the byte-wise
  // decoder.
  if (hasWholeRowPath && count == componentCount && orbiDecodeHuffmanRowFast_JPEG(stream, rows))
    return orbStatusNoError;
  return decodeRowsBytewise(stream, rows);
}

}  // namespace orb::ORB_LEVEL::jpeg
