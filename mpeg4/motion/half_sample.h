// Prediction at integer and half-sample positions.
//
// The kernels hand what they predict to an output, which stores it, adds a residual or averages. An
// output works on one row at a time: it takes a single sample with put(x, int), `Count` of them
// with put<Count>(x, U8), and moves on with nextRow.
#pragma once

#include "mpeg4/samples.h"
#include "orb/mpeg4.h"

namespace orb::ORB_LEVEL::mpeg4 {

// The bits of a half-sample position code.
inline constexpr int halfRight = 1, halfDown = 2;

struct Storing : Target {
  ORB_INLINE void put(int x, int sample) const { first[x] = uint8_t(sample); }

  template <int Count>
  ORB_INLINE void put(int x, U8 samples) const {
    storeBytes<Count>(first + x, samples);
  }
};

// (a + b + 1 - Rounding) >> 1.
template <int Rounding, int N>
ORB_INLINE Vec<uint8_t, N> averageOfTwo(Vec<uint8_t, N> a, Vec<uint8_t, N> b) {
  if constexpr (Rounding == 0) return average(a, b);
  else return averageDown(a, b);
}

// The sum of two samples, kept in bytes: its half rounded up, and in bit 0 whether it is odd.
struct PairSum {
  U8 half, odd;
};

// The sums of the pairs that start at the even columns and at the odd ones, where the vector unit
// adds neighbouring bytes in one step.
struct PairSums {
  I16 even, odd;
};

// (a + b + c + d + 2 - Rounding) >> 2. The average of the two halves has been rounded up as many as
// three times, and the odd bits tell when that made it one too high.
template <int Rounding>
ORB_INLINE U8 averageOfFour(PairSum upper, PairSum lower) {
  const auto odd = upper.half ^ lower.half;
  const auto tooHigh = Rounding ? odd | (upper.odd & lower.odd) : odd & (upper.odd | lower.odd);
  return average(upper.half, lower.half) - (tooHigh & odd.splat(1));
}

// No average exceeds a byte, so the odd columns' go to the high byte of each lane.
template <int Rounding>
ORB_INLINE U8 averageOfFour(PairSums upper, PairSums lower) {
  const auto quarter = [](I16 sum) {
    if constexpr (Rounding == 0) return shiftRounded<2>(sum);
    else return (sum + sum.splat(1)) >> 2;
  };
  return as<uint8_t>(quarter(upper.even + lower.even) | quarter(upper.odd + lower.odd) << 8);
}

// Each lane the sum of a pair of neighbouring bytes.
template <class V>
ORB_INLINE I16 sumsOfPairs(V bytes) {
  return mulAddPairs(bytes, I8::splat(1));
}

// What `Count` samples of a source row contribute.
template <int Count, int Position, int Rounding>
ORB_INLINE auto halfAlongRow(const uint8_t* from) {
  const U8 left = U8::loadBytes<Count>(from);
  if constexpr (Position & halfRight) {
    const U8 right = U8::loadBytes<Count>(from + 1);
    if constexpr (Position & halfDown && simd::hasByteShuffle)
      return PairSums{sumsOfPairs(left), sumsOfPairs(right)};
    else if constexpr (Position & halfDown) return PairSum{average(left, right), left ^ right};
    else return averageOfTwo<Rounding>(left, right);
  } else {
    return left;
  }
}

// The `Count` columns from `x` on. Each source row is loaded once.
template <int Count, int Height, int Position, int Rounding, class Output>
ORB_INLINE void interpolateHalfColumns(Source src, int x, Output output) {
  decltype(halfAlongRow<Count, Position, Rounding>(nullptr)) upper = {};
  if constexpr (Position & halfDown) {
    upper = halfAlongRow<Count, Position, Rounding>(src.first + x);
    src.nextRow();
  }
#pragma GCC unroll 16
  for (int y = 0; y < Height; ++y, src.nextRow(), output.nextRow()) {
    const auto row = halfAlongRow<Count, Position, Rounding>(src.first + x);
    if constexpr (!(Position & halfDown)) output.template put<Count>(x, row);
    else if constexpr (Position == halfDown)
      output.template put<Count>(x, averageOfTwo<Rounding>(upper, row));
    else output.template put<Count>(x, averageOfFour<Rounding>(upper, row));
    upper = row;
  }
}

template <int Position, int Rounding>
ORB_INLINE int halfSampleAt(const uint8_t* s, ptrdiff_t step) {
  if constexpr (Position == 0) return s[0];
  else if constexpr (Position == halfRight) return (s[0] + s[1] + 1 - Rounding) >> 1;
  else if constexpr (Position == halfDown) return (s[0] + s[step] + 1 - Rounding) >> 1;
  else return (s[0] + s[1] + s[step] + s[step + 1] + 2 - Rounding) >> 2;
}

// This cannot fail. It returns a status only so that an export can end in a jump to it.
template <int Width, int Height, int Position, int Rounding, class Output>
OrbStatus orbiInterpolateHalf(Source src, Output output) {
  if constexpr (simd::available) {
    constexpr int count = Width < U8::lanes ? Width : U8::lanes;
    for (int x = 0; x < Width; x += count)
      interpolateHalfColumns<count, Height, Position, Rounding>(src, x, output);
  } else {
    for (int y = 0; y < Height; ++y, src.nextRow(), output.nextRow())
      for (int x = 0; x < Width; ++x)
        output.put(x, halfSampleAt<Position, Rounding>(src.first + x, src.step));
  }
  return orbStatusNoError;
}

template <int Width, int Height, class Output>
OrbStatus orbiCopyBlock(Source src, Output output) {
  return orbiInterpolateHalf<Width, Height, 0, 0>(src, output);
}

template <class Output>
using OrbiCopyKernel_8u = OrbStatus (*)(Source, Output);

// By position, then by rounding.
template <int W, int H, class Output>
inline constexpr OrbiCopyKernel_8u<Output> orbiCopyHPKernels_8u[4][2] = {
    {orbiInterpolateHalf<W, H, 0, 0>, orbiInterpolateHalf<W, H, 0, 0>},
    {orbiInterpolateHalf<W, H, 1, 0>, orbiInterpolateHalf<W, H, 1, 1>},
    {orbiInterpolateHalf<W, H, 2, 0>, orbiInterpolateHalf<W, H, 2, 1>},
    {orbiInterpolateHalf<W, H, 3, 0>, orbiInterpolateHalf<W, H, 3, 1>}};

template <int Width, int Height, class Output>
ORB_INLINE OrbStatus predictHalfSample(Source src, int acc, int rounding, Output output) {
  return orbiCopyHPKernels_8u<Width, Height, Output>[acc & 3][rounding & 1](src, output);
}

}  // namespace orb::ORB_LEVEL::mpeg4
