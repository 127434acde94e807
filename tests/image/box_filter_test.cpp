/*
 * Tests the in-place box filter, which replaces each sample of a region by the mean of the window
 * around it. The expected means are summed afresh from the values the image was built with,
 * because the filter overwrites the image. Random small boxes come first, then flat images, sums
 * that pass 32 bits, failing allocations and bad arguments.
 */
#include <climits>
#include <cmath>

#include "tests/support/harness.h"

namespace orb::test {
namespace {

struct Box {
  OrbiRoiSize size, mask;
  OrbiPoint anchor;

  int columns() const { return size.width + mask.width - 1; }
  int rows() const { return size.height + mask.height - 1; }
};

// The sum holds samples raised by 32768, so it is not negative. Level 0 truncates the quotient,
// while the others multiply by a float reciprocal and round ties to even: a sum of 3 over 2
// samples gives 1 - 32768 at level 0 and 2 - 32768 elsewhere.
int expectedMean(int64_t biasedSum, int area) {
  if (level() == 0) return int(biasedSum / area) - 32768;
  // Volatile, so that the x87 unit rounds each of them too.
  const volatile float sum = float(biasedSum), scale = float(1.0 / area), mean = sum * scale;
  return int(std::nearbyint(mean)) - 32768;
}

// The image is exactly what the windows cover.
void checkBox(const Box& box, const std::vector<int16_t>& values, PlaneLayout layout = {},
              int addedToStep = 0) {
  const auto [size, mask, anchor] = box;
  const Plane<int16_t> image(box.columns(), box.rows(), values, layout);
  ASSERT_EQ(orbiFilterBox_16s_C1IR(image.address(anchor.x, anchor.y), image.step() + addedToStep,
                                   size, mask, anchor),
            orbStatusNoError);
  ASSERT_TRUE(matches(image,
                      [&](int x, int y) -> int {
                        // The region starts at the anchor, so the window for column x begins at x
                        // - anchor.x. Samples outside the region must stay as they were.
                        const int left = x - box.anchor.x, top = y - box.anchor.y;
                        if (left < 0 || top < 0 || left >= box.size.width || top >= box.size.height)
                          return values[y * box.columns() + x];
                        int64_t sum = 0;
                        for (int j = 0; j < box.mask.height; ++j)
                          for (int i = 0; i < box.mask.width; ++i)
                            sum += values[(top + j) * box.columns() + left + i] + 32768;
                        return expectedMean(sum, box.mask.width * box.mask.height);
                      }))
      << "mask " << mask.width << " x " << mask.height;
}

LEVEL_TEST(BoxFilter, AveragesTheUnfilteredImage) {
  Random random;
  for (int trial = 0; trial < 200; ++trial) {
    const OrbiRoiSize mask = {random.between(1, 10), random.between(1, 6)};
    const Box box = {{random.between(1, 35), random.between(1, 12)},
                     mask,
                     {random.between(0, mask.width - 1), random.between(0, mask.height - 1)}};
    // The cycles of 3, 5 and 4 share no factor, so each combination of gap, alignment and odd step
    // comes up within 60 trials. The odd byte must not change the result.
    const PlaneLayout layout = {.gap = trial % 3 * 2, .alignment = {trial % 5 - 1}};
    const int oddStep = trial % 4 == 0;
    checkBox(box, random.values<int16_t>(box.columns() * box.rows()), layout, oddStep);
  }
}

LEVEL_TEST(BoxFilter, LeavesAFlatImageAsItIs) {
  for (int area = 1; area <= 225; ++area)
    for (const int16_t value : {-32768, 0, 32767}) {
      // Nine windows of `area` samples cover area + 8. The values become 0, 32768 and 65535 once
      // biased, and the rounded reciprocal of any area must still lead back to them exactly.
      const std::vector<int16_t> flat(area + 8, value);
      const Buffer<int16_t> row(flat);
      ASSERT_EQ(orbiFilterBox_16s_C1IR(row.data(), 2, {9, 1}, {area, 1}, {0, 0}), orbStatusNoError);
      ASSERT_EQ(row.values(), flat) << area;
    }
}

// Biased samples of at most 65535 make 2147450880 over 32768 samples, which fits a signed 32-bit
// sum, but 2147516415 over 32769 does not. Over 65537 samples they reach 4294967295, the last
// unsigned value, and 66000 samples pass it.
LEVEL_TEST(BoxFilter, LargeMasksDoNotOverflow) {
  // Areas of 32,768, 32,769, 65,537 and 66,000 samples, about where the sums need more bits.
  for (const Box box : {Box{{9, 2}, {256, 128}, {7, 100}}, Box{{9, 2}, {331, 99}, {0, 0}},
                        Box{{9, 2}, {65537, 1}, {0, 0}}, Box{{3, 3}, {33000, 2}, {5, 1}}})
    checkBox(box, Random().values<int16_t>(box.columns() * box.rows(), 32766, 32767));
  // Several rows of such sums, each rounded from any value.
  const Box wide = {{29, 3}, {190, 180}, {3, 170}};
  checkBox(wide, Random().values<int16_t>(wide.columns() * wide.rows()));
}

LEVEL_TEST(BoxFilter, FailedAllocationChangesNothing) {
  for (const int height : {2, 5}) {
    const auto values = Random().values<int16_t>(12 * (height + 2));
    const Plane<int16_t> image(12, height + 2, values);
    // Each round allows one more allocation until the filter succeeds. Success with none allowed
    // fails the test, so the filter has to allocate.
    for (int allowed = 0;; ++allowed) {
      OrbStatus status;
      {
        // The inner scope ends the watch before the assertions, which may allocate too.
        const HeapWatch heap(allowed);
        status = orbiFilterBox_16s_C1IR(image.address(1, 1), 24, {10, height}, {3, 3}, {1, 1});
      }
      if (status == orbStatusNoError && allowed > 0) break;
      ASSERT_EQ(status, orbStatusMemoryError);
      ASSERT_EQ(image.values(), values);
    }
  }
}

LEVEL_TEST(BoxFilter, ChecksComeInOrder) {
  const Buffer<int16_t> none(0);
  const auto status = [&](int step, OrbiRoiSize size, OrbiRoiSize mask, OrbiPoint anchor) {
    return orbiFilterBox_16s_C1IR(none.data(), step, size, mask, anchor);
  };
  EXPECT_EQ(orbiFilterBox_16s_C1IR(nullptr, 0, {}, {}, {}), orbStatusNullPointer);
  EXPECT_EQ(status(0, {0, 1}, {0, 1}, {}), orbStatusStepError);
  EXPECT_EQ(status(2, {0, 1}, {0, 1}, {}), orbStatusSizeError);
  EXPECT_EQ(status(2, {1, 1}, {0, 1}, {-1, 0}), orbStatusMaskSizeError);
  // A mask of 3 x 2 takes anchors up to (2, 1), so 3 and 2 are the first values past it.
  for (const OrbiPoint anchor : {OrbiPoint{-1, 0}, {0, -1}, {3, 0}, {0, 2}})
    EXPECT_EQ(status(2, {1, 1}, {3, 2}, anchor), orbStatusAnchorError);
  // Scratch sizes that would wrap in 32 bits.
  EXPECT_EQ(status(2, {INT_MAX, 2}, {INT_MAX, 1}, {}), orbStatusMemoryError);
  EXPECT_EQ(status(2, {INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}, {}), orbStatusMemoryError);
  // The area is 2^32 + 65536, which would wrap to a harmless-looking 65536.
  EXPECT_EQ(status(2, {1, 1}, {65536, 65537}, {}), orbStatusMemoryError);
}

}  // namespace
}  // namespace orb::test
