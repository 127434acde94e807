/*
 * Checks the doubling of a row's width against the triangle filter written out per sample, first
 * from one source row and then from two, at widths that cover short rows and leftovers of wider
 * loops.
 */
#include <algorithm>

#include "tests/support/harness.h"

namespace orb::test {
namespace {

LEVEL_TEST(Upsample, EveryWidthHasTriangleWeights) {
  Random random;
  for (int width = 1; width <= 50; ++width) {
    const int lowest = width % 3 == 0 ? 254 : 0;
    const Buffer nearer(random.values<uint8_t>(width, lowest)),
        farther(random.values<uint8_t>(width, lowest));
    const auto neighbour = [&](int x) {
      // Even results lean to the left and odd ones to the right: 4 uses samples 2 and 1, 5 uses 2
      // and 3. At the ends the sample is its own neighbour and so comes out unchanged.
      return std::clamp(x / 2 + (x % 2 ? 1 : -1), 0, width - 1);
    };
    const auto column = [&](int m) { return 3 * nearer.at(m) + farther.at(m); };
    const Plane<uint8_t> dst(2 * width, 1);

    ASSERT_EQ(orbiSampleUpRowH2V1_Triangle_JPEG_8u_C1(nearer.data(), width, dst.data()),
              orbStatusNoError);
    ASSERT_TRUE(matches(dst, [&](int x, int) {
      // The rounding term alternates between 1 and 2, and between 8 and 7 below.
      return (3 * nearer.at(x / 2) + nearer.at(neighbour(x)) + 1 + x % 2) / 4;
    }));
    ASSERT_EQ(
        orbiSampleUpRowH2V2_Triangle_JPEG_8u_C1(nearer.data(), farther.data(), width, dst.data()),
        orbStatusNoError);
    ASSERT_TRUE(matches(dst, [&](int x, int) {
      return (3 * column(x / 2) + column(neighbour(x)) + 8 - x % 2) / 16;
    }));
  }
}

LEVEL_TEST(Upsample, ChecksComeInOrder) {
  const Buffer<uint8_t> empty(0);
  uint8_t* const row = empty.data();
  EXPECT_EQ(orbiSampleUpRowH2V1_Triangle_JPEG_8u_C1(row, 0, nullptr), orbStatusNullPointer);
  EXPECT_EQ(orbiSampleUpRowH2V1_Triangle_JPEG_8u_C1(row, 0, row), orbStatusSizeError);
  EXPECT_EQ(orbiSampleUpRowH2V2_Triangle_JPEG_8u_C1(row, nullptr, 0, row), orbStatusNullPointer);
  EXPECT_EQ(orbiSampleUpRowH2V2_Triangle_JPEG_8u_C1(row, row, 0, row), orbStatusSizeError);
}

}  // namespace
}  // namespace orb::test
