// The constants that every way of resizing shares.
#pragma once

#include <cstdint>

namespace orb::resize {

// Added before a position or a size is rounded down, so that a value a rounding error below a whole
// number counts as that number. A smaller fraction than this is no fraction.
inline constexpr double tolerance = 1e-7;

// Linear interpolation of integers is in fixed point.
inline constexpr int weightBits = 14;
inline constexpr int weightOne = 1 << weightBits;
// What a horizontally interpolated 8-bit sample keeps below the point.
inline constexpr int byteFractionBits = 6;

// The weights of a sample and of the next one. They add up to weightOne.
struct WeightPair {
  int16_t first, second;
};

// Added before an interpolated value is rounded down to a sample: halves go up.
inline constexpr double roundingOffset = 0.5000001;
inline constexpr float singleRoundingOffset = 0.5000001f;

// Vector code multiplies by this where the cubic divides by 3: one step below the nearest float.
inline constexpr float vectorThird = 0.3333333f;

}  // namespace orb::resize
