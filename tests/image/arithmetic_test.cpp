/*
 * Compares scaled add, subtract and multiply functions on 8-bit and 16-bit images with results
 * computed in plain `int` and then scaled and saturated by `scaled`. For 16 bits, `Operands`
 * carries two images and a scale through the in-place, two-source and constant forms, and `expect`
 * checks the status before the pixels. For 8 bits, every pixel meets every constant, with expected
 * bytes looked up in tables that are built once and shared by all levels. The remaining tests
 * cover a step of zero, calls that can finish without reading their source, and the precedence of
 * argument checks.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <numeric>

#include "tests/image/shapes.h"

namespace orb::test {
namespace {

// Divides by 2 to the power of `scale`, rounds ties to even and saturates. At scale 1, 5 gives 2
// and 7 gives 4; as a byte, 200 at scale -1 gives 255.
template <class T>
T scaled(int exact, int scale) {
  using Range = std::numeric_limits<T>;
  // Clamping comes before the negation, which would overflow for INT_MIN. It changes no result: at
  // 40 every `int` already rounds to 0, and at -40 all but 0 saturate.
  const double rounded = std::nearbyint(std::ldexp(exact, -std::clamp(scale, -40, 40)));
  // Saturates while still a double, since converting an out-of-range value to `T` would be
  // undefined.
  return T(std::clamp<double>(rounded, Range::min(), Range::max()));
}

std::vector<int> scalesBetween(int low, int high) {
  // The extreme scales are included whatever the bounds, and both bounds are tested themselves.
  std::vector<int> scales = {INT_MIN, INT_MAX};
  for (int scale = low; scale <= high; ++scale) scales.push_back(scale);
  return scales;
}

// Values whose sums and products land on ties and on the ends of the range at many scales.
const std::vector<int16_t> corners = {-32768, -32767, -16385, -16384, -182, -6,    -3,    -1,   0,
                                      1,      2,      5,      181,    1024, 16384, 16385, 32767};

// Two images of the same size, and what each export makes of them.
struct Operands {
  Shape shape;
  // Row by row, width times height values each. `b` must be full even for the constant forms,
  // because `expect` reads it for every pixel.
  std::vector<int16_t> a, b;
  int scale;

  Plane<int16_t> plane(const std::vector<int16_t>& values, PlaneLayout layout) const {
    return {shape.width, shape.height, values, layout};
  }

  // The tested call is an argument of this method, so it has finished writing before `result` is
  // read.
  void expect(OrbStatus status, const Plane<int16_t>& result, auto exact) const {
    ASSERT_EQ(status, orbStatusNoError);
    ASSERT_TRUE(matches(result,
                        [&](int x, int y) {
                          return scaled<int16_t>(
                              exact(a[y * shape.width + x], b[y * shape.width + x]), scale);
                        }))
        << "scale " << scale;
  }

  // The image starts as `a` and receives the result, so a subtraction is image minus source.
  void checkInPlace(auto function, auto exact) const {
    const auto image = plane(a, shape.dst), src = plane(b, shape.src);
    expect(function(src.data(), src.step(), image.data(), image.step(), shape.size(), scale), image,
           exact);
  }

  // The sources are passed as `b`, then `a`, while the expected value is exact(a, b): subtraction
  // takes the first source from the second.
  void checkTwoSources(auto function, auto exact) const {
    const auto first = plane(b, shape.src), second = plane(a, {.gap = 10});
    const Plane<int16_t> dst(shape.width, shape.height, shape.dst);
    expect(function(first.data(), first.step(), second.data(), second.step(), dst.data(),
                    dst.step(), shape.size(), scale),
           dst, exact);
  }

  void checkConstant(auto function, auto exact, int16_t value) const {
    const auto image = plane(a, shape.dst);
    expect(function(value, image.data(), image.step(), shape.size(), scale), image,
           [&](int sample, int) { return exact(sample, value); });
  }

  void checkImages() const {
    checkInPlace(orbiAdd_16s_C1IRSfs, std::plus<int>());
    checkInPlace(orbiSub_16s_C1IRSfs, std::minus<int>());
    checkInPlace(orbiMul_16s_C1IRSfs, std::multiplies<int>());
    checkTwoSources(orbiAdd_16s_C1RSfs, std::plus<int>());
    checkTwoSources(orbiSub_16s_C1RSfs, std::minus<int>());
  }

  void checkConstants(int16_t value) const {
    checkConstant(orbiAddC_16s_C1IRSfs, std::plus<int>(), value);
    checkConstant(orbiSubC_16s_C1IRSfs, std::minus<int>(), value);
    checkConstant(orbiMulC_16s_C1IRSfs, std::multiplies<int>(), value);
    const auto src = plane(a, shape.src);
    const Plane<int16_t> dst(shape.width, shape.height, shape.dst);
    // Written out because this function takes its constant after the source, where `checkConstant`
    // passes it first.
    expect(orbiMulC_16s_C1RSfs(src.data(), src.step(), value, dst.data(), dst.step(), shape.size(),
                               scale),
           dst, [&](int sample, int) { return sample * value; });
  }
};

LEVEL_TEST(Arithmetic, RoundsAndSaturatesAtEveryScale) {
  const int count = int(corners.size());
  std::vector<int16_t> columns, rows;
  // Builds a square in which pixel (x, y) pairs corner x with corner y, so 17 values give all 289
  // ordered pairs.
  for (const int16_t value : corners) {
    columns.insert(columns.end(), corners.begin(), corners.end());
    rows.insert(rows.end(), count, value);
  }
  // Reaches past both ends of interest. From -16 down every result but 0 saturates, and at 31 the
  // largest product, 2^30, is a tie of 0.5 that goes to 0.
  for (const int scale : scalesBetween(-17, 32)) {
    Operands{{count, count, {}, {}}, columns, rows, scale}.checkImages();
    for (const int16_t value : {-32768, -5, 0, 1, 16384, 32767})
      Operands{{count, 1, {}, {}}, corners, corners, scale}.checkConstants(value);
  }
}

LEVEL_TEST(Arithmetic, WritesExactlyTheRegion) {
  for (const Shape& shape : smallShapes(Steps::any))
    for (const int scale : {-1, 0, 1, 3, 31}) {
      const Operands operands{shape, shape.noise<int16_t>(), shape.noise<int16_t>(1, 500), scale};
      operands.checkImages();
      // Widths divisible by 3 get the constant 1, with which a multiplication at scale 0 changes
      // nothing.
      operands.checkConstants(shape.width % 3 ? 1234 : 1);
    }
}

LEVEL_TEST(Arithmetic, StepOfZeroAccumulates) {
  const Plane<int16_t> src(19, 3, Random().values<int16_t>(57, -999, 999));
  const Plane<int16_t> sums(19, 1, std::vector<int16_t>(19));
  // With a destination step of 0 all three rows are added into the same one. Sums stay within
  // 2997, so nothing saturates on the way.
  ASSERT_EQ(orbiAdd_16s_C1IRSfs(src.data(), src.step(), sums.data(), 0, src.size(), 0), 0);
  EXPECT_TRUE(
      matches(sums, [&](int x, int) { return src.at(x, 0) + src.at(x, 1) + src.at(x, 2); }));
}

LEVEL_TEST(Arithmetic, ShortcutsLeaveTheirSourcesAlone) {
  const Buffer<int16_t> none(0), dst(64);
  const OrbiRoiSize size = {64, 1};
  // The buffer is empty, and the pointer is moved so that all 64 samples lie on its guarded side.
  int16_t* const unmapped = none.data() - (guardSide == GuardSide::before ? size.width : 0);
  // Adding 0, or multiplying by 1 in place, at scale 0 leaves the image as it is, so no sample
  // need be touched.
  EXPECT_EQ(orbiAddC_16s_C1IRSfs(0, unmapped, 0, size, 0), orbStatusNoError);
  EXPECT_EQ(orbiMulC_16s_C1RSfs(unmapped, 0, 1, unmapped, 0, size, 0), orbStatusNoError);
  // The product is 0 at any scale, so only the destination matters.
  EXPECT_EQ(orbiMulC_16s_C1RSfs(unmapped, 0, 0, dst.data(), 0, size, -3), orbStatusNoError);
  // Two 16-bit values add up to at most 65536 in magnitude, which at scale 17 is a tie of 0.5 and
  // rounds to 0, whatever the source holds.
  EXPECT_EQ(orbiAdd_16s_C1IRSfs(unmapped, 0, dst.data(), 0, size, 17), orbStatusNoError);
}

// Every pair of a pixel and a constant, in rows that end in single pixels.
void checkEveryByte(auto function, auto exact, int scale, const std::vector<uint8_t>& results) {
  // 263 pixels: the ramp wraps after 255 and starts again with 0 to 6.
  std::vector<uint8_t> ramp(256 + 7);
  std::iota(ramp.begin(), ramp.end(), 0);
  const Buffer<uint8_t> row(ramp.size());
  for (int value = 0; value < 256; ++value) {
    // Restored for each constant, since the function works in place.
    std::copy(ramp.begin(), ramp.end(), row.data());
    ASSERT_EQ(function(value, row.data(), 0, {int(ramp.size()), 1}, scale), orbStatusNoError);
    // Negative differences share entry 0, as both saturate to a byte of 0.
    for (size_t x = 0; x < ramp.size(); ++x)
      if (row.at(x) != results[std::max(exact(ramp[x], value), 0)])
        FAIL() << "pixel " << +ramp[x] << ", value " << value << ", scale " << scale;
  }
}

TEST(Arithmetic, IsExactForEveryPairOfBytes) {
  // The stored byte of each exact result, by scale.
  static std::map<int, std::vector<uint8_t>> results;
  // One entry for each value up to 65025, the largest product. The same table serves all three
  // operations, because the stored byte depends only on the exact result and the scale. At -8 a 1
  // already saturates, and at 17 even 65025 rounds to 0.
  for (const int scale : scalesBetween(-9, 17))
    for (int exact = 0; exact <= 255 * 255; ++exact)
      results[scale].push_back(scaled<uint8_t>(exact, scale));

  runAtEveryLevel([] {
    for (const auto& [scale, bytes] : results) {
      checkEveryByte(orbiAddC_8u_C1IRSfs, std::plus<int>(), scale, bytes);
      checkEveryByte(orbiSubC_8u_C1IRSfs, std::minus<int>(), scale, bytes);
      checkEveryByte(orbiMulC_8u_C1IRSfs, std::multiplies<int>(), scale, bytes);
    }
  });
}

LEVEL_TEST(Arithmetic, ChecksComeBeforeShortcuts) {
  const Buffer<int16_t> none(0);
  int16_t* const words = none.data();
  // The size is wrong as well, so these lines also fix the order of the checks: null pointers are
  // reported before an empty size.
  EXPECT_EQ(orbiAdd_16s_C1IRSfs(nullptr, 0, words, 0, {0, 1}, 17), orbStatusNullPointer);
  EXPECT_EQ(orbiSub_16s_C1RSfs(words, 0, nullptr, 0, words, 0, {0, 1}, 0), orbStatusNullPointer);
  EXPECT_EQ(orbiSub_16s_C1RSfs(words, 0, words, 0, nullptr, 0, {0, 1}, 0), orbStatusNullPointer);
  EXPECT_EQ(orbiMul_16s_C1IRSfs(words, 0, words, 0, {1, 0}, 0), orbStatusSizeError);
  // A constant of 0 makes the source irrelevant to the result, yet a null source is still refused.
  EXPECT_EQ(orbiMulC_16s_C1RSfs(nullptr, 0, 0, words, 0, {1, 1}, 0), orbStatusNullPointer);
  EXPECT_EQ(orbiAddC_8u_C1IRSfs(0, nullptr, 0, {0, 1}, 0), orbStatusNullPointer);
  // Multiplying by 1 at scale 0 would have nothing to do, but the empty width is reported first.
  EXPECT_EQ(orbiMulC_16s_C1IRSfs(1, words, 0, {0, 1}, 0), orbStatusSizeError);
}

}  // namespace
}  // namespace orb::test
