// BGR to planar YCbCr 4:2:0.
#include "color/encode_equations.h"

namespace orb::ORB_LEVEL::color {
namespace {

// Serves as the `How` of encodeBlocks: both sets of equations add an eighth to chroma. A width of
// 30 gives 16 + 4 = 20 pixels to the lanes and the blocks at 20 to 28 to the plain sums. The
// result is a multiple of 4, so the change of equations cannot split a pair.
struct To420 : StudioEncoding<ChromaRounding::addEighth> {
  // Not the most that would fit: a rest of 8 to 11 pixels is all plain.
  ORB_INLINE static int lanePixels(int width) { return (width & ~15) + (width & 4); }
};

// The entries test this status as a condition, so they go on only while the value for no error is
// zero. A null pointer is reported ahead of a bad size.
OrbStatus checkArguments(const void* src, uint8_t* const* planes, const int* steps,
                         OrbiRoiSize size) {
  if (!src || lacksPlanes(planes, steps)) return orbStatusNullPointer;
  // Below 2 x 2 there is no whole block, and so no chroma pair to write.
  return isBelow(size, 2, 2) ? orbStatusSizeError : orbStatusNoError;
}

template <int Bytes>
OrbStatus encodeBytes(Image<const uint8_t> src, TargetPlanes dst, OrbiRoiSize size) {
  orbiBGRToYCbCr420Body<To420>(ByteSource<ChannelOrder::bgr, Bytes>{src}, dst, size);
  // The warning comes after the whole blocks are stored. Of 5 x 3 pixels, 4 x 2 are converted, and
  // the last column and row stay unwritten in the target.
  return warnIfOdd(size);
}

// The last column of an odd width and the last row of an odd height get their luma.
template <WordFormat format>
OrbStatus encodeWords(Image<const uint16_t> src, TargetPlanes dst, OrbiRoiSize size) {
  const WordSource<format> source{src};
  orbiBGRToYCbCr420Body<To420>(source, dst, size);
  forOddEdges(size, [&](int x, int y) ORB_INLINE_LAMBDA {
    // These pixels belong to no whole block, so they leave the chroma planes alone. The plain luma
    // runs from 16 for black to 235 for white, so the cast cannot wrap.
    dst.y.row(y)[x] = uint8_t(To420::Plain::luma(source.row(y).get(x)));
  });
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiBGRToYCbCr420_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                     const int dstStep[3], OrbiRoiSize roiSize) {
  if (const OrbStatus status = checkArguments(pSrc, pDst, dstStep, roiSize)) return status;
  return encodeBytes<3>({pSrc, srcStep}, yCbCrPlanes(pDst, dstStep), roiSize);
}

OrbStatus orbiBGRToYCrCb420_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                     const int dstStep[3], OrbiRoiSize roiSize) {
  if (const OrbStatus status = checkArguments(pSrc, pDst, dstStep, roiSize)) return status;
  // The arithmetic is that of the form above. The order of the target planes is settled here,
  // before any row is converted.
  return encodeBytes<3>({pSrc, srcStep}, yCrCbPlanes(pDst, dstStep), roiSize);
}

OrbStatus orbiBGRToYCrCb420_8u_AC4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                      const int dstStep[3], OrbiRoiSize roiSize) {
  if (const OrbStatus status = checkArguments(pSrc, pDst, dstStep, roiSize)) return status;
  return encodeBytes<4>({pSrc, srcStep}, yCrCbPlanes(pDst, dstStep), roiSize);
}

OrbStatus orbiBGR555ToYCrCb420_16u8u_C3P3R(const uint16_t* pSrc, int srcStep,
                                           uint8_t* const pDst[3], const int dstStep[3],
                                           OrbiRoiSize roiSize) {
  if (const OrbStatus status = checkArguments(pSrc, pDst, dstStep, roiSize)) return status;
  // Word sources go through encodeWords, so an odd size ends without a warning.
  return encodeWords<bgr555>({pSrc, srcStep}, yCrCbPlanes(pDst, dstStep), roiSize);
}

OrbStatus orbiBGR565ToYCrCb420_16u8u_C3P3R(const uint16_t* pSrc, int srcStep,
                                           uint8_t* const pDst[3], const int dstStep[3],
                                           OrbiRoiSize roiSize) {
  if (const OrbStatus status = checkArguments(pSrc, pDst, dstStep, roiSize)) return status;
  return encodeWords<bgr565>({pSrc, srcStep}, yCrCbPlanes(pDst, dstStep), roiSize);
}

}  // namespace orb::ORB_LEVEL::color
