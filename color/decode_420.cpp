// Planar YCbCr 4:2:0 to RGB.
#include "color/decode_420.h"

namespace orb::ORB_LEVEL::color {
namespace {

// ---- Three bytes a pixel ----

constexpr int bytesUnit = simd::wide ? 8 : 2;
using ToRgb = Decoding<studio3Bits, bytesUnit, studioPlain>;
using ToBgr =
    Decoding<simd::wide ? studio3Bits : rounded(studio4Bits), bytesUnit, rounded(studioPlain)>;

// Levels 4 and 5 have other factors for pictures whose rows are all aligned.
constexpr bool alignmentChoosesFactors = level >= 4;
using ToAlignedBgr = Decoding<brighterStudio3Bits, bytesUnit, rounded(studioPlain)>;

// ---- Sixteen bits a pixel ----

// The same equations for every pixel at every level.
using ToWords = Decoding<studio4Bits, 2, studio4Bits>;

// Binds the shared converter to one word format, so that the exports below only name theirs. The
// converter itself fences the streaming stores.
template <WordFormat format>
constexpr auto decodeToWords = decode420ToWords<ToWords, WordTarget<format, Level1Streaming>>;

// ---- With interpolated chroma ----

// An odd pixel takes the mean of the chroma on its two sides, if there is any on its right.
struct InterpolatingRowPair : RowPair {
  // Hides the value in RowPair. The decoders then ask for odd chroma, and decodePairs keeps the
  // last pair out of the lanes.
  static constexpr bool interpolates = true;

  // The next pair's sample is at x + 2. For the last pair that would be past `width`, so the left
  // sample is averaged with itself and stays unchanged. Samples 100 and 103 give 102.
  ORB_INLINE Chroma<int> oddChroma(ptrdiff_t x) const {
    const Chroma<int> left = chroma(x), right = chroma(x + 2 < width ? x + 2 : x);
    return {(left.cb + right.cb + 1) >> 1, (left.cr + right.cr + 1) >> 1};
  }
  // Reads one sample beyond the group's own. It exists because decodePairs ends the lanes two
  // pixels early: of 32 pixels, units of 16 take the first 16 and `plain` the rest.
  ORB_INLINE Chroma<LaneBytes> loadOddChroma(ptrdiff_t x) const {
    const Chroma<LaneBytes> left = loadChroma(x), right = loadChroma(x + 2);
    return {{average(left.cb.pairs, right.cb.pairs), 0},
            {average(left.cr.pairs, right.cr.pairs), 0}};
  }
};

// The same factors without the rounding of each product.
constexpr PlainEquations plainFormOf(LaneEquations lanes) {
  // Going from 12 matrix bits to 16 gives a scale of 16, so a luma factor of 4769 becomes 76304.
  // `black` is a sample value, not a factor, and stays unscaled.
  const int scale = 1 << (PlainEquations::fractionBits - lanes.matrixBits);
  const DecodingMatrix m = lanes.matrix;
  return {{m.black, scale * m.luma, scale * m.crToRed, scale * m.cbToGreen, scale * m.crToGreen,
           scale * m.cbToBlue}};
}

// Converts whole rows below level 4, where the unit of 0 turns the lanes off.
constexpr PlainEquations filteredPlain{{16, 76309, 104597, 25675, 53279, 132201}};
using Filtered =
    std::conditional_t<level >= 4,
                       Decoding<brighterStudio3Bits, 16, plainFormOf(brighterStudio3Bits)>,
                       Decoding<brighterStudio3Bits, 0, filteredPlain>>;

}  // namespace

OrbStatus orbiYCbCr420ToBGR_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                     uint8_t* pDst, int dstStep, OrbiRoiSize roiSize) {
  if (const OrbStatus status = checkSizeThenPlanes(pSrc, srcStep, pDst, roiSize)) return status;

  const SourcePlanes src = yCbCrPlanes(pSrc, srcStep);
  const ByteTarget<ChannelOrder::bgr, 3> target{{pDst, dstStep}};
  // The last bit of a result can depend on where the buffers lie: the aligned lanes weigh luma by
  // 4769, while studio3Bits has 4767. One unaligned image is enough to choose ToBgr.
  if (alignmentChoosesFactors && hasAlignedRows(src) && hasAlignedRows(target.pixels))
    orbiYCbCr420ToBGRBody<ToAlignedBgr>(src, target, roiSize);
  else orbiYCbCr420ToBGRBody<ToBgr>(src, target, roiSize);
  // The body leaves an odd last column or row unwritten, so the caller is told.
  return warnIfOdd(roiSize);
}

// ToRgb rounds down where the BGR export's plain equations round to nearest. Luma 20 without
// colour gives 4 here and 5 there, so the two are not mere channel swaps.
OrbStatus orbiYCbCr420ToRGB_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                     uint8_t* pDst, int dstStep, OrbiRoiSize roiSize) {
  if (const OrbStatus status = checkSizeThenPlanes(pSrc, srcStep, pDst, roiSize)) return status;

  const ByteTarget<ChannelOrder::rgb, 3> target{{pDst, dstStep}};
  orbiYCbCr420ToBGRBody<ToRgb>(yCbCrPlanes(pSrc, srcStep), target, roiSize);
  return warnIfOdd(roiSize);
}

OrbStatus orbiYCrCb420ToBGR_Filter_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3],
                                            uint8_t* pDst, int dstStep, OrbiRoiSize roiSize,
                                            uint8_t alpha) {
  if (const OrbStatus status = checkSizeThenPlanes(pSrc, srcStep, pDst, roiSize)) return status;

  const ByteTarget<ChannelOrder::bgr, 4> target{{pDst, dstStep}, alpha};
  // Interpolation is horizontal only, as both luma rows of a pair use the same chroma row.
  orbiYCbCr420ToBGRBody<Filtered, InterpolatingRowPair>(yCrCbPlanes(pSrc, srcStep), target,
                                                        roiSize);
  return warnIfOdd(roiSize);
}

OrbStatus orbiYCbCr420ToBGR444_8u16u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                           uint16_t* pDst, int dstStep, OrbiRoiSize roiSize) {
  // Odd sizes bring no warning here, because the edges are converted too.
  return decodeToWords<bgr444>(pSrc, srcStep, pDst, dstStep, roiSize);
}

OrbStatus orbiYCbCr420ToBGR555_8u16u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                           uint16_t* pDst, int dstStep, OrbiRoiSize roiSize) {
  return decodeToWords<bgr555>(pSrc, srcStep, pDst, dstStep, roiSize);
}

OrbStatus orbiYCbCr420ToBGR565_8u16u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                           uint16_t* pDst, int dstStep, OrbiRoiSize roiSize) {
  return decodeToWords<bgr565>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // namespace orb::ORB_LEVEL::color
