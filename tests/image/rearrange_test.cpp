/*
 * Tests functions that move samples without computing new ones: interleaving planes, filling,
 * mirroring, reordering channels and replicating borders. Most tests state, for each destination
 * sample, which source sample it must hold, and let `matches` compare the whole plane. Where a
 * function works in place, the expected values come from a vector kept apart from the image.
 * Argument checks are tested with empty buffers, so an error has to be returned before any sample
 * is touched.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <deque>

#include "tests/image/shapes.h"

namespace orb::test {
namespace {

template <class T>
void checkInterleave(auto interleave, int channels, const Shape& shape) {
  // A deque leaves its elements where they are as it grows, so the pointers gathered in the loop
  // stay valid.
  std::deque<Plane<T>> planes;
  std::vector<const T*> pointers;
  for (int c = 0; c < channels; ++c) {
    // Seeds 1000 apart give each plane its own noise, so that mixed-up channels show.
    planes.emplace_back(shape.width, shape.height, shape.noise<T>(1, 1000 * c), shape.src);
    pointers.push_back(planes[c].data());
  }
  const Plane<T> dst(channels * shape.width, shape.height, shape.dst);
  ASSERT_EQ(interleave(pointers.data(), planes[0].step(), dst.data(), dst.step(), shape.size()), 0);
  // With 3 channels, sample 7 belongs to pixel 2 and comes from plane 1.
  ASSERT_TRUE(matches(dst, [&](int x, int y) { return planes[x % channels].at(x / channels, y); }));
}

LEVEL_TEST(Interleave, TakesEachChannelFromItsPlane) {
  for (const Shape& shape : smallShapes(Steps::any)) {
    checkInterleave<uint8_t>(orbiCopy_8u_P3C3R, 3, shape);
    checkInterleave<uint8_t>(orbiCopy_8u_P4C4R, 4, shape);
    checkInterleave<int16_t>(orbiCopy_16s_P3C3R, 3, shape);
    checkInterleave<int16_t>(orbiCopy_16s_P4C4R, 4, shape);
  }
}

LEVEL_TEST(Interleave, StreamsALargeRegion) {
  // The divisors turn bytes into pixels: both destinations come to just over 2 MiB, here 681 rows
  // of 1027 pixels with 3 bytes each.
  checkInterleave<uint8_t>(orbiCopy_8u_P3C3R, 3, largeShape((2 << 20) / 3));
  checkInterleave<int16_t>(orbiCopy_16s_P4C4R, 4, largeShape((2 << 20) / 8));
}

LEVEL_TEST(Fill, WritesExactlyTheRegion) {
  auto shapes = smallShapes(Steps::any);
  shapes.push_back(largeShape(4 << 20));
  for (const Shape& shape : shapes) {
    const Plane<uint8_t> dst(shape.width, shape.height, shape.dst);
    ASSERT_EQ(orbiSet_8u_C1R(0x93, dst.data(), dst.step(), dst.size()), orbStatusNoError);
    ASSERT_EQ(dst.values(), std::vector<uint8_t>(shape.width * shape.height, 0x93));
  }
}

void checkMirror(auto mirror, int channels, int flip, const Shape& shape) {
  const auto values = shape.noise<uint8_t>(channels);
  const Plane<uint8_t> image(channels * shape.width, shape.height, values, shape.dst);
  ASSERT_EQ(mirror(image.data(), image.step(), shape.size(), flip), orbStatusNoError);
  ASSERT_TRUE(matches(image,
                      [&](int x, int y) {
                        // Flip 0 reverses the rows, 1 the columns and 2 both, while channels keep
                        // their order within a pixel. In a row of 5 pixels with 3 channels, flip 1
                        // fills sample 4, channel 1 of pixel 1, from pixel 3, which is sample 10.
                        const int column =
                            flip == 0 ? x / channels : shape.width - 1 - x / channels;
                        const int row = flip == 1 ? y : shape.height - 1 - y;
                        return values[(row * shape.width + column) * channels + x % channels];
                      }))
      << "flip " << flip;
}

LEVEL_TEST(Mirror, MovesWholePixels) {
  for (const Shape& shape : smallShapes(Steps::any))
    for (int flip = 0; flip <= (shape.width > 1 ? 2 : 0); ++flip) {
      checkMirror(orbiMirror_8u_C1IR, 1, flip, shape);
      checkMirror(orbiMirror_8u_C3IR, 3, flip, shape);
    }
  // One row is enough when only columns are exchanged.
  checkMirror(orbiMirror_8u_C1IR, 1, orbFlipVerticalAxis, {40, 1, {}, {}});
}

// The second row starts 3 bytes into the first, so later swaps meet bytes already moved. With the
// horizontal axis, byte 0 goes to 3, then 6, and ends at 51. With both axes, x is swapped with 52
// - x, so pairs from 3 to 49 are swapped back and only the outer three stay exchanged. Loading
// whole blocks ahead would give other results.
LEVEL_TEST(Mirror, OverlappingRowsGoPixelByPixel) {
  constexpr int width = 50, step = 3;
  for (const int flip : {orbFlipHorizontalAxis, orbFlipBothAxes}) {
    auto expected = Random().values<uint8_t>(step + width);
    // Has to be built before the loop, which turns `expected` from the input into the answer.
    const Buffer<uint8_t> bytes(expected);
    for (int x = 0; x < width; ++x)
      std::swap(expected[x], expected[step + (flip == orbFlipBothAxes ? width - 1 - x : x)]);
    ASSERT_EQ(orbiMirror_8u_C1IR(bytes.data(), step, {width, 2}, flip), orbStatusNoError);
    EXPECT_EQ(bytes.values(), expected);
  }
}

LEVEL_TEST(SwapChannels, ReadsAPixelBeforeWritingIt) {
  for (const Shape& shape : smallShapes(Steps::positive))
    for (const auto& order : {std::array{1, 2, 3, 0}, std::array{3, 0, 0, 2}}) {
      const auto values = shape.noise<uint8_t>(4);
      const Plane<uint8_t> image(4 * shape.width, shape.height, values, shape.dst);
      ASSERT_EQ(orbiSwapChannels_8u_C4IR(image.data(), image.step(), shape.size(), order.data()),
                0);
      ASSERT_TRUE(matches(image, [&](int x, int y) {
        return values[y * image.width() + (x & ~3) + order[x & 3]];
      }));
    }
}

LEVEL_TEST(Border, RepeatsTheNearestSample) {
  struct Border {
    int top, left, bottom, right;
  };
  for (const Shape& shape : smallShapes(Steps::positive))
    for (const Border border : {Border{0, 0, 0, 0}, Border{3, 1, 2, 19}, Border{1, 9, 0, 0}}) {
      const Plane<int16_t> src(shape.width, shape.height, shape.noise<int16_t>(), shape.src);
      // Only the top and left borders are passed; the others follow from the destination size.
      // With 19 columns on the right of a 5-wide source and 1 on the left, column 24 clamps to
      // source column 4.
      const Plane<int16_t> dst(border.left + shape.width + border.right,
                               border.top + shape.height + border.bottom, shape.dst);
      ASSERT_EQ(orbiCopyReplicateBorder_16s_C1R(src.data(), src.step(), src.size(), dst.data(),
                                                dst.step(), dst.size(), border.top, border.left),
                orbStatusNoError);
      ASSERT_TRUE(matches(dst, [&](int x, int y) {
        return src.at(std::clamp(x - border.left, 0, shape.width - 1),
                      std::clamp(y - border.top, 0, shape.height - 1));
      }));
    }
}

LEVEL_TEST(Border, ChecksComeInOrder) {
  const Buffer<int16_t> none(0);
  const auto status = [&](int step, OrbiRoiSize srcSize, int top, int left) {
    return orbiCopyReplicateBorder_16s_C1R(none.data(), step, srcSize, none.data(), 8, {4, 4}, top,
                                           left);
  };
  EXPECT_EQ(orbiCopyReplicateBorder_16s_C1R(none.data(), 0, {}, nullptr, 0, {}, 0, 0),
            orbStatusNullPointer);
  EXPECT_EQ(status(0, {0, 2}, 0, 0), orbStatusStepError);
  EXPECT_EQ(status(4, {0, 2}, 0, 0), orbStatusSizeError);
  // The destination is 4 x 4 and the source 2 x 2, so a border of 2 would still fit and 3 does
  // not. Adding the source size to INT_MAX would overflow.
  for (const int border : {-1, 3, INT_MAX}) {
    EXPECT_EQ(status(4, {2, 2}, border, 0), orbStatusSizeError);
    EXPECT_EQ(status(4, {2, 2}, 0, border), orbStatusSizeError);
  }
}

LEVEL_TEST(Rearrange, ChecksComeInOrder) {
  const Buffer<uint8_t> none(0);
  uint8_t* const bytes = none.data();
  // The null fourth plane is an error for four channels, but the three-channel call must not look
  // at it and goes on to the size check.
  const uint8_t* const planes[] = {bytes, bytes, bytes, nullptr};
  EXPECT_EQ(orbiCopy_8u_P3C3R(nullptr, 1, bytes, 1, {0, 1}), orbStatusNullPointer);
  EXPECT_EQ(orbiCopy_8u_P3C3R(planes, 1, nullptr, 1, {0, 1}), orbStatusNullPointer);
  EXPECT_EQ(orbiCopy_8u_P4C4R(planes, 1, bytes, 1, {0, 1}), orbStatusNullPointer);
  EXPECT_EQ(orbiCopy_8u_P3C3R(planes, 1, bytes, 1, {0, 1}), orbStatusSizeError);

  EXPECT_EQ(orbiSet_8u_C1R(0, nullptr, 1, {0, 1}), orbStatusNullPointer);
  EXPECT_EQ(orbiSet_8u_C1R(0, bytes, 1, {1, 0}), orbStatusSizeError);

  EXPECT_EQ(orbiMirror_8u_C1IR(nullptr, 1, {0, 1}, 5), orbStatusNullPointer);
  EXPECT_EQ(orbiMirror_8u_C1IR(bytes, 1, {0, 1}, 5), orbStatusSizeError);
  for (const int flip : {-1, 3})
    EXPECT_EQ(orbiMirror_8u_C1IR(bytes, 1, {1, 1}, flip), orbStatusFlipModeError);
  // Exchanging rows needs at least two of them, and exchanging columns needs two columns; both are
  // reported as size errors.
  for (const int flip : {orbFlipHorizontalAxis, orbFlipBothAxes})
    EXPECT_EQ(orbiMirror_8u_C3IR(bytes, 1, {2, 1}, flip), orbStatusSizeError);
  for (const int flip : {orbFlipVerticalAxis, orbFlipBothAxes})
    EXPECT_EQ(orbiMirror_8u_C3IR(bytes, 1, {1, 2}, flip), orbStatusSizeError);

  // The bad entries stand at opposite ends, so checking only the first or last one is not enough.
  const int tooHigh[] = {0, 1, 2, 4}, negative[] = {-1, 1, 2, 3};
  EXPECT_EQ(orbiSwapChannels_8u_C4IR(bytes, 0, {0, 1}, nullptr), orbStatusNullPointer);
  EXPECT_EQ(orbiSwapChannels_8u_C4IR(bytes, 0, {0, 1}, tooHigh), orbStatusStepError);
  EXPECT_EQ(orbiSwapChannels_8u_C4IR(bytes, 4, {0, 1}, tooHigh), orbStatusSizeError);
  for (const int* order : {tooHigh, negative})
    EXPECT_EQ(orbiSwapChannels_8u_C4IR(bytes, 4, {1, 1}, order), orbStatusChannelOrderError);
}

}  // namespace
}  // namespace orb::test
