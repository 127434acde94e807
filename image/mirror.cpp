// Mirroring a region in place.
#include <cstring>

#include "core/checks.h"
#include "image/rows.h"
#include "orb/image.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::image {
namespace {

// Selects the bytes of `channel` in vector `index` of a run of three-byte pixels.
ORB_INLINE U8 channelMask(int channel, int index) {
  static constexpr int8_t everyThird[] = {-1, 0, 0, -1, 0, 0, -1, 0, 0,
                                          -1, 0, 0, -1, 0, 0, -1, 0, 0};
  // Starts the table so that its -1 falls on the bytes of `channel`, counted from the start of the
  // block. With 16-byte vectors, channel 1 in vector 1 gives (16 + 3 - 1) % 3 = 0, as byte 16 of
  // the block is channel 1 of pixel 5. The start is at most 2, so 18 entries cover a 16-byte load.
  return U8::load(everyThird + (index * U8::bytes + 3 - channel) % 3);
}

// As many pixels as a vector has bytes.
template <int Channels>
struct Block {
  U8 vectors[Channels];

  ORB_INLINE static Block loadReversed(const uint8_t* from) {
    Block block;
    if constexpr (Channels == 3 && hasByteShuffle) {
      // Each vector gathers its pixels from two or three of the block's.
      constexpr int o = -1;
      // Pixel 15 lies in bytes 13 to 15 of c and comes first. An index of -1 gives a zero byte, so
      // an OR can join the parts.
      const U8x16 a = U8x16::load(from), b = U8x16::load(from + 16), c = U8x16::load(from + 32);
      block.vectors[0] =
          shuffleBytes(b, I8x16::of(o, o, o, o, o, o, o, o, o, o, o, o, o, o, o, 14)) |
          shuffleBytes(c, I8x16::of(13, 14, 15, 10, 11, 12, 7, 8, 9, 4, 5, 6, 1, 2, 3, o));
      // Bytes from all three vectors meet here. The slide puts the last byte of a at 0 and the
      // first of c at 1, so one shuffle fetches both.
      block.vectors[1] =
          shuffleBytes(b, I8x16::of(15, o, 11, 12, 13, 8, 9, 10, 5, 6, 7, 2, 3, 4, o, 0)) |
          shuffleBytes(slide<15>(a, c), I8x16::of(o, 1, o, o, o, o, o, o, o, o, o, o, o, o, 0, o));
      block.vectors[2] =
          shuffleBytes(a, I8x16::of(o, 12, 13, 14, 9, 10, 11, 6, 7, 8, 3, 4, 5, 0, 1, 2)) |
          shuffleBytes(b, I8x16::of(1, o, o, o, o, o, o, o, o, o, o, o, o, o, o, o));
      return block;
    } else {
#pragma GCC unroll 3
      for (int i = 0; i < Channels; ++i)
        block.vectors[Channels - 1 - i] = reverseBytes(U8::load(from + i * U8::bytes));
      // Reversing the bytes has also reversed the channels of each pixel.
      if constexpr (Channels == 3) return block.withOuterChannelsSwapped();
      else return block;
    }
  }

  // Channel 0 takes the byte two places ahead and channel 2 the one two places behind. The vector
  // indices wrap around at the ends of the block, but the bytes fetched that way fall on channels
  // that the masks drop.
  ORB_INLINE Block withOuterChannelsSwapped() const {
    Block block;
#pragma GCC unroll 3
    for (int i = 0; i < 3; ++i) {
      const U8 ahead = slide<2>(vectors[i], vectors[(i + 1) % 3]);
      const U8 behind = slide<U8::bytes - 2>(vectors[(i + 2) % 3], vectors[i]);
      block.vectors[i] = (ahead & channelMask(0, i)) | (vectors[i] & channelMask(1, i)) |
                         (behind & channelMask(2, i));
    }
    return block;
  }

