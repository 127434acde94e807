/*
 * Tests plain copies and the conversions between 8 and 16 bits. Both helpers build a source and a
 * destination plane from a Shape, run the function under test and compare the whole destination
 * with values worked out separately. Small shapes vary widths, steps and alignments, and large
 * ones reach the paths for big regions. The last test pins down which error wins when several
 * arguments are bad.
 */
#include <algorithm>

#include "tests/image/shapes.h"

namespace orb::test {
namespace {

// A plane counts samples and the function counts pixels, so the planes are `channels` times as
// wide as the size passed on.
template <class T>
void checkCopy(auto copy, int channels, const Shape& shape) {
  const auto values = shape.noise<T>(channels);
  const Plane<T> src(channels * shape.width, shape.height, values, shape.src);
  const Plane<T> dst(channels * shape.width, shape.height, shape.dst);
  ASSERT_EQ(copy(src.data(), src.step(), dst.data(), dst.step(), shape.size()), orbStatusNoError);
  ASSERT_EQ(dst.values(), values) << shape.width << " x " << shape.height;
}

LEVEL_TEST(Copy, WritesExactlyTheRegion) {
  for (const Shape& shape : smallShapes(Steps::any)) {
    checkCopy<uint8_t>(orbiCopy_8u_C1R, 1, shape);
    checkCopy<uint8_t>(orbiCopy_8u_C3R, 3, shape);
    checkCopy<int16_t>(orbiCopy_16s_C1R, 1, shape);
  }
}

LEVEL_TEST(Copy, StreamsALargeRegion) {
  // Has to outlive the call below, so it is declared first in the same scope.
  const FakeProcessor smallCache;
  checkCopy<int16_t>(orbiCopy_16s_C1R, 1, largeShape(1 << 20));
}

// All three rows land on the same 20 bytes, so row 2 remains only if rows are written from top to
// bottom.
LEVEL_TEST(Copy, DestinationStepOfZeroKeepsTheLastRow) {
  const Plane<uint8_t> src(20, 3, Random().values<uint8_t>(60)), dst(20, 1);
  ASSERT_EQ(orbiCopy_8u_C1R(src.data(), 20, dst.data(), 0, src.size()), orbStatusNoError);
  EXPECT_TRUE(matches(dst, [&](int x, int) { return src.at(x, 2); }));
}

template <class From, class To>
void checkConvert(auto convert, const Shape& shape) {
  auto values = shape.noise<From>();
  // Half of the samples lie around the ends of the 8-bit range.
  for (size_t i = 0; i < values.size(); i += 2) values[i] = From((values[i] & 511) - 128);
  const Plane<From> src(shape.width, shape.height, values, shape.src);
  const Plane<To> dst(shape.width, shape.height, shape.dst);
  ASSERT_EQ(convert(src.data(), src.step(), dst.data(), dst.step(), dst.size()), orbStatusNoError);
  // 300 becomes 255 and -5 becomes 0. A source of 8 bits is never changed by the clamp, so one
  // expression serves both directions.
  ASSERT_TRUE(matches(dst, [&](int x, int y) { return std::clamp<int>(src.at(x, y), 0, 255); }));
}

// Unlike the copies, conversions reject steps that are zero or negative, so no bottom-up shapes
// are used.
LEVEL_TEST(Convert, SaturatesToEightBits) {
  for (const Shape& shape : smallShapes(Steps::positive)) {
    checkConvert<int16_t, uint8_t>(orbiConvert_16s8u_C1R, shape);
    checkConvert<uint16_t, uint8_t>(orbiConvert_16u8u_C1R, shape);
    checkConvert<uint8_t, int16_t>(orbiConvert_8u16s_C1R, shape);
    checkConvert<uint8_t, uint16_t>(orbiConvert_8u16u_C1R, shape);
  }
}

LEVEL_TEST(Convert, StreamsALargeRegion) {
  checkConvert<uint16_t, uint8_t>(orbiConvert_16u8u_C1R, largeShape(700'000));
  // 1401 samples of two bytes make a step of 2802, which is 2 more than a multiple of 16, so the
  // rows go through every even offset.
  checkConvert<uint8_t, int16_t>(orbiConvert_8u16s_C1R, {1401, 1000, {}, {.alignment = {6}}});
}

LEVEL_TEST(Copy, ChecksComeInOrder) {
  const Buffer<uint8_t> noBytes(0);
  const Buffer<int16_t> noWords(0);
  uint8_t* const bytes = noBytes.data();
  int16_t* const words = noWords.data();
  EXPECT_EQ(orbiCopy_8u_C1R(nullptr, 1, bytes, 1, {0, 1}), orbStatusNullPointer);
  EXPECT_EQ(orbiCopy_8u_C3R(bytes, 1, nullptr, 1, {0, 1}), orbStatusNullPointer);
  EXPECT_EQ(orbiCopy_16s_C1R(words, 1, words, 1, {1, 0}), orbStatusSizeError);

  // The steps of 0 are wrong as well, yet null pointers and then sizes are reported before them.
  EXPECT_EQ(orbiConvert_16s8u_C1R(nullptr, 0, bytes, 0, {0, 1}), orbStatusNullPointer);
  EXPECT_EQ(orbiConvert_16s8u_C1R(words, 0, nullptr, 0, {0, 1}), orbStatusNullPointer);
  EXPECT_EQ(orbiConvert_16s8u_C1R(words, 0, bytes, 0, {1, 0}), orbStatusSizeError);
  EXPECT_EQ(orbiConvert_8u16s_C1R(bytes, 0, words, 2, {1, 1}), orbStatusStepError);
  EXPECT_EQ(orbiConvert_8u16s_C1R(bytes, 1, words, -2, {1, 1}), orbStatusStepError);
}

}  // namespace
}  // namespace orb::test
