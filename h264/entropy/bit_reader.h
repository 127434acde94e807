// Reading bits and table codes from a stream of 32-bit words.
#pragma once

#include <cstddef>
#include <cstdint>

#include "h264/entropy/huffman_table.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL::h264::entropy {

namespace huffman = orb::h264::huffman;

// Works on a copy of the caller's position, which changes only with `commit`.
class BitReader {
 public:
  ORB_INLINE BitReader(uint32_t** ppBitStream, int* pBitOffset)
      : callersWord_(ppBitStream),
        callersOffset_(pBitOffset),
        words_(*ppBitStream),
        consumed_(~*pBitOffset & 31) {}

  // The next 32 bits, the first at the top. Loading two words each time needs no refill that could
  // be mispredicted. It stays within the stream's padding only if at least one bit is then taken.
  ORB_INLINE uint32_t peek() const {
    const uint32_t* word = words_ + consumed_ / 32;
    return uint32_t((uint64_t(word[0]) << 32 | word[1]) << consumed_ % 32 >> 32);
  }

  ORB_INLINE void skip(uint32_t count) { consumed_ += count; }

  // 1 to 32 bits.
  ORB_INLINE uint32_t orbiGetBits_H264(uint32_t count) {
    const uint32_t bits = peek() >> (32 - count);
    skip(count);
    return bits;
  }

  ORB_INLINE void orbiUngetBits_H264(uint32_t count) { consumed_ -= count; }

  ORB_INLINE void commit() const {
    *callersWord_ = words_ + consumed_ / 32;
    *callersOffset_ = int(~consumed_ & 31);
  }

 private:
  uint32_t** callersWord_;
  int* callersOffset_;
  uint32_t* words_;
  uint32_t consumed_;  // Counted from the top of words_[0].
};

// The first `count` of 32 bits, 0 to 31 of them.
ORB_INLINE uint32_t leadingBits(uint32_t bits, uint32_t count) { return bits >> 1 >> (31 - count); }

// The value of the next code, or huffman::illegalValue. An illegal code consumes all the bits that
// were looked at.
ORB_INLINE int32_t orbiHuffmanLookup_32s(BitReader& bits, const OrbiHuffmanTable_32s* table) {
  const auto entryOf = [&](const int32_t* subTable) ORB_INLINE_LAMBDA {
    const uint32_t index = leadingBits(bits.peek(), subTable[0]);
    bits.skip(subTable[0]);
    return subTable[1 + size_t(index)];
  };
  int32_t entry = entryOf(table);
  while (__builtin_expect(entry & huffman::linkFlag, 0))
    entry = entryOf(table + (entry >> huffman::valueShift));
  const int32_t value = entry >> huffman::valueShift;
  if (value == huffman::illegalValue) [[unlikely]] {
    return value;
  }
  bits.orbiUngetBits_H264(uint8_t(entry));
  return value;
}

}  // namespace orb::ORB_LEVEL::h264::entropy
