// Integer arithmetic that is defined for every input.
#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#include "simd/inline.h"

namespace orb {

// The nearest value that a `To` can hold.
template <class To, class From>
ORB_INLINE constexpr To saturate(From value) {
  static_assert(std::is_signed_v<From> && sizeof(From) > sizeof(To));
  constexpr From low = std::numeric_limits<To>::min(), high = std::numeric_limits<To>::max();
  value = value < low ? low : value;
  return To(value > high ? high : value);
}

// Modulo 2^32.
ORB_INLINE constexpr int32_t addWrapping(int32_t a, int32_t b) { return int32_t(uint32_t(a) + b); }
ORB_INLINE constexpr int32_t subWrapping(int32_t a, int32_t b) { return int32_t(uint32_t(a) - b); }
ORB_INLINE constexpr int32_t mulWrapping(int32_t a, int32_t b) { return int32_t(uint32_t(a) * b); }

}  // namespace orb
