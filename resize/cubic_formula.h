// The cubic polynomial through four samples, in Newton's form: the first sample plus multiples of
// the first, second and third differences.
#pragma once

#include <array>

#include "resize/float_passes.h"

namespace orb::ORB_LEVEL::resize {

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

ORB_INLINE Factors<Real> rowFactors(float fraction) {
  Factors<Real> factors = plainFactors(fraction);
  factors.third = roundedToFloat(factors.third);
  return factors;
}

// `ThirdOfSecond` chooses the term from which a third is taken first.
template <bool ThirdOfSecond>
ORB_INLINE Factors<F32x4> vectorFactors(F32x4 t) {
  const F32x4 one = F32x4::splat(1), third = F32x4::splat(vectorThird);
  const F32x4 second = t * F32x4::splat(0.5f) * (t + one);
  return {t + one, second,
          ThirdOfSecond ? (t - one) * (second * third) : (t - one) * third * second};
}

ORB_INLINE F32x4 addDifferences(F32x4 a, F32x4 d1, F32x4 d2, F32x4 d3,
                                const Factors<F32x4>& factors) {
  return (a + factors.first * d1) + (factors.second * d2 + factors.third * d3);
}

// The first sample and the three differences, which do not depend on the fraction.
template <Pass pass>
ORB_INLINE std::array<F32x4, 4> vectorDifferences(const F32x4 (&taps)[4]) {
  const F32x4 a = taps[0], b = taps[1], c = taps[2], d = taps[3];
  const F32x4 d1 = b - a, rise = c - b, d2 = rise - d1;
  const F32x4 d3 = pass == horizontal ? (d - c - c) + (b - d2) : (d - d2) - (rise + c);
  return {a, d1, d2, d3};
}

template <Pass pass>
ORB_INLINE F32x4 vectorCubic(const F32x4 (&taps)[4], const Factors<F32x4>& factors) {
  const auto [a, d1, d2, d3] = vectorDifferences<pass>(taps);
  return addDifferences(a, d1, d2, d3, factors);
}

}  // namespace orb::ORB_LEVEL::resize
