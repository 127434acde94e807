/*
 * Checks the inverse DCT to 12-bit samples against a single-precision model that repeats its
 * operations in the same order. Coefficients are multiplied by the table, pass through a scaled
 * row step and an unscaled column step, and are then shifted by 2048 and limited to 0..4095. The
 * model itself is held to the exact transform, so an error shared by model and function would
 * show. The remaining tests cover the conversion to integers, overlapping rows and the order of
 * the checks.
 */
#include <bit>
#include <cfenv>

#include "tests/jpeg/transform_models.h"
#include "tests/support/harness.h"

namespace orb::test {
namespace {

float prescale(int v, int u) {
  const auto scale = [](int k) {
    return k % 4 == 0 ? 1 : std::numbers::sqrt2 * cosine(k) * (k % 2 ? 2 * cosine(2) : 1);
  };
  return float(scale(v) * scale(u) / 8);
}

// The caller forms the sum and difference of y[0] and y[4], because the row pass scales them after
// adding and the column pass does not scale at all. The order of operations fixes the rounding, so
// the brackets matter.
Line<float> flowGraph(float s04, float d04, const Line<float>& y) {
  // Bit patterns pin each factor to one exact float, whatever a decimal constant would round to.
  const auto [c1, c2, c3, c4] = std::bit_cast<std::array<float, 4>>(
      std::array{0x3FB504F3, 0x3ED413CD, 0x3F43EF15, 0x3F0A8BD4});
  const float d35 = y[3] - y[5], s35 = y[3] + y[5], s17 = y[1] + y[7], d17 = y[1] - y[7];
  const float b = (s35 + s17) * c4, c = ((d35 * c2) + d17) - b, d = ((s17 - s35) * c3) - c;
  const float t = ((d17 * c2) - d35) - d, s26 = y[2] + y[6], n = ((y[2] - y[6]) * c1) - s26;
  const float e0 = s04 + s26, e3 = s04 - s26, p = d04 + n, q = d04 - n;
  return {e0 + b, p + c, q + d, e3 + t, e3 - t, q - d, p - c, e0 - b};
}

std::vector<float> singlePrecisionIdct(std::vector<float> block) {
  eachRow(block, [](Line<float> x, int v) {
    const float s04 = (x[0] + x[4]) * prescale(v, 0), d04 = (x[0] - x[4]) * prescale(v, 0);
    for (int u = 0; u < 8; ++u) x[u] *= prescale(v, u);
    return flowGraph(s04, d04, x);
  });
  eachColumn(block,
             [](const Line<float>& y, int) { return flowGraph(y[0] + y[4], y[0] - y[4], y); });
  return block;
}

LEVEL_TEST(TwelveBit, FollowsTheFlowGraphWhichIsTheInverseDct) {
  Random random;
  for (int round = 0; round < 300; ++round) {
    const auto block = random.values<int16_t>(64, -400, 400);
    const auto table = random.values<float>(64, 1, 1 + round % 20);
    const Alignment alignment = {round % 4 - 1};
    const Plane<uint16_t> dst(8, 8, PlaneLayout{.gap = round % 3});
    ASSERT_EQ(orbiDCTQuantInv8x8LS_JPEG_16s16u_C1R(Buffer(block, alignment).data(), dst.data(),
                                                   dst.step(), Buffer(table, alignment).data()),
              orbStatusNoError);

    std::vector<float> products(64);
    for (int i = 0; i < 64; ++i) products[i] = block[i] * table[i];
    const auto single = singlePrecisionIdct(products);
    const auto exact = exactDct({products.begin(), products.end()}, Direction::inverse);
    for (int i = 0; i < 64; ++i) ASSERT_NEAR(single[i], exact[i], 0.01);
    ASSERT_TRUE(matches(dst, [&](int x, int y) {
      const float value = std::clamp(single[8 * y + x] + 2048, 0.f, 4095.f);
      // From level 2 on the fraction is cut off; below that, the value is rounded to nearest, with
      // ties to even.
      return int(level() >= 2 ? value : std::nearbyint(value));
    }));
  }
}

LEVEL_TEST(TwelveBit, ConversionIgnoresTheThreadsRounding) {
  const struct {
    int16_t dc;
    float factor;
    // The sample is dc * factor / 8 + 2048, so 12 gives 2049.5: 2050 rounded, 2049 cut off. 4
    // gives 2048.5, which rounds to the even 2048. NaN has to end at 0.
    int rounded, truncated;
  } cases[] = {{4, 1, 2048, 2048},    {12, 1, 2050, 2049}, {-4, 1, 2048, 2047},
               {5, 1, 2049, 2048},    {3, 1, 2048, 2048},  {32767, 1e30f, 4095, 4095},
               {-32768, 65535, 0, 0}, {1, NAN, 0, 0}};
  // Nearest comes last, which leaves the thread in its default mode for later tests.
  for (const int mode : {FE_UPWARD, FE_TOWARDZERO, FE_TONEAREST})
    for (const auto& [dc, factor, rounded, truncated] : cases) {
      const int16_t block[64] = {dc};
      const float table[64] = {factor};
      std::vector<uint16_t> samples(64);
      std::fesetround(mode);
      orbiDCTQuantInv8x8LS_JPEG_16s16u_C1R(block, samples.data(), 16, table);
      EXPECT_EQ(samples, std::vector<uint16_t>(64, level() >= 2 ? truncated : rounded)) << dc;
    }
}

LEVEL_TEST(TwelveBit, LaterRowsOverwriteEarlierOnes) {
  const auto block = Random().values<int16_t>(64, -400, 400);
  const std::vector<float> table(64, 1);
  // A step of 8 bytes is four samples, so each row covers the right half of the one before.
  // Copying the separate rows from top to bottom gives the same result only if the function stores
  // them in that order.
  std::vector<uint16_t> apart(64), overlapping(7 * 4 + 8), expected(overlapping.size());
  orbiDCTQuantInv8x8LS_JPEG_16s16u_C1R(block.data(), apart.data(), 16, table.data());
  orbiDCTQuantInv8x8LS_JPEG_16s16u_C1R(block.data(), overlapping.data(), 8, table.data());
  for (int y = 0; y < 8; ++y) std::copy_n(&apart[8 * y], 8, &expected[4 * y]);
  EXPECT_EQ(overlapping, expected);
}

LEVEL_TEST(TwelveBit, ChecksComeInOrder) {
  const Buffer<int16_t> src(0);
  const Buffer<uint16_t> dst(0);
  const auto transform = orbiDCTQuantInv8x8LS_JPEG_16s16u_C1R;
  EXPECT_EQ(transform(src.data(), nullptr, 0, nullptr), orbStatusNullPointer);
  // The step is checked after the destination but before the table.
  EXPECT_EQ(transform(src.data(), dst.data(), 0, nullptr), orbStatusStepError);
  EXPECT_EQ(transform(src.data(), dst.data(), 16, nullptr), orbStatusNullPointer);
}

}  // namespace
}  // namespace orb::test
