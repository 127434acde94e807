// The RGB pixel formats. A source hands out the channels of one pixel (`get`) or of a group
// (`load`), and a target takes them (`set`, `store`). `row` gives the picture from that row on.
#pragma once

#include <cstdint>

#include "color/channels.h"
#include "color/packed_422.h"
#include "color/planes.h"
#include "core/scalar.h"

namespace orb::ORB_LEVEL::color {

// From the lowest byte, or the lowest bits of a 16-bit pixel, upwards.
enum class ChannelOrder { bgr, rgb };

// Between red, green and blue and the order in memory, in either direction.
template <ChannelOrder order, class T>
ORB_INLINE Rgb<T> reordered(Rgb<T> color) {
  if constexpr (order == ChannelOrder::rgb) return color;
  else return {color.b, color.g, color.r};
}

ORB_INLINE Rgb<uint8_t> saturated(Rgb<int> color) {
  return {saturate<uint8_t>(color.r), saturate<uint8_t>(color.g), saturate<uint8_t>(color.b)};
}

// Level 1 writes some formats past its small caches.
using Level1Streaming = std::conditional_t<level == 1, StreamingStore, CachedStore>;

ORB_INLINE void fenceLevel1Streaming() {
  if constexpr (level == 1) fenceStreams();
}

// ---- Three or four bytes a pixel ----

template <ChannelOrder order, int Bytes>
struct ByteSource {
  Image<const uint8_t> pixels;

  ORB_INLINE ByteSource row(ptrdiff_t y) const { return {{pixels.row(y), pixels.step}}; }

  ORB_INLINE Rgb<int> get(ptrdiff_t x) const {
    const uint8_t* pixel = pixels.first + Bytes * x;
    return reordered<order, int>({pixel[0], pixel[1], pixel[2]});
  }

  ORB_INLINE Rgb<U8> load(ptrdiff_t x) const {
    U8 channels[Bytes];
    loadDeinterleaved(pixels.first + Bytes * x, channels);
    return reordered<order, U8>({channels[0], channels[1], channels[2]});
  }
};

template <ChannelOrder order, int Bytes, class Put = CachedStore>
struct ByteTarget {
  Image<uint8_t> pixels;
  uint8_t fourthByte = 0;

  ORB_INLINE ByteTarget row(ptrdiff_t y) const {
    return {{pixels.row(y), pixels.step}, fourthByte};
  }

  ORB_INLINE void set(ptrdiff_t x, Rgb<uint8_t> color) const {
    const auto [first, second, third] = reordered<order>(color);
    uint8_t* pixel = pixels.first + Bytes * x;
    pixel[0] = first;
    pixel[1] = second;
    pixel[2] = third;
    if constexpr (Bytes == 4) pixel[3] = fourthByte;
  }

  ORB_INLINE void store(ptrdiff_t x, Rgb<U8> color) const {
    const auto [first, second, third] = reordered<order>(color);
    uint8_t* group = pixels.first + Bytes * x;
    if constexpr (Bytes == 3) {
      storeInterleaved(group, first, second, third);
    } else {
      U8 vectors[] = {first, second, third, U8::splat(fourthByte)};
      riffle<2>(vectors);
      for (int i = 0; i < 4; ++i) Put()(group + i * U8::bytes, vectors[i]);
    }
  }
};

// ---- Sixteen bits a pixel ----

// The bits of a 16-bit pixel that hold the top bits of a channel.
struct Field {
  int position, bits;

  ORB_INLINE constexpr int mask() const { return ((1 << bits) - 1) << position; }
  // How far to the left of its place in a byte the field lies.
  ORB_INLINE constexpr int offset() const { return position + bits - 8; }

  ORB_INLINE int place(int channel) const { return channel >> (8 - bits) << position; }
  ORB_INLINE int extract(int pixel) const { return (pixel & mask()) >> position << (8 - bits); }

