// From luma and chroma to red, green and blue. The converters differ in their factors and their
// rounding, and since callers see the last bit, each keeps its own.
//
// Equations come in two steps: the `terms` of a chroma pair, which several pixels share, and the
// `color` of one pixel before saturation.
#pragma once

#include "color/channels.h"
#include "color/packed_422.h"

namespace orb::ORB_LEVEL::color {

// A sample in each 16-bit lane, still in the first (0) or the second (1) of the lane's bytes.
struct LaneBytes {
  U8 pairs;
  int which;
};

ORB_INLINE int widened(int sample) { return sample; }
ORB_INLINE I16 widened(LaneBytes samples) { return byteOfPairs(samples.pairs, samples.which); }

// (zero - sample) << shift. The byte multiplication picks and shifts in one step, and since its
// factors reach -128 but not 128, the result is negated.
template <class Sample>
ORB_INLINE auto negatedAndScaled(Sample sample, int zero, int shift) {
  using T = decltype(widened(sample));
  if constexpr (simd::hasByteShuffle && std::is_same_v<Sample, LaneBytes>) {
    const int factor = -(1 << shift);
    const auto factors = sample.which == 0 ? I8::pairs(factor, 0) : I8::pairs(0, factor);
    return mulAddPairs(sample.pairs, factors) + splat<T>(zero << shift);
  } else {
    return (splat<T>(zero) - widened(sample)) << shift;
  }
}

// A matrix in fixed point. Green's two factors are to be subtracted.
struct DecodingMatrix {
  int black;  // The luma of black.
  int luma, crToRed, cbToGreen, crToGreen, cbToBlue;
};

// 32-bit sums with 16 fractional bits.
struct PlainEquations {
  static constexpr int fractionBits = 16, half = 1 << 15;

  DecodingMatrix matrix;
  Rgb<int> bias = {0, 0, 0};

  ORB_INLINE Rgb<int> terms(Chroma<int> chroma) const {
    const int cb = chroma.cb - chromaZero, cr = chroma.cr - chromaZero;
    const int black = matrix.black * matrix.luma;
    return {bias.r - black + matrix.crToRed * cr,
            bias.g - black - matrix.cbToGreen * cb - matrix.crToGreen * cr,
            bias.b - black + matrix.cbToBlue * cb};
  }

  ORB_INLINE Rgb<int> color(int luma, Rgb<int> term) const {
    const int y = matrix.luma * luma;
    return {(y + term.r) >> fractionBits, (y + term.g) >> fractionBits,
            (y + term.b) >> fractionBits};
  }
};

// Each of green's products is rounded down, so it matters where the minus sign goes.
enum class GreenTerms { subtracted, negativeFactors };

// 16-bit lanes. Every product is rounded down to `fractionBits` on its own.
struct LaneEquations {
  DecodingMatrix matrix;
  int matrixBits, fractionBits;
  int bias = 0;
  GreenTerms green = GreenTerms::subtracted;

  ORB_INLINE int scaleBits() const { return 16 + fractionBits - matrixBits; }
  ORB_INLINE int greenSign() const { return green == GreenTerms::subtracted ? 1 : -1; }

  ORB_INLINE auto times(auto sample, int zero, int factor) const {
    return mulHigh(negatedAndScaled(sample, zero, scaleBits()), -factor);
  }

  // For lanes that hold Cb and Cr in turn.
  ORB_INLINE I16 timesEach(LaneBytes chroma, int cbFactor, int crFactor) const {
    return mulHigh(negatedAndScaled(chroma, chromaZero, scaleBits()),
                   I16::pairs(-cbFactor, -crFactor));
  }

  template <class Sample, class T = decltype(widened(Sample()))>
  ORB_INLINE Rgb<T> terms(Chroma<Sample> chroma) const {
    const T both = times(chroma.cb, chromaZero, greenSign() * matrix.cbToGreen) +
                   times(chroma.cr, chromaZero, greenSign() * matrix.crToGreen);
    const T rounding = splat<T>(bias);
    return {rounding + times(chroma.cr, chromaZero, matrix.crToRed),
            green == GreenTerms::subtracted ? rounding - both : rounding + both,
            rounding + times(chroma.cb, chromaZero, matrix.cbToBlue)};
  }

  template <class T>
  ORB_INLINE Rgb<T> color(auto luma, Rgb<T> term) const {
    const bool fullRange = matrix.black == 0;
    const T y = fullRange ? widened(luma) << fractionBits : times(luma, matrix.black, matrix.luma);
    return {(y + term.r) >> fractionBits, (y + term.g) >> fractionBits,
            (y + term.b) >> fractionBits};
  }
};

ORB_INLINE constexpr PlainEquations rounded(PlainEquations equations) {
  equations.bias = {equations.half, equations.half, equations.half};
  return equations;
}

ORB_INLINE constexpr LaneEquations rounded(LaneEquations equations) {
  equations.bias = 1 << (equations.fractionBits - 1);
  return equations;
}

// ITU-R BT.601 in studio range: 1.164, 1.596, 0.392, 0.813 and 2.017. Lane equations are named for
// the fractional bits of their sums.
inline constexpr PlainEquations studioPlain{{16, 76284, 104595, 25690, 53281, 132186}};
inline constexpr LaneEquations studio4Bits{{16, 9535, 13074, 3211, 6660, 16523}, 13, 4};
inline constexpr LaneEquations studio3Bits{{16, 4767, 6537, 1605, 3330, 8261}, 12, 3};
inline constexpr LaneEquations brighterStudio3Bits{{16, 4769, 6537, 1605, 3330, 8263}, 12, 3};

}  // namespace orb::ORB_LEVEL::color
