// The ways in which a scale factor turns the exact result of an operation into a sample.
#pragma once

#include "core/scalar.h"
#include "image/operations.h"

namespace orb::ORB_LEVEL::image {

template <class Operation, class T>
struct Unscaled {
  using V = Vec<T>;

  ORB_INLINE T onSamples(T a, T b) const { return saturate<T>(Operation::exact(a, b)); }
  ORB_INLINE V onVectors(V a, V b) const { return Operation::saturated(a, b); }
};

// Divides by 2^shift, with ties to even: a tie carries only where the quotient is odd.
template <class Operation, class T>
struct ScaledDown {
  using V = Vec<T>;

  int shift;  // From 1 to the operation's largestScale.

  ORB_INLINE int belowHalf() const { return (1 << (shift - 1)) - 1; }

  ORB_INLINE T onSamples(T a, T b) const {
    const int exact = Operation::exact(a, b);
    return saturate<T>((exact + belowHalf() + (exact >> shift & 1)) >> shift);
  }

  ORB_INLINE V onVectors(V a, V b) const {
    const auto [low, high] = Operation::exact(a, b);
    return narrow<T>(divide(low), divide(high));
  }

  ORB_INLINE I32 divide(I32 exact) const {
    return (exact + exact.splat(belowHalf()) + (exact >> shift & exact.splat(1))) >> shift;
  }

  // A product of bytes fills its lane, so the half is added by an average, which has a 17th bit.
  ORB_INLINE I16 divide(U16 exact) const {
    const auto even = andNot(exact.splat(1), exact >> shift);
    const auto halved = average(subSaturated(exact, even), exact.splat(belowHalf()));
    return as<int16_t>(halved >> (shift - 1));
  }
};

// A sum or difference of 16-bit samples can be halved without the cost of widening them. Every odd
// result is a tie.
template <class Operation>
struct HalvedInLanes : ScaledDown<Operation, int16_t> {
  ORB_INLINE I16 onVectors(I16 a, I16 b) const {
    const auto halved = Operation::halved(a, b);
    return addSaturated(halved, halved & (a ^ b) & a.splat(1));
  }
};

// Up to a shift of 15, the low 16 bits of a result show whether it is a tie that rounds down. So
// all ties are rounded up, and these are then worth 1 less.
template <class Operation>
struct ScaledDownInLanes : ScaledDown<Operation, int16_t> {
  using ScaledDown<Operation, int16_t>::shift;

  static constexpr int largestShift = 15;

  template <class V>
  ORB_INLINE V onVectors(V a, V b) const {
    const int half = 1 << (shift - 1);
    const V low = Operation::wrapped(a, b);
    const V roundsDown = (low & V::splat(4 * half - 1)) == V::splat(half);
    if constexpr (std::is_same_v<Operation, Multiply>) {
      // The 1 is taken before the product can saturate. A tie's low half is not 0: it never
      // borrows.
      const V lowered = low + roundsDown, high = mulHigh(a, b);
      return narrow<int16_t>(
          (as<int32_t>(interleaveLow(lowered, high)) + I32::splat(half)) >> shift,
          (as<int32_t>(interleaveHigh(lowered, high)) + I32::splat(half)) >> shift);
    } else if constexpr (simd::hasByteShuffle) {
      return mulHighRounded(Operation::halved(a, b), V::splat(0x10000 >> shift)) + roundsDown;
    } else {
      const V halves = Operation::halved(a, b) >> (shift - 2);
      return halves - (halves >> 1) + roundsDown;
    }
  }
};

// Multiplies by 2^shift. What is saturated before that would be saturated after it too.
template <class Operation, class T>
struct ScaledUp {
  using V = Vec<T>;
  using Range = std::numeric_limits<T>;

  // This shift already saturates everything but 0, as any larger one would.
  static constexpr int largestShift = Range::digits;

  int shift;

  ORB_INLINE T onSamples(T a, T b) const {
    return saturate<T>(saturate<T>(Operation::exact(a, b)) * (1 << shift));
  }

  ORB_INLINE V onVectors(V a, V b) const {
    constexpr int lowest = Range::min(), highest = Range::max();
    const V unscaled = Operation::saturated(a, b);
    V fitting = min(unscaled, V::splat(highest >> shift));
    const V overflows = andNot(V::splat(highest), fitting == unscaled);
    if constexpr (lowest < 0) fitting = max(fitting, V::splat(lowest >> shift));
    // Bytes can be shifted in pairs, since none of them loses a bit.
    return as<T>(as<int16_t>(fitting) << shift) | overflows;
  }
};

}  // namespace orb::ORB_LEVEL::image
