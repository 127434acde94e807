// Reading an entropy-coded segment eight bytes at a time, with the bits in a register.
//
// Callers can see when a reader refills and by how much, in the position and the marker word. So it
// refills only when the next step lacks bits, though doing it early would be a little faster.
#pragma once

#include "jpeg/entropy/segment_reader.h"

namespace orb::jpeg {

inline constexpr bool has64BitRegisters = sizeof(void*) == 8;

// Up to 64 bits, the next one highest. Below them are zeros, or some bits of the next byte.
struct BitWindow {
  static constexpr int wordBytes = 8;

  uint64_t bits;
  int held;
  int position;

  // Counts are below 32, and for peek at least 1. Saying so spares a 32-bit build much work.
  ORB_INLINE int peek(int count) const {
    return int(has64BitRegisters ? bits >> (64 - count) : uint32_t(bits >> 32) >> (32 - count));
  }
  ORB_INLINE void skip(int count) {
    if constexpr (has64BitRegisters) {
      bits <<= count;
    } else {
      const auto high = uint32_t(bits >> 32), low = uint32_t(bits);
      bits = uint64_t(high << count | low >> 1 >> (31 - count)) << 32 | low << count;
    }
    held -= count;
  }
  ORB_INLINE int take(int count) {
    const int taken = peek(count);
    skip(count);
    return taken;
  }

  // Decodes a code of up to 8 bits. For a longer one it takes nothing and returns false.
  ORB_INLINE bool lookUp(const HuffmanSpec& spec, int& symbol) {
    const uint32_t entry = spec.fastLookup[bits >> (64 - lookupBits)];
    symbol = uint8_t(entry);
    skip(int(entry >> lookupLengthShift));
    return entry != 0;
  }

  // Appends as many of the next 8 bytes as fit, unless one of them is 0xFF.
  ORB_INLINE bool appendWord(const uint8_t* source) {
    constexpr uint64_t lowestBits = 0x0101010101010101, highestBits = lowestBits << 7;
    uint64_t word;
    std::memcpy(&word, source + position, wordBytes);
    if ((~word - lowestBits) & word & highestBits) [[unlikely]] {
      return false;
    }
    const unsigned bytes = unsigned(64 - held) / 8;
    bits |= __builtin_bswap64(word) >> (held & 31);
    held += 8 * bytes;
    position += bytes;
    return true;
  }
};

}  // namespace orb::jpeg
