// Reading a stream that has no length.
#pragma once

#include "core/addressing.h"
#include "core/checks.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL::mpeg4 {

// The caller's stream position.
struct OrbiBitstreamPos_MPEG4 {
  const uint8_t** ppStream;
  int* pBitOffset;

  // The checks that every decoder begins with.
  template <class... Outputs>
  ORB_INLINE OrbStatus check(Outputs... outputs) const {
    if (anyNull(ppStream, pBitOffset, outputs...) || !*ppStream) return orbStatusNullPointer;
    return *pBitOffset < 0 || *pBitOffset > 7 ? orbStatusBitOffsetError : orbStatusNoError;
  }
};

// Bits of the stream, the next one at the top.
struct Bits {
  uint32_t word;

  ORB_INLINE int take(int count) {
    const int value = int(word >> (32 - count));
    word <<= count;
    return value;
  }

  ORB_INLINE int takeSigned(int count) {
    const int value = int32_t(word) >> (32 - count);
    word <<= count;
    return value;
  }
};

// It loads only the four bytes from the next bit's on, which keeps it within the promised padding.
// The caller's position moves only on commit.
class BitReader {
 public:
  // A peek holds at least this many.
  static constexpr int peekedBits = 25;

  ORB_INLINE explicit BitReader(OrbiBitstreamPos_MPEG4 position)
      : start_(*position.ppStream), bit_(*position.pBitOffset) {}

  ORB_INLINE Bits peek() const {
    uint32_t word;
    std::memcpy(&word, start_ + bit_ / 8, sizeof word);
    return {__builtin_bswap32(word) << bit_ % 8};
  }

  ORB_INLINE void skip(unsigned count) { bit_ += count; }

  ORB_INLINE void commit(OrbiBitstreamPos_MPEG4 position) const {
    *position.ppStream = start_ + bit_ / 8;
    *position.pBitOffset = int(bit_ % 8);
  }

 private:
  const uint8_t* start_;
  unsigned bit_;
};

}  // namespace orb::ORB_LEVEL::mpeg4
