// The horizontally filtered source rows from which a destination row is blended.
#pragma once

#include <cstddef>
#include <cstdint>

#include "simd/level.h"

namespace orb::ORB_LEVEL::resize {

// A filter of 2, 4 or 6 taps reads this many samples before the one that its table names.
constexpr int tapsBefore(int taps) { return taps / 2 - 1; }

// `Taps` consecutive rows. Moving down filters only the rows that enter, and copies none.
template <class Value, int Taps>
class RowWindow {
 public:
  // `buffers` has room for `Taps` rows, `rowLength` values apart.
  RowWindow(Value* buffers, ptrdiff_t rowLength) {
    for (int i = 0; i < Taps; ++i) rows_[i] = buffers + i * rowLength;
  }

  // Centres the window on row `index`, by filter(row, buffer) for each new row from the top down.
  // It never moves back up.
  template <class Filter>
  void moveTo(int index, Filter&& filter) {
    const int64_t top = int64_t(index) - tapsBefore(Taps);
    if (next_ < top) next_ = top;
    for (; next_ < top + Taps; ++next_) {
      Value* const oldest = rows_[0];
      for (int i = 1; i < Taps; ++i) rows_[i - 1] = rows_[i];
      rows_[Taps - 1] = oldest;
      filter(next_, oldest);
    }
  }

  // The top row first.
  const Value* const* rows() const { return rows_; }

 private:
  Value* rows_[Taps];
  int64_t next_ = INT64_MIN;  // The row below the window.
};

}  // namespace orb::ORB_LEVEL::resize
