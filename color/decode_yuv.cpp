// Planar YUV 4:2:0 to RGB.
#include "color/decode_420.h"

namespace orb::ORB_LEVEL::color {
namespace {

// The analogue matrix in full range: 1.140, 0.394, 0.581 and 2.032.
constexpr PlainEquations yuvPlain{{0, 65536, 74711, 25821, 38076, 133169}};
// With a black of 0, `color` shifts luma instead of multiplying it, so 8192, which is 1.0 in 13
// bits, goes unused. Luma 100 and Cr 138 give red (1600 + 182) >> 4 = 111.
constexpr LaneEquations yuv4Bits{{0, 8192, 9338, 3227, 4759, 16646}, 13, 4};
// With negative factors, green's products round towards a darker green. For luma 100, Cb 129 and
// Cr 128 the Cb product is -1, so green is (200 - 1) >> 1 = 99. Subtracting a positive product,
// rounded down to 0, would give 100.
constexpr LaneEquations yuv1Bit{
    {0, 8192, 9338, 3227, 4759, 16645}, 13, 1, 0, GreenTerms::negativeFactors};

using ToWords = Decoding<yuv4Bits, 2, yuvPlain>;
using ToPlanes = Decoding<yuv1Bit, 2, yuvPlain>;
using ToFourBytes = Decoding<rounded(yuv4Bits), 4, rounded(yuvPlain)>;

}  // namespace

OrbStatus orbiYUV420ToRGB_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3],
                                OrbiRoiSize roiSize) {
  // The arrays are tested before their elements are read. An empty size is reported ahead of a
  // null plane, but after a null array.
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (isEmpty(roiSize)) return orbStatusSizeError;
  if (anyPlaneNull(pSrc, 3) || anyPlaneNull(pDst, 3)) return orbStatusNullPointer;

  // There are no step parameters: the rows of each plane follow one another without gaps.
  const RgbPlanes<uint8_t> target{{pDst[0], pDst[1], pDst[2]}, roiSize.width};
  orbiYCbCr420ToBGRBody<ToPlanes>(gaplessPlanes(pSrc, roiSize.width), target, roiSize);
  return warnIfOdd(roiSize);
}

// Rounds to nearest, unlike the planar export: luma 100 with Cr 133 gives red 106 here and 105
// there.
OrbStatus orbiYUV420ToRGB_8u_P3AC4R(const uint8_t* const pSrc[3], const int srcStep[3],
                                    uint8_t* pDst, int dstStep, OrbiRoiSize roiSize) {
  if (const OrbStatus status = checkSizeThenPlanes(pSrc, srcStep, pDst, roiSize)) return status;

  const ByteTarget<ChannelOrder::rgb, 4, Level1Streaming> target{{pDst, dstStep}};
  orbiYCbCr420ToBGRBody<ToFourBytes>(yCbCrPlanes(pSrc, srcStep), target, roiSize);
  // Must precede both possible returns, so that streamed pixels are ordered before whatever the
  // caller stores next.
  fenceLevel1Streaming();
  return warnIfOdd(roiSize);
}

OrbStatus orbiYUV420ToBGR555_8u16u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                         uint16_t* pDst, int dstStep, OrbiRoiSize roiSize) {
  // A unit of 2 lets the lane equations take every whole pair, if there are lanes. Odd edges use
  // yuvPlain.
  return decode420ToWords<ToWords, WordTarget<bgr555>>(pSrc, srcStep, pDst, dstStep, roiSize);
}

OrbStatus orbiYUV420ToBGR565_8u16u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                         uint16_t* pDst, int dstStep, OrbiRoiSize roiSize) {
  return decode420ToWords<ToWords, WordTarget<bgr565>>(pSrc, srcStep, pDst, dstStep, roiSize);
}

OrbStatus orbiYUV420ToRGB555_8u16u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                         uint16_t* pDst, int dstStep, OrbiRoiSize roiSize) {
  // The equations are those of the BGR exports, and only the target's format differs.
  return decode420ToWords<ToWords, WordTarget<rgb555>>(pSrc, srcStep, pDst, dstStep, roiSize);
}

OrbStatus orbiYUV420ToRGB565_8u16u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                         uint16_t* pDst, int dstStep, OrbiRoiSize roiSize) {
  return decode420ToWords<ToWords, WordTarget<rgb565>>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // namespace orb::ORB_LEVEL::color
