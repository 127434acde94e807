// Samples widened for arithmetic. `Samples` is the level's vector of 16-bit lanes, or a single lane
// at level 0, so that a filter is written once for all levels.
#pragma once

#include "core/image.h"
#include "core/scalar.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::mpeg4 {

using namespace simd;

// The side of a block of the picture.
inline constexpr int blockSize = 8;

// Behaves as one lane of an I16 does, as long as its values fit 16 bits.
struct OneLane {
  static constexpr int lanes = 1;

  int value;

  static OneLane zero() { return {0}; }
  static OneLane splat(int value) { return {value}; }
  static OneLane loadAligned(const int16_t* from) { return {*from}; }

  friend OneLane operator+(OneLane a, OneLane b) { return {a.value + b.value}; }
  friend OneLane operator-(OneLane a, OneLane b) { return {a.value - b.value}; }
  friend OneLane operator*(OneLane a, OneLane b) { return {a.value * b.value}; }
  friend OneLane operator&(OneLane a, OneLane b) { return {a.value & b.value}; }
  friend OneLane operator|(OneLane a, OneLane b) { return {a.value | b.value}; }
  friend OneLane operator^(OneLane a, OneLane b) { return {a.value ^ b.value}; }
  friend OneLane operator<<(OneLane a, int count) { return {a.value << count}; }
  friend OneLane operator>>(OneLane a, int count) { return {a.value >> count}; }
  friend OneLane operator==(OneLane a, OneLane b) { return {-(a.value == b.value)}; }
  friend OneLane operator>(OneLane a, OneLane b) { return {-(a.value > b.value)}; }
  friend OneLane operator<(OneLane a, OneLane b) { return b > a; }
  friend OneLane andNot(OneLane a, OneLane b) { return {a.value & ~b.value}; }
  friend OneLane min(OneLane a, OneLane b) { return a.value < b.value ? a : b; }
  friend OneLane max(OneLane a, OneLane b) { return a.value < b.value ? b : a; }
  friend OneLane clamp(OneLane a, OneLane low, OneLane high) { return min(max(a, low), high); }
  friend OneLane abs(OneLane a) { return {a.value < 0 ? -a.value : a.value}; }
  friend OneLane select(OneLane mask, OneLane ifSet, OneLane ifClear) {
    return mask.value ? ifSet : ifClear;
  }
};

using Samples = std::conditional_t<available, I16, OneLane>;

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

template <class V>
ORB_INLINE bool anyLane(V mask) {
  if constexpr (V::lanes == 1) return mask.value != 0;
  else return byteMask(mask) != 0;
}

// -v in the lanes where `mask` is set.
template <class V>
ORB_INLINE V negatedWhere(V mask, V v) {
  return (v ^ mask) - mask;
}

using Source = Image<const uint8_t>;
using Target = Image<uint8_t>;

}  // namespace orb::ORB_LEVEL::mpeg4
