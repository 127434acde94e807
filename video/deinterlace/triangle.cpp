// Blending every row with the two next to it, which mixes the fields into one another.
#include "video/deinterlace/rows.h"

namespace orb::ORB_LEVEL::video {
namespace {

constexpr int weightBits = 8;
constexpr int fullWeight = 1 << weightBits;

// The weights add up to fullWeight at most, so a sum fits 16 unsigned bits.
struct Triangle {
  int centreWeight, sideWeight;

  ORB_INLINE uint8_t onSamples(int up, int centre, int down) const {
    return uint8_t((sideWeight * (up + down) + centreWeight * centre) >> weightBits);
  }

  ORB_INLINE U8 onVectors(U8 up, U8 centre, U8 down) const {
    const auto blend = [&](I16 sides, I16 middle) ORB_INLINE_LAMBDA {
      const I16 sum = sides * I16::splat(sideWeight) + middle * I16::splat(centreWeight);
      return as<int16_t>(as<uint16_t>(sum) >> weightBits);
    };
    return narrow<uint8_t>(blend(widenLow(up) + widenLow(down), widenLow(centre)),
                           blend(widenHigh(up) + widenHigh(down), widenHigh(centre)));
  }
};

// A band leaves its last row to the next one, which has the row below it.
void orbiDeinterlaceTriangle(Image<const uint8_t> src, Image<uint8_t> dst, OrbiRoiSize size,
                             Triangle filter, int layout) {
  const bool hasBandAbove = layout == orbBandMiddle || layout == orbBandBottom;
  const bool hasBandBelow = layout == orbBandMiddle || layout == orbBandTop;
  const int last = size.height - 1;
  if (!hasBandAbove) copyRow(src.row(0), dst.row(0), size.width);
  for (int y = hasBandAbove ? -1 : 1; y < last; ++y)
    filterRow(filter, dst.row(y), size.width, src.row(y - 1), src.row(y), src.row(y + 1));
  if (!hasBandBelow) copyRow(src.row(last), dst.row(last), size.width);
}

}  // namespace

OrbStatus orbiDeinterlaceFilterTriangle_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                               int dstStep, OrbiRoiSize roiSize,
                                               uint32_t centreWeight, int layout) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (isBelow(roiSize, 1, 3)) return orbStatusSizeError;

  const int centre = centreWeight < fullWeight ? int(centreWeight) : fullWeight;
  orbiDeinterlaceTriangle({pSrc, srcStep}, {pDst, dstStep}, roiSize,
                          {centre, (fullWeight - centre) / 2}, layout);
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::video
