// The operations on single samples that have no scale factor.
#include "core/checks.h"
#include "core/scalar.h"
#include "image/transform.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::image {
namespace {

struct Absolute {
  // The negation is done in int, so -32768 becomes 32768 and then saturates to 32767.
  ORB_INLINE int16_t onSamples(int x) const { return saturate<int16_t>(x < 0 ? -x : x); }
  // The saturating subtraction from 0 gives the same 32767 for -32768.
  ORB_INLINE I16 onVectors(I16 x) const { return max(x, subSaturated(I16::zero(), x)); }
};

struct And {
  ORB_INLINE uint16_t onSamples(uint16_t a, uint16_t b) const { return a & b; }
  ORB_INLINE U16 onVectors(U16 a, U16 b) const { return a & b; }
};

struct Threshold {
  // Filled by position in orbiThreshold_LTValGTVal_16s_C1IR, so their order matters.
  int16_t low, belowLow, high, aboveHigh;

  ORB_INLINE int16_t onSamples(int16_t x) const {
    // Both comparisons are strict: with limits 10 and 20, samples of 10 and 20 stay, 9 becomes
    // belowLow and 21 becomes aboveHigh.
    return x > high ? aboveHigh : x < low ? belowLow : x;
  }
  ORB_INLINE I16 onVectors(I16 x) const {
    return select(x > I16::splat(high), I16::splat(aboveHigh),
                  select(x < I16::splat(low), I16::splat(belowLow), x));
  }
};

OrbStatus orbiAndC_16u_C1R(const uint16_t* pSrc, int srcStep, uint16_t value, uint16_t* pDst,
                           int dstStep, OrbiRoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  // The step is checked before the size here, but after it in the threshold and absolute value
  // routines. This decides the status when both are bad.
  if (srcStep < 1 || dstStep < 1) return orbStatusStepError;
  if (isEmpty(roiSize)) return orbStatusSizeError;
  transform(And(), Image{pDst, dstStep}, roiSize, Image{pSrc, srcStep}, Constant{value});
  return orbStatusNoError;
}

OrbStatus orbiThreshold_LTValGTVal_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst,
                                           int dstStep, OrbiRoiSize roiSize, Threshold threshold) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (isEmpty(roiSize)) return orbStatusSizeError;
  if (srcStep < 1 || dstStep < 1) return orbStatusStepError;
  // Equal limits are allowed. Once high is at least low, no sample can lie beyond both, so the
  // order of the two comparisons does not affect the result.
  if (threshold.high < threshold.low) return orbStatusThresholdError;
  // Asks for streaming at any size; transform fences when the last row is done.
  transform<true>(threshold, Image{pDst, dstStep}, roiSize, Image{pSrc, srcStep});
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiAbs_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep,
                          OrbiRoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (isEmpty(roiSize)) return orbStatusSizeError;
  if (srcStep < 1 || dstStep < 1) return orbStatusStepError;
  // Clearing the lowest bit rounds an odd step down, so that rows lie a whole number of samples
  // apart: 101 becomes 100.
  transform(Absolute(), Image{pDst, dstStep & ~1}, roiSize, Image{pSrc, srcStep & ~1});
  return orbStatusNoError;
}

OrbStatus orbiAndC_16u_C1IR(uint16_t value, uint16_t* pSrcDst, int srcDstStep,
                            OrbiRoiSize roiSize) {
  // Source and destination may be the same, since transform loads samples before it stores over
  // them.
  return orbiAndC_16u_C1R(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize);
}

OrbStatus orbiThreshold_LTValGTVal_16s_C1IR(int16_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                                            int16_t thresholdLT, int16_t valueLT,
                                            int16_t thresholdGT, int16_t valueGT) {
  return orbiThreshold_LTValGTVal_16s_C1R(pSrcDst, srcDstStep, pSrcDst, srcDstStep, roiSize,
                                          {thresholdLT, valueLT, thresholdGT, valueGT});
}

}  // namespace orb::ORB_LEVEL::image
