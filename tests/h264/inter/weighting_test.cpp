/*
 * Compares the weighted, implicitly weighted and averaging prediction functions with plain scalar
 * formulas for 8-bit and 16-bit samples, then provokes their argument checks. A comparison builds
 * a Blocks, calls a function on its planes and hands the status, the written plane and a formula
 * to Blocks::expect, which recomputes each sample from saved copies of the inputs. Some functions
 * write over one of their sources, so several calls can share a Blocks only while no later call
 * reads an overwritten plane.
 */
#include <algorithm>
#include <climits>

#include "tests/support/harness.h"

namespace orb::test {
namespace {

struct Weights {
  uint32_t logWD;
  int weight1, offset1, weight2, offset2;
};

// Those of real streams, and both sides of what fits a byte or a 16-bit sum or lane.
std::vector<Weights> weightsToTry() {
  std::vector<Weights> all = {{0, 1, -3, 1, 0},
                              {0, 127, 0, 127, 0},
                              {5, -64, 0, 128, 0},
                              {5, 128, 0, -64, 0},
                              {7, 128, 5, 0, 0},
                              {7, 128, 0, 128, 0},
                              {7, 64, 0, 64, 0},
                              {6, 64, 0, 64, 0},
                              {7, 255, 0, -128, 0},
                              {7, -128, 255, -1, 255},
                              {7, -64, 255, -64, 255},
                              {7, -129, 300, 0, 300},
                              {0, 100, 32767, 1, 32767},
                              {0, -128, 32768, 0, 32768},
                              {0, 120, -32768, 0, -32768},
                              {14, 50, 0, 10, 0},
                              {16, 32767, 0, 32767, 0},
                              {15, -32768, 99, 32767, 0},
                              {16, 32768, 0, 1, 0},
                              {20, 1000000, 0, 70000, 0},
                              {30, 9, 7, 9, 7},
                              {31, 9, 7, 9, 7},
                              {0, 1, INT_MAX, 1, 0},
                              {~0u, INT_MIN, INT_MIN, INT_MAX, INT_MIN}};
  Random random;
  for (int i = 0; i < 24; ++i) {
    // Each logWD from 0 to 7 comes up three times. The division binds tighter than the shift, so
    // the random weight loses 3 bits at logWD 0, 1 bit at 5 and none at 7.
    const int logWD = i % 8, weight = random.between(-128, 127) >> (7 - logWD) / 2;
    // The weights add up to 2 << logWD, which keeps two equal samples at their value before the
    // offsets: at logWD 5, weights of 20 and 44 turn 100 and 100 into (6400 + 32) >> 6 = 100.
    all.push_back({uint32_t(logWD), weight, random.between(-128, 127), (2 << logWD) - weight,
                   random.between(-128, 127)});
  }
  return all;
}

// Keeps the low 32 bits and extends their sign, as 32-bit arithmetic would wrap: 2147483648
// becomes -2147483648.
int64_t wrapped(int64_t value) { return int32_t(value); }

// The formulas of ITU-T H.264, 8.4.2.3, before the clip.
int64_t weighBoth(const Weights& w, int64_t a, int64_t b) {
  // Shifts above 30 count as 30, for 1 << logWD must fit an int. The entries with 31 and ~0u thus
  // expect the results of 30.
  const int logWD = int(std::min(w.logWD, 30u));
  // Each partial sum wraps before its shift. With logWD 5, weights 128 and -64 and samples 100 and
  // 50, the first is 12800 - 3200 + 32 = 9632, and 9632 >> 6 = 150. Offsets of -3 and 0 then add
  // (-3 + 0 + 1) >> 1 = -1.
  return wrapped((wrapped(w.weight1 * a + w.weight2 * b + (1 << logWD)) >> (logWD + 1)) +
                 (wrapped(int64_t(w.offset1) + w.offset2 + 1) >> 1));
}

int64_t weighImplicitly(const Weights& w, int64_t a, int64_t b) {
  return wrapped(w.weight1 * a + w.weight2 * b + 32) >> 6;
}

int64_t weighOne(const Weights& w, int64_t a, int64_t) {
  const int logWD = int(std::min(w.logWD, 30u));
  // Without a shift there is nothing to round, and 1 << (logWD - 1) would shift by -1. Otherwise,
  // with logWD 7, weight 128 and offset 5, a sample of 100 gives (12800 + 64) >> 7 = 100, then
  // 105.
  if (logWD == 0) return wrapped(w.weight1 * a + w.offset1);
  return wrapped((wrapped(w.weight1 * a + (1 << (logWD - 1))) >> logWD) + w.offset1);
}

int64_t average(const Weights&, int64_t a, int64_t b) { return (a + b + 1) >> 1; }

// Two predictions and a destination, each with a step of its own.
template <class Sample>
struct Blocks {
  // They must stay ahead of the planes, whose constructors read them, because members are
  // initialised in the order of declaration. After a call has overwritten `a` or `b`, expect still
  // finds the inputs here.
  std::vector<Sample> first, second;  // What `a` and `b` hold at the start.
  Plane<Sample> a, b, dst;

