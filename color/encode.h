// The row loop of every conversion from RGB: a source format, equations and a target layout.
//
// The unit of work is a block: the pixels that share a chroma pair, two in each of one or two rows.
// Equations `encode` a single block in `int`s, or a group of blocks with one in each lane.
#pragma once

#include "color/rgb_formats.h"

namespace orb::ORB_LEVEL::color {

// One channel of a block's row. For a group that is a U8, with two bytes in each 16-bit lane.
struct Pair {
  int samples[2];
};

template <class Pairs>
using LaneOf = std::conditional_t<std::is_same_v<Pairs, Pair>, int, I16>;

// The left (0) or the right (1) sample.
ORB_INLINE int sample(Pair pair, int side) { return pair.samples[side]; }
ORB_INLINE I16 sample(U8 pairs, int side) { return byteOfPairs(pairs, side); }

// (sample * factor) >> 8.
ORB_INLINE int scaledSample(Pair pair, int side, int factor) {
  return sample(pair, side) * factor >> 8;
}
ORB_INLINE I16 scaledSample(U8 pairs, int side, int factor) {
  const U16 words = as<uint16_t>(pairs);
  const U16 highByte = side == 0 ? words << 8 : words & U16::splat(0xFF00);
  return as<int16_t>(mulHigh(highByte, U16::splat(factor)));
}

// (left + right) << shift, for a shift of up to 6.
ORB_INLINE int sumOfPair(Pair pair, int shift) {
  return (sample(pair, 0) + sample(pair, 1)) << shift;
}
template <int N>
ORB_INLINE I16 sumOfPair(Vec<uint8_t, N> pairs, int shift) {
  if constexpr (simd::hasByteShuffle) return mulAddPairs(pairs, I8::splat(1 << shift));
  else return (sample(pairs, 0) + sample(pairs, 1)) << shift;
}

// Each channel's sum over a block, shifted left.
template <class Pairs, int Rows>
ORB_INLINE Rgb<LaneOf<Pairs>> sumOfBlock(const Rgb<Pairs> (&rows)[Rows], int shift) {
  const auto sum = [&](Pairs Rgb<Pairs>::*channel) ORB_INLINE_LAMBDA {
    if constexpr (Rows == 1) return sumOfPair(rows[0].*channel, shift);
    else return sumOfPair(rows[0].*channel, shift) + sumOfPair(rows[1].*channel, shift);
  };
  return {sum(&Rgb<Pairs>::r), sum(&Rgb<Pairs>::g), sum(&Rgb<Pairs>::b)};
}

// Luma lies in 0..255. Chroma is saturated by the targets that can be given more.
template <class T, int Rows>
struct EncodedBlock {
  T luma[Rows][2];
  Chroma<T> chroma;
};

// The target of 4:2:0: two luma rows and their chroma row.
struct PlanarRows {
  static constexpr int rows = 2;

  Image<uint8_t> luma;
  uint8_t *cb, *cr;

  ORB_INLINE void put(ptrdiff_t x, const EncodedBlock<int, rows>& block) const {
#pragma GCC unroll 2
    for (int y = 0; y < rows; ++y) {
      luma.row(y)[x] = uint8_t(block.luma[y][0]);
      luma.row(y)[x + 1] = uint8_t(block.luma[y][1]);
    }
    cb[x >> 1] = saturate<uint8_t>(block.chroma.cb);
    cr[x >> 1] = saturate<uint8_t>(block.chroma.cr);
  }

  ORB_INLINE void put(ptrdiff_t x, const EncodedBlock<I16, rows>& group) const {
    store(luma.row(0) + x, pairsOfBytes(group.luma[0][0], group.luma[0][1]));
    store(luma.row(1) + x, pairsOfBytes(group.luma[1][0], group.luma[1][1]));
    storeHalves(cb + (x >> 1), cr + (x >> 1), narrow<uint8_t>(group.chroma.cb, group.chroma.cr));
  }
};

ORB_INLINE Rgb<Pair> pairOf(Rgb<int> left, Rgb<int> right) {
  return {{left.r, right.r}, {left.g, right.g}, {left.b, right.b}};
}

// Encodes and stores the blocks at column `x`, whose rows `read` gives.
template <class Equations, class Target>
ORB_INLINE void encodeAt(ptrdiff_t x, Target target, auto read) {
  decltype(read(0)) rows[Target::rows];
#pragma GCC unroll 2
  for (int y = 0; y < Target::rows; ++y) rows[y] = read(y);
  target.put(x, Equations::encode(rows));
}

template <class Equations>
ORB_INLINE void encodeBlock(auto source, auto target, ptrdiff_t x) {
  encodeAt<Equations>(x, target, [&](int y) ORB_INLINE_LAMBDA {
    return pairOf(source.row(y).get(x), source.row(y).get(x + 1));
  });
}

template <class Equations>
ORB_INLINE void encodeGroup(auto source, auto target, ptrdiff_t x) {
  encodeAt<Equations>(x, target, [&](int y) ORB_INLINE_LAMBDA { return source.row(y).load(x); });
}

// Converts the whole blocks among `width` pixels. If `How::usesLanes`, the first
// `How::lanePixels(width)` take the equations `How::Lanes`. The others take `How::Plain`.
template <class How>
ORB_INLINE void encodeBlocks(auto source, auto target, int width) {
  int lanePixels = 0;
  if constexpr (How::usesLanes) {
    using Lanes = typename How::Lanes;
    lanePixels = How::lanePixels(width);
    walkRow<2>(
        lanePixels, [&](ptrdiff_t x) ORB_INLINE_LAMBDA { encodeGroup<Lanes>(source, target, x); },
        [&](ptrdiff_t x) ORB_INLINE_LAMBDA { encodeBlock<Lanes>(source, target, x); });
  }
  for (ptrdiff_t x = lanePixels; x < width - 1; x += 2)
    encodeBlock<typename How::Plain>(source, target, x);
}

// Converts the whole blocks of 2 x 2 pixels.
template <class How>
void orbiBGRToYCbCr420Body(auto source, TargetPlanes dst, OrbiRoiSize size) {
  for (int pair = 0; pair < size.height / 2; ++pair) {
    const PlanarRows rows{{dst.y.row(2 * pair), dst.y.step}, dst.cb.row(pair), dst.cr.row(pair)};
    encodeBlocks<How>(source.row(2 * pair), rows, size.width);
  }
}

}  // namespace orb::ORB_LEVEL::color
