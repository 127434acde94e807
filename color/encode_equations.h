// From red, green and blue to YCbCr: ITU-R BT.601 in studio range. No result needs saturation.
#pragma once

#include "color/encode.h"

namespace orb::ORB_LEVEL::color {

// The matrix times 65536.
inline constexpr Rgb<int> toLuma{16843, 33030, 6423};
inline constexpr Rgb<int> toCb{-9699, -19071, 28770}, toCr{28770, -24117, -4653};
inline constexpr int blackLuma = 16;

// What is added to chroma before it is rounded down.
enum class ChromaRounding { addEighth, addHalf };

// Adds the luma of each pixel to the `chroma` of a block.
template <class Equations>
struct StudioEquations {
  template <class Pairs, int Rows>
  ORB_INLINE static EncodedBlock<LaneOf<Pairs>, Rows> encode(const Rgb<Pairs> (&rows)[Rows]) {
    EncodedBlock<LaneOf<Pairs>, Rows> block;
#pragma GCC unroll 2
    for (int y = 0; y < Rows; ++y) {
      block.luma[y][0] = Equations::luma(rows[y], 0);
      block.luma[y][1] = Equations::luma(rows[y], 1);
    }
    block.chroma = Equations::chroma(rows);
    return block;
  }
};

// 32-bit sums with 16 fractional bits.
template <ChromaRounding rounding>
struct StudioPlain : StudioEquations<StudioPlain<rounding>> {
  static constexpr int one = 1 << 16;

  ORB_INLINE static int dot(Rgb<int> a, Rgb<int> b) { return a.r * b.r + a.g * b.g + a.b * b.b; }

  ORB_INLINE static int luma(Rgb<int> pixel) {
    return (dot(pixel, toLuma) + blackLuma * one + one / 2) >> 16;
  }
  ORB_INLINE static int luma(Rgb<Pair> row, int side) {
    return luma({sample(row.r, side), sample(row.g, side), sample(row.b, side)});
  }

  template <int Rows>
  ORB_INLINE static Chroma<int> chroma(const Rgb<Pair> (&rows)[Rows]) {
    constexpr bool addsHalf = rounding == ChromaRounding::addHalf;
    constexpr int shift = 16 + Rows;
    constexpr int cbBias = (chromaZero * one + (addsHalf ? one / 2 : one / 8)) << Rows;
    constexpr int crBias = addsHalf ? cbBias - 2 : cbBias;
    const Rgb<int> sum = sumOfBlock(rows, 0);
    return {(dot(sum, toCb) + cbBias) >> shift, (dot(sum, toCr) + crBias) >> shift};
  }
};

// 16-bit lanes, with every product cut to a few fractional bits on its own.
template <ChromaRounding rounding>
struct StudioLanes : StudioEquations<StudioLanes<rounding>> {
  template <class Pairs>
  ORB_INLINE static LaneOf<Pairs> luma(Rgb<Pairs> row, int side) {
    constexpr int fractionBits = 7, bias = (2 * blackLuma + 1) << (fractionBits - 1);
    return (scaledSample(row.r, side, (toLuma.r + 1) / 2) +
            scaledSample(row.g, side, (toLuma.g + 1) / 2) +
            scaledSample(row.b, side, (toLuma.b + 1) / 2) + splat<LaneOf<Pairs>>(bias)) >>
           fractionBits;
  }

  template <class Pairs, int Rows>
  ORB_INLINE static Chroma<LaneOf<Pairs>> chroma(const Rgb<Pairs> (&rows)[Rows]) {
    constexpr bool addsHalf = rounding == ChromaRounding::addHalf;
    constexpr int scaleBits = addsHalf ? 6 : 5, fractionBits = scaleBits + Rows;
    constexpr int one = 1 << fractionBits;
    const auto bias = splat<LaneOf<Pairs>>(chromaZero * one + (addsHalf ? one / 2 : one / 8));
    const auto [r, g, b] = sumOfBlock(rows, scaleBits);
    // The one form rounds its negative products down, the other towards zero.
    const auto add = [](auto total, auto sum, int factor) ORB_INLINE_LAMBDA {
      return addsHalf || factor > 0 ? total + mulHigh(sum, factor) : total - mulHigh(sum, -factor);
    };
    return {add(add(add(bias, r, toCb.r), g, toCb.g), b, toCb.b) >> fractionBits,
            add(add(add(bias, r, toCr.r), g, toCr.g), b, toCr.b) >> fractionBits};
  }
};

// Level 1 has the results of level 0.
template <ChromaRounding rounding>
struct StudioEncoding {
  using Lanes = StudioLanes<rounding>;
  using Plain = StudioPlain<rounding>;
  static constexpr bool usesLanes = simd::wide;
};

}  // namespace orb::ORB_LEVEL::color
