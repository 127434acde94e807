// The exports, each of which hands its work to one of the two cores.
#include "resize/geometry.h"

namespace orb::ORB_LEVEL::resize {
namespace {

// Super-sampling is chosen only if neither factor enlarges: 0.5 and 1 go to the super core, while
// 0.5 and 1.5 go to the general one, which then still receives orbResizeSuper as its
// interpolation.
OrbStatus resizeImage(const Request& request, const PixelFormat& format, int interpolation) {
  if (interpolation == orbResizeSuper && request.xFactor <= 1 && request.yFactor <= 1)
    return orbiResizeSuperCore(request, format);
  // Only the interpolation is given, so the other Sampling members keep their defaults: no shift,
  // and factors read as destination size over source size, where 2 doubles the image.
  return orbiResizeCore(request, format, {interpolation});
}

}  // namespace

OrbStatus orbiResize_8u_C1R(const uint8_t* pSrc, OrbiRoiSize srcSize, int srcStep,
                            OrbiRoiRect srcRoi, uint8_t* pDst, int dstStep, OrbiRoiSize dstRoiSize,
                            double xFactor, double yFactor, int interpolation) {
  // The braces fill Request by position. Neighbours of the same type, such as xFactor and yFactor,
  // could be swapped without a compile error, so the order must follow the struct.
  return resizeImage({pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoiSize, xFactor, yFactor},
                     {data8u, 1, 1}, interpolation);
}

OrbStatus orbiResize_8u_C3R(const uint8_t* pSrc, OrbiRoiSize srcSize, int srcStep,
                            OrbiRoiRect srcRoi, uint8_t* pDst, int dstStep, OrbiRoiSize dstRoiSize,
                            double xFactor, double yFactor, int interpolation) {
  // In the format the first 3 is the samples per pixel and the second the channels to resize.
  // `planar` stays false, so the pointers are to pixels and not to arrays of planes.
  return resizeImage({pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoiSize, xFactor, yFactor},
                     {data8u, 3, 3}, interpolation);
}

OrbStatus orbiResize_8u_C4R(const uint8_t* pSrc, OrbiRoiSize srcSize, int srcStep,
                            OrbiRoiRect srcRoi, uint8_t* pDst, int dstStep, OrbiRoiSize dstRoiSize,
                            double xFactor, double yFactor, int interpolation) {
  // Four and four: the fourth channel is resized like the others. Four and three would leave it as
  // it is in the destination.
  return resizeImage({pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoiSize, xFactor, yFactor},
                     {data8u, 4, 4}, interpolation);
}

OrbStatus orbiResize_16u_C1R(const uint16_t* pSrc, OrbiRoiSize srcSize, int srcStep,
                             OrbiRoiRect srcRoi, uint16_t* pDst, int dstStep,
                             OrbiRoiSize dstRoiSize, double xFactor, double yFactor,
                             int interpolation) {
  // Request holds untyped pointers, so data16u is what tells the cores the sample type. It has to
  // match the pointer type in the signature, which the compiler cannot check.
  return resizeImage({pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoiSize, xFactor, yFactor},
                     {data16u, 1, 1}, interpolation);
}

OrbStatus orbiResize_16u_C3R(const uint16_t* pSrc, OrbiRoiSize srcSize, int srcStep,
                             OrbiRoiRect srcRoi, uint16_t* pDst, int dstStep,
                             OrbiRoiSize dstRoiSize, double xFactor, double yFactor,
                             int interpolation) {
  // The steps are handed on just as the caller gave them, without conversion for the wider
  // samples.
  return resizeImage({pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoiSize, xFactor, yFactor},
                     {data16u, 3, 3}, interpolation);
}

OrbStatus orbiResize_16u_C4R(const uint16_t* pSrc, OrbiRoiSize srcSize, int srcStep,
                             OrbiRoiRect srcRoi, uint16_t* pDst, int dstStep,
                             OrbiRoiSize dstRoiSize, double xFactor, double yFactor,
                             int interpolation) {
  // The core's status is returned unchanged, and no argument is checked on the way to it.
  return resizeImage({pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoiSize, xFactor, yFactor},
                     {data16u, 4, 4}, interpolation);
}

}  // namespace orb::ORB_LEVEL::resize
