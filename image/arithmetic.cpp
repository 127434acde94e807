// Arithmetic with a scale factor.
#include "core/checks.h"
#include "image/copy.h"
#include "image/fill.h"
#include "image/scaling.h"
#include "image/transform.h"

namespace orb::ORB_LEVEL::image {
namespace {

// Adds, subtracts or multiplies the samples of a region by another image or by a constant, with
// each result scaled by a power of two. The exported functions wrap their pointers and steps in
// Image and go through withImage or withConstant, directly or by way of inPlace. Those two check
// the arguments, and withConstant also settles cases that need no arithmetic. The rest reaches
// applyScaled, where the sign of the scale picks the operation that transform runs over the
// region: positive scales down, negative scales up.
template <class T>
OrbStatus fill(int value, Image<T> dst, OrbiRoiSize size) {
  if constexpr (sizeof(T) == 1) return image::orbiSet_8u_C1R(value, dst.first, dst.step, size);
  else return orbiSetRoi_16s_C1R(value, dst.first, dst.step, size);
}

template <class Operation, class T, class Operand>
void applyScaledDown(Image<const T> a, Operand b, Image<T> dst, OrbiRoiSize size, int shift) {
  // Vector forms are for 16-bit samples; 8-bit ones take the general ScaledDown at the end,
  // whatever the shift.
  if constexpr (simd::available && sizeof(T) == 2) {
    if constexpr (!std::is_same_v<Operation, Multiply>) {
      // A shift of 1 has a form of its own for sums and differences. A product shifted by 1 goes
      // on to the next test.
      if (shift == 1) return transform(HalvedInLanes<Operation>{{shift}}, dst, size, a, b);
    }
    using InLanes = ScaledDownInLanes<Operation>;
    // Past largestShift the lane form does not apply, and the call falls through to ScaledDown.
    if (shift <= InLanes::largestShift) return transform(InLanes{{shift}}, dst, size, a, b);
  }
  transform(ScaledDown<Operation, T>{shift}, dst, size, a, b);
}

template <class Operation, class T, class Operand>
OrbStatus applyScaled(Image<const T> a, Operand b, Image<T> dst, OrbiRoiSize size, int scale) {
  // Beyond largestScale the region is set to zero without reading either operand, so smaller
  // shifts are all that applyScaledDown gets.
  if (scale > Operation::template largestScale<T>) return fill(0, dst, size);
  if (scale > 0) {
    applyScaledDown<Operation>(a, b, dst, size, scale);
  } else if (scale < 0) {
    using Up = ScaledUp<Operation, T>;
    // The comparison comes before the negation, so that INT_MIN is clamped and never negated,
    // which would overflow. If largestShift were 15, a scale of -20 would give 15 and one of -3
    // would give 3.
    transform(Up{scale < -Up::largestShift ? Up::largestShift : -scale}, dst, size, a, b);
  } else {
    transform(Unscaled<Operation, T>(), dst, size, a, b);
  }
  return orbStatusNoError;
}

template <class Operation>
OrbStatus withImage(Image<const int16_t> a, Image<const int16_t> b, Image<int16_t> dst,
                    OrbiRoiSize size, int scale) {
  // A null pointer is reported ahead of a bad size, and an empty region is an error, not a call
  // with nothing to do.
  if (anyNull(a.first, b.first, dst.first)) return orbStatusNullPointer;
  if (isEmpty(size)) return orbStatusSizeError;
  return applyScaled<Operation>(a, b, dst, size, scale);
}

template <class Operation, class T>
OrbStatus withConstant(Image<const T> src, T value, Image<T> dst, OrbiRoiSize size, int scale) {
  if (anyNull(src.first, dst.first)) return orbStatusNullPointer;
  if (isEmpty(size)) return orbStatusSizeError;

  constexpr bool multiplies = std::is_same_v<Operation, Multiply>;
  // A product with zero is zero at any scale, so this comes before the scale is looked at.
  if (multiplies && value == 0) return fill(0, dst, size);
  // Unscaled, multiplying by 1 or adding or subtracting 0 changes nothing. In place there is
  // nothing to write; otherwise 16-bit samples are copied.
  if (scale == 0 && value == (multiplies ? 1 : 0)) {
    if (src.first == dst.first && src.step == dst.step) return orbStatusNoError;
    if constexpr (sizeof(T) == 2)
      return image::orbiCopy_16s_C1R(src.first, src.step, dst.first, dst.step, size);
  }
  if constexpr (std::is_same_v<Operation, Add> && sizeof(T) == 1) {
    // A sample plus a positive constant is at least 1, so the largest shift up takes every sum to
    // the 255 ceiling. A constant of 0 is left out because a sample of 0 would stay 0.
    if (value > 0 && scale <= -ScaledUp<Add, T>::largestShift) return fill(UINT8_MAX, dst, size);
  }
  return applyScaled<Operation>(src, Constant{value}, dst, size, scale);
}

template <class Operation>
OrbStatus inPlace(Image<const int16_t> src, Image<int16_t> image, OrbiRoiSize size, int scale) {
  // The image being overwritten is the first operand and the separate source the second, an order
  // that matters to Subtract.
  return withImage<Operation>({image.first, image.step}, src, image, size, scale);
}

template <class Operation, class T>
OrbStatus inPlace(T value, Image<T> image, OrbiRoiSize size, int scale) {
  // The image is passed as both source and destination with one step, which lets withConstant
  // recognise a call that changes nothing.
  return withConstant<Operation, T>({image.first, image.step}, value, image, size, scale);
}

}  // namespace

OrbStatus orbiAdd_16s_C1IRSfs(const int16_t* pSrc, int srcStep, int16_t* pSrcDst, int srcDstStep,
                              OrbiRoiSize roiSize, int scaleFactor) {
  return inPlace<Add>(Image{pSrc, srcStep}, Image{pSrcDst, srcDstStep}, roiSize, scaleFactor);
}

OrbStatus orbiSub_16s_C1IRSfs(const int16_t* pSrc, int srcStep, int16_t* pSrcDst, int srcDstStep,
                              OrbiRoiSize roiSize, int scaleFactor) {
  return inPlace<Subtract>(Image{pSrc, srcStep}, Image{pSrcDst, srcDstStep}, roiSize, scaleFactor);
}

OrbStatus orbiMul_16s_C1IRSfs(const int16_t* pSrc, int srcStep, int16_t* pSrcDst, int srcDstStep,
                              OrbiRoiSize roiSize, int scaleFactor) {
  return inPlace<Multiply>(Image{pSrc, srcStep}, Image{pSrcDst, srcDstStep}, roiSize, scaleFactor);
}

OrbStatus orbiAdd_16s_C1RSfs(const int16_t* pSrc1, int src1Step, const int16_t* pSrc2, int src2Step,
                             int16_t* pDst, int dstStep, OrbiRoiSize roiSize, int scaleFactor) {
  return withImage<Add>({pSrc2, src2Step}, {pSrc1, src1Step}, {pDst, dstStep}, roiSize,
                        scaleFactor);
}

OrbStatus orbiSub_16s_C1RSfs(const int16_t* pSrc1, int src1Step, const int16_t* pSrc2, int src2Step,
                             int16_t* pDst, int dstStep, OrbiRoiSize roiSize, int scaleFactor) {
  // pSrc2 is the first operand, as the image is in orbiSub_16s_C1IRSfs. With pDst and dstStep
  // equal to pSrc2 and src2Step, both functions do the same work.
  return withImage<Subtract>({pSrc2, src2Step}, {pSrc1, src1Step}, {pDst, dstStep}, roiSize,
                             scaleFactor);
}

OrbStatus orbiAddC_8u_C1IRSfs(uint8_t value, uint8_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                              int scaleFactor) {
  return inPlace<Add>(value, Image{pSrcDst, srcDstStep}, roiSize, scaleFactor);
}

OrbStatus orbiSubC_8u_C1IRSfs(uint8_t value, uint8_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                              int scaleFactor) {
  return inPlace<Subtract>(value, Image{pSrcDst, srcDstStep}, roiSize, scaleFactor);
}

OrbStatus orbiMulC_8u_C1IRSfs(uint8_t value, uint8_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                              int scaleFactor) {
  return inPlace<Multiply>(value, Image{pSrcDst, srcDstStep}, roiSize, scaleFactor);
}

OrbStatus orbiAddC_16s_C1IRSfs(int16_t value, int16_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                               int scaleFactor) {
  return inPlace<Add>(value, Image{pSrcDst, srcDstStep}, roiSize, scaleFactor);
}

OrbStatus orbiSubC_16s_C1IRSfs(int16_t value, int16_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                               int scaleFactor) {
  return inPlace<Subtract>(value, Image{pSrcDst, srcDstStep}, roiSize, scaleFactor);
}

OrbStatus orbiMulC_16s_C1IRSfs(int16_t value, int16_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                               int scaleFactor) {
  return inPlace<Multiply>(value, Image{pSrcDst, srcDstStep}, roiSize, scaleFactor);
}

OrbStatus orbiMulC_16s_C1RSfs(const int16_t* pSrc, int srcStep, int16_t value, int16_t* pDst,
                              int dstStep, OrbiRoiSize roiSize, int scaleFactor) {
  // Source and destination may differ here, so a value of 1 at scale 0 can end in a plain copy.
  return withConstant<Multiply>(Image{pSrc, srcStep}, value, Image{pDst, dstStep}, roiSize,
                                scaleFactor);
}

}  // namespace orb::ORB_LEVEL::image
