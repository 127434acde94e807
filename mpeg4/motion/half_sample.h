// Prediction at integer and half-sample positions.
//
// The kernels hand what they predict to an output, which stores it, adds a residual or averages. An
// output takes a single sample with put(x, y, int) and `Count` of them with put<Count>(x, y, U8).
#pragma once

#include "mpeg4/samples.h"
#include "orb/mpeg4.h"

namespace orb::ORB_LEVEL::mpeg4 {

// The bits of a half-sample position code.
inline constexpr int halfRight = 1, halfDown = 2;

struct Storing {
  Target dst;

  ORB_INLINE void put(int x, int y, int sample) const { dst[y][x] = uint8_t(sample); }

  template <int Count>
  ORB_INLINE void put(int x, int y, U8 samples) const {
    storeBytes<Count>(dst[y] + x, samples);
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

// (a + b + c + d + 2 - Rounding) >> 2. The average of the two halves has been rounded up as many as
// three times, and the odd bits tell when that made it one too high.
template <int Rounding, class Pair>
ORB_INLINE auto averageOfFour(Pair upper, Pair lower) {
  const auto odd = upper.half ^ lower.half;
  const auto tooHigh = Rounding ? odd | (upper.odd & lower.odd) : odd & (upper.odd | lower.odd);
  return average(upper.half, lower.half) - (tooHigh & odd.splat(1));
}

// The `Count` columns from `x` on. Each source row is loaded once.
template <int Count, int Height, int Position, int Rounding, class Output>
ORB_INLINE void interpolateHalfColumns(Source src, int x, const Output& output) {
  const auto load = [&](int y, int right)
                        ORB_INLINE_LAMBDA { return U8::loadBytes<Count>(src[y] + x + right); };
  const auto row = [&](int y) ORB_INLINE_LAMBDA {
    if constexpr (!(Position & halfRight)) return load(y, 0);
    else if constexpr (!(Position & halfDown))
      return averageOfTwo<Rounding>(load(y, 0), load(y, 1));
    else return PairSum{average(load(y, 0), load(y, 1)), load(y, 0) ^ load(y, 1)};
  };

  if constexpr (Position & halfDown) {
    auto upper = row(0);
#pragma GCC unroll 16
    for (int y = 0; y < Height; ++y) {
      const auto lower = row(y + 1);
      if constexpr (Position & halfRight)
        output.template put<Count>(x, y, averageOfFour<Rounding>(upper, lower));
      else output.template put<Count>(x, y, averageOfTwo<Rounding>(upper, lower));
      upper = lower;
    }
  } else {
#pragma GCC unroll 16
    for (int y = 0; y < Height; ++y) output.template put<Count>(x, y, row(y));
  }
}

template <int Position, int Rounding>
ORB_INLINE int halfSampleAt(const uint8_t* s, ptrdiff_t step) {
  if constexpr (Position == 0) return s[0];
  else if constexpr (Position == halfRight) return (s[0] + s[1] + 1 - Rounding) >> 1;
  else if constexpr (Position == halfDown) return (s[0] + s[step] + 1 - Rounding) >> 1;
  else return (s[0] + s[1] + s[step] + s[step + 1] + 2 - Rounding) >> 2;
}

template <int Width, int Height, int Position, int Rounding, class Output>
ORB_INLINE void orbiInterpolateHalf(Source src, Output output) {
  if constexpr (available) {
    constexpr int count = Width < U8::lanes ? Width : U8::lanes;
    for (int x = 0; x < Width; x += count)
      interpolateHalfColumns<count, Height, Position, Rounding>(src, x, output);
  } else {
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        output.put(x, y, halfSampleAt<Position, Rounding>(src[y] + x, src.step));
  }
}

template <int Width, int Height, class Output>
ORB_INLINE void orbiCopyBlock(Source src, Output output) {
  orbiInterpolateHalf<Width, Height, 0, 0>(src, output);
}

// The same for a position and a rounding that come from the stream.
template <int Width, int Height, class Output>
ORB_INLINE void predictHalfSample(Source src, int acc, int rounding, Output output) {
  switch (2 * (acc & 3) + (rounding & 1)) {
    case 2: return orbiInterpolateHalf<Width, Height, halfRight, 0>(src, output);
    case 3: return orbiInterpolateHalf<Width, Height, halfRight, 1>(src, output);
    case 4: return orbiInterpolateHalf<Width, Height, halfDown, 0>(src, output);
    case 5: return orbiInterpolateHalf<Width, Height, halfDown, 1>(src, output);
    case 6: return orbiInterpolateHalf<Width, Height, halfRight | halfDown, 0>(src, output);
    case 7: return orbiInterpolateHalf<Width, Height, halfRight | halfDown, 1>(src, output);
    default: return orbiCopyBlock<Width, Height>(src, output);
  }
}

}  // namespace orb::ORB_LEVEL::mpeg4
