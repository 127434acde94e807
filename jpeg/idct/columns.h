// The second pass of the vector transforms: down the columns, one to a lane, in 16 bits.
//
// The first pass has scaled each row by a cosine, which leaves only tangents to multiply by here.
#pragma once

#include "simd/simd.h"

namespace orb::ORB_LEVEL::jpeg {

// Lanes whose sums and differences saturate.
struct Lanes {
  I16 values;
};

// A row that is known to be zero. What it takes part in compiles to nothing.
struct Zero {};

ORB_INLINE Lanes operator+(Lanes a, Lanes b) { return {addSaturated(a.values, b.values)}; }
ORB_INLINE Lanes operator-(Lanes a, Lanes b) { return {subSaturated(a.values, b.values)}; }
ORB_INLINE Lanes operator+(Lanes a, Zero) { return a; }
ORB_INLINE Lanes operator-(Lanes a, Zero) { return a; }
ORB_INLINE Lanes operator+(Zero, Lanes b) { return b; }
ORB_INLINE Lanes operator-(Zero, Lanes b) { return Lanes{I16::zero()} - b; }

// In units of 2^-16.
inline constexpr int tan1 = 13036, tan2 = 27146, tan3 = 43790, cos4 = 46341;  // Of n pi / 16.

// A factor above one half does not fit a lane, so it multiplies as factor - 1.
template <int factor>
ORB_INLINE Lanes times(Lanes a) {
  const Lanes product = {mulHigh(a.values, I16::splat(factor))};
  if constexpr (factor > INT16_MAX) return product + a;
  else return product;
}

template <int factor>
ORB_INLINE Zero times(Zero) {
  return {};
}

// What the odd rows give: the terms of the outermost and innermost results, and the two differences
// that those between are made of.
struct OddTerms {
  Lanes outer, inner, outerDifference, innerDifference;

  ORB_INLINE Lanes second() const { return times<cos4>(outerDifference + innerDifference); }
  ORB_INLINE Lanes third() const { return times<cos4>(outerDifference - innerDifference); }
};

ORB_INLINE OddTerms oddTerms(Lanes r1, Lanes r3, auto r5, auto r7) {
  const Lanes p1 = times<tan3>(r5) + r3, p2 = r5 - times<tan3>(r3);
  const Lanes q1 = times<tan1>(r7) + r1, q2 = times<tan1>(r1) - r7;
  return {q1 + p1, q2 + p2, q1 - p1, q2 - p2};
}

}  // namespace orb::ORB_LEVEL::jpeg
