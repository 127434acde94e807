// The accuracy test of IEEE 1180, with that standard's random numbers and limits.
#include <numeric>

#include "tests/jpeg/transform_models.h"
#include "tests/support/harness.h"

namespace orb::test {
namespace {

constexpr int blocksPerRun = 10000;

// The rounded coefficients are the input of the transform under test, and the samples are the
// exact inverse of those same rounded coefficients. Rounding in the forward direction therefore
// does not count as an error of the inverse.
struct Trial {
  std::vector<int16_t> coefficients, samples;
};

// It rounds alike on both sides of zero, so the trials serve the run with the opposite sign too.
std::vector<int16_t> rounded(const std::vector<double>& values) {
  std::vector<int16_t> result;
  for (const double value : values) result.push_back(int16_t(std::lround(value)));
  return result;
}

std::vector<Trial> makeTrials(int below, int above) {
  uint32_t seed = 1;
  std::vector<Trial> trials(blocksPerRun);
  for (auto& [coefficients, samples] : trials) {
    std::vector<double> values(64);
    for (double& value : values) {
      // The seed runs on from block to block and relies on unsigned wrapping.
      seed = seed * 1103515245 + 12345;
      // The quotient stays below 1, so the truncated product is at most below + above. With 256
      // and 255 that is 0 to 511, and the samples lie between -256 and 255.
      value = int((seed & 0x7FFFFFFE) / double(0x7FFFFFFF) * (below + above + 1)) - below;
    }
    coefficients = rounded(exactDct(values, Direction::forward));
    samples = rounded(exactDct({coefficients.begin(), coefficients.end()}, Direction::inverse));
  }
  return trials;
}

void checkRun(const std::vector<Trial>& trials, int sign) {
  // Both sides are clipped after the sign is applied, so a reference of -256 that is negated to
  // 256 counts as 255.
  const auto clipped = [](int sample) { return std::clamp(sample, -256, 255); };
  std::vector<int> errors(64), squares(64);
  for (const auto& [coefficients, samples] : trials) {
    int16_t block[64];
    for (int i = 0; i < 64; ++i) block[i] = int16_t(sign * coefficients[i]);
    orbiDCT8x8Inv_16s_C1I(block);
    for (int i = 0; i < 64; ++i) {
      const int error = clipped(block[i]) - clipped(sign * samples[i]);
      // FAIL leaves this run at once, but the caller still goes on to the next sign or level.
      if (std::abs(error) > 1) FAIL() << "an error of " << error;
      // Signed errors cancel out unless the transform leans one way, so they measure bias; the
      // squares measure size.
      errors[i] += error;
      squares[i] += error * error;
    }
  }
  for (int i = 0; i < 64; ++i) {
    // For 10000 blocks the limits are 600 for the squares and 150 for the bias at one position,
    // then 12800 and 960 over all 64 positions.
    EXPECT_LE(squares[i], 0.06 * blocksPerRun);
    EXPECT_LE(std::abs(errors[i]), 0.015 * blocksPerRun);
  }
  EXPECT_LE(std::reduce(squares.begin(), squares.end()), 0.02 * 64 * blocksPerRun);
  EXPECT_LE(std::abs(std::reduce(errors.begin(), errors.end())), 0.0015 * 64 * blocksPerRun);
}

// The levels above 0 share one arithmetic, which idct_test.cpp holds each of them to.
TEST(Idct, BothArithmeticsMeetIeee1180) {
  // The variant is copied before the loop overwrites it. As it comes last in the list, the loop
  // also ends with the original value back in place.
  const int levels[] = {0, orbCpuVariant};
  for (const auto& [below, above] : {std::pair(256, 255), {5, 5}, {300, 300}}) {
    const auto trials = makeTrials(below, above);
    for (const int tested : levels) {
      SCOPED_TRACE(testing::Message() << "level " << tested << ", samples up to " << above);
      orbCpuVariant = tested;
      for (const int sign : {1, -1}) checkRun(trials, sign);
    }
  }
}

}  // namespace
}  // namespace orb::test
