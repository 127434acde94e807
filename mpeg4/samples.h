// Samples widened for arithmetic. `Samples` is the level's vector of 16-bit lanes, or a single lane
// at level 0, so that a filter is written once for all levels.
#pragma once

#include "core/image.h"
#include "core/scalar.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::mpeg4 {

// The side of a block of the picture.
inline constexpr int blockSize = 8;

using Samples = std::conditional_t<simd::available, I16, OneLane>;

template <class V = Samples>
ORB_INLINE V loadSamples(const uint8_t* from) {
  if constexpr (V::lanes == 1) return {*from};
  else return loadWidened(from);
}

// Saturates to 0..255.
template <class V>
ORB_INLINE void storeSamples(uint8_t* to, V v) {
  if constexpr (V::lanes == 1) *to = saturate<uint8_t>(v.value);
  else storeNarrowed(to, v);
}

using Source = Image<const uint8_t>;
using Target = Image<uint8_t>;

}  // namespace orb::ORB_LEVEL::mpeg4