  Blocks(int width, int height)
      : first(samples(width * height, 1)),
        second(samples(width * height, 2)),
        a(width, height, first, {0, sizeof(Sample) == 1}),
        b(width, height, second, {2, false, {1}}),
        dst(width, height, PlaneLayout{6}) {}

  // Plane steps count bytes, those of the record count 16-bit samples.
  OrbiBidirPair_16u pair(int bitDepth) const {
    return {a.data(),       a.step() / 2, b.data(),   b.step() / 2, dst.data(),
            dst.step() / 2, a.width(),    a.height(), bitDepth};
  }

  // A status other than success ends this one check, as ASSERT_EQ returns from here and not from
  // the test that called.
  void expect(OrbStatus status, const Plane<Sample>& result, auto formula, const Weights& w = {},
              int bitDepth = 8 * sizeof(Sample)) const {
    ASSERT_EQ(status, orbStatusNoError);
    const auto expected = [&](int x, int y) {
      const int i = y * result.width() + x;
      // The clip that the formulas leave out. A depth of 10 allows 0 to 1023. Depths beyond 0 to
      // 16 count as the nearer end, so -1 allows just 0, and 32 allows 65535.
      return std::clamp<int64_t>(formula(w, first[i], second[i]), 0,
                                 (1 << std::clamp(bitDepth, 0, 16)) - 1);
    };
    EXPECT_TRUE(matches(result, expected)) << "weights " << w.weight1 << " and " << w.weight2
                                           << ", logWD " << w.logWD << ", bit depth " << bitDepth;
  }

