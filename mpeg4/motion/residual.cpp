// Adding a residual to a prediction, and averaging two predictions.
#include "core/addressing.h"
#include "core/checks.h"
#include "mpeg4/motion/half_sample.h"

namespace orb::ORB_LEVEL::mpeg4 {
namespace {

// Adds 16-bit residuals to 8-bit predictions, and averages two predictions, without a block in
// between. The two structs are destinations for the shared block routines: those supply the
// samples, and `put` combines them with the residual, or with what the destination already holds,
// as it stores them. Each public call checks its pointers before a sample is read or written.
struct AddingResidual {
  const int16_t* residual;
  ptrdiff_t residualStep;
  Target dst;

  ORB_INLINE void nextRow() {
    residual = rowAt(residual, residualStep, 1);
    dst.nextRow();
  }

  ORB_INLINE void put(int x, int sample) const {
    dst.first[x] = saturate<uint8_t>(sample + loadUnaligned(residual + x));
  }

  template <int Count>
  ORB_INLINE void put(int x, U8 samples) const {
    const int16_t* values = residual + x;
    // The sum has to saturate at 16 bits as well: 200 + 32700 would wrap to -32636 and be stored
    // as 0, while 32767 narrows to 255.
    const I16 low = addSaturated(widenLow(samples), I16::load(values));
    // If `Count` fits one I16, only the low half is stored, and the copy merely fills the second
    // operand of the narrowing.
    I16 high = low;
    if constexpr (Count > I16::lanes)
      high = addSaturated(widenHigh(samples), I16::load(values + I16::lanes));
    storeBytes<Count>(dst.first + x, narrow<uint8_t>(low, high));
  }
};

struct Averaging : Target {
  // Halves round up: 3 and 4 give (3 + 4 + 1) >> 1 = 4.
  ORB_INLINE void put(int x, int sample) const { first[x] = uint8_t((first[x] + sample + 1) >> 1); }

  template <int Count>
  ORB_INLINE void put(int x, U8 samples) const {
    storeBytes<Count>(first + x, average(samples, U8::loadBytes<Count>(first + x)));
  }
};

template <int Size>
ORB_INLINE OrbStatus orbiAverageBlock(Source src, Target dst) {
  if (anyNull(src.first, dst.first)) return orbStatusNullPointer;
  return orbiCopyBlock<Size, Size>(src, Averaging{dst});
}

}  // namespace

OrbStatus orbiAdd8x8HP_16s8u_C1RS(const int16_t* pResidual, int residualStep, const uint8_t* pRef,
                                  int refStep, uint8_t* pDst, int dstStep, int acc, int rounding) {
  if (anyNull(pResidual, pRef, pDst)) return orbStatusNullPointer;
  return predictHalfSample<8, 8>({pRef, refStep}, acc, rounding,
                                 AddingResidual{pResidual, residualStep, {pDst, dstStep}});
}

OrbStatus orbiAdd8x8_16s8u_C1IRS(const int16_t* pResidual, int residualStep, uint8_t* pSrcDst,
                                 int srcDstStep) {
  if (anyNull(pResidual, pSrcDst)) return orbStatusNullPointer;
  // Source and destination are the same rows with the same step, so each sum replaces the sample
  // it was made from.
  return orbiCopyBlock<8, 8>({pSrcDst, srcDstStep},
                             AddingResidual{pResidual, residualStep, {pSrcDst, srcDstStep}});
}

OrbStatus orbiAverage16x16_8u_C1IR(const uint8_t* pSrc, int srcStep, uint8_t* pSrcDst,
                                   int srcDstStep) {
  return orbiAverageBlock<16>({pSrc, srcStep}, {pSrcDst, srcDstStep});
}

OrbStatus orbiAverage8x8_8u_C1IR(const uint8_t* pSrc, int srcStep, uint8_t* pSrcDst,
                                 int srcDstStep) {
  return orbiAverageBlock<8>({pSrc, srcStep}, {pSrcDst, srcDstStep});
}

}  // namespace orb::ORB_LEVEL::mpeg4
