/*
 * Checks the four deinterlacing filters against plain scalar models, one sample at a time. Each
 * check function builds a random Source with just the rows that its filter may read, runs the
 * filter and compares the result through `matches`. LEVEL_TEST repeats this at each processor
 * level with the guard pages on either side, and rowLayout changes the row order and spacing along
 * with them. Further tests cover recorded output, work in place, pictures filtered in bands, and
 * refused arguments.
 */
#include <algorithm>
#include <array>
#include <climits>

#include "tests/support/harness.h"

namespace orb::test {
namespace {

using Bytes = Plane<uint8_t>;

// Around the sizes of both kinds of vector.
constexpr int widths[] = {1, 2, 3, 7, 8, 10, 15, 16, 17, 18, 35, 57};

// In every other run the rows lie bottom up and an odd number of bytes apart.
PlaneLayout rowLayout() {
  return guardSide == GuardSide::before ? PlaneLayout{3, true} : PlaneLayout{};
}

// Samples from 0 to `peak` in the rows `top` to `bottom`, which are all that can be read.
class Source {
 public:
  Source(int width, int top, int bottom, int peak = 255)
      : top_(top),
        plane_(width, bottom - top + 1,
               Random(width + bottom).values<uint8_t>(width * (bottom - top + 1), 0, peak),
               rowLayout()) {}

  // The address of picture row 0, which is row 1 of the plane if `top` is -1. The filters get this
  // pointer and may then step back to the rows above.
  const uint8_t* data() const { return plane_.address(0, -top_); }
  int step() const { return plane_.step(); }
  int at(int x, int y) const { return plane_.at(x, y - top_); }

