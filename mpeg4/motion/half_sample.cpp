// Block copies at integer and half-sample positions.
#include "mpeg4/motion/half_sample.h"

#include "core/checks.h"

namespace orb::ORB_LEVEL::mpeg4 {
namespace {

template <int Width, int Height>
ORB_INLINE OrbStatus copyAtHalfSample(Source src, Target dst, int acc, int rounding) {
  if (anyNull(src.first, dst.first)) return orbStatusNullPointer;
  return predictHalfSample<Width, Height>(src, acc, rounding, Storing{dst});
}

}  // namespace

OrbStatus orbiCopy16x16_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep) {
  return copyAtHalfSample<16, 16>({pSrc, srcStep}, {pDst, dstStep}, 0, 0);
}

OrbStatus orbiCopy8x8_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep) {
  return copyAtHalfSample<8, 8>({pSrc, srcStep}, {pDst, dstStep}, 0, 0);
}

OrbStatus orbiCopy16x16HP_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                 int acc, int rounding) {
  return copyAtHalfSample<16, 16>({pSrc, srcStep}, {pDst, dstStep}, acc, rounding);
}

OrbStatus orbiCopy16x8HP_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                int acc, int rounding) {
  return copyAtHalfSample<16, 8>({pSrc, srcStep}, {pDst, dstStep}, acc, rounding);
}

OrbStatus orbiCopy8x8HP_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                               int acc, int rounding) {
  return copyAtHalfSample<8, 8>({pSrc, srcStep}, {pDst, dstStep}, acc, rounding);
}

OrbStatus orbiCopy8x4HP_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                               int acc, int rounding) {
  return copyAtHalfSample<8, 4>({pSrc, srcStep}, {pDst, dstStep}, acc, rounding);
}

}  // namespace orb::ORB_LEVEL::mpeg4
