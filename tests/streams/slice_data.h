// The macroblocks of a slice, from their bits to filtered samples (H.264 7.3.4 and 7.3.5).
#pragma once

#include <vector>

#include "tests/streams/macroblock.h"

namespace orb::streams {

// The records of the last rows of macroblocks: the one being decoded, the one that waits for the
// deblocking filter, and the one above that.
class RecentRows {
 public:
  explicit RecentRows(int columns) : columns_(columns), records_(rowCount * columns) {}

  // Null above the picture.
  MacroblockRecord* operator[](int row) {
    return row < 0 ? nullptr : &records_[row % rowCount * columns_];
  }

 private:
  static constexpr int rowCount = 3;

  int columns_;
  std::vector<MacroblockRecord> records_;
};

// Slices come in order. Returns the address after the slice's last macroblock.
int decodeSliceData(BitReader& bits, const Slice& slice, RecentRows& rows);

}  // namespace orb::streams
