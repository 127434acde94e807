// Floating point that gives the same bits on every build.
//
// Levels 0 and 1 of a 32-bit build compute on the x87 unit, whose registers are wider than either
// float or double. Everywhere else both of these do nothing.
#pragma once

#include <cfloat>

#include "core/float_state.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL {

inline constexpr bool computesOnX87 = FLT_EVAL_METHOD != 0;

// While it lives, every operation is rounded to double. An export that uses floating point has one.
class DoublePrecision {
 public:
  ORB_INLINE DoublePrecision() {
    if constexpr (computesOnX87) {
      callers_ = getX87Control();
      loadX87Control((callers_ & ~x87::precisionMask) | x87::precision53);
    }
  }
  DoublePrecision(const DoublePrecision&) = delete;
  DoublePrecision& operator=(const DoublePrecision&) = delete;
  ORB_INLINE ~DoublePrecision() {
    if constexpr (computesOnX87) loadX87Control(callers_);
  }

 private:
  uint16_t callers_ = 0;
};

// Goes around every operation or conversion whose result is a float: a cast alone may keep more.
template <class Number>
ORB_INLINE float roundedToFloat(Number value) {
  auto rounded = float(value);
  if constexpr (computesOnX87) asm("" : "+m"(rounded));
  return rounded;
}

}  // namespace orb::ORB_LEVEL
