/*
 * Checks a vertical smoothing filter that turns two-plane 4:2:0 into three planes and can be
 * called on slices of a picture. A Slice lays out the rows that one call may touch, fills the
 * source, runs the filter and compares the output with its own formulas. Rows count from the
 * pointers passed to the filter, so those above are negative, and firstRow_ turns them into rows
 * of a plane. The layout, level() and the alignment choose between several roundings.
 */
#include <algorithm>
#include <deque>

#include "tests/support/harness.h"

namespace orb::test {
namespace {

// These are bits, and whole is 1 + 4 + 16, so layout & top holds for both top and whole.
enum { top = 1, middle = 4, bottom = 16, whole = 21 };
// The constructor must add the planes in this order, as addPlane takes the index from the number
// already there.
enum { srcLuma, srcChroma, dstLuma, dstCb, dstCr, planeCount };

int avg(int a, int b) { return (a + b + 1) >> 1; }

// One call, with exactly the rows that it should read and write.
class Slice {
 public:
  // The address (2i) or the step (2i + 1) of plane i may be `spoiled` for the aligned path.
  Slice(int layout, OrbiRoiSize size, int spoiled = -1)
      : layout_(layout), size_(size), w_(size.width & ~1), h_(size.height & ~1), spoiled_(spoiled) {
    const int above = layout & top ? 0 : 1, below = layout & bottom ? 0 : 1;
    // Without the picture's top, a slice also writes rows -2 and -1; without its bottom, it leaves
    // out its last two. Each output row needs both neighbours, so a middle slice 16 rows high
    // writes -2 to 13 and reads -3 to 14. The max keeps enough rows at height 2.
    addPlane(w_, -3 * above, std::max(h_ - below, 2 - above));
    addPlane(w_, -above, h_ / 2);
    addPlane(w_, -2 * above, std::max(h_ - 2 * below, 1 - above));
    addPlane(w_ / 2, -above, h_ / 2 - below);
    addPlane(w_ / 2, -above, h_ / 2 - below);

    Random random(w_ + layout);
    // Cutting at 255 makes that value common, which brings out sums that would round up to 256.
    for (const int i : {srcLuma, srcChroma})
      for (int y = 0; y < planes_[i].height(); ++y)
        for (int x = 0; x < w_; ++x)
          planes_[i].set(x, y, uint8_t(std::min(random.between(0, 400), 255)));
  }

  OrbStatus run(int layout) const {
    uint8_t* const dst[] = {row0(dstLuma), row0(dstCb), row0(dstCr)};
    const int steps[] = {planes_[dstLuma].step(), planes_[dstCb].step(), planes_[dstCr].step()};
    return orbiYCbCr420ToYCrCb420_Filter_8u_P2P3R(row0(srcLuma), planes_[srcLuma].step(),
                                                  row0(srcChroma), planes_[srcChroma].step(), dst,
                                                  steps, size_, layout);
  }

  void check() const {
    SCOPED_TRACE(testing::Message() << "layout " << layout_ << ", spoiled " << spoiled_);
    ASSERT_EQ(run(layout_), orbStatusNoError);
    ASSERT_TRUE(
        matches(planes_[dstLuma], [&](int x, int y) { return luma(x, y + firstRow_[dstLuma]); }));
    // Source chroma is interleaved, so sample x comes from byte 2x for Cb and 2x + 1 for Cr.
    for (const int i : {dstCb, dstCr})
      ASSERT_TRUE(matches(
          planes_[i], [&](int x, int y) { return chroma(2 * x + i - dstCb, y + firstRow_[i]); }));
  }

  bool wroteNothing() const {
    return matches(planes_[dstLuma], [](int, int) { return untouched; });
  }

 private:
  void addPlane(int width, int firstRow, int endRow) {
    const int index = int(planes_.size()), stepUnit = index == srcLuma ? 16 : 32;
    // Steps are multiples of 16 for the source luma and of 32 for the rest. At width 64 the luma
    // step is 64 + 16 = 80, and spoiling it adds 8.
    const int gap =
        (-width & 31) + stepUnit * (index + 1) + (spoiled_ == 2 * index + 1 ? stepUnit / 2 : 0);
    const PlaneLayout layout{gap, w_ % 3 == 0, {spoiled_ == 2 * index ? 8 : 16}};
    firstRow_[index] = firstRow;
    // A slice may have no chroma rows to write, as top has at height 2. Its plane then has no
    // width but still gives row0 an address.
    planes_.emplace_back(endRow > firstRow ? width : 0, std::max(endRow - firstRow, 1), layout);
  }

  // This can lie past the plane's last row: a middle slice of height 2 writes just rows -2 and -1.
  uint8_t* row0(int plane) const { return planes_[plane].address(0, -firstRow_[plane]); }
  int at(int plane, int x, int y) const { return planes_[plane].at(x, y - firstRow_[plane]); }

  bool isAligned() const { return w_ % 64 == 0 && h_ % 16 == 0 && spoiled_ < 0; }
  bool addsOne() const { return layout_ == whole && (level() < 2 || h_ == 2); }
  // From level 2 on, whole rounds up on its inner rows, bottom only on the aligned path, and top
  // and middle on all their rows.
  bool averages(bool isEdge) const {
    if (level() < 2) return false;
    return layout_ == whole ? !isEdge : layout_ != bottom || isAligned();
  }

