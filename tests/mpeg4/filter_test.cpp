/*
 * Checks the picture filters that run after decoding, each against a per-pixel model written next
 * to it. Deblocking has the most elaborate one: a line of ten pixels across the edge is judged
 * flat or not, then smoothed as a whole or corrected in the two pixels at the edge. The same lines
 * are laid out both ways, so one expectation serves both edge directions. Deringing is checked in
 * two parts, thresholds and smoothing. Two gain functions and the order of the argument checks
 * follow.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "tests/mpeg4/inputs.h"

namespace orb::test {
namespace {

using Line = std::array<int, 10>;
using Lines = std::array<Line, 8>;

// For lines with detail. The edge lies between v[4] and v[5], and only these two change.
Line correctedLine(Line v, int qp) {
  // Divides by 8 to the nearest integer with halves away from zero: 4 gives 1 and -4 gives -1.
  const auto eighth = [](int x) { return (x + (x < 0 ? 3 : 4)) >> 3; };
  const auto measure = [&](int i) {
    return eighth(2 * v[i] - 5 * v[i + 1] + 5 * v[i + 2] - 2 * v[i + 3]);
  };
  // The same measure is taken across the edge and wholly on either side, at 1 and 5. A step much
  // larger than its surroundings is taken for a block edge.
  const int across = measure(3), gap = (v[4] - v[5]) / 2;
  // From qp upwards the step counts as part of the picture and stays.
  if (std::abs(across) >= qp) return v;
  const int least = std::min({std::abs(across), std::abs(measure(1)), std::abs(measure(5))});
  // In the second worked example below the measures are 15, 7 and 7, so d is 5 * (7 - 15) / 8,
  // rounded to -5, and 0 | 40 becomes 5 | 35. Limiting d to half the gap keeps the two pixels from
  // passing each other.
  const int d = std::clamp(eighth(5 * ((across < 0 ? -least : least) - across)), std::min(gap, 0),
                           std::max(gap, 0));
  v[4] -= d;
  v[5] += d;
  return v;
}

Line smoothedLine(const Line& v, int qp) {
  // The end is exclusive, so this covers the eight pixels that can change, not the outer two.
  const auto [low, high] = std::minmax_element(&v[1], &v[9]);
  if (*high - *low >= 2 * qp) return v;
  // An outer pixel pads its side only if it is within qp of its neighbour. Otherwise the neighbour
  // is repeated, which keeps detail beyond the line out of the sum.
  const int first = std::abs(v[1] - v[0]) < qp ? 0 : 1, last = std::abs(v[8] - v[9]) < qp ? 9 : 8;
  Line result = v;
  for (int n = 1; n <= 8; ++n) {
    int sum = 8, k = n - 4;
    // The taps add up to 16. Sums read v and not result, so pixels already filtered do not feed
    // into later ones. In the first worked example n = 4 gives (10 * 10 + 6 * 20 + 8) >> 4 = 14.
    for (const int tap : {1, 1, 2, 2, 4, 2, 2, 1, 1}) sum += tap * v[std::clamp(k++, first, last)];
    result[n] = sum >> 4;
  }
  return result;
}

Line deblockedLine(const Line& v, int qp, int thr1, int thr2) {
  // Counts the near-equal pairs among all nine, including those with the outer pixels.
  int flat = 0;
  for (int i = 0; i < 9; ++i) flat += std::abs(v[i] - v[i + 1]) <= thr1;
  return flat < thr2 ? correctedLine(v, qp) : smoothedLine(v, qp);
}

// Filters the lines across an edge of each direction.
void checkEdges(const Lines& lines, const Lines& expected, int qp, int thr1, int thr2,
                PlaneLayout layout = {}) {
  // One plane is the transpose of the other. Both filters are given the first pixel after the
  // edge, five in from the start.
  Plane<uint8_t> columns(8, 10, layout), rows(10, 8, layout);
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 10; ++i) {
      columns.set(j, i, uint8_t(lines[j][i]));
      rows.set(i, j, uint8_t(lines[j][i]));
    }
  ASSERT_EQ(orbiFilterDeblocking8x8HorEdge_MPEG4_8u_C1IR(columns.address(0, 5), columns.step(), qp,
                                                         thr1, thr2),
            orbStatusNoError);
  ASSERT_EQ(
      orbiFilterDeblocking8x8VerEdge_MPEG4_8u_C1IR(rows.address(5, 0), rows.step(), qp, thr1, thr2),
      orbStatusNoError);
  ASSERT_TRUE(matches(columns, [&](int x, int y) { return expected[x][y]; }));
  ASSERT_TRUE(matches(rows, [&](int x, int y) { return expected[y][x]; }));
}

LEVEL_TEST(Deblocking, WorkedExamples) {
  const struct {
    Line line;
    int qp;
    Line filtered;
  } examples[] = {
      {{10, 10, 10, 10, 10, 20, 20, 20, 20, 20}, 10, {10, 11, 11, 13, 14, 16, 18, 19, 19, 20}},
      {{0, 8, 0, 8, 0, 40, 48, 40, 48, 40}, 16, {0, 8, 0, 8, 5, 35, 48, 40, 48, 40}},
      {{49, 37, 49, 43, 37, 57, 63, 57, 57, 57}, 31, {49, 37, 49, 43, 40, 54, 63, 57, 57, 57}},
      {{30, 60, 30, 31, 32, 33, 34, 35, 36, 0}, 31, {30, 38, 35, 35, 34, 35, 34, 35, 35, 0}}};
  // The other seven lines are zero and must stay so. The first and last examples are smoothed, the
  // middle two corrected.
  for (const auto& [line, qp, filtered] : examples) checkEdges({line}, {filtered}, qp, 2, 6);
}

LEVEL_TEST(Deblocking, EachLineTakesItsOwnMode) {
  // Covers thresholds that force one mode, at the limits of int. The last pair is 65536 more than
  // the first and would act like it if cut to 16 bits.
  const std::pair<int, int> thresholds[] = {{2, 6},       {2, 6},         {5, 4},
                                            {0, 1},       {INT_MIN, 1},   {INT_MAX, 9},
                                            {2, INT_MIN}, {255, INT_MAX}, {65538, 65542}};
  Random random;
  for (int round = 0; round < 360 && !testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE(round);
    const auto [thr1, thr2] = thresholds[round % std::size(thresholds)];
    const int qp = random.between(1, 31);
    Lines lines, expected;
    for (int j = 0; j < 8; ++j) {
      const int base = random.between(0, 255), jump = random.between(-40, 40),
                noise = 1 << random.between(0, 8) >> 1;
      // Noise of 0, 1, 2 and so on up to 128 mixes flat and busy lines in one block, so a mode
      // chosen for all eight lines would fail.
      for (int i = 0; i < 10; ++i)
        lines[j][i] = std::clamp(base + (i > 4) * jump + random.between(-noise, noise), 0, 255);
      expected[j] = deblockedLine(lines[j], qp, thr1, thr2);
    }
    checkEdges(lines, expected, qp, thr1, thr2, layouts[round % 2]);
  }
}

LEVEL_TEST(Deringing, ThresholdsDependOnTheWidestLumaBlock) {
  // Block i spans 10 * i .. 10 * i + range; the chroma ranges are 7 and 200.
  const struct {
    std::array<int, 4> ranges;
    std::vector<int> thresholds;
  } cases[] = {{{15, 0, 3, 15}, {0, 0, 0, 0, 44, 150}},
               {{15, 0, 3, 16}, {8, 10, 22, 38, 44, 150}},
               {{1, 63, 3, 31}, {1, 42, 22, 46, 44, 150}},
               {{31, 64, 32, 64}, {42, 42, 36, 62, 44, 150}},
               {{0, 64, 5, 225}, {143, 42, 143, 143, 44, 150}}};
  Random random;
  for (int round = 0; round < 64; ++round) {
    const auto& [ranges, expected] = cases[round % std::size(cases)];
    Plane<uint8_t> luma(16, 16, layouts[round % 2]), cb(8, 8), cr(8, 8, layouts[1]);
    for (int block = 0; block < 6; ++block) {
      const int low = 10 * block, range = block < 4 ? ranges[block] : block == 4 ? 7 : 200;
      // One pixel holds each extreme. The offset of 1 to 63 keeps the two apart, and the position
      // of the lowest moves with every round.
      const int lowest = (round + block) % 64, highest = (lowest + random.between(1, 63)) % 64;
      Plane<uint8_t>& plane = block < 4 ? luma : block == 4 ? cb : cr;
      for (int i = 0; i < 64; ++i)
        plane.set(i % 8 + (block < 4) * block % 2 * 8, i / 8 + (block < 4) * block / 2 * 8,
                  uint8_t(low + (i == lowest    ? 0
                                 : i == highest ? range
                                                : range / 2)));
    }
    const Buffer<int> thresholds(6);
    ASSERT_EQ(
        orbiFilterDeringingThreshold_MPEG4_8u_P3R(luma.data(), luma.step(), cb.data(), cb.step(),
                                                  cr.data(), cr.step(), thresholds.data()),
        orbStatusNoError);
    ASSERT_EQ(thresholds.values(), expected) << round;
  }
}

LEVEL_TEST(Deringing, SmoothsOnlyAwayFromEdges) {
  Random random;
  // The extremes put all pixels on one side of the threshold. 65556 would act like 20 if cut to 16
  // bits.
  for (const int threshold : {INT_MIN, 0, 1, 20, 30, 225, 240, 255, 256, 65556})
    for (const int qp : {2, 7, 31}) {
      // The plane is a pixel wider on each side, since the 3x3 neighbourhood reaches over the
      // border of the block.
      const auto src = noisePlane(10, 10, random, layouts[qp % 2]);
      const Plane<uint8_t> dst(8, 8, layouts[threshold & 1]);
      ASSERT_EQ(orbiFilterDeringingSmooth8x8_MPEG4_8u_C1R(src.address(1, 1), src.step(), dst.data(),
                                                          dst.step(), qp, threshold),
                orbStatusNoError);
      ASSERT_TRUE(matches(dst,
                          [&](int x, int y) {
                            int above = 0, sum = 8;
                            for (int j = 0; j < 3; ++j)
                              for (int i = 0; i < 3; ++i) {
                                above += src.at(x + i, y + j) >= threshold;
                                // The weights are 4 in the centre, 2 beside it and 1 in the
                                // corners, 16 together.
                                sum += src.at(x + i, y + j) << (i % 2 + j % 2);
                              }
                            const int own = src.at(x + 1, y + 1);
                            // A count of 0 or 9 means that the whole neighbourhood lies on one
                            // side of the threshold; anything between marks an edge, and the pixel
                            // stays. A smoothed pixel moves by at most half the QP.
                            return above % 9 ? own
                                             : std::clamp(sum >> 4, own - qp / 2, own + qp / 2);
                          }))
          << "threshold " << threshold << ", QP " << qp;
    }

  // QP 1 needs no border.
  const auto src = noisePlane(8, 8, random);
  const Plane<uint8_t> dst(8, 8);
  ASSERT_EQ(orbiFilterDeringingSmooth8x8_MPEG4_8u_C1R(src.data(), 8, dst.data(), 8, 1, 0),
            orbStatusNoError);
  // Half of QP 1 is 0, so no pixel can move and a plain copy is due.
  EXPECT_EQ(dst.values(), src.values());
}

LEVEL_TEST(Gain, BrightnessScalesByPercent) {
  Random random;
  int width = 0;
  for (const int factor : {-112, -100, -50, -1, 0, 1, 37, 100, 1648}) {
    const auto before = noisePlane(width += 5, 30, random);
    const Plane<uint8_t> region(width, 30, before.values(), layouts[width % 2]);
    ASSERT_EQ(orbiChangeSpriteBrightness_MPEG4_8u_C1IR(region.data(), region.step(), region.size(),
                                                       factor),
              orbStatusNoError);
    // The percentage becomes a multiplier with 10 fraction bits: 37 gives 1024 + 379 = 1403. Below
    // -100 it turns negative and the results are limited to 0.
    const int multiplier = 1024 + int(std::lround(10.24 * factor));
    ASSERT_TRUE(matches(region, [&](int x, int y) {
      // The rounding term is 520, slightly more than half of 1024, so a fraction just under one
      // half already rounds up.
      return std::clamp((multiplier * before.at(x, y) + 520) >> 10, 0, 255);
    })) << factor;
  }
}

LEVEL_TEST(Gain, RangeMappingExpandsAround128) {
  Random random;
  for (int width = 1; width <= 42; ++width) {
    const int range = width % 8;
    const auto src = noisePlane(width, 9, random, layouts[width % 2]);
    const Plane<uint8_t> dst(width, 9);
    ASSERT_EQ(orbiRangeMapping_VC1_8u_C1R(src.data(), src.step(), dst.data(), dst.step(),
                                          dst.size(), range),
              orbStatusNoError);
    ASSERT_TRUE(matches(dst, [&](int x, int y) {
      // The distance from 128 grows by 9/8 at range 0 and doubles at range 7: with range 0, 136
      // becomes 128 + (76 >> 3) = 137.
      return std::clamp((((range + 9) * (src.at(x, y) - 128) + 4) >> 3) + 128, 0, 255);
    }));
    // This overwrites src, so it has to follow the comparison that still needs the old pixels.
    ASSERT_EQ(orbiRangeMapping_VC1_8u_C1R(src.data(), src.step(), src.data(), src.step(),
                                          src.size(), range),
              orbStatusNoError);
    ASSERT_EQ(src.values(), dst.values()) << "in place";
  }
}

LEVEL_TEST(PostFilters, ChecksComeInOrder) {
  const Buffer<uint8_t> nothing(0);
  uint8_t* p = nothing.data();
  // QPs just outside 1..31. A null pointer is reported before them.
  for (const int qp : {0, 32}) {
    for (const auto deblock : {orbiFilterDeblocking8x8HorEdge_MPEG4_8u_C1IR,
                               orbiFilterDeblocking8x8VerEdge_MPEG4_8u_C1IR}) {
      EXPECT_EQ(deblock(nullptr, 16, qp, 2, 6), orbStatusNullPointer);
      EXPECT_EQ(deblock(p, 16, qp, 2, 6), orbStatusQuantError);
    }
    EXPECT_EQ(orbiFilterDeringingSmooth8x8_MPEG4_8u_C1R(p, 8, nullptr, 8, qp, 0),
              orbStatusNullPointer);
    EXPECT_EQ(orbiFilterDeringingSmooth8x8_MPEG4_8u_C1R(p, 8, p, 8, qp, 0), orbStatusQuantError);
  }
  EXPECT_EQ(orbiFilterDeringingThreshold_MPEG4_8u_P3R(p, 16, p, 8, p, 8, nullptr),
            orbStatusNullPointer);

  EXPECT_EQ(orbiChangeSpriteBrightness_MPEG4_8u_C1IR(nullptr, 8, {8, 8}, 1649),
            orbStatusNullPointer);
  for (const int factor : {-113, 1649})
    EXPECT_EQ(orbiChangeSpriteBrightness_MPEG4_8u_C1IR(p, 8, {0, 0}, factor), orbStatusOutOfRange);
  // p has no pixels behind it, so a factor of 0 has to return without touching any. A negative
  // height or width is likewise no error, just nothing to do.
  EXPECT_EQ(orbiChangeSpriteBrightness_MPEG4_8u_C1IR(p, 8, {8, 8}, 0), orbStatusNoError);
  EXPECT_EQ(orbiChangeSpriteBrightness_MPEG4_8u_C1IR(p, 8, {8, INT_MIN}, 5), orbStatusNoError);
  EXPECT_EQ(orbiRangeMapping_VC1_8u_C1R(nullptr, 8, p, 8, {8, 8}, 8), orbStatusNullPointer);
  for (const int range : {-1, 8})
    EXPECT_EQ(orbiRangeMapping_VC1_8u_C1R(p, 8, p, 8, {0, 0}, range), orbStatusOutOfRange);
  EXPECT_EQ(orbiRangeMapping_VC1_8u_C1R(p, 8, p, 8, {INT_MIN, 8}, 0), orbStatusNoError);
}

}  // namespace
}  // namespace orb::test
