// The shifts of dequantisation.
#pragma once

#include "h264/reconstruct/forms.h"

namespace orb::ORB_LEVEL::h264::reconstruct {

// QP / 6 reaches 32 at bit depths far beyond H.264's.
ORB_INLINE int32_t shiftLeftOrClear(int32_t value, int count) {
  return count < 32 ? int32_t(uint32_t(value) << count) : 0;
}

// Multiplication by a power of two, rounded to nearest where it is a fraction.
struct DequantShifts {
  int rounding = 0, right = 0, left = 0;

  // 2^(qp / 6) for factors that have `fractionBits` bits after the point.
  ORB_INLINE static DequantShifts forQp(int qp, int fractionBits) {
    const int exponent = int(unsigned(qp) / 6) - fractionBits;
    if (exponent >= 0) return {.left = exponent};
    return {.rounding = 1 << (-exponent - 1), .right = -exponent};
  }

  ORB_INLINE int32_t scale(int32_t coefficient, int32_t factor) const {
    return shiftLeftOrClear(addWrapping(mulWrapping(coefficient, factor), rounding) >> right, left);
  }
};

// The factors of a block's coefficients, and the shifts that follow them.
struct BlockScaling {
  const int16_t* factors;
  DequantShifts shifts;
};

template <Form form>
ORB_INLINE BlockScaling scalingOf(const PlaneOfForm<form>& plane) {
  if constexpr (form.flat) return {orbiDequantTable4x4DC_H264.byQp[plane.qp], {}};
  else return {plane.scaleTable, DequantShifts::forQp(plane.qp, form.blockSize == 4 ? 4 : 6)};
}

}  // namespace orb::ORB_LEVEL::h264::reconstruct