  int luma(int x, int y) const {
    const bool isFirst = y == 0 && layout_ & top, isLast = y == h_ - 1;
    const int a = at(srcLuma, x, isFirst ? y : y - 1), b = at(srcLuma, x, y),
              c = at(srcLuma, x, isLast ? y : y + 1);
    // Samples that are all 255 make 1024 >> 2 = 256, hence the min.
    if (addsOne()) return std::min((a + 2 * b + c + 4) >> 2, 255);
    if (!averages(isFirst || isLast) || x >= w_ / 16 * 16) return (a + 2 * b + c) >> 2;
    if (isFirst || isLast) return (a + 2 * b + c + 3) >> 2;
    // The nesting matters: for 0, 1, 2 the first form gives 1 and the second avg(1, 2) = 2.
    return layout_ == top && !isAligned() ? avg(b, avg(a, c)) : avg(avg(a, b), avg(b, c));
  }

  int chroma(int byte, int y) const {
    // A picture of two rows has a single chroma row, with no neighbour to blend.
    if (layout_ == whole && h_ == 2) return at(srcChroma, byte, 0);
    const bool isLast = y == h_ / 2 - 1;
    const int sum = at(srcChroma, byte, y) + at(srcChroma, byte, isLast ? y - 1 : y + 1);
    if (addsOne()) return std::min((sum + 2) >> 1, 255);
    // The rounding stops at a multiple of 32 interleaved bytes. At width 48 luma can round up in
    // all 48 columns, but chroma in 32 bytes.
    return (sum + (averages(isLast) && byte < w_ / 32 * 32)) >> 1;
  }

  int layout_;
  OrbiRoiSize size_;
  int w_, h_, spoiled_;
  std::deque<Plane<uint8_t>> planes_;
  int firstRow_[planeCount];
};

LEVEL_TEST(VerticalFilter, FollowsItsFormulas) {
  // Heights run from 2 to 8, so no slice here meets the conditions for the aligned path.
  for (const int layout : {top, middle, bottom, whole})
    for (int width = 2; width <= 72; ++width)
      ASSERT_NO_FATAL_FAILURE(Slice(layout, {width, 2 + width % 7}).check());
}

LEVEL_TEST(VerticalFilter, EveryConditionCountsForTheAlignedPath) {
  for (const int layout : {top, middle, bottom, whole}) {
    // -1 spoils nothing, and 0 to 9 cover the address and step of five planes.
    for (int spoiled = -1; spoiled < 2 * planeCount; ++spoiled)
      Slice(layout, {64, 16}, spoiled).check();
    // 65 by 17 is trimmed to 64 by 16 and stays aligned. The others fail by width and by height.
    for (const OrbiRoiSize size : {OrbiRoiSize{65, 17}, {96, 16}, {64, 24}})
      Slice(layout, size).check();
  }
}

LEVEL_TEST(VerticalFilter, AnUnknownLayoutDoesNothing) {
  const Slice slice(whole, {8, 4});
  for (const int layout : {0, 2, 3, 5, 17, 20}) EXPECT_EQ(slice.run(layout), orbStatusNoError);
  EXPECT_TRUE(slice.wroteNothing());
  // This must come last, as it does write to the shared slice. 23 is whole with bit 2 added, yet
  // 3, top with the same bit, does nothing.
  EXPECT_EQ(slice.run(23), orbStatusNoError);
  EXPECT_FALSE(slice.wroteNothing());
}

LEVEL_TEST(VerticalFilter, ChecksComeInOrder) {
  const Buffer<uint8_t> noBytes(0);
  uint8_t* const p = noBytes.data();
  uint8_t *const planes[] = {p, p, p}, *const lastNull[] = {p, p, nullptr};
  const int steps[] = {2, 1, 1};
  const auto filter = orbiYCbCr420ToYCrCb420_Filter_8u_P2P3R;
  // The first calls break several rules at once, so the status shows which is checked first. An
  // empty size is found after the three direct pointers but before the steps and the pointers in
  // the array; a width of 1 is found after all of them.
  EXPECT_EQ(filter(nullptr, 2, p, 2, planes, steps, {0, 2}, whole), orbStatusNullPointer);
  EXPECT_EQ(filter(p, 2, nullptr, 2, planes, steps, {0, 2}, whole), orbStatusNullPointer);
  EXPECT_EQ(filter(p, 2, p, 2, nullptr, steps, {0, 2}, whole), orbStatusNullPointer);
  EXPECT_EQ(filter(p, 2, p, 2, lastNull, nullptr, {0, 2}, whole), orbStatusSizeError);
  EXPECT_EQ(filter(p, 2, p, 2, lastNull, steps, {1, 2}, whole), orbStatusNullPointer);
  EXPECT_EQ(filter(p, 2, p, 2, planes, nullptr, {1, 2}, whole), orbStatusNullPointer);
  EXPECT_EQ(filter(p, 2, p, 2, planes, steps, {1, 2}, whole), orbStatusSizeError);
  EXPECT_EQ(filter(p, 2, p, 2, planes, steps, {2, 1}, whole), orbStatusSizeError);
}

}  // namespace
}  // namespace orb::test
