// Packed YCbCr 4:2:2 to RGB.
#include "color/decode.h"

namespace orb::ORB_LEVEL::color {
namespace {

template <PackedOrder order>
struct PackedRow {
  static constexpr int rows = 1;
  static constexpr bool interpolates = false;
  static constexpr PairOrder pairOrder =
      level >= 5 ? PairOrder::halvesAlternate : PairOrder::leftToRight;

  const uint8_t* bytes;

  ORB_INLINE int luma(int, ptrdiff_t x) const { return bytes[2 * x + order.luma]; }
  ORB_INLINE int chromaByte(ptrdiff_t x) const { return bytes[2 * x + order.chroma]; }
  ORB_INLINE Chroma<int> chroma(ptrdiff_t x) const { return {chromaByte(x), chromaByte(x + 1)}; }

  // The last pixel of an odd width has no Cr. It borrows the one before it, or else uses its Cb.
  ORB_INLINE Chroma<int> loneChroma(ptrdiff_t x) const {
    return {chromaByte(x), chromaByte(x > 0 ? x - 1 : x)};
  }

  // The two bytes of the left (0) or the right (1) pixel of each pair in a group.
  ORB_INLINE U8 loadPixels(ptrdiff_t x, int side) const {
    const auto* pixels = reinterpret_cast<const int16_t*>(bytes) + x;
    if constexpr (pairOrder == PairOrder::halvesAlternate) {
      // Loads that are a pixel apart bring the wanted side into the even and the odd lanes.
      const I16 early = I16::load(pixels + side), late = I16::load(pixels + I16::lanes - 1 + side);
      return as<uint8_t>(evenAndOddLanes(early, late));
    } else {
      I16 sides[2];
      loadDeinterleaved(pixels, sides);
      return as<uint8_t>(sides[side]);
    }
  }
  ORB_INLINE LaneBytes loadLuma(int, ptrdiff_t x, int side) const {
    return {loadPixels(x, side), order.luma};
  }
  ORB_INLINE Chroma<LaneBytes> loadChroma(ptrdiff_t x) const {
    return {{loadPixels(x, 0), order.chroma}, {loadPixels(x, 1), order.chroma}};
  }
};

ORB_INLINE I16 swapNeighbours(auto lanes) {
  const auto order = I8x16::of(2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14, 15, 12, 13);
  return as<int16_t>(shuffleBytes(as<uint8_t>(lanes), order));
}

// Saturates lanes of B R B R ... and of R B R B ... into a blue and a red byte for each pixel.
ORB_INLINE U8 pairBlueWithRed(auto blueFirst, auto redFirst) {
  const auto order = I8x16::of(0, 8, 9, 1, 2, 10, 11, 3, 4, 12, 13, 5, 6, 14, 15, 7);
  return shuffleBytes(narrow<uint8_t>(blueFirst, redFirst), order);
}

struct HalfGroup {
  U8 blueAndRed;  // Two bytes for each pixel.
  I16 green;      // Not yet saturated.
};

// Converts one vector of pixels in the lanes where they lie. Each lane has one of its pixel's two
// chroma samples, and takes the products of the other from its neighbour.
template <LaneEquations equations, PackedOrder order>
ORB_INLINE HalfGroup decodeHalfGroup(PackedRow<order> row, ptrdiff_t x) {
  constexpr DecodingMatrix m = equations.matrix;
  const int sign = equations.greenSign(), shift = equations.fractionBits;
  const U8 pixels = U8::load(row.bytes + 2 * x);
  const LaneBytes luma{pixels, order.luma}, chroma{pixels, order.chroma};

  const I16 y = equations.times(luma, m.black, m.luma) + I16::splat(equations.bias);
  const I16 blueOrRed = equations.timesEach(chroma, m.cbToBlue, m.crToRed);
  const I16 green = equations.timesEach(chroma, sign * m.cbToGreen, sign * m.crToGreen);
  const I16 bothGreens = green + swapNeighbours(green);

  return {pairBlueWithRed((y + blueOrRed) >> shift, (y + swapNeighbours(blueOrRed)) >> shift),
          (sign > 0 ? y - bothGreens : y + bothGreens) >> shift};
}

using BgraTarget = ByteTarget<ChannelOrder::bgr, 4>;

// Four-byte pixels take this in place of the general `decodeGroup`: with no need to sort the
// samples into channels, it is faster.
template <LaneEquations equations, PackedOrder order>
ORB_INLINE void decodeGroup(PackedRow<order> row, BgraTarget target,
                            ptrdiff_t x) requires(simd::hasByteShuffle) {
  const HalfGroup early = decodeHalfGroup<equations>(row, x);
  const HalfGroup late = decodeHalfGroup<equations>(row, x + I16::lanes);
  const U8 green = narrow<uint8_t>(early.green, late.green);
  const U8 alpha = U8::splat(target.fourthByte);
  uint8_t* group = target.pixels.first + 4 * x;
  storeInterleaved(group, early.blueAndRed, interleaveLow(green, alpha));
  storeInterleaved(group + 2 * U8::bytes, late.blueAndRed, interleaveHigh(green, alpha));
}

// `lone` are the equations for the last pixel of an odd width above 1.
template <PackedOrder order, class How, PlainEquations lone = How::plain>
void orbiYCbCr422ToBGRBody(Image<const uint8_t> src, auto target, image::Runs runs) {
  const ptrdiff_t length = runs.length, last = length - 1;
  for (int y = 0; y < runs.count; ++y) {
    const PackedRow<order> row{src.row(y)};
    decodePairs<How>(row, target.row(y), length);
    if (length == 1) decodePixel<How::plain>(row.luma(0, 0), row.loneChroma(0), target.row(y), 0);
    else if (length % 2)
      decodePixel<lone>(row.luma(0, last), row.loneChroma(last), target.row(y), last);
  }
}

// A few 65536ths below the exact sums.
constexpr PlainEquations biasedPlain{studioPlain.matrix, {-57, -14, -13}};
constexpr PlainEquations cbYCrPlain =
    rounded(PlainEquations{{16, 76282, 104593, 25689, 53279, 132184}});
constexpr LaneEquations roundedLanes =
    rounded(LaneEquations{studio4Bits.matrix, studio4Bits.matrixBits, studio4Bits.fractionBits, 0,
                          GreenTerms::negativeFactors});

// With pixels of three and four bytes, level 1 has the results of level 0.
using ToBgr = Decoding<roundedLanes, simd::wide ? 2 : 0, biasedPlain>;
using ToBgra = Decoding<studio3Bits, simd::wide ? 8 : 0, biasedPlain>;
using CbYCrToBgra = Decoding<roundedLanes, simd::wide ? 8 : 0, cbYCrPlain>;

using ToWords = Decoding<studio4Bits, simd::wide ? 8 : 4, biasedPlain>;

template <PackedOrder order, class How, int Bytes>
OrbStatus decodeToBytes(Image<const uint8_t> src, ByteTarget<ChannelOrder::bgr, Bytes> target,
                        OrbiRoiSize size, int leastWidth) {
  if (anyNull(src.first, target.pixels.first)) return orbStatusNullPointer;
  if (isBelow(size, leastWidth, 1)) return orbStatusSizeError;

  // Rows of whole groups give the same pixels when they are joined.
  const bool joins = size.width % groupPixels == 0 && image::isGapless(src.step, size.width, 2) &&
                     image::isGapless(target.pixels.step, size.width, Bytes);
  orbiYCbCr422ToBGRBody<order, How>(src, target, image::runsOf(size, joins));
  return orbStatusNoError;
}

template <WordFormat format>
OrbStatus decodeToWords(const uint8_t* src, int srcStep, uint16_t* dst, int dstStep,
                        OrbiRoiSize size) {
  if (anyNull(src, dst)) return orbStatusNullPointer;
  if (isEmpty(size)) return orbStatusSizeError;

  const auto target = WordTarget<format, Level1Streaming>::at(dst, dstStep);
  // A picture without gaps is one run, which moves the end of the lane equations to its last row.
  const bool gapless = size.width % 2 == 0 && image::isGapless(srcStep, size.width, 2) &&
                       image::isGapless(target.pixels.step, size.width, 2);
  constexpr PlainEquations lone = simd::available ? studioPlain : biasedPlain;
  orbiYCbCr422ToBGRBody<yCbCr, ToWords, lone>({src, srcStep}, target, image::runsOf(size, gapless));
  fenceLevel1Streaming();
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiYCbCr422ToBGR_8u_C2C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                     OrbiRoiSize roiSize) {
  return decodeToBytes<yCbCr, ToBgr, 3>({pSrc, srcStep}, {{pDst, dstStep}}, roiSize, 2);
}

OrbStatus orbiYCbCr422ToBGR_8u_C2C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                     OrbiRoiSize roiSize, uint8_t alpha) {
  return decodeToBytes<yCbCr, ToBgra, 4>({pSrc, srcStep}, {{pDst, dstStep}, alpha}, roiSize, 2);
}

OrbStatus orbiCbYCr422ToBGR_8u_C2C4R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                     OrbiRoiSize roiSize, uint8_t alpha) {
  return decodeToBytes<cbYCr, CbYCrToBgra, 4>({pSrc, srcStep}, {{pDst, dstStep}, alpha}, roiSize,
                                              1);
}

OrbStatus orbiYCbCr422ToBGR444_8u16u_C2C3R(const uint8_t* pSrc, int srcStep, uint16_t* pDst,
                                           int dstStep, OrbiRoiSize roiSize) {
  return decodeToWords<bgr444>(pSrc, srcStep, pDst, dstStep, roiSize);
}

OrbStatus orbiYCbCr422ToBGR555_8u16u_C2C3R(const uint8_t* pSrc, int srcStep, uint16_t* pDst,
                                           int dstStep, OrbiRoiSize roiSize) {
  return decodeToWords<bgr555>(pSrc, srcStep, pDst, dstStep, roiSize);
}

OrbStatus orbiYCbCr422ToBGR565_8u16u_C2C3R(const uint8_t* pSrc, int srcStep, uint16_t* pDst,
                                           int dstStep, OrbiRoiSize roiSize) {
  return decodeToWords<bgr565>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // namespace orb::ORB_LEVEL::color
