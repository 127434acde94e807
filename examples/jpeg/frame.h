// A JPEG picture on its way from the file to pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace example {

inline constexpr int blockSide = 8, blockSize = blockSide * blockSide;

using QuantTable = std::array<uint16_t, blockSize>;

constexpr int divideUp(int a, int b) { return (a + b - 1) / b; }

struct Component {
  int id = 0;
  int mcuColumns = 1, mcuRows = 1;  // Its blocks in one minimum coded unit.
  int quantIndex = 0;
  std::optional<QuantTable> quantTable;  // As it was at the component's first scan.

  int width = 0, height = 0;  // In samples.
  // The blocks that whole MCUs take, which may reach beyond the samples.
  int blockColumns = 0, blockRows = 0;
  std::vector<int16_t>
      coefficients;  // Empty where each block is transformed as soon as it is read.
  std::vector<uint8_t> samples;

  int step() const { return blockSide * blockColumns; }
  const uint8_t* row(int y) const { return &samples[size_t(y) * step()]; }
  int16_t* coefficientsAt(int column, int blockRow) {
    return &coefficients[(size_t(blockRow) * blockColumns + column) * blockSize];
  }
  uint8_t* samplesAt(int column, int blockRow) {
    return &samples[(size_t(blockRow) * step() + column) * blockSide];
  }
};

struct Frame {
  int width = 0, height = 0;
  bool isProgressive = false;
  std::vector<Component> components;  // Y, or Y, Cb and Cr. Y has the frame's size.
};

}  // namespace example