  ORB_INLINE void storeAt(uint8_t* to) const {
#pragma GCC unroll 3
    for (int i = 0; i < Channels; ++i) store(to + i * U8::bytes, vectors[i]);
  }
};

template <int Bytes>
ORB_INLINE void exchangeBytes(uint8_t* a, uint8_t* b) {
  // Both pixels are read before either is written. Where they overlap, b is written last and
  // prevails.
  uint8_t fromA[Bytes], fromB[Bytes];
  std::memcpy(fromA, a, Bytes);
  std::memcpy(fromB, b, Bytes);
  std::memcpy(a, fromB, Bytes);
  std::memcpy(b, fromA, Bytes);
}

// Here and below, runs that are not `disjoint` go pixel by pixel, which keeps the levels equal.
template <int Channels>
void exchange(uint8_t* a, uint8_t* b, size_t count, bool disjoint) {
  size_t x = 0;
  if constexpr (simd::available) {
    for (; disjoint && x + U8::lanes <= count; x += U8::lanes) {
#pragma GCC unroll 3
      for (int i = 0; i < Channels; ++i) {
        const size_t offset = Channels * x + i * U8::bytes;
        const U8 fromA = U8::load(a + offset), fromB = U8::load(b + offset);
        store(a + offset, fromB);
        store(b + offset, fromA);
      }
    }
  }
  for (; x < count; ++x) exchangeBytes<Channels>(a + Channels * x, b + Channels * x);
}

// Exchanges the `count` pixels from `begin` on with those from `end` backward.
template <int Channels>
void exchangeReversed(uint8_t* begin, uint8_t* end, size_t count, bool disjoint) {
  if constexpr (simd::available) {
    constexpr size_t blockBytes = Channels * U8::bytes;
    for (; disjoint && count >= U8::lanes; count -= U8::lanes, begin += blockBytes) {
      end -= blockBytes;
      // `front` has to be read before the block from the other end is stored over it.
      const auto front = Block<Channels>::loadReversed(begin);
      Block<Channels>::loadReversed(end).storeAt(begin);
      front.storeAt(end);
    }
  }
  // `end` points past the last pixel left, so it steps back before it is used.
  for (; count > 0; --count, begin += Channels) exchangeBytes<Channels>(begin, end -= Channels);
}

template <int Channels>
OrbStatus mirror(Image<uint8_t> image, OrbiRoiSize size, int flip) {
  if (!image.first) return orbStatusNullPointer;
  if (isEmpty(size)) return orbStatusSizeError;
  // Has to come before the two flags, which would take any other value for a flip about both axes.
  if (flip < orbFlipHorizontalAxis || flip > orbFlipBothAxes) return orbStatusFlipModeError;
  const bool flipsRows = flip != orbFlipVerticalAxis, flipsColumns = flip != orbFlipHorizontalAxis;
  if ((flipsRows && size.height < 2) || (flipsColumns && size.width < 2)) return orbStatusSizeError;

  const int64_t rowBytes = int64_t(Channels) * size.width;
  // Rows closer together than their own length share bytes, and a vector could then read pixels
  // before an earlier exchange of the same run has changed them.
  const bool disjoint = image.step >= rowBytes || image.step <= -rowBytes;
  const int pairs = flipsRows ? size.height / 2 : 0;
  for (int y = 0; y < pairs; ++y) {
    uint8_t *upper = image.row(y), *lower = image.row(size.height - 1 - y);
    // With both flips the first pixel of the upper row trades places with the last of the lower,
    // so one pass over the full width finishes both rows.
    if (flipsColumns) exchangeReversed<Channels>(upper, lower + rowBytes, size.width, disjoint);
    else exchange<Channels>(upper, lower, size.width, disjoint);
  }
  // Takes the rows left without a partner: the whole region if rows are not flipped, else the
  // middle one of an odd height, such as row 2 of 5. The two halves of a row do not overlap, so
  // vectors can be used at any step, and the middle pixel of an odd width stays.
  if (flipsColumns) {
    for (int y = pairs; y < size.height - pairs; ++y)
      exchangeReversed<Channels>(image.row(y), image.row(y) + rowBytes, size.width / 2, true);
  }
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiMirror_8u_C1IR(uint8_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize, int flip) {
  return mirror<1>({pSrcDst, srcDstStep}, roiSize, flip);
}

OrbStatus orbiMirror_8u_C3IR(uint8_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize, int flip) {
  return mirror<3>({pSrcDst, srcDstStep}, roiSize, flip);
}

}  // namespace orb::ORB_LEVEL::image
