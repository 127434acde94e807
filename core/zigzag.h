// The zigzag scan of an 8 x 8 block, which JPEG, H.263 and MPEG-4 share.
#pragma once

#include <array>
#include <cstdint>

namespace orb {

// The raster position of each index.
constexpr std::array<uint8_t, 64> zigzagScan() {
  std::array<uint8_t, 64> positions{};
  int index = 0;
  for (int diagonal = 0; diagonal < 15; ++diagonal)
    for (int along = 0; along <= diagonal; ++along) {
      const int v = diagonal % 2 ? along : diagonal - along, u = diagonal - v;
      if (v < 8 && u < 8) positions[index++] = uint8_t(8 * v + u);
    }
  return positions;
}

}  // namespace orb
