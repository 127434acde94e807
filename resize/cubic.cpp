// The cubic polynomial through four samples, in Newton's form: the first sample plus multiples of
// the first, second and third differences.
//
// Level 0 computes in double. The other levels compute whole vectors in single precision and in an
// order of their own, and the rest of a row in the plain order: level 1 in double, 2 to 5 in
// single.
#include "resize/float_passes.h"

namespace orb::ORB_LEVEL::resize {
namespace {

enum Pass { horizontal, vertical };

// What multiplies each difference at a fraction t.
template <class Number>
struct Factors {
  Number first, second, third;
};

ORB_INLINE Factors<Real> plainFactors(Real t) {
  const Real second = t * (t + 1) * Real(0.5);
  return {t + 1, second, (t - 1) * second / 3};
}

// `ThirdOfSecond` chooses the term from which a third is taken first.
template <bool ThirdOfSecond>
ORB_INLINE Factors<F32x4> vectorFactors(F32x4 t) {
  const F32x4 one = F32x4::splat(1), third = F32x4::splat(vectorThird);
  const F32x4 second = t * F32x4::splat(0.5f) * (t + one);
  return {t + one, second,
          ThirdOfSecond ? (t - one) * (second * third) : (t - one) * third * second};
}

template <Pass pass>
ORB_INLINE Real plainCubic(const Real (&taps)[4], Factors<Real> factors) {
  const Real a = taps[0], b = taps[1], c = taps[2], d = taps[3];
  const Real d1 = b - a, d2 = c - b - d1;
  const Real d3 = (pass == horizontal ? b - c - c + d : d - c - c + b) - d2;
  return a + factors.third * d3 + factors.second * d2 + factors.first * d1;
}

template <Pass pass>
ORB_INLINE F32x4 vectorCubic(const F32x4 (&taps)[4], const Factors<F32x4>& factors) {
  const F32x4 a = taps[0], b = taps[1], c = taps[2], d = taps[3];
  const F32x4 d1 = b - a, d2 = c - b - d1;
  const F32x4 d3 = pass == horizontal ? (d - c - c) + (b - d2) : (d - d2) + (b - c - c);
  return (a + factors.first * d1) + (factors.second * d2 + factors.third * d3);
}

template <class Layout, class Sample>
void orbiCubicHorz(const Sample* src, int width, const int32_t* index, const float* fractions,
                   float* out) {
  constexpr bool thirdOfSecond = level == 1 || (isFloat<Sample> && Layout::channels == 1);
  int vectors = 0;
  if constexpr (simd::available && Layout::channels == 1) {
    vectors = inWholeVectors(width);
    const auto group = [=](const auto& taps, ptrdiff_t x) ORB_INLINE_LAMBDA {
      return vectorCubic<horizontal>(taps,
                                     vectorFactors<thirdOfSecond>(F32x4::load(fractions + x)));
    };
    filterColumnGroups<4>(src, index, vectors, out, group);
  } else if constexpr (simd::available) {
    vectors = simd::wide ? width : inWholeVectors(width);
    const auto pixel = [=](const auto& taps, ptrdiff_t x) ORB_INLINE_LAMBDA {
      return vectorCubic<horizontal>(taps,
                                     vectorFactors<thirdOfSecond>(F32x4::splat(fractions[x])));
    };
    filterColumns<F32x4, Layout, 4>(src, index, {0, vectors}, out, pixel);
  }
  const auto sample = [=](const auto& taps, ptrdiff_t x) ORB_INLINE_LAMBDA {
    return plainCubic<horizontal>(taps, plainFactors(fractions[x]));
  };
  filterColumns<Real, Layout, 4>(src, index, {vectors, width}, out, sample);
}

ORB_INLINE Factors<Real> rowFactors(float fraction) {
  Factors<Real> factors = plainFactors(fraction);
  factors.third = roundedToFloat(factors.third);
  return factors;
}

template <class Sample>
[[gnu::noinline]] void orbiCubicVert(Sample* dst, int count, float fraction,
                                     const float* const* rows, bool skipsFourth) {
  const int vectors = simd::available ? inWholeVectors(count) : 0;
  if constexpr (simd::available) {
    const Factors<F32x4> factors = vectorFactors<false>(F32x4::splat(fraction));
    blendRows<F32x4, 4>(rows, {0, vectors}, dst, [&](const auto& taps) ORB_INLINE_LAMBDA {
      return vectorCubic<vertical>(taps, factors);
    });
  }
  Factors<Real> factors = rowFactors(fraction);
  if (level == 1 && skipsFourth && vectors > 0) {  // There the vectors leave all three as floats.
    factors.first = roundedToFloat(factors.first);
    factors.second = roundedToFloat(factors.second);
  }
  // The rounding offset is added in double at every level.
  blendRows<Real, 4>(rows, {vectors, count}, dst, [=](const auto& taps) ORB_INLINE_LAMBDA {
    return double(plainCubic<vertical>(taps, factors));
  });
}

// Three of four float channels have one order for the whole row, and the plain factors.
void orbiCubicVert_32f_AC4(float* dst, int count, float fraction, const float* const* rows) {
  const Factors<Real> factors = rowFactors(fraction);
  blendWholeRow<4>(rows, count, dst, [=]<class Number>(const Number(&taps)[4]) ORB_INLINE_LAMBDA {
    const Number a = taps[0], b = taps[1], c = taps[2], d = taps[3];
    const Number d1 = b - a, d2 = c - d1 - b, d3 = d - d2 - c - c + b;
    return a + (numberOf<Number>(factors.third) * d3 + numberOf<Number>(factors.second) * d2 +
                numberOf<Number>(factors.first) * d1);
  });
}

}  // namespace

template <class Sample, ChannelGroup Group>
void orbiResizeCubic(const KernelArguments& job) {
  withLayout<Group>(job, [&]<class Layout>(Layout) {
    const auto filter = [&](int64_t row, float* out) {
      orbiCubicHorz<Layout>(sourceRow<Sample>(job, row), job.x.count, job.x.index, job.x.fractions,
                            out);
    };
    const auto blend = [&](Sample* dst, int count, int y, const float* const* rows) {
      if constexpr (isFloat<Sample> && Layout::skipsFourth)
        orbiCubicVert_32f_AC4(dst, count, job.y.fractions[y], rows);
      else orbiCubicVert(dst, count, job.y.fractions[y], rows, Layout::skipsFourth);
    };
    resample<Sample, Layout, float, 4>(job, filter, blend);
  });
}

template Kernel orbiResizeCubic<uint8_t, C1>;
template Kernel orbiResizeCubic<uint8_t, Cn>;
template Kernel orbiResizeCubic<uint16_t, C1>;
template Kernel orbiResizeCubic<uint16_t, Cn>;
template Kernel orbiResizeCubic<float, C1>;
template Kernel orbiResizeCubic<float, Cn>;

}  // namespace orb::ORB_LEVEL::resize
