// Input on which all levels agree with the standard.
#include "tests/h264/deblock/equations.h"

#include "tests/h264/deblock/thresholds.h"

namespace orb::test::deblock {
namespace {

// A third of the edges have no strength. 4 is on all of edge 0, or on any segment of an MBAFF edge.
void drawStrengths(const Filter& filter, Random& random, Arguments& arguments) {
  for (auto& edge : arguments.strengths) {
    const int highest = random.between(0, 2) == 0 ? 0 : filter.edges == 1 ? 4 : 3;
    for (int& strength : edge) strength = random.between(0, highest);
  }
  if (const int uniform = random.between(2, 7); uniform <= 4) arguments.strengths[0].fill(uniform);
}

// What a decoder derives. The tc0 of a segment that needs none is all ones.
Arguments streamArguments(const Filter& filter, int bitDepth, Random& random) {
  Arguments arguments = {.alpha = {}, .beta = {}, .bitDepth = bitDepth};
  drawStrengths(filter, random, arguments);
  const auto drawIndex = [&] { return random.between(14, thresholdIndexCount - 1); };
  const int scale = 1 << (bitDepth - 8), indexA[2] = {drawIndex(), drawIndex()};
  for (int i = 0; i < 2; ++i) {
    arguments.alpha[i] = alphaTable[indexA[i]] * scale;
    arguments.beta[i] = betaTable[drawIndex()] * scale;
  }
  for (int e = 0; e < 4; ++e)
    for (int k = 0; k < 4; ++k) {
      const int strength = arguments.strengths[e][k];
      arguments.tc0[e][k] = strength % 4 ? tc0Table[strength - 1][indexA[e > 0]] * scale : -1;
    }
  return arguments;
}

// Walks whose steps straddle the thresholds, a third of them starting at black or white.
Lines smoothLines(const Filter& filter, const Arguments& arguments, Random& random) {
  const int maxSample = (1 << arguments.bitDepth) - 1;
  Lines lines(filter.lines, Line(filter.lineLength()));
  for (Line& line : lines) {
    int value = random.between(-maxSample / 4, maxSample + maxSample / 4);
    for (int i = 0; i < filter.lineLength(); ++i) {
      const bool inner = i > filter.reach() + 1, atEdge = i % 4 == filter.reach() % 4;
      const int limit = (atEdge ? arguments.alpha : arguments.beta)[inner] + 1;
      const int step = random.between(-limit, limit) / random.between(1, 2);
      line[i] = value = std::clamp(value + step, 0, maxSample);
    }
  }
  return lines;
}

template <class Sample>
void checkStreams(int bitDepth) {
  constexpr PlaneLayout layouts[] = {
      {}, {.gap = 6, .bottomUp = true}, {.gap = 2, .alignment = {1}}};
  Random random(bitDepth);
  for (const Filter& filter : allFilters)
    for (int trial = 0; trial < 120; ++trial) {
      const Arguments arguments = streamArguments(filter, bitDepth, random);
      const Lines lines = smoothLines(filter, arguments, random);
      ASSERT_EQ(filtered<Sample>(filter, lines, arguments, layouts[trial % 3]),
                byEquations(filter, lines, arguments))
          << filter.name << ", " << bitDepth << " bits, trial " << trial;
    }
}

LEVEL_TEST(Deblock, BytesFollowTheStandard) { checkStreams<uint8_t>(8); }

LEVEL_TEST(Deblock, WordsFollowTheStandard) {
  for (const int bitDepth : {8, 10, 14}) checkStreams<uint16_t>(bitDepth);
}

// Thresholds that let nearly everything through, on samples at both ends of the range and between.
template <class Sample>
void checkExtremes() {
  constexpr int top = std::numeric_limits<Sample>::max();
  Random random;
  for (const Filter& filter : allFilters)
    for (int trial = 0; trial < 60; ++trial) {
      Arguments arguments = {{top, top}, {top, top}, {}, {}, 8 * sizeof(Sample)};
      drawStrengths(filter, random, arguments);
      const int highestTc0 = sizeof(Sample) == 1 && !filter.luma ? 126 : top - 2;
      for (auto& edge : arguments.tc0)
        for (int& tc0 : edge) tc0 = random.between(0, highestTc0);
      Lines lines(filter.lines);
      for (Line& line : lines) {
        line = random.values<int>(filter.lineLength(), -top, 2 * top);
        for (int& value : line) value = std::clamp(value, value & 3, top - (value & 3));
      }
      ASSERT_EQ(filtered<Sample>(filter, lines, arguments), byEquations(filter, lines, arguments))
          << filter.name << ", trial " << trial;
    }
}

LEVEL_TEST(Deblock, NothingOverflowsAtTheEndsOfTheRange) {
  checkExtremes<uint8_t>();
  checkExtremes<uint16_t>();
}

}  // namespace
}  // namespace orb::test::deblock