 private:
  int top_;
  Bytes plane_;
};

// A slant of -1 pairs the upper left sample with the lower right one. On a tie the straight pair
// beats both diagonals, and 1 beats -1: differences of 5, 9 and 5 for the slants -1, 0 and 1
// choose 1. The average rounds up.
int edgeDirectedModel(const Source& src, int x, int above) {
  const auto difference = [&](int slant) {
    return std::abs(src.at(x + slant, above) - src.at(x - slant, above + 1));
  };
  int slant = 0;
  if (difference(-1) < difference(1) && difference(-1) < difference(0)) slant = -1;
  else if (difference(1) <= difference(-1) && difference(1) < difference(0)) slant = 1;
  return (src.at(x + slant, above) + src.at(x - slant, above + 1) + 1) / 2;
}

void checkEdgeDirected(OrbiRoiSize size, int fieldNumber, int copyBorder, int peak) {
  const int field = fieldNumber != 0, last = size.height - 1;
  // Field 0 averages rows y - 1 and y, and field 1 rows y and y + 1. Without a copied border that
  // takes one row above or below the picture.
  const Source src(size.width, copyBorder ? 0 : field - 1, copyBorder ? last : last + field, peak);
  const Bytes dst(size.width, size.height, rowLayout());
  ASSERT_EQ(orbiDeinterlaceEdgeDetect_8u_C1R(src.data(), src.step(), dst.data(), dst.step(), size,
                                             fieldNumber, copyBorder),
            orbStatusNoError);
  const auto model = [&](int x, int y) {
    // The outer columns are copied in any case, as a diagonal there would leave the row. The
    // border row is the first for field 0 and the last for field 1.
    const bool copied = x == 0 || x == size.width - 1 || (copyBorder && y == field * last);
    return copied ? src.at(x, y) : edgeDirectedModel(src, x, y + field - 1);
  };
  EXPECT_TRUE(matches(dst, model)) << "field " << fieldNumber << ", border " << copyBorder;
}

// The field -7 and the border flag 2 stand for any value other than 0, which must act as 1 does.
LEVEL_TEST(EdgeDirected, AveragesAlongTheSmallestDifference) {
  for (const int width : widths)
    for (const int field : {0, 1, -7})
      for (const int copyBorder : {0, 2}) {
        checkEdgeDirected({width, 1}, field, copyBorder, 255);
        checkEdgeDirected({width, 4}, field, copyBorder, 255);
        checkEdgeDirected({width, 4}, field, copyBorder, 4);  // Full of ties.
      }
}

void checkMedian(OrbiRoiSize size, int threshold, int fieldNumber, int copyBorder) {
  const int last = size.height - 1;
  const auto isFiltered = [&](int y) {
    return y % 2 == (fieldNumber != 0) && !(copyBorder && (y == 0 || y == last));
  };
  // The flags count as 0 or 1, so a row outside the picture exists only if the row next to it is
  // filtered. Five rows with field 0 and no copied border need the rows -1 to 5.
  const Source src(size.width, -isFiltered(0), last + isFiltered(last));
  const Bytes dst(size.width, size.height, rowLayout());
  ASSERT_EQ(orbiDeinterlaceMedianThreshold_8u_C1R(src.data(), src.step(), dst.data(), dst.step(),
                                                  size, threshold, fieldNumber, copyBorder),
            orbStatusNoError);
  const auto model = [&](int x, int y) {
    if (!isFiltered(y)) return src.at(x, y);
    std::array column = {src.at(x, y - 1), src.at(x, y), src.at(x, y + 1)};
    std::ranges::sort(column);
    // The median replaces a sample only if that changes it by at least the threshold. A threshold
    // of 0 or less thus gives the plain median.
    return std::abs(column[1] - src.at(x, y)) < threshold ? src.at(x, y) : column[1];
  };
  EXPECT_TRUE(matches(dst, model))
      << "threshold " << threshold << ", field " << fieldNumber << ", border " << copyBorder;
}

LEVEL_TEST(Median, FiltersOneFieldAndCopiesTheOther) {
  for (const int width : widths)
    for (const int height : {2, 5})
      for (const int field : {0, 1, 2})
        for (const int copyBorder : {0, -1}) checkMedian({width, height}, 30, field, copyBorder);
}

// No change exceeds 255, so from 256 on each sample stays. Cut to a byte, 300 would act as 44 and
// fail here.
LEVEL_TEST(Median, ComparesWithTheWholeThreshold) {
  for (const int threshold : {INT_MIN, -1, 0, 1, 2, 128, 129, 256, 300, INT_MAX})
    checkMedian({57, 40}, threshold, 0, 0);

  // The median of 0, 255 and 0 is 0, a change of 255. That reaches the threshold 255, so the line
  // vanishes, but not 256, so all 17 samples stay white.
  for (const int threshold : {255, 256}) {  // A white line on black, filtered in place.
    const Bytes line(17, 3, std::vector<uint8_t>(17 * 3));
    std::fill_n(line.address(0, 1), 17, 255);
    orbiDeinterlaceMedianThreshold_8u_C1R(line.data(), 17, line.data(), 17, {17, 3}, threshold, 1,
                                          0);
    EXPECT_EQ(std::ranges::count(line.values(), 255), threshold == 256 ? 17 : 0);
  }
}

LEVEL_TEST(Median, AgreesWithFfmpeg) {
  // Only 31 rows are filtered: row 31 is odd, and its median would need a row 32 that the source
  // does not have.
  const Bytes src(64, 32, readFixture("video/interlaced.gray")), dst(64, 31);
  const Bytes expected(64, 32, readFixture("video/median.gray"));
  orbiDeinterlaceMedianThreshold_8u_C1R(src.data(), 64, dst.data(), 64, dst.size(), 0, 1, 0);
  EXPECT_TRUE(matches(dst, [&](int x, int y) { return expected.at(x, y); }));
}

// Both divisions round down. A weight of 100 gives the neighbours 78 each, 256 in all, but an odd
// weight loses one part to the halving.
int triangleModel(int up, int centre, int down, uint32_t centreWeight) {
  const int weight = int(std::min(centreWeight, 256u));
  return ((256 - weight) / 2 * (up + down) + weight * centre) / 256;
}

void checkTriangle(OrbiRoiSize size, uint32_t weight, int layout) {
  // The layouts 4 and 16 begin one row above the pointer, and 1 and 4 stop one row short of the
  // last. Any other value means the whole picture, as 0 does.
  const int top = layout == 4 || layout == 16 ? -1 : 0, last = size.height - 1;
  const int bottom = layout == 1 || layout == 4 ? last - 1 : last;
  const Source src(size.width, 2 * top, last);
  const Bytes dst(size.width, bottom - top + 1, rowLayout());
  ASSERT_EQ(orbiDeinterlaceFilterTriangle_8u_C1R(src.data(), src.step(), dst.address(0, -top),
                                                 dst.step(), size, weight, layout),
            orbStatusNoError);
  const auto model = [&](int x, int row) {
    const int y = top + row;
    // With `top` at 0 this copies the first row. With -1 it names row -2, which is never written,
    // so the first row written is blended.
    if (y == 2 * top || y == last) return src.at(x, y);
    return triangleModel(src.at(x, y - 1), src.at(x, y), src.at(x, y + 1), weight);
  };
  EXPECT_TRUE(matches(dst, model)) << "weight " << weight << ", layout " << layout;
}

LEVEL_TEST(Triangle, BlendsTheRowsOfItsLayout) {
  for (const int width : widths)
    for (const int layout : {1, 4, 16, 0, 2, 17})
      checkTriangle({width, 3 + width % 3}, 100, layout);
  // Weights above 256 must act as 256. UINT32_MAX would become -1 if it were taken as signed.
  for (uint32_t weight = 0; weight <= 257; ++weight) checkTriangle({35, 6}, weight, 0);
  checkTriangle({35, 6}, UINT32_MAX, 0);
}

LEVEL_TEST(Triangle, OnlyAnOddWeightDarkensWhite) {
  const Bytes white(17, 3, std::vector<uint8_t>(17 * 3, 255)), dst(17, 3);
  for (uint32_t weight = 0; weight <= 256; ++weight) {
    orbiDeinterlaceFilterTriangle_8u_C1R(white.data(), 17, dst.data(), 17, {17, 3}, weight, 0);
    // An odd weight leaves 255 parts of 256, and 255 * 255 / 256 rounds down to 254. Rows 0 and 2
    // are copies and stay white.
    ASSERT_TRUE(matches(dst, [&](int, int y) { return y == 1 && weight % 2 ? 254 : 255; }));
  }
}

LEVEL_TEST(Triangle, BandsMakeTheWholePicture) {
  const Source src(35, 0, 15);
  const Bytes whole(35, 16), banded(35, 16);
  const auto filter = [&](const Bytes& dst, int top, int height, int layout) {
    orbiDeinterlaceFilterTriangle_8u_C1R(rowAt(src.data(), src.step(), top), src.step(),
                                         dst.address(0, top), 35, {35, height}, 128, layout);
  };
  // The heights 4, 3, 6 and 3 make up the 16 rows. A band's last row needs the row below it, so it
  // is left to the next band, which begins one row early.
  filter(whole, 0, 16, 0);
  filter(banded, 0, 4, orbBandTop);
  filter(banded, 4, 3, orbBandMiddle);
  filter(banded, 7, 6, orbBandMiddle);
  filter(banded, 13, 3, orbBandBottom);
  EXPECT_EQ(banded.values(), whole.values());
}

LEVEL_TEST(Triangle, InPlaceBlendsEachSampleOnce) {
  for (const int width : widths) {
    auto expected = Random().values<uint8_t>(width * 5);
    const Bytes picture(width, 5, expected);
    // `expected` is overwritten from the top down, so the row above enters already blended and the
    // row below still as it was. Rows 0 and 4 do not change.
    for (int i = width; i < 4 * width; ++i)
      expected[i] =
          uint8_t(triangleModel(expected[i - width], expected[i], expected[i + width], 90));
    orbiDeinterlaceFilterTriangle_8u_C1R(picture.data(), width, picture.data(), width,
                                         picture.size(), 90, 0);
    EXPECT_EQ(picture.values(), expected);
  }
}

// Rows beyond the picture are replaced in steps of two, which keeps them in their own field: with
// 8 rows, row 10 becomes row 6. The weights 7, 7, 1 and 1 add up to 16, and those of `detail` to
// 0, so a flat area keeps its value.
int verticalTemporalModel(const Source& src, int height, int x, int y, int threshold) {
  const auto at = [&](int offset) {
    int row = y + offset;
    while (row < 0) row += 2;
    while (row >= height) row -= 2;
    return src.at(x, row);
  };
  const int detail = 8 * at(0) - 4 * at(-2) - 4 * at(2);
  const int value = (7 * (at(-1) + at(1)) + at(-3) + at(3) + detail + 8) >> 4;
  if (std::abs(detail) >= threshold) return std::clamp(value, 0, 255);
  return std::clamp(value, std::min(at(-1), at(1)), std::max(at(-1), at(1)));
}

LEVEL_TEST(VerticalTemporal, RecomputesTheOddRows) {
  // 2040 is the largest detail there is, 8 * 255. 40000 would turn negative in a signed 16-bit
  // number.
  for (const int width : widths)
    for (const int height : {8, 14})
      for (const uint16_t threshold : {0, 400, 401, 2040, 40000}) {
        const Source src(width, 0, height - 1);
        const Bytes dst(width, height, rowLayout());
        ASSERT_EQ(orbiDeinterlaceFilterCAVT_8u_C1R(src.data(), src.step(), dst.data(), dst.step(),
                                                   threshold, dst.size()),
                  orbStatusNoError);
        const auto model = [&](int x, int y) {
          return y % 2 ? verticalTemporalModel(src, height, x, y, threshold) : src.at(x, y);
        };
        ASSERT_TRUE(matches(dst, model)) << "threshold " << threshold;
      }
}

LEVEL_TEST(VerticalTemporal, ConfinesTheLargestDetailOnlyAboveIt) {
  const Bytes line(17, 8, std::vector<uint8_t>(17 * 8)), dst(17, 8);
  // On the line the detail is 2040 and the value (2040 + 8) >> 4 = 128. Once the threshold is
  // above 2040, the value is confined between the black rows 2 and 4 and becomes 0.
  std::fill_n(line.address(0, 3), 17, 255);
  for (const uint16_t threshold : {2040, 2041, 65535}) {
    orbiDeinterlaceFilterCAVT_8u_C1R(line.data(), 17, dst.data(), 17, threshold, dst.size());
    EXPECT_TRUE(matches(dst, [&](int, int y) { return y == 3 && threshold == 2040 ? 128 : 0; }));
  }
}

LEVEL_TEST(Deinterlacers, CheckPointersAndThenSizes) {
  using Call = OrbStatus(const uint8_t*, uint8_t*, OrbiRoiSize);
  // Each filter comes with heights that it must refuse. For the last one, 6 and 9 lie around the 8
  // rows accepted above.
  const std::pair<Call*, std::vector<int>> badHeights[] = {
      {[](auto* src, auto* dst, auto size) {
         return orbiDeinterlaceEdgeDetect_8u_C1R(src, 1, dst, 1, size, 0, 1);
       },
       {0}},
      {[](auto* src, auto* dst, auto size) {
         return orbiDeinterlaceMedianThreshold_8u_C1R(src, 1, dst, 1, size, 0, 0, 1);
       },
       {1}},
      {[](auto* src, auto* dst, auto size) {
         return orbiDeinterlaceFilterTriangle_8u_C1R(src, 1, dst, 1, size, 128, 0);
       },
       {2}},
      {[](auto* src, auto* dst, auto size) {
         return orbiDeinterlaceFilterCAVT_8u_C1R(src, 1, dst, 1, 0, size);
       },
       {6, 9}}};
  const Buffer<uint8_t> src(std::vector<uint8_t>(9)), dst(9);
  for (const auto& [call, heights] : badHeights) {
    // The size is wrong here as well, so the result shows that pointers are checked first.
    EXPECT_EQ(call(nullptr, dst.data(), {0, 0}), orbStatusNullPointer);
    EXPECT_EQ(call(src.data(), nullptr, {0, 0}), orbStatusNullPointer);
    EXPECT_EQ(call(src.data(), dst.data(), {0, 8}), orbStatusSizeError);
    for (const int height : heights)
      EXPECT_EQ(call(src.data(), dst.data(), {1, height}), orbStatusSizeError);
  }
  // A fresh buffer holds the `untouched` byte, so this shows that no refused call wrote to it.
  EXPECT_TRUE(isUntouched(dst.data(), dst.data() + dst.size()));
}

}  // namespace
}  // namespace orb::test