  // The first four pair black and white in every way.
  static std::vector<Sample> samples(int count, int bit) {
    auto values = Random(count + bit).values<Sample>(count);
    // Bit 1 is set in 1 and 3, bit 2 in 2 and 3, so the pairs run black-black, white-black,
    // black-white, white-white. As an unsigned sample, -1 is the highest value.
    for (int i = 0; i < std::min(count, 4); ++i) values[i] = Sample(i & bit ? -1 : 0);
    return values;
  }
};

void checkImplicit(const Blocks<uint8_t>& blocks, const Weights& w) {
  const auto& [first, second, a, b, dst] = blocks;
  blocks.expect(orbiBiDirWeightBlockImplicit_H264_8u_P3P1R(a.data(), b.data(), dst.data(), a.step(),
                                                           b.step(), dst.step(), w.weight1,
                                                           w.weight2, a.width(), a.height()),
                dst, weighImplicitly, w);
}

void checkBytes(const Weights& w, int width, int height) {
  const Blocks<uint8_t> blocks(width, height);
  const auto& [first, second, a, b, dst] = blocks;
  // The order matters: this call writes to dst, the next one replaces `b`, and the last one
  // replaces `a`, the one input it reads.
  checkImplicit(blocks, w);
  blocks.expect(orbiBiDirWeightBlock_H264_8u_P3P1R(a.data(), b.data(), b.data(), a.step(), b.step(),
                                                   b.step(), w.logWD, w.weight1, w.offset1,
                                                   w.weight2, w.offset2, width, height),
                b, weighBoth, w);
  blocks.expect(orbiUniDirWeightBlock_H264_8u_C1R(a.data(), a.step(), w.logWD, w.weight1, w.offset1,
                                                  width, height),
                a, weighOne, w);
}

void checkWords(const Weights& w, int width, int height, int bitDepth) {
  const Blocks<uint16_t> blocks(width, height);
  const OrbiBidirPair_16u pair = blocks.pair(bitDepth);
  blocks.expect(
      orbiBidirWeight_H264_16u_P2P1R(&pair, w.logWD, w.weight1, w.offset1, w.weight2, w.offset2),
      blocks.dst, weighBoth, w, bitDepth);
  blocks.expect(orbiBidirWeightImplicit_H264_16u_P2P1R(&pair, w.weight1, w.weight2), blocks.dst,
                weighImplicitly, w, bitDepth);
  // From the last row upwards.
  blocks.expect(
      orbiUnidirWeight_H264_16u_IP2P1R(blocks.a.address(0, height - 1), -pair.srcStep1, w.logWD,
                                       w.weight1, w.offset1, width, height, bitDepth),
      blocks.a, weighOne, w, bitDepth);
}

LEVEL_TEST(Weighting, FollowsTheFormulasForAnyWeights) {
  // Success is expected for the depths outside 0 to 16 too. Nine depths and four widths have no
  // common factor, so within nine successive weights each width meets every entry.
  constexpr int bitDepths[] = {16, 14, 16, 10, 0, 16, 32, 15, -1};
  Random random;
  int round = 0;
  for (const Weights& weights : weightsToTry())
    for (const int width : {2, 4, 8, 16}) {
      checkBytes(weights, width, 2 << random.between(0, 3));
      checkWords(weights, width, 2 << random.between(0, 3), bitDepths[round++ % 9]);
    }
}

LEVEL_TEST(Weighting, ImplicitBytesTakeAnySize) {
  // Heights come out as 1, 7, 13 and 19. The second weight completes 64, so the largest pair is
  // 1048576 and -1048512.
  for (int width = 1; width <= 35; ++width)
    for (const int weight : {20, 128, 1 << 20})
      checkImplicit({width, 1 + width % 4 * 6}, {0, weight, 0, 64 - weight, 0});
}

LEVEL_TEST(Weighting, AveragesEverySize) {
  for (int width = 2; width <= 16; ++width)
    for (const int height : {2, 3, 4, 6, 15, 16}) {
      const Blocks<uint8_t> bytes(width, height);
      bytes.expect(orbiInterpolateBlock_H264_8u_P3P1R(
                       bytes.a.data(), bytes.b.data(), bytes.dst.data(), width, height,
                       bytes.a.step(), bytes.b.step(), bytes.dst.step()),
                   bytes.dst, average);
      const Blocks<uint16_t> words(width, height);
      // The record claims 8 bits though samples reach 65535, and expect clips at its default of 16
      // bits, so averaging has to ignore the depth.
      const OrbiBidirPair_16u pair = words.pair(8);
      words.expect(orbiBidir_H264_16u_P2P1R(&pair), words.dst, average);
    }
}

LEVEL_TEST(Weighting, TheLaterOfOverlappingRowsWins) {
  const Blocks<uint8_t> blocks(13, 2);
  const auto& [first, second, a, b, unused] = blocks;
  // With a step of 1 the second row of 13 starts one sample after the first, so together they
  // cover 14 samples.
  const Plane<uint8_t> averaged(14, 1), weighted(14, 1);
  orbiInterpolateBlock_H264_8u_P3P1R(a.data(), b.data(), averaged.data(), 13, 2, a.step(), b.step(),
                                     1);
  // Weights of 32 and 32 give (32a + 32b + 32) >> 6, which equals the average, so one expectation
  // serves both planes.
  orbiBiDirWeightBlockImplicit_H264_8u_P3P1R(a.data(), b.data(), weighted.data(), a.step(),
                                             b.step(), 1, 32, 32, 13, 2);
  const auto expected = [&](int x, int) {
    // Sample 0 is all that remains of the first row. The others come from the second, whose inputs
    // start at index 13: x = 1 takes 13 and x = 13 takes 25, the last of 26.
    const int i = x == 0 ? 0 : 13 + x - 1;
    return average({}, blocks.first[i], blocks.second[i]);
  };
  EXPECT_TRUE(matches(averaged, expected));
  EXPECT_TRUE(matches(weighted, expected));
}

// The arguments that the checks look at, and what each kind of function makes of them.
struct CheckCase {
  int nullBlock, shortStepBlock, width, height;
  OrbStatus average, weighted;
};

constexpr int none = -1;
constexpr OrbStatus null = orbStatusNullPointer, step = orbStatusStepError,
                    size = orbStatusSizeError;
// The first six rows combine faults. A null pointer comes before the rest; given both a short step
// and a width of 17, averaging reports the size and weighting the step.
constexpr CheckCase checkCases[] = {
    {0, 0, 17, 2, null, null},       {1, 1, 17, 2, null, null},
    {2, 2, 17, 2, null, null},       {none, 0, 17, 2, size, step},
    {none, 1, 17, 2, size, step},    {none, 2, 17, 2, size, step},
    {none, none, 1, 2, size, size},  {none, none, 32, 2, size, size},
    {none, none, 2, 1, size, size},  {none, none, 2, 17, size, size},
    {none, none, 6, -2, size, size}, {none, none, 0, 2, size, size}};

LEVEL_TEST(Weighting, ChecksComeInOrder) {
  // Empty buffers: any access is a fault.
  const Buffer<uint8_t> noBytes(0);
  const Buffer<uint16_t> noWords(0);
  for (const CheckCase& c : checkCases) {
    SCOPED_TRACE(&c - checkCases);
    uint8_t* p[3];
    uint16_t* q[3];
    int s[3];
    for (int i = 0; i < 3; ++i) {
      p[i] = i == c.nullBlock ? nullptr : noBytes.data();
      q[i] = i == c.nullBlock ? nullptr : noWords.data();
      s[i] = c.width - (i == c.shortStepBlock);
    }
    const OrbiBidirPair_16u pair = {q[0], s[0], q[1], s[1], q[2], s[2], c.width, c.height, 10};
    // Functions with a single block get the faulty one. Rows with a null pointer name the same
    // block twice, so this index finds it too; `none` becomes block 0.
    const int i = std::max(c.shortStepBlock, 0);
    EXPECT_EQ(
        orbiInterpolateBlock_H264_8u_P3P1R(p[0], p[1], p[2], c.width, c.height, s[0], s[1], s[2]),
        c.average);
    EXPECT_EQ(orbiBidir_H264_16u_P2P1R(&pair), c.average);
    EXPECT_EQ(orbiBiDirWeightBlock_H264_8u_P3P1R(p[0], p[1], p[2], s[0], s[1], s[2], 0, 1, 0, 1, 0,
                                                 c.width, c.height),
              c.weighted);
    EXPECT_EQ(orbiBidirWeight_H264_16u_P2P1R(&pair, 0, 1, 0, 1, 0), c.weighted);
    EXPECT_EQ(orbiBidirWeightImplicit_H264_16u_P2P1R(&pair, 1, 1), c.weighted);
    EXPECT_EQ(orbiUniDirWeightBlock_H264_8u_C1R(p[i], s[i], 0, 1, 0, c.width, c.height),
              c.weighted);
    EXPECT_EQ(orbiUnidirWeight_H264_16u_IP2P1R(q[i], s[i], 0, 1, 0, c.width, c.height, 10),
              c.weighted);
    // The implicit byte function takes a size of zero or less as nothing to do and succeeds even
    // with steps of 0, but refuses null pointers first.
    for (const OrbiRoiSize nothing : {OrbiRoiSize{c.width, 0}, {INT_MIN, c.height}})
      EXPECT_EQ(orbiBiDirWeightBlockImplicit_H264_8u_P3P1R(p[0], p[1], p[2], 0, 0, 0, 1, 1,
                                                           nothing.width, nothing.height),
                c.nullBlock == none ? orbStatusNoError : null);
  }
  uint16_t* const words = noWords.data();
  // A negative step is an error in a pair, although the one-directional function accepts it in
  // checkWords.
  const OrbiBidirPair_16u bottomUp = {words, -8, words, 8, words, 8, 8, 8, 10};
  EXPECT_EQ(orbiBidirWeight_H264_16u_P2P1R(&bottomUp, 0, 1, 0, 1, 0), step);
  EXPECT_EQ(orbiBidirWeightImplicit_H264_16u_P2P1R(&bottomUp, 1, 1), step);
  EXPECT_EQ(orbiUnidirWeight_H264_16u_IP2P1R(words, 8, 0, 1, 0, 6, 8, 10), size);
  EXPECT_EQ(orbiBidir_H264_16u_P2P1R(nullptr), null);
  EXPECT_EQ(orbiBidirWeight_H264_16u_P2P1R(nullptr, 0, 1, 0, 1, 0), null);
  EXPECT_EQ(orbiBidirWeightImplicit_H264_16u_P2P1R(nullptr, 1, 1), null);
}

}  // namespace
}  // namespace orb::test
