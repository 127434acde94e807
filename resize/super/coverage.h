// Which source rows or columns each destination row or column covers.
#pragma once

#include <cstdint>

#include "resize/interpolation.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL::resize {

using namespace orb::resize;

// Which of the two ratios of source to destination have a fraction.
enum OrbiSuperCoverage {
  orbSuperCoverWhole,
  orbSuperCoverFracRows,
  orbSuperCoverFracCols,
  orbSuperCoverFracBoth
};

// A ratio can be twice the largest int. It is converted in two halves, since the assembler of a
// 32-bit build, held to a level, refuses the instruction that would do it at once.
inline int64_t wholePart(double ratio) {
  const int64_t high = int64_t(int(ratio / 0x10000)) * 0x10000;
  return high + int(ratio - double(high));
}

inline double fractionOf(double ratio) { return ratio - double(wholePart(ratio)); }
inline bool hasFraction(double ratio) { return fractionOf(ratio) >= tolerance; }

inline OrbiSuperCoverage coverageOf(double xRatio, double yRatio) {
  if (hasFraction(xRatio))
    return hasFraction(yRatio) ? orbSuperCoverFracBoth : orbSuperCoverFracCols;
  return hasFraction(yRatio) ? orbSuperCoverFracRows : orbSuperCoverWhole;
}

// The samples `begin` to `end` - 1 are covered whole.
struct Footprint {
  int64_t begin, end;
  double before, after;  // The covered parts of the samples next to those, or 0.

  // Without the samples from `length` on.
  Footprint within(int64_t length) const {
    return {begin < length ? begin : length, end < length ? end : length,
            begin <= length ? before : 0, end < length ? after : 0};
  }
};

// The footprints of one destination sample after another, at a ratio of at least 1.
class CoverageWalk {
 public:
  explicit CoverageWalk(double ratio)
      : ratio_(ratio),
        fractional_(hasFraction(ratio)),
        next_{0, wholePart(ratio), 0, fractional_ ? fractionOf(ratio) : 0},
        taken_(next_.after) {}

  Footprint next() {
    const Footprint current = next_;
    if (fractional_) {
      const double left = 1 - taken_, span = ratio_ - left;
      const int64_t whole = wholePart(span + tolerance);
      taken_ = span - double(whole);
      next_ = {current.end + 1, current.end + 1 + whole, left > tolerance ? left : 0,
               taken_ > tolerance ? taken_ : 0};
    } else {
      next_ = {current.end, 2 * current.end - current.begin, 0, 0};
    }
    return current;
  }

 private:
  double ratio_;
  bool fractional_;
  Footprint next_;
  double taken_;  // Of the sample at next_.end. Unlike next_.after it can be a little below 0.
};

}  // namespace orb::ORB_LEVEL::resize
