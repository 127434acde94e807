// The loops of the passes that work in floating point. A method supplies the formula, which gets
// the taps as an array of the `Number` type that the loop was given: a scalar, or F32x4.
//
// The precision and the order of a formula are part of the result, and so is the place in a row
// where one formula hands over to the next.
#pragma once

#include "resize/float_samples.h"
#include "resize/separable.h"

namespace orb::ORB_LEVEL::resize {

template <class Number>
inline constexpr bool isVector = std::is_same_v<Number, F32x4>;

template <class Number, class Scalar>
ORB_INLINE Number numberOf(Scalar value) {
  if constexpr (isVector<Number>) return F32x4::splat(value);
  else return Number(value);
}

// The columns or values `begin` to `end` - 1.
struct Range {
  ptrdiff_t begin, end;
};

// How many of `count` values make whole vectors.
constexpr int inWholeVectors(int count) { return count - count % F32x4::lanes; }

template <class Layout, bool Last, class Sample>
ORB_INLINE F32x4 loadPixelFloats(const Sample* pixel) {
  if constexpr (simd::wide) return floatsOf(loadPixel<Layout, Last, 16>(pixel));
  else if constexpr (Layout::channels == 4) return loadFloats(pixel);
  else
    return F32x4::of(loadUnaligned(pixel), loadUnaligned(pixel + 1), loadUnaligned(pixel + 2), 0);
}

// One column at a time: formula(taps, column) is one channel or, as a vector, all of them.
template <class Number, class Layout, int Taps, class Sample, class Formula>
ORB_INLINE void filterColumns(const Sample* src, const int32_t* index, Range range, float* out,
                              Formula formula) {
  constexpr ptrdiff_t stride = Layout::stride;
  for (ptrdiff_t x = range.begin; x < range.end; ++x) {
    const Sample* first = src + (ptrdiff_t(index[x]) - tapsBefore(Taps)) * stride;
    Number taps[Taps];
    if constexpr (isVector<Number>) {
      for (int k = 0; k < Taps - 1; ++k)
        taps[k] = loadPixelFloats<Layout, false>(first + k * stride);
      taps[Taps - 1] = loadPixelFloats<Layout, true>(first + (Taps - 1) * stride);
      store(out + x * Layout::channels, formula(taps, x));
    } else {
      for (int c = 0; c < Layout::channels; ++c) {
        for (int k = 0; k < Taps; ++k) taps[k] = Number(loadUnaligned(first + k * stride + c));
        out[x * Layout::channels + c] = roundedToFloat(formula(taps, x));
      }
    }
  }
}

// Lane i holds the four bytes at src + index[i]. Needs simd::wide.
ORB_INLINE U32x4 gatherBytes(const uint8_t* src, const int32_t* index) {
  const auto four = [&](int i) ORB_INLINE_LAMBDA { return U32x4::loadBytes<4>(src + index[i]); };
  return lowHalves(interleaveLow(four(0), four(1)), interleaveLow(four(2), four(3)));
}

// Lane i of taps[k] takes src[index[i] + k].
template <int Taps, class Sample>
ORB_INLINE void gatherTaps(const Sample* src, const int32_t* index, F32x4 (&taps)[Taps]) {
  if constexpr (simd::wide && Taps == 4 && sizeof(Sample) == 1) {
    const U32x4 bytes = gatherBytes(src, index);
    for (int k = 0; k < 3; ++k) taps[k] = toFloat(as<int32_t>(bytes >> 8 * k & U32x4::splat(0xFF)));
    taps[3] = toFloat(as<int32_t>(bytes >> 24));
  } else if constexpr (Taps == 4) {
    for (int i = 0; i < 4; ++i) taps[i] = loadFloats(src + index[i]);
    transpose(taps);
  } else {
    for (int k = 0; k < Taps; ++k)
      taps[k] = F32x4::of(loadUnaligned(src + index[0] + k), loadUnaligned(src + index[1] + k),
                          loadUnaligned(src + index[2] + k), loadUnaligned(src + index[3] + k));
  }
}

// One channel, four columns at a time: formula(taps, first column). `count` makes whole vectors.
template <int Taps, class Sample, class Formula>
ORB_INLINE void filterColumnGroups(const Sample* src, const int32_t* index, int count, float* out,
                                   Formula formula) {
  for (ptrdiff_t x = 0; x < count; x += F32x4::lanes) {
    F32x4 taps[Taps];
    gatherTaps(src - tapsBefore(Taps), index + x, taps);
    store(out + x, formula(taps, x));
  }
}

// dst[i] is formula(the rows' values at i), or formula(those values, i), rounded. For vectors the
// range makes whole ones.
template <class Number, int Taps, class Sample, class Formula>
ORB_INLINE void blendRows(const float* const* window, Range range, Sample* dst, Formula formula) {
  const float* rows[Taps];  // A copy that no store can change.
  for (int k = 0; k < Taps; ++k) rows[k] = window[k];
  const auto valueAt = [&](ptrdiff_t i) ORB_INLINE_LAMBDA {
    Number taps[Taps];
    for (int k = 0; k < Taps; ++k) {
      if constexpr (isVector<Number>) taps[k] = F32x4::loadAligned(rows[k] + i);
      else taps[k] = Number(rows[k][i]);
    }
    if constexpr (std::is_invocable_v<Formula&, Number(&)[Taps], ptrdiff_t>)
      return formula(taps, i);
    else return formula(taps);
  };
  ptrdiff_t i = range.begin;
  if constexpr (simd::wide && isVector<Number> && sizeof(Sample) == 1) {
    const auto eightAt = [&](ptrdiff_t first) ORB_INLINE_LAMBDA {
      const I32x4 low = roundedFor<Sample>(valueAt(first));
      return narrow<int16_t>(low, roundedFor<Sample>(valueAt(first + 4)));
    };
    for (; i <= range.end - 16; i += 16) {
      const I16x8 low = eightAt(i);
      store(dst + i, narrow<uint8_t>(low, eightAt(i + 8)));
    }
  }
  for (; i < range.end; i += isVector<Number> ? F32x4::lanes : 1) storeRounded(dst + i, valueAt(i));
}

// A whole row by a formula that serves vectors and scalars alike: from level 2 on in single
// precision, below it in double.
template <int Taps, class Sample, class Formula>
ORB_INLINE void blendWholeRow(const float* const* window, int count, Sample* dst, Formula formula) {
  const int vectors = simd::wide ? inWholeVectors(count) : 0;
  if constexpr (simd::wide) blendRows<F32x4, Taps>(window, {0, vectors}, dst, formula);
  blendRows<Real, Taps>(window, {vectors, count}, dst, formula);
}

}  // namespace orb::ORB_LEVEL::resize
