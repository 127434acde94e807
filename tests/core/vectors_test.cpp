/*
 * Runs the copy, fill, move and shift functions on random data and compares the whole destination
 * with a result worked out in plain C++. Lengths, offsets, overlaps and shift counts are varied so
 * that the ends of vector loops are met in many positions. The last test passes empty buffers and
 * bad arguments, and checks which error is reported first.
 */
#include <algorithm>

#include "tests/support/harness.h"

namespace orb::test {
namespace {

// Every short length, and both sides of the sizes from which level 1 streams.
std::vector<int> lengths() {
  std::vector<int> result = {4095, 4096, 8191, 8192, 10239, 10240, 20479, 20480};
  for (int length = 1; length <= 70; ++length) result.push_back(length);
  return result;
}

// One destination goes through all three calls in turn, so each has to overwrite what the one
// before it left. An ASSERT leaves only this function, and the caller goes on with its next length
// or type.
template <class T>
void checkCopyAndFill(int length, Alignment alignment, auto copy, auto set, auto zero) {
  SCOPED_TRACE(testing::Message() << length << " elements at offset " << alignment.offset);
  const auto values = Random(length).values<T>(length);
  const Buffer<T> src(values);
  const Buffer<T> dst(length, alignment);
  ASSERT_EQ(copy(src.data(), dst.data(), length), orbStatusNoError);
  ASSERT_EQ(dst.values(), values);
  ASSERT_EQ(set(values[0], dst.data(), length), orbStatusNoError);
  ASSERT_EQ(dst.values(), std::vector<T>(length, values[0]));
  ASSERT_EQ(zero(dst.data(), length), orbStatusNoError);
  ASSERT_EQ(dst.values(), std::vector<T>(length));
}

void checkBothTypes(int length, Alignment alignment) {
  checkCopyAndFill<uint8_t>(length, alignment, orbsCopy_8u, orbsSet_8u, orbsZero_8u);
  checkCopyAndFill<int16_t>(length, alignment, orbsCopy_16s, orbsSet_16s, orbsZero_16s);
}

LEVEL_TEST(Vectors, CopyAndFillWriteExactlyTheRange) {
  for (const int length : lengths())
    for (const int offset : {-1, 0, 1, 6, 15}) checkBothTypes(length, {offset});
}

LEVEL_TEST(Vectors, CopyAndFillLargerThanTheCache) {
  // Held only for its effect on what the processor reports, so it has to stay in scope until the
  // calls are done.
  const FakeProcessor smallCache;
  // The 21 elements over a power of two make the data end inside a block of 16 or 32.
  checkBothTypes((1 << 20) + 21, {});
}

LEVEL_TEST(Vectors, MoveAllowsAnyOverlap) {
  for (const int length : {1, 2, 15, 64, 200})
    for (const int distance : {-17, -1, 0, 1, 17}) {
      // Just long enough for both ranges: 15 bytes moved by 17 need 32.
      auto expected = Random().values<uint8_t>(length + std::abs(distance));
      const Buffer<uint8_t> bytes(expected);
      // A distance of -17 gives from 17 and to 0, and a distance of 17 gives from 0 and to 17, so
      // neither range starts below 0.
      const int from = std::max(-distance, 0), to = from + distance;
      // Has to come before the move, which may overwrite its own source. The two vectors are
      // separate, so overlap cannot disturb this copy.
      std::copy_n(bytes.data() + from, length, &expected[to]);
      ASSERT_EQ(orbsMove_8u(bytes.data() + from, bytes.data() + to, length), orbStatusNoError);
      ASSERT_EQ(bytes.values(), expected) << length << " bytes by " << distance;
    }
}

LEVEL_TEST(Vectors, ShiftKeepsTheLow16Bits) {
  for (int length = 1; length <= 70; ++length)
    for (const int shift : {0, 1, 3, 15, 16, 1000}) {
      auto expected = Random(length).values<int16_t>(length);
      const Buffer<int16_t> src(expected), dst(length, {length % 16});
      // Multiplying in 64 bits avoids shifting a negative number. From 16 on the low bits are all
      // zero, so 1000 is cut to 16 rather than shifting by more than the type holds. For example,
      // -3 by 15 is -98304, whose low 16 bits are 0x8000, that is -32768.
      for (int16_t& value : expected) value = int16_t(value * (int64_t(1) << std::min(shift, 16)));
      ASSERT_EQ(orbsLShiftC_16s(src.data(), shift, dst.data(), length), orbStatusNoError);
      ASSERT_EQ(dst.values(), expected) << length << " elements by " << shift;
      // The run in place comes second because it destroys the source that the first run needs.
      ASSERT_EQ(orbsLShiftC_16s(src.data(), shift, src.data(), length), orbStatusNoError);
      ASSERT_EQ(src.values(), expected) << "in place";
    }
}

LEVEL_TEST(Vectors, ChecksComeInOrder) {
  // Empty buffers: any access is a fault.
  const Buffer<uint8_t> bytes(0);
  const Buffer<int16_t> words(0);
  for (const auto copy : {orbsCopy_8u, orbsMove_8u}) {
    EXPECT_EQ(copy(nullptr, bytes.data(), 0), orbStatusNullPointer);
    EXPECT_EQ(copy(bytes.data(), nullptr, 0), orbStatusNullPointer);
    EXPECT_EQ(copy(bytes.data(), bytes.data(), 0), orbStatusSizeError);
  }
  EXPECT_EQ(orbsCopy_16s(words.data(), words.data(), -1), orbStatusSizeError);
  EXPECT_EQ(orbsSet_8u(1, nullptr, 0), orbStatusNullPointer);
  EXPECT_EQ(orbsZero_16s(words.data(), 0), orbStatusSizeError);
  EXPECT_EQ(orbsLShiftC_16s(nullptr, 16, words.data(), 1), orbStatusNullPointer);
  // Shift and length are both wrong here and the size error wins. The next call mends the length,
  // which brings out the shift error.
  EXPECT_EQ(orbsLShiftC_16s(words.data(), -1, words.data(), 0), orbStatusSizeError);
  EXPECT_EQ(orbsLShiftC_16s(words.data(), -1, words.data(), 1), orbStatusShiftError);
}

}  // namespace
}  // namespace orb::test
