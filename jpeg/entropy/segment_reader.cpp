/*
 * Feeds the bit buffer a byte at a time and decodes the codes that the lookup table cannot.
 * takeBits calls the fill when too few bits are held, and searchCode lengthens a code bit by bit
 * through takeBits. Position, marker and buffer are shared through the Stream, so each call goes
 * on where the last one stopped.
 */
#include "jpeg/entropy/segment_reader.h"

#include "core/addressing.h"

namespace orb::jpeg {

OrbStatus orbiHuffmanFillBits_JPEG(const Stream& stream, int need) {
  HuffmanState& state = *stream.state;
  int& position = *stream.position;
  // Running dry is an error only if fewer than `need` bits are held, so a need of 0 lets the last
  // bits be used up.
  const auto stop = [&](OrbStatus ifShort) { return state.bitCount < need ? ifShort : 0; };

  if (*stream.marker != 0) return stop(orbStatusJpegCoeffError);
  while (state.bitCount < filledBits) {
    if (position >= stream.length) return stop(orbStatusOutOfBuffer);
    const uint8_t byte = stream.source[position++];
    if (byte == markerPrefix) {
      uint8_t following = markerPrefix;
      while (following == markerPrefix) {
        if (position >= stream.length) return orbStatusOutOfBuffer;
        following = stream.source[position++];
      }
      if (following != 0) {
        *stream.marker = following;
        return stop(orbStatusJpegCoeffError);
      }
    }
    // At most 24 bits are held here, so the new byte still fits 32.
    state.bitBuffer = stream.shortBuffer() << 8 | byte;
    state.bitCount += 8;
  }
  return orbStatusNoError;
}

int searchCode(const Stream& stream, const HuffmanSpec& spec, int length) {
  int code = takeBits(stream, length);
  for (; code >= 0 && length <= longestCode; ++length) {
    if (const int symbol = symbolOfCode(spec, code, length); symbol >= 0) return symbol;
    const int bit = takeBits(stream, 1);
    code = bit < 0 ? bit : code << 1 | bit;
  }
  return code < 0 ? code : orbStatusJpegCoeffError;
}

OrbStatus decodeDcDifference(const Stream& stream, const HuffmanSpec& spec, int16_t* predictor) {
  const int symbol = orbiHuffmanDecodeSymbol_JPEG(stream, spec);
  if (symbol < 0) return symbol;
  const int bits = takeBits(stream, sizeOf(symbol));
  if (bits < 0) return bits;
  storeUnaligned(predictor, int16_t(loadUnaligned(predictor) + extend(bits, sizeOf(symbol))));
  return orbStatusNoError;
}

}  // namespace orb::jpeg
