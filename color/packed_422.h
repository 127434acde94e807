// Packed 4:2:2: a pixel is a luma byte and a chroma byte, Cb in even pixels and Cr in odd ones.
#pragma once

#include <cstdint>

#include "color/groups.h"

namespace orb::ORB_LEVEL::color {

// Where the two bytes lie in a pixel.
struct PackedOrder {
  int luma, chroma;
};
inline constexpr PackedOrder yCbCr{0, 1}, cbYCr{1, 0};

// The first (0) or the second (1) byte of each pair of bytes.
ORB_INLINE I16 byteOfPairs(U8 pairs, int which) {
  return which == 0 ? widenEven(pairs) : widenOdd(pairs);
}

// The same for two vectors' worth of memory.
ORB_INLINE U8 loadByteOfPairs(const uint8_t* pairs, int which) {
  return narrow<uint8_t>(byteOfPairs(U8::load(pairs), which),
                         byteOfPairs(U8::load(pairs + U8::bytes), which));
}

// The reverse, for lanes that hold 0..255.
ORB_INLINE U8 pairsOfBytes(I16 first, I16 second) { return as<uint8_t>(first | second << 8); }

// Stores a group of pixels through `put`. `chroma` holds pairs of Cb and Cr.
template <PackedOrder order>
ORB_INLINE void storePacked(uint8_t* to, U8 luma, U8 chroma, auto put) {
  const U8 first = order.luma == 0 ? luma : chroma, second = order.luma == 0 ? chroma : luma;
  put(to, interleaveLow(first, second));
  put(to + U8::bytes, interleaveHigh(first, second));
}

template <PackedOrder order>
ORB_INLINE void setPacked(uint8_t* row, ptrdiff_t x, int luma, int chroma) {
  row[2 * x + order.luma] = uint8_t(luma);
  row[2 * x + order.chroma] = uint8_t(chroma);
}

}  // namespace orb::ORB_LEVEL::color
