// Reading an entropy-coded segment a byte at a time. This reader copes with everything a segment
// can hold, so the faster ones fall back on it.
//
// A function that gives a symbol or some bits returns a negative status in their place if it fails.
#pragma once

#include <cstring>

#include "jpeg/entropy/huffman_records.h"
#include "simd/inline.h"

namespace orb::jpeg {

inline constexpr uint8_t markerPrefix = 0xFF;
// A byte-wise fill stops once it holds this many bits, so that they fit 32.
inline constexpr int filledBits = 25;

// The arguments that give a decoder its place.
struct OrbiBitstreamPos_JPEG {
  const uint8_t* source;
  int length;
  int* position;
  int* marker;
  HuffmanState* state;

  ORB_INLINE int bytesLeft() const { return length - *position; }

  // The paths that leave at most 32 bits write only the low half of the bit buffer.
  ORB_INLINE uint32_t shortBuffer() const { return uint32_t(state->bitBuffer); }
  ORB_INLINE void setShortBuffer(uint32_t bits, int count) const {
    std::memcpy(&state->bitBuffer, &bits, sizeof bits);
    state->bitCount = count;
  }
};
using Stream = OrbiBitstreamPos_JPEG;

// Tops the bit buffer up, and fails unless it then holds `need` bits.
OrbStatus orbiHuffmanFillBits_JPEG(const Stream& stream, int need);

// Decodes a code of at least `length` bits without the lookup table.
int searchCode(const Stream& stream, const HuffmanSpec& spec, int length);

// The symbol of a code that begins with no shorter one, or -1 if it is too short itself.
ORB_INLINE int symbolOfCode(const HuffmanSpec& spec, int code, int length) {
  if (spec.maxCode[length] == -1 || code > uint16_t(spec.maxCode[length])) return -1;
  return spec.values[uint8_t(spec.valueIndex[length] + code - spec.minCode[length])];
}

// The two halves of an AC symbol: the zeros before a coefficient, and the number of its bits.
ORB_INLINE int runOf(int symbol) { return symbol >> 4; }
ORB_INLINE int sizeOf(int symbol) { return symbol & 15; }
// With a size of 0, this run stands for 16 zeros and any other ends the block.
inline constexpr int longestRun = 15;

struct ExtendTables {
  int32_t threshold[16], offset[16];
};

inline constexpr ExtendTables orbHuffmanExtend_32s = [] {
  ExtendTables tables{};
  for (int size = 1; size < 16; ++size) {
    tables.threshold[size] = 1 << (size - 1);
    tables.offset[size] = 1 - (1 << size);
  }
  return tables;
}();

// EXTEND of T.81: the number that `size` bits stand for. Its sign is too random for a branch.
ORB_INLINE int extend(int bits, int size) {
  const int isNegative = (bits - orbHuffmanExtend_32s.threshold[size]) >> 31;
  return bits + (isNegative & orbHuffmanExtend_32s.offset[size]);
}

// `count` bits, 0..16, from the top of the `held` lowest ones.
ORB_INLINE int topBits(uint32_t buffer, int held, int count) {
  return int(buffer >> ((held - count) & 31) & ((1u << count) - 1));
}

ORB_INLINE int takeBits(const Stream& stream, int count) {
  int32_t& held = stream.state->bitCount;
  if (held < count)
    if (const OrbStatus status = orbiHuffmanFillBits_JPEG(stream, count)) return status;
  const int bits = topBits(stream.shortBuffer(), held, count);
  held -= count;
  return bits;
}

ORB_INLINE int orbiHuffmanDecodeSymbol_JPEG(const Stream& stream, const HuffmanSpec& spec) {
  int32_t& held = stream.state->bitCount;
  if (held < lookupBits) {
    if (const OrbStatus status = orbiHuffmanFillBits_JPEG(stream, 0)) return status;
    if (held < lookupBits) return searchCode(stream, spec, 1);
  }
  const uint32_t entry = spec.fastLookup[topBits(stream.shortBuffer(), held, lookupBits)];
  if (entry == 0) return searchCode(stream, spec, lookupBits + 1);
  held -= int(entry >> lookupLengthShift);
  return uint8_t(entry);
}

// Adds a DC difference to `*predictor`, which stays as it is on failure.
OrbStatus decodeDcDifference(const Stream& stream, const HuffmanSpec& spec, int16_t* predictor);

}  // namespace orb::jpeg
