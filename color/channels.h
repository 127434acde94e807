// The channels of a colour: of one pixel, of a group, or the factors that they are weighed by.
#pragma once

#include "simd/level.h"

namespace orb::ORB_LEVEL::color {

// What a chroma sample is when there is no colour.
inline constexpr int chromaZero = 128;

template <class T>
struct Rgb {
  T r, g, b;
};

template <class T>
struct Chroma {
  T cb, cr;
};

}  // namespace orb::ORB_LEVEL::color
