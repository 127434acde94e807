// The inverse quantisation of ISO/IEC 14496-2 clause 7.4.4, in wide integers.
#pragma once

#include <algorithm>
#include <numeric>

#include "tests/mpeg4/inputs.h"

namespace orb::test {

using Block = std::vector<int16_t>;

struct QuantiserModel {
  int qp = 5;
  int bitsPerPixel = 8;
  std::vector<uint8_t> matrix = {};  // Empty for the second method.

  static QuantiserModel any(Random& random) {
    // The largest quantiser grows with the sample depth: 1 for 4 bits, 31 for 8, 511 for 12.
    // Roughly one model in four uses it.
    const int bits = random.between(4, 12), maxQp = (1 << (bits - 3)) - 1;
    return {random.between(0, 3) ? random.between(1, maxQp) : maxQp, bits,
            random.values<uint8_t>(64 * random.between(0, 1), 1, 255)};
  }

  const uint8_t* weights() const { return matrix.empty() ? nullptr : matrix.data(); }

  int16_t clamped(int64_t value) const {
    return int16_t(std::clamp<int64_t>(value, -(8 << bitsPerPixel), (8 << bitsPerPixel) - 1));
  }

  // Without the mismatch control.
  Block scaled(Block block, bool isInter) const {
    for (int i = 0; i < 64; ++i) {
      const int64_t twice = 2 * block[i], sign = (block[i] > 0) - (block[i] < 0);
      // A zero has sign 0 and stays zero. Without a matrix, level -3 at qp 4 gives -28 + 1 = -27.
      // With weight 16, an inter level of 1 gives 3 * 16 * 4 / 16 = 12.
      block[i] = clamped(matrix.empty() ? (twice + sign) * qp - sign * (qp % 2 == 0)
                                        : (twice + sign * isInter) * matrix[i] * qp / 16);
    }
    return block;
  }

  Block withMismatchControl(Block block) const {
    // Flips the lowest bit of the last coefficient to make the sum odd. The sum is that of the
    // clamped values, so `scaled` comes first.
    if (!matrix.empty() && std::accumulate(block.begin(), block.end(), 0) % 2 == 0)
      block[63] += block[63] % 2 ? -1 : 1;
    return block;
  }
};

}  // namespace orb::test
