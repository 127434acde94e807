// From three planes of 4:2:0 to RGB, for YCbCr and YUV alike.
#pragma once

#include "color/decode.h"

namespace orb::ORB_LEVEL::color {

// Two luma rows and their chroma row.
struct RowPair {
  static constexpr int rows = 2;
  static constexpr bool interpolates = false;
  static constexpr PairOrder pairOrder = PairOrder::leftToRight;

  Image<const uint8_t> lumaRows;
  const uint8_t *cb, *cr;
  // Even, and needed only by sources that must recognise the last pair.
  ptrdiff_t width;

  ORB_INLINE int luma(int y, ptrdiff_t x) const { return lumaRows.row(y)[x]; }
  ORB_INLINE Chroma<int> chroma(ptrdiff_t x) const { return {cb[x >> 1], cr[x >> 1]}; }

  // Both sides load the same bytes. `side` only records which byte of each pair the equations will
  // pick.
  ORB_INLINE LaneBytes loadLuma(int y, ptrdiff_t x, int side) const {
    return {U8::load(lumaRows.row(y) + x), side};
  }
  // Each widened sample has its value in the first byte of its lane, hence the 0.
  ORB_INLINE Chroma<LaneBytes> loadChroma(ptrdiff_t x) const {
    return {{as<uint8_t>(loadWidened(cb + (x >> 1))), 0},
            {as<uint8_t>(loadWidened(cr + (x >> 1))), 0}};
  }
};

// Converts the whole blocks of 2 x 2 pixels.
template <class How, class Source = RowPair>
void orbiYCbCr420ToBGRBody(SourcePlanes src, auto target, OrbiRoiSize size) {
  // A region of 7 x 5 is converted as 6 x 4 here.
  const ptrdiff_t width = size.width & ~1;
  for (int pair = 0; pair < size.height / 2; ++pair) {
    const RowPair rows{
        {src.y.row(2 * pair), src.y.step}, src.cb.row(pair), src.cr.row(pair), width};
    // A derived source is built from its RowPair base alone, so it cannot require fields of its
    // own.
    decodePairs<How>(Source{rows}, target.row(2 * pair), width);
  }
}

// The exports with 16-bit pixels, which convert the whole region.
template <class How, class Target>
OrbStatus decode420ToWords(const uint8_t* const* planes, const int* steps, uint16_t* dst,
                           int dstStep, OrbiRoiSize size) {
  if (const OrbStatus status = checkSizeThenPlanes(planes, steps, dst, size)) return status;

  const SourcePlanes src = yCbCrPlanes(planes, steps);
  const Target target = Target::at(dst, dstStep);
  orbiYCbCr420ToBGRBody<How>(src, target, size);
  // The chroma planes must cover the odd edges: in a region of 5 x 3, pixel (4, 2) reads sample
  // (2, 1). A region of 1 x 1 is converted entirely here.
  forOddEdges(size, [&](int x, int y) ORB_INLINE_LAMBDA {
    const Chroma<int> chroma{src.cb.row(y / 2)[x / 2], src.cr.row(y / 2)[x / 2]};
    decodePixel<How::plain>(src.y.row(y)[x], chroma, target.row(y), x);
  });
  // Comes after the edges, which write through the same target.
  fenceLevel1Streaming();
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::color
