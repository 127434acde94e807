// The row loop of every conversion to RGB: a source of samples, equations and a target format.
//
// A source is one row, or two rows that share their chroma. It hands out the samples of one pixel
// (`luma`, `chroma`), or those of a group with a pair of pixels in each lane (`loadLuma` for their
// left or right one, `loadChroma`). If it `interpolates`, the right pixel of a pair has chroma of
// its own (`oddChroma`, `loadOddChroma`).
#pragma once

#include "color/decode_equations.h"
#include "color/rgb_formats.h"

namespace orb::ORB_LEVEL::color {

// How a source lays the pairs of a group into lanes: 0 1 2 3 ..., or 0 4 1 5 ...
enum class PairOrder { leftToRight, halvesAlternate };

// A row takes the equations `Lanes` in as many whole units of `Unit` pixels as fit, and `Plain`
// after them. Level 0 and a unit of 0 take `Plain` throughout.
template <LaneEquations Lanes, int Unit, auto Plain>
struct Decoding {
  static constexpr auto lanes = Lanes;
  static constexpr auto plain = Plain;
  static constexpr bool usesLanes = simd::available && Unit > 0;

  ORB_INLINE static ptrdiff_t lanePixels(ptrdiff_t width) {
    if constexpr (usesLanes) return width / Unit * Unit;
    else return 0;
  }
};

template <auto equations>
ORB_INLINE void decodePixel(int luma, Chroma<int> chroma, auto target, ptrdiff_t x) {
  target.set(x, saturated(equations.color(luma, equations.terms(chroma))));
}

template <auto equations, class Source>
ORB_INLINE void decodePair(Source source, auto target, ptrdiff_t x) {
  Rgb<int> even = equations.terms(source.chroma(x)), odd = even;
  if constexpr (Source::interpolates) odd = equations.terms(source.oddChroma(x));
#pragma GCC unroll 2
  for (int y = 0; y < Source::rows; ++y) {
    const int left = source.luma(y, x), right = source.luma(y, x + 1);
    target.row(y).set(x, saturated(equations.color(left, even)));
    target.row(y).set(x + 1, saturated(equations.color(right, odd)));
  }
}

// Saturates one channel of the left and the right pixels of a group's pairs, and puts it in order.
template <PairOrder order>
ORB_INLINE U8 inPixelOrder(auto left, auto right) {
  const auto both = narrow<uint8_t>(left, right);
  if constexpr (order == PairOrder::halvesAlternate)
    return shuffleBytes(both, I8x16::of(0, 8, 2, 10, 4, 12, 6, 14, 1, 9, 3, 11, 5, 13, 7, 15));
  else if constexpr (simd::hasByteShuffle)
    return shuffleBytes(both, I8x16::of(0, 8, 1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15));
  else return interleaveLow(both, highHalves(both, both));
}

template <LaneEquations equations, class Source>
ORB_INLINE void decodeGroup(Source source, auto target, ptrdiff_t x) {
  Rgb<I16> even = equations.terms(source.loadChroma(x)), odd = even;
  if constexpr (Source::interpolates) odd = equations.terms(source.loadOddChroma(x));
#pragma GCC unroll 2
  for (int y = 0; y < Source::rows; ++y) {
    const Rgb<I16> left = equations.color(source.loadLuma(y, x, 0), even);
    const Rgb<I16> right = equations.color(source.loadLuma(y, x, 1), odd);
    constexpr PairOrder order = Source::pairOrder;
    target.row(y).store(x,
                        {inPixelOrder<order>(left.r, right.r), inPixelOrder<order>(left.g, right.g),
                         inPixelOrder<order>(left.b, right.b)});
  }
}

// Converts the whole pairs among `width` pixels.
template <class How, class Source>
ORB_INLINE void decodePairs(Source source, auto target, ptrdiff_t width) {
  // The last pair has no neighbour to interpolate with, so no group may hold it.
  const ptrdiff_t lanePixels = How::lanePixels(Source::interpolates ? width - 2 : width);
  if constexpr (How::usesLanes) {
    walkRow<2>(
        lanePixels,
        [&](ptrdiff_t x) ORB_INLINE_LAMBDA { decodeGroup<How::lanes>(source, target, x); },
        [&](ptrdiff_t x) ORB_INLINE_LAMBDA { decodePair<How::lanes>(source, target, x); });
  }
  for (ptrdiff_t x = lanePixels; x < width - 1; x += 2) decodePair<How::plain>(source, target, x);
}

}  // namespace orb::ORB_LEVEL::color