  // Vectors work on the pixels' low (0) and high (1) bytes apart, which takes half the steps.
  ORB_INLINE U8 place(U8 channel, int byte) const {
    return shifted(channel, offset() - 8 * byte) & U8::splat(mask() >> 8 * byte);
  }
  ORB_INLINE U8 extract(U8 low, U8 high) const {
    return shifted(low & U8::splat(mask()), -offset()) |
           shifted(high & U8::splat(mask() >> 8), 8 - offset());
  }

  // Left, or right for a negative count. Bits that cross into the next byte need a mask.
  ORB_INLINE static U8 shifted(U8 bytes, int count) {
    const U16 words = as<uint16_t>(bytes);
    return as<uint8_t>(count > 0 ? words << count : count < 0 ? words >> -count : words);
  }
};

using WordFormat = Rgb<Field>;
inline constexpr WordFormat bgr444{{8, 4}, {4, 4}, {0, 4}};
inline constexpr WordFormat bgr555{{10, 5}, {5, 5}, {0, 5}}, rgb555{{0, 5}, {5, 5}, {10, 5}};
inline constexpr WordFormat bgr565{{11, 5}, {5, 6}, {0, 5}}, rgb565{{0, 5}, {5, 6}, {11, 5}};

template <WordFormat format>
struct WordSource {
  Image<const uint16_t> pixels;

  ORB_INLINE WordSource row(ptrdiff_t y) const { return {{pixels.row(y), pixels.step}}; }

  ORB_INLINE Rgb<int> get(ptrdiff_t x) const {
    const int pixel = loadUnaligned(pixels.first + x);
    return {format.r.extract(pixel), format.g.extract(pixel), format.b.extract(pixel)};
  }

  ORB_INLINE Rgb<U8> load(ptrdiff_t x) const {
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.first + x);
    const U8 low = loadByteOfPairs(bytes, 0), high = loadByteOfPairs(bytes, 1);
    return {format.r.extract(low, high), format.g.extract(low, high), format.b.extract(low, high)};
  }
};

template <WordFormat format, class Put = CachedStore>
struct WordTarget {
  Image<uint16_t> pixels;

  // The caller's step counts in whole pixels: an odd one is rounded down.
  ORB_INLINE static WordTarget at(uint16_t* first, int step) { return {{first, step & ~1}}; }

  ORB_INLINE WordTarget row(ptrdiff_t y) const { return {{pixels.row(y), pixels.step}}; }

  ORB_INLINE static auto pack(auto color, auto... byte) {
    return format.r.place(color.r, byte...) | format.g.place(color.g, byte...) |
           format.b.place(color.b, byte...);
  }

  ORB_INLINE void set(ptrdiff_t x, Rgb<uint8_t> color) const {
    storeUnaligned(pixels.first + x, uint16_t(pack(color)));
  }

  ORB_INLINE void store(ptrdiff_t x, Rgb<U8> color) const {
    const U8 low = pack(color, 0), high = pack(color, 1);
    Put()(pixels.first + x, interleaveLow(low, high));
    Put()(pixels.first + x + U16::lanes, interleaveHigh(low, high));
  }
};

// ---- A plane for each channel ----

template <class Byte>
struct RgbPlanes {
  Rgb<Byte*> first;
  ptrdiff_t step;

  ORB_INLINE RgbPlanes row(ptrdiff_t y) const {
    return {{first.r + y * step, first.g + y * step, first.b + y * step}, step};
  }

  ORB_INLINE Rgb<int> get(ptrdiff_t x) const { return {first.r[x], first.g[x], first.b[x]}; }

  ORB_INLINE Rgb<U8> load(ptrdiff_t x) const {
    return {U8::load(first.r + x), U8::load(first.g + x), U8::load(first.b + x)};
  }

  ORB_INLINE void set(ptrdiff_t x, Rgb<uint8_t> color) const {
    first.r[x] = color.r;
    first.g[x] = color.g;
    first.b[x] = color.b;
  }

  ORB_INLINE void store(ptrdiff_t x, Rgb<U8> color) const {
    simd::store(first.r + x, color.r);
    simd::store(first.g + x, color.g);
    simd::store(first.b + x, color.b);
  }
};

}  // namespace orb::ORB_LEVEL::color
