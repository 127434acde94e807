// What the methods share: checks, sizes, fall-backs, memory, and the cores' other forms.
#include <cmath>

#include "tests/resize/resizing.h"

namespace orb::test {
namespace {

constexpr int methods[] = {orbResizeNearest, orbResizeLinear, orbResizeCubic, orbResizeSuper,
                           orbResizeLanczos};

// On empty buffers: any access is a fault.
OrbStatus statusOf(const Geometry& g, int method) {
  const Buffer<uint8_t> none(0);
  return orbiResize_8u_C4R(none.data(), g.image, 0, g.roi, none.data(), 0, g.limit, g.xFactor,
                           g.yFactor, method);
}

LEVEL_TEST(Resize, ChecksComeInOrder) {
  const OrbiRoiSize ten = {10, 10};
  const OrbiRoiRect all = {0, 0, 10, 10};
  // Each case also fails the checks after its own.
  const std::pair<Geometry, OrbStatus> cases[] = {
      {{{0, 10}, 0, 0, {10, 0, 1, 1}, {}}, orbStatusSizeError},
      {{ten, 0, 0, {10, -1, 1, 1}, {}}, orbStatusSizeError},
      {{ten, 0, 0, {10, 0, 1, 0}, {}}, orbStatusSizeError},
      {{ten, 0, 0, {10, 0, 1, 1}, {}}, orbStatusNoIntersectionWarning},
      {{ten, 0, 0, {0, 10, 1, 1}, {}}, orbStatusNoIntersectionWarning},
      {{ten, 0, 0, all, {1, 0}}, orbStatusSizeError},
      {{ten, 0, 0.01}, orbStatusResizeFactorError},
      {{ten, 0.01, -1}, orbStatusResizeFactorError},
      {{ten, 2, -1}, orbStatusResizeFactorError},
  };
  uint8_t byte;
  // 3 is no method but gives the same statuses here, so these checks come before the one of the
  // method.
  for (const int method : {1, 2, 3, 4, 8, 16}) {
    EXPECT_EQ(orbiResize_8u_C1R(nullptr, {}, 0, {}, &byte, 0, {}, 0, 0, method),
              orbStatusNullPointer);
    EXPECT_EQ(orbiResize_8u_C1R(&byte, {}, 0, {}, nullptr, 0, {}, 0, 0, method),
              orbStatusNullPointer);
    for (const auto& [geometry, status] : cases)
      EXPECT_EQ(statusOf(geometry, method), status) << geometry << ", method " << method;
  }
  // NaN is neither zero nor negative and passes the first look at the factors, so the method is
  // judged next. orbResizeSuper with a factor of 2 or NaN is refused at that point too; with
  // linear and nearest, NaN then counts as a bad factor.
  EXPECT_EQ(statusOf({ten, NAN, 0.01}, 3), orbStatusInterpolationError);
  EXPECT_EQ(statusOf({ten, 2, 0.01}, orbResizeSuper), orbStatusInterpolationError);
  EXPECT_EQ(statusOf({ten, 0.5, NAN}, orbResizeSuper), orbStatusInterpolationError);
  EXPECT_EQ(statusOf({ten, 0.01, NAN}, orbResizeLinear), orbStatusResizeFactorError);
  EXPECT_EQ(statusOf({ten, NAN, 1}, orbResizeNearest), orbStatusResizeFactorError);
  for (const int method : methods) {
    // 0.04 of ten pixels is 0.4, which leaves no destination pixel.
    EXPECT_EQ(statusOf({ten, 0.04, 1}, method), orbStatusOutputSizeError);
    EXPECT_EQ(statusOf({ten, 1, 0.04}, method), orbStatusOutputSizeError);
    EXPECT_EQ(statusOf({{INT_MAX, 10}, 1, 1}, method), orbStatusMemoryError);
  }
}

LEVEL_TEST(Resize, FactorOneCopiesAndFlatStaysFlat) {
  for (const int method : methods)
    for (const Layout layout : layouts) {
      const auto image = noiseImage<uint16_t>({21, 9}, layout);
      expectResize(image, {image.size, 1, 1}, method,
                   [&](int x, int y, int c) { return image.at(x, y, c); });
      // A flat image stays flat only if the filter's weights add up to one; 0 and 65535 would show
      // an overshoot at either end of the range. Both factors are below one, so orbResizeSuper
      // takes them too.
      for (const uint16_t value : {0, 1000, 65535})
        expectResize(flatImage(image.size, layout, value), {image.size, 0.9, 0.7}, method,
                     [=](int, int, int) { return value; });
    }
}

// A source step of almost zero keeps each destination pixel on the region's first pixel, (1, 2).
// The region's far edge, 1 + INT_MAX, doesn't fit an int, so clipping must not form that sum, and
// the limit alone sets the size of the result. orbResizeSuper is left out because it refuses
// factors above one.
LEVEL_TEST(Resize, HugeFactorsFillTheDestination) {
  const auto image = noiseImage<uint8_t>({9, 9}, {1, 1});
  for (const int method : {orbResizeNearest, orbResizeLinear, orbResizeCubic, orbResizeLanczos})
    expectResize(image, {image.size, INFINITY, 1e30, {1, 2, INT_MAX, INT_MAX}, {5, 3}}, method,
                 [&](int, int, int) { return image.at(1, 2, 0); });
}

LEVEL_TEST(Resize, SmallImagesFallBack) {
  // The smaller side decides: 7 and 4 turn Lanczos into cubic, 3 and 2 lead to linear, and 1
  // leaves nearest.
  const struct {
    OrbiRoiSize size;
    int asked, used;
  } cases[] = {
      {{7, 9}, orbResizeLanczos, orbResizeCubic},   {{9, 4}, orbResizeLanczos, orbResizeCubic},
      {{9, 3}, orbResizeLanczos, orbResizeLinear},  {{2, 9}, orbResizeCubic, orbResizeLinear},
      {{1, 9}, orbResizeLanczos, orbResizeNearest}, {{9, 1}, orbResizeLinear, orbResizeNearest}};
  for (const auto& test : cases) {
    const Geometry g = {test.size, 2.3, 1.7};
    const auto image = noiseImage<uint8_t>(test.size, {1, 1});
    const Plane<uint8_t> src(test.size.width, test.size.height, image.samples);
    const Plane<uint8_t> expected(g.result().width, g.result().height);
    // The library itself supplies the expected pixels, using the method it should fall back to.
    ASSERT_EQ(resize(src, expected, image.layout, g, test.used), orbStatusNoError);
    expectPixels(image, g, test.asked, expected.values());
  }
}

LEVEL_TEST(Resize, InterpolationRoundsOddStepsTowardZero) {
  const auto samples = noise<uint16_t>(9 * 8);
  for (const int method : {orbResizeNearest, orbResizeLinear, orbResizeCubic, orbResizeLanczos})
    for (const bool bottomUp : {false, true}) {
      const PlaneLayout rows = {0, bottomUp};
      const Plane<uint16_t> src(9, 8, samples, rows), dst(9, 8, rows);
      // The step is in bytes and one too long for 16-bit samples. 19 bytes must count as 9 samples
      // and -19 as -9; rounding down would give -10 and slant the rows.
      const int step = src.step() + (bottomUp ? -1 : 1);
      EXPECT_EQ(orbiResize_16u_C1R(src.data(), src.size(), step, {0, 0, 9, 8}, dst.data(), step,
                                   dst.size(), 1, 1, method),
                orbStatusNoError);
      EXPECT_EQ(dst.values(), samples);
    }
}

// Each turn allows one more allocation, so the requests fail one after another until the method
// gets all it needs and the loop ends.
LEVEL_TEST(Resize, RefusedMemoryLeavesNoTrace) {
  const Geometry g = {{10, 10}, 0.7, 0.7};
  const Plane<uint8_t> src(10, 10);
  for (const int method : methods)
    for (int allowed = 0;; ++allowed) {
      const Plane<uint8_t> dst(7, 7);
      OrbStatus status;
      bool refused;
      {
        // The watch ends with this scope, before the assertions, whose own allocations would
        // otherwise count. dst is created ahead of it for the same reason.
        const HeapWatch heap(allowed);
        status = resize(src, dst, {1, 1}, g, method);
        refused = heap.requests > allowed;
      }
      ASSERT_EQ(status, refused ? orbStatusMemoryError : orbStatusNoError);
      if (!refused) break;
      ASSERT_TRUE(isUntouched(dst.data(), dst.data() + 49));
    }
}

LEVEL_TEST(ResizeCore, PlanesAreResizedOneByOne) {
  // Four planes of 12 x 10, one below the other.
  const Geometry g = {{12, 10}, 0.7, 0.8, {2, 1, 10, 9}};
  const OrbiRoiSize size = g.result();
  const Plane<uint16_t> src(12, 40, noise<uint16_t>(12 * 40));
  for (const int method : methods)
    for (const int count : {3, 4}) {
      const Plane<uint16_t> dst(size.width, count * size.height),
          expected(size.width, count * size.height);
      std::vector<const void*> from;
      std::vector<void*> to;
      for (int i = 0; i < count; ++i) {
        from.push_back(src.address(0, 10 * i));
        to.push_back(dst.address(0, size.height * i));
        // The one-channel function, called per plane, gives the expected samples. expected has the
        // size of dst, so dst.step() serves both.
        orbiResize_16u_C1R(src.address(0, 10 * i), g.image, src.step(), g.roi,
                           expected.address(0, size.height * i), dst.step(), size, g.xFactor,
                           g.yFactor, method);
      }
      const Request request = {from.data(), g.image, src.step(), g.roi,    to.data(),
                               dst.step(),  size,    g.xFactor,  g.yFactor};
      const PixelFormat planar = {data16u, count, count, true};
      EXPECT_EQ(callCore(request, planar, {method}), orbStatusNoError);
      EXPECT_EQ(dst.values(), expected.values());
      // request holds the address of this array, so the change reaches it. Clearing the last entry
      // shows that the check goes beyond the first plane.
      to.back() = nullptr;
      EXPECT_EQ(callCore(request, planar, {method}), orbStatusNullPointer);
    }
}

LEVEL_TEST(ResizeCore, StepsAndShifts) {
  const Plane<int16_t> src(7, 2, {0, 10, 20, 30, 40, 50, 60, 100, 110, 120, 130, 140, 150, 160});
  const auto check = [&](Sampling sampling, double step, int limit, std::vector<int16_t> expected) {
    const Plane<int16_t> dst(int(expected.size()), 1);
    // The factor is now the distance between samples in the source, not the enlargement: 1.5 reads
    // columns 0, 1.5, 3, 4.5 and 6.
    sampling.factorMode = FactorMode::sourceSteps;
    const Request request = {src.data(), src.size(), src.step(), {0, 0, 7, 2}, dst.data(), 0,
                             {limit, 1}, step,       1};
    EXPECT_EQ(callCore(request, {data16s, 1, 1}, sampling), orbStatusNoError);
    EXPECT_EQ(dst.values(), expected);
  };
  check({orbResizeLinear}, 1.5, 9, {0, 15, 30, 45, 60});
  check({orbResizeLinear}, 1.5, 2, {0, 15});
  // Columns 0.5, 3 and 5.5 give 5, 30 and 55, and a quarter of the way to row 1 adds 25.
  check({orbResizeLinear, 0.5, 0.25}, 2.5, 9, {30, 55, 80});
  // Columns -3, 0 and 3: the one before the image repeats its edge.
  check({orbResizeLinear, -3, 0}, 3, 9, {0, 0, 30});
  // Nearest takes the middle of each step, here columns 1, 3 and 5. A step of 20 has its middle at
  // column 10, which is clamped to 6.
  check({orbResizeNearest}, 2, 4, {10, 30, 50});
  check({orbResizeNearest}, 20, 4, {60});
}

LEVEL_TEST(ResizeCore, SignedSamplesLackThreeMethods) {
  const Plane<int16_t> src(8, 8, std::vector<int16_t>(64)), dst(8, 8);
  const Geometry g = {{8, 8}, 1, 1};
  EXPECT_EQ(resize(src, dst, {1, 1}, g, orbResizeCubic), orbStatusInterpolationError);
  EXPECT_EQ(resize(src, dst, {1, 1}, g, orbResizeLanczos), orbStatusInterpolationError);
  // orbResizeSuper reports success, but the first sample isn't the zero that this source would
  // give.
  EXPECT_EQ(resize(src, dst, {1, 1}, g, orbResizeSuper), orbStatusNoError);
  EXPECT_NE(dst.at(0, 0), 0);
}

}  // namespace
}  // namespace orb::test
