#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace example {

// Blue, green and red bytes, top row first, with no gaps.
struct Picture {
  static constexpr int channels = 3;

  Picture(int columns, int rows) : width(columns), height(rows), bytes(size_t(step()) * rows) {}

  int step() const { return channels * width; }

  int width, height;
  std::vector<uint8_t> bytes;
};

}  // namespace example
