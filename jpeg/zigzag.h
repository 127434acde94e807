// The zigzag order of a block's coefficients.
#pragma once

#include <array>
#include <cstdint>

#include "orb/types.h"
#include "simd/level.h"

namespace orb::jpeg {

inline constexpr int blockSize = 64, lastIndex = 63;

// The position of each zigzag index. A damaged run can reach index 78, so guard entries follow.
inline constexpr auto orbZigzagToNatural_32s = [] {
  std::array<int32_t, 80> positions{};
  positions.fill(lastIndex);
  int index = 0;
  for (int diagonal = 0; diagonal < 15; ++diagonal)
    for (int along = 0; along <= diagonal; ++along) {
      const int v = diagonal % 2 ? along : diagonal - along, u = diagonal - v;
      if (v < 8 && u < 8) positions[index++] = 8 * v + u;
    }
  return positions;
}();

inline constexpr auto orbNaturalToZigzag_32s = [] {
  std::array<int32_t, blockSize> indexes{};
  for (int index = 0; index < blockSize; ++index) indexes[orbZigzagToNatural_32s[index]] = index;
  return indexes;
}();

}  // namespace orb::jpeg

namespace orb::ORB_LEVEL::jpeg {

OrbStatus orbiZigzagInv8x8_16s_C1(const int16_t* pSrc, int16_t* pDst);

}  // namespace orb::ORB_LEVEL::jpeg
