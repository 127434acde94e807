// The zigzag order of a block's coefficients.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/zigzag.h"

namespace orb::jpeg {

inline constexpr int blockSize = 64, lastIndex = 63;

// The position of each zigzag index. A damaged run can reach index 78, so guard entries follow.
inline constexpr auto orbZigzagToNatural_32s = [] {
  std::array<int32_t, 80> positions{};
  positions.fill(lastIndex);
  std::copy_n(zigzagScan().begin(), blockSize, positions.begin());
  return positions;
}();

inline constexpr auto orbNaturalToZigzag_32s = [] {
  std::array<int32_t, blockSize> indexes{};
  for (int index = 0; index < blockSize; ++index) indexes[orbZigzagToNatural_32s[index]] = index;
  return indexes;
}();

}  // namespace orb::jpeg
