// The Hadamard transform and dequantisation, in place, of intra 16x16 luma and chroma DC blocks.
#pragma once

#include "h264/reconstruct/residual_4x4.h"

namespace orb::ORB_LEVEL::h264::reconstruct {

// The bits after the point in a DC factor: of luma and 4:2:2 chroma, and of 4:2:0 chroma.
inline constexpr int dcFractionBits = 6, chroma420DcFractionBits = 5;

// Plain code, which wraps. `scale` dequantises one value.
template <int Columns, int Rows, class Coefficient, class Scale>
ORB_INLINE void transformDcWrapping(Coefficient* dc, Scale scale) {
  for (int y = 0; y < Rows; ++y)
    transformLine<Columns>(dc + y * Columns, 1, [](auto& row) { hadamard(row); });
  for (int x = 0; x < Columns; ++x)
    transformLine<Rows>(dc + x, Columns, [=](auto& column) {
      hadamard(column);
      for (int32_t& value : column) value = scale(Coefficient(value));
    });
}

// (v * factor + rounding) >> right << left, for the low half of `v`.
template <class Lanes>
ORB_INLINE auto scaleLowHalf(Lanes v, int factor, DequantShifts shifts) {
  const auto sums =
      mulAddPairs(interleaveLow(v, Lanes::splat(1)), Lanes::pairs(factor, shifts.rounding));
  return sums >> shifts.right << shifts.left;
}

// The lowest four lanes of `v`, scaled in 32 bits and saturated.
template <class Lanes>
ORB_INLINE Lanes scaleFourSaturating(Lanes v, int factor, DequantShifts shifts) {
  const auto low = scaleLowHalf(v, factor, shifts);
  if constexpr (Lanes::lanes == 8) return narrow<int16_t>(low, low);
  else return narrow<int16_t>(low, scaleLowHalf(highHalves(v, v), factor, shifts));
}

template <class Lanes = I16>
ORB_INLINE void transformLumaDcSaturating(int16_t* dc, int factor, DequantShifts shifts) {
  Lanes block[vectorsPer4x4], x[4];
  for (int i = 0; i < vectorsPer4x4; ++i) block[i] = Lanes::load(dc + i * Lanes::lanes);
  gatherColumns(x, block, block);
  hadamard(x);
  riffle<2>(x);
  hadamard(x);
  for (Lanes& row : x) row = scaleFourSaturating(row, factor, shifts);
  storeRows4x4<1>(dc, x);
}

// Columns first. The left shift comes after the saturation, and wraps.
template <class Lanes = I16>
ORB_INLINE void transformChromaDcSaturating(int16_t* dc, int factor, int right, int left) {
  Lanes rows[2] = {Lanes::template loadBytes<4>(dc), Lanes::template loadBytes<4>(dc + 2)};
  hadamard(rows);
  const Lanes both = interleaveLow(rows[0], rows[1]);
  Lanes columns[2] = {both, shiftLanesDown<2>(both)};
  hadamard(columns);
  const Lanes sums = interleaveLow(columns[0], columns[1]);
  storeBytes<8>(dc, scaleFourSaturating(sums, factor, {.right = right}) << left);
}

template <Form form>
ORB_INLINE int dcFactorOf(const PlaneOfForm<form>& plane) {
  if constexpr (form.flat) return flatWeight * normAdjust4x4[plane.qp % 6][0];
  else return loadUnaligned(plane.scaleTable);
}

template <Form form, class Coefficient>
ORB_INLINE void orbiDequantLumaDC4x4_H264(Coefficient* dc, const PlaneOfForm<form>& plane) {
  const int factor = dcFactorOf<form>(plane);
  const auto shifts = DequantShifts::forQp(plane.qp, dcFractionBits);
  if constexpr (saturates<form>) transformLumaDcSaturating(dc, factor, shifts);
  else transformDcWrapping<4, 4>(dc, [=](int32_t sum) { return shifts.scale(sum, factor); });
}

// The DC of 4:2:0 chroma is truncated, where the others are rounded.
template <Form form, class Coefficient>
ORB_INLINE void orbiDequantChromaDC2x2_H264(Coefficient* dc, const PlaneOfForm<form>& plane) {
  if constexpr (!saturates<form>) {
    transformDcWrapping<2, 2>(dc, [factor = dcFactorOf<form>(plane), qp = plane.qp](int32_t sum) {
      return shiftLeftOrClear(mulWrapping(sum, factor), qp / 6) >> chroma420DcFractionBits;
    });
  } else if constexpr (form.flat) {
    // The built-in factor includes the left shift, so all of the result saturates.
    transformChromaDcSaturating(dc, orbiDequantTable4x4DC_H264.byQp[plane.qp][0], 1, 0);
  } else {
    const auto shifts = DequantShifts::forQp(plane.qp, chroma420DcFractionBits);
    transformChromaDcSaturating(dc, dcFactorOf<form>(plane), shifts.right, shifts.left);
  }
}

// H.264 quantises the DC of 4:2:2 chroma three steps more coarsely than the rest.
template <class Coefficient>
ORB_INLINE void dequantChromaDc2x4(Coefficient* dc, int qp, int factor) {
  const auto shifts = DequantShifts::forQp(addWrapping(qp, 3), dcFractionBits);
  transformDcWrapping<2, 4>(dc, [=](int32_t sum) { return shifts.scale(sum, factor); });
}

// Takes a plane's block of `Count` DC values from its stream, if bit 0 says that there is one.
template <int Count, class Sample, class Dequantise>
ORB_INLINE const CoefficientOf<Sample>* takeDcValues(const CodedPlane<Sample>& plane,
                                                     Dequantise dequantise) {
  static constexpr CoefficientOf<Sample> orbiZeroDCBlock_H264[Count] = {};
  if (!(plane.cbp & 1)) return orbiZeroDCBlock_H264;
  CoefficientOf<Sample>* const dc = *plane.stream;
  *plane.stream = dc + Count;
  if (!plane.bypassed()) dequantise(dc);
  return dc;
}

}  // namespace orb::ORB_LEVEL::h264::reconstruct
