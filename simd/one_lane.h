// A stand-in for I16 with a single lane, so that a filter is written once for every level and for
// the ends of rows. It behaves as one lane of an I16 does, as long as its values fit 16 bits.
#pragma once

#include <cstdint>

#include "simd/level.h"

namespace orb::ORB_LEVEL::simd {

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
  friend bool anyLane(OneLane mask) { return mask.value != 0; }
  friend OneLane select(OneLane mask, OneLane ifSet, OneLane ifClear) {
    return mask.value ? ifSet : ifClear;
  }
};

}  // namespace orb::ORB_LEVEL::simd
