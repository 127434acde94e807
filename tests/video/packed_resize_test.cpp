/*
 * Runs the packed 4:2:2 resize and compares its status and destination bytes with expectations.
 * Picture tests hand a Geometry to expectPacked, which builds both planes, makes the call and asks
 * a callback for the expected byte. For noise the callback is packedModel, which follows the
 * arithmetic of the current level; for copies, flat pictures and one average worked by hand it is
 * a plain lookup. The remaining tests call the function directly, to cover very large sums, the
 * order of the argument checks and heap requests that fail.
 */
#include "tests/video/packed_models.h"

namespace orb::test {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr int methods[] = {orbResizeNearest, orbResizeLinear, orbResizeCubic, orbResizeSuper};

Bytes packedNoise(OrbiRoiSize size) {
  return Random(size.width).values<uint8_t>(2 * size.width * size.height);
}

// Resizes into a destination of exactly the expected pairs, whose bytes are model(byte, row).
void expectPacked(const Bytes& image, Geometry g, int method, auto model) {
  if (g.roi.width == INT_MAX) --g.roi.width;  // The default is odd.
  const PlaneLayout rows = guardSide == GuardSide::before ? PlaneLayout{3, true} : PlaneLayout{};
  const Plane<uint8_t> src(2 * g.image.width, g.image.height, image, rows);
  const Plane<uint8_t> dst(4 * resultPairs(g), g.result().height, rows);
  EXPECT_EQ(orbiResizeYUV422_8u_C2R(src.data(), g.image, src.step(), g.roi, dst.data(), dst.step(),
                                    g.limit, g.xFactor, g.yFactor, method),
            orbStatusNoError)
      << g;
  EXPECT_TRUE(matches(dst, model)) << g << ", method " << method;
}

void expectModel(const Geometry& g, int method) {
  const Bytes image = packedNoise(g.image);
  expectPacked(image, g, method, [&](int i, int y) { return packedModel(image, g, method, i, y); });
}

// No factor exceeds 1, so super sampling can run them too. The ratio of 0.49999999 is 4e-8 above
// 2, closer than the model's epsilon, and the region in the 10 x 5 image sticks out of it.
const Geometry reductions[] = {
    {{44, 9}, 0.5, 0.5},
    {{38, 9}, 1.0 / 3, 0.25},
    {{42, 8}, 0.7, 0.7},
    {{130, 30}, 0.07, 0.07},
    {{50, 12}, 0.3, 0.45, {4, 3, 40, 7}, {9, 2}},
    {{10, 5}, 1, 1, {4, 1, 8, 9}, {5, 9}},
    {{26, 7}, 1.0f / 3, 0.49999999},
    {{60, 5}, 0.400000001, 1},
    // Sides that are rounded up, at the image's edge and inside it.
    {{100, 4}, 0.015, 0.125},
    {{24, 3}, 0.195, 1, {2, 0, 10, 3}},
    {{24, 12}, 0.19, 0.15, {2, 1, 10, 4}},
    {{16, 9}, 0.25, 0.25, {2, 1, 6, 3}},
    {{2, 1}, 0.75, 0.5},
};

// Factors of 1e300 and infinity shrink the step to nothing, so positions stay at the region's
// start, and the limit of 7 x 3 bounds the result.
const Geometry enlargements[] = {
    {{22, 6}, 1.5, 1.5},
    {{8, 4}, 4.3, 2.6},
    {{20, 10}, 2, 0.7, {6, 3, 8, 4}},
    {{12, 6}, 3, 3, {10, 5, 2, 1}},
    {{12, 6}, 1e300, INFINITY, {2, 2, 4, 2}, {7, 3}},
    // Images too small for cubic, and for linear.
    {{6, 8}, 2, 2},
    {{12, 3}, 2, 2},
    {{2, 6}, 3, 2},
    {{12, 1}, 2, 3},
};

LEVEL_TEST(PackedResize, FollowsItsModel) {
  for (const int method : methods) {
    for (const Geometry& g : reductions) expectModel(g, method);
    // Super sampling rejects factors above 1, and each enlargement has one.
    if (method == orbResizeSuper) continue;
    for (const Geometry& g : enlargements) expectModel(g, method);
  }
}

// These values often lie on a half, where the precision and the order of a sum decide.
LEVEL_TEST(PackedResize, RoundsHalvesAsItsLevelDoes) {
  // Every other row lies midway. The last of 3 pairs is left out of the vectors.
  expectModel({{8, 40}, 1, 79.0 / 40, {0, 0, 8, 40}, {6, 79}}, orbResizeCubic);
  // A footprint covers 5 x 1.2 = 6 samples, an even area, so a mean can end in a half. The whole
  // ratio across selects the split sums from level 3 on.
  expectModel({{60, 120}, 0.2, 5.0 / 6}, orbResizeSuper);
  // Here the area is 4.8 x 5/3 = 8. The fractional ratio across sends luma through
  // fractionalLumaTerms and chroma through carriedTerms.
  expectModel({{12, 600}, 5.0 / 24, 0.6}, orbResizeSuper);
  expectModel({{60, 60}, 5.0 / 6, 0.6}, orbResizeSuper);
}

// The 22 pixels make 11 pairs, so cubic also has to copy the odd last pair, which it computes
// outside the vectors.
LEVEL_TEST(PackedResize, FactorsOfOneCopy) {
  const Geometry g = {{22, 5}, 1, 1};
  const Bytes image = packedNoise(g.image);
  for (const int method : methods)
    expectPacked(image, g, method, [&](int i, int y) { return image[y * 44 + i]; });
}

LEVEL_TEST(PackedResize, AveragesLumaByPixelAndChromaByPair) {
  const Bytes image = {10, 100, 20, 5,   30, 110, 40, 10,  50,  120,
                       60, 20,  70, 130, 80, 40,  90, 140, 100, 80};
  // The ratio is 2.5. The first luma is (10 + 20 + 30 / 2) * 0.4 = 18, the second (30 / 2 + 40 +
  // 50) * 0.4 = 42, and the first U is (100 + 110 + 120 / 2) * 0.4 = 108.
  const Bytes expected = {18, 108, 42, 10, 68, 132, 92, 52};
  expectPacked(image, {{10, 1}, 0.4, 1}, orbResizeSuper, [&](int i, int) { return expected[i]; });
}

void expectFlat(const Geometry& g, int method) {
  constexpr uint8_t colour[] = {200, 255, 200, 17};
  Bytes image(2 * g.image.width * g.image.height);
  for (size_t i = 0; i < image.size(); ++i) image[i] = colour[i % 4];
  expectPacked(image, g, method, [&](int i, int) { return colour[i % 4]; });
}

LEVEL_TEST(PackedResize, FlatStaysFlat) {
  for (const int method : methods)
    for (const Geometry& g : reductions) expectFlat(g, method);
  // The factors drift by up to 2e-8 in opposite directions. Weights and area must still agree, or
  // a flat 200 could come out as 199.
  for (int i = -20; i <= 20; ++i)
    for (const double factor : {0.4, 0.5, 0.8})
      expectFlat({{200, 4}, factor + i * 1e-9, factor - i * 1e-9}, orbResizeSuper);
}

// A footprint of 4100 x 4200 samples of 255, from one row that is read again and again.
LEVEL_TEST(PackedResize, SumsAbove32BitsDoNotWrap) {
  // The sum is 4100 * 4200 * 255 = 4,391,100,000, and 32 bits end at 4,294,967,295.
  constexpr OrbiRoiSize size = {8200, 4200};
  const Buffer<uint8_t> row(Bytes(2 * size.width, 255)), pair(4);
  orbiResizeYUV422_8u_C2R(row.data(), size, 0, {0, 0, size.width, size.height}, pair.data(), 4,
                          {2, 1}, 1.0 / 4100, 1.0 / 4200, orbResizeSuper);
  EXPECT_EQ(pair.values(), Bytes(4, 255));
}

LEVEL_TEST(PackedResize, ChecksInOrder) {
  constexpr OrbiRoiRect all = {0, 0, 8, 4};
  // The early rows hold several errors at once, so the status tells which check comes first: an
  // empty image with factors of 0 must report its size.
  const struct {
    Geometry g;
    int method;
    OrbStatus status;
  } cases[] = {
      {{{0, 4}, 0, 0, all}, 3, orbStatusSizeError},
      {{{8, 4}, 0, 0, {8, -1, 8, 4}}, 3, orbStatusSizeError},
      {{{7, 4}, 0, 0, {7, 0, 8, 4}, {0, 0}}, 3, orbStatusNoIntersectionWarning},
      {{{7, 4}, 0, 0, all}, 3, orbStatusSizeError},
      {{{8, 4}, 0, 0, {3, 0, 4, 4}}, 3, orbStatusSizeError},
      {{{8, 4}, 0, 0, {0, 0, 9, 4}}, 3, orbStatusSizeError},
      {{{8, 4}, 0, 0, all, {1, 4}}, 3, orbStatusSizeError},
      {{{8, 4}, 0, 0, all, {8, 0}}, 3, orbStatusSizeError},
      {{{8, 4}, 0, 1, all}, 3, orbStatusResizeFactorError},
      {{{8, 4}, 1, -1, all}, 3, orbStatusResizeFactorError},
      {{{8, 4}, 0.01, 1, all}, 3, orbStatusInterpolationError},
      {{{8, 4}, 1, 1, all}, orbResizeLanczos, orbStatusInterpolationError},
      {{{8, 4}, NAN, 1, all}, orbResizeLinear, orbStatusResizeFactorError},
      {{{8, 4}, 1, NAN, all}, orbResizeSuper, orbStatusResizeFactorError},
      {{{8, 4}, 0.187, 2, all}, orbResizeSuper, orbStatusOutputSizeError},
      {{{8, 4}, 2, 0.124, all}, orbResizeSuper, orbStatusOutputSizeError},
      {{{8, 4}, 1.5, 1, all}, orbResizeSuper, orbStatusResizeFactorError},
      {{{8, 4}, 1, 1.5, all}, orbResizeSuper, orbStatusResizeFactorError},
      {{{8, 4}, 1e10, 1, all}, orbResizeNearest, orbStatusMemoryError},
      {{{8, 4}, 1e10, 1, all}, orbResizeLinear, orbStatusMemoryError},
      {{{8, 4}, 1, 1e10, all}, orbResizeCubic, orbStatusMemoryError},
  };
  // Its pointer has to pass the null check but has no bytes behind it, so these calls must return
  // before they touch a pixel.
  const Buffer<uint8_t> none(0);
  const auto call = [](const uint8_t* src, uint8_t* dst, const Geometry& g, int method) {
    return orbiResizeYUV422_8u_C2R(src, g.image, 16, g.roi, dst, 16, g.limit, g.xFactor, g.yFactor,
                                   method);
  };
  EXPECT_EQ(call(nullptr, none.data(), {}, 0), orbStatusNullPointer);
  EXPECT_EQ(call(none.data(), nullptr, {}, 0), orbStatusNullPointer);
  for (const auto& c : cases)
    EXPECT_EQ(call(none.data(), none.data(), c.g, c.method), c.status) << "case " << &c - cases;
}

LEVEL_TEST(PackedResize, WritesNothingWithoutItsMemory) {
  const Buffer<uint8_t> src(packedNoise({8, 4}));
  for (const int method : methods)
    for (int allowed = 0;; ++allowed) {
      const Buffer<uint8_t> dst(12 * 3);
      const HeapWatch heap(allowed);
      const OrbStatus status = orbiResizeYUV422_8u_C2R(src.data(), {8, 4}, 16, {0, 0, 8, 4},
                                                       dst.data(), 12, {6, 3}, 0.75, 0.75, method);
      // No request beyond the allowed number means that none was refused, so this round must
      // succeed and ends the loop.
      if (heap.requests <= allowed) {
        EXPECT_EQ(status, orbStatusNoError);
        break;
      }
      EXPECT_EQ(status, orbStatusMemoryError);
      EXPECT_TRUE(isUntouched(dst.data(), dst.data() + dst.size()));
    }
}

}  // namespace
}  // namespace orb::test
