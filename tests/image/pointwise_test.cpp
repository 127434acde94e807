/*
 * Tests three functions that treat each sample on its own: absolute value, AND with a constant,
 * and a double threshold. Each test fills a plane with noise, calls the function and compares the
 * result with the same operation done one sample at a time. The functions differ in how they take
 * odd steps and in the order of their checks, so neither may be unified without changing these
 * tests.
 */
#include <algorithm>

#include "tests/image/shapes.h"

namespace orb::test {
namespace {

LEVEL_TEST(Abs, SaturatesAndRoundsOddStepsDown) {
  for (Shape shape : smallShapes(Steps::positive)) {
    auto values = shape.noise<int16_t>();
    values.front() = values.back() = -32768;
    // The planes are laid out with even gaps and the odd byte is added only to the steps passed.
    // Were it used, each row would start one byte further off than the row before.
    const int srcOdd = shape.src.gap & 1, dstOdd = shape.dst.gap & 1;
    shape.src.gap -= srcOdd;
    shape.dst.gap -= dstOdd;
    const Plane<int16_t> src(shape.width, shape.height, values, shape.src);
    const Plane<int16_t> dst(shape.width, shape.height, shape.dst);
    ASSERT_EQ(orbiAbs_16s_C1R(src.data(), src.step() + srcOdd, dst.data(), dst.step() + dstOdd,
                              shape.size()),
              orbStatusNoError);
    ASSERT_TRUE(matches(dst, [&](int x, int y) { return std::min(abs(src.at(x, y)), 32767); }));
  }
}

// Here the step goes in just as the plane has it, odd ones included.
LEVEL_TEST(And, KeepsTheBitsOfTheConstant) {
  for (const Shape& shape : smallShapes(Steps::positive)) {
    auto values = shape.noise<uint16_t>();
    const Plane<uint16_t> image(shape.width, shape.height, values, shape.dst);
    ASSERT_EQ(orbiAndC_16u_C1IR(0x9C35, image.data(), image.step(), image.size()), 0);
    for (uint16_t& value : values) value &= 0x9C35;
    ASSERT_EQ(image.values(), values);
  }
}

LEVEL_TEST(Threshold, ComparesStrictlyAndOnlyOnce) {
  for (const Shape& shape : smallShapes(Steps::positive))
    for (const int16_t high : {-2, 3}) {
      // The narrow range makes samples equal to a threshold common; those must stay. With both
      // thresholds at -2, only -2 itself survives.
      auto values = Random(shape.width).values<int16_t>(shape.width * shape.height, -5, 5);
      const Plane<int16_t> image(shape.width, shape.height, values, shape.dst);
      // Each replacement lies beyond the other threshold.
      ASSERT_EQ(orbiThreshold_LTValGTVal_16s_C1IR(image.data(), image.step(), image.size(), -2, 300,
                                                  high, -400),
                orbStatusNoError);
      // A sample of -5 becomes 300 and must not then be compared with `high`, which would turn it
      // into -400.
      for (int16_t& value : values) value = value < -2 ? 300 : value > high ? -400 : value;
      ASSERT_EQ(image.values(), values);
    }
}

LEVEL_TEST(Pointwise, EachHasItsOwnOrderOfChecks) {
  const Buffer<int16_t> none(0);
  int16_t* const words = none.data();
  EXPECT_EQ(orbiAbs_16s_C1R(words, 0, nullptr, 0, {0, 1}), orbStatusNullPointer);
  EXPECT_EQ(orbiAbs_16s_C1R(words, 0, words, 0, {0, 1}), orbStatusSizeError);
  EXPECT_EQ(orbiAbs_16s_C1R(words, 0, words, 2, {1, 1}), orbStatusStepError);
  EXPECT_EQ(orbiAbs_16s_C1R(words, 2, words, -2, {1, 1}), orbStatusStepError);

  const Buffer<uint16_t> noBits(0);
  EXPECT_EQ(orbiAndC_16u_C1IR(0, nullptr, 0, {0, 1}), orbStatusNullPointer);
  EXPECT_EQ(orbiAndC_16u_C1IR(0, noBits.data(), 0, {0, 1}), orbStatusStepError);
  EXPECT_EQ(orbiAndC_16u_C1IR(0, noBits.data(), 2, {0, 1}), orbStatusSizeError);

  // Thresholds of 1 and -1 are in the wrong order in each call, so the earlier errors show that
  // this check comes last. Equal thresholds are valid, as the test above uses them.
  const auto reversed = [](int16_t* image, int step, OrbiRoiSize size) {
    return orbiThreshold_LTValGTVal_16s_C1IR(image, step, size, 1, 0, -1, 0);
  };
  EXPECT_EQ(reversed(nullptr, 0, {0, 1}), orbStatusNullPointer);
  EXPECT_EQ(reversed(words, 0, {0, 1}), orbStatusSizeError);
  EXPECT_EQ(reversed(words, 0, {1, 1}), orbStatusStepError);
  EXPECT_EQ(reversed(words, 2, {1, 1}), orbStatusThresholdError);
}

}  // namespace
}  // namespace orb::test
