// Input that H.264 never produces, on which the levels fall into groups.
#include <string_view>

#include "tests/h264/deblock/equations.h"

namespace orb::test::deblock {
namespace {

// An edge's outcome has a letter for each segment: Strong, Normal, or '-' for left alone.
struct StrengthCase {
  // A reference is enough, because the filters are constants that live as long as the program.
  const Filter& filter;
  int edge;
  PerSegment<int> strengths;
  std::string_view below;  // Below `fromLevel`, and for 16-bit samples at every level.
  // The default lies above every level, so a case without it uses `below` throughout and `from` is
  // never read.
  int fromLevel = levelCount;
  std::string_view from = {};
};

// The outcomes show which strengths a function looks at. For 4:2:0 horizontal edge 0, {4, 0, 1, 0}
// gives "SSSS" below level 1 and {2, 4, 4, 4} gives "NNNN", so there the first strength chooses
// the filter for the whole edge. From level 1 on, {127, 128, 0, 255} gives "N---": strengths of
// 128 and more then count as none.
constexpr StrengthCase strengthCases[] = {
    {lumaHor, 0, {4, 4, 4, 3}, "SSSN", 2, "NNNN"},
    {lumaHor, 2, {4, 4, 4, 4}, "SSSS", 1, "NNNN"},
    {lumaHor, 1, {5, 200, 0, 132}, "NN-N"},
    {lumaVer, 0, {4, 1, 4, 4}, "SNSS", 2, "NNSS"},
    {lumaVer, 0, {4, 4, 0, 4}, "SS-S", 2, "SS-N"},
    {lumaVer, 3, {4, 4, 4, 4}, "SSSS", 1, "NNNN"},
    {lumaVer, 1, {127, 128, 0, 255}, "NN-N", 2, "N---"},
    {chromaHor, 0, {4, 0, 1, 0}, "SSSS", 1, "N-N-"},
    {chromaHor, 0, {2, 4, 4, 4}, "NNNN"},
    {chromaHor, 1, {4, 4, 4, 4}, "NNNN"},
    {chromaHor, 0, {127, 128, 0, 255}, "NN-N", 1, "N---"},
    {chromaVer, 0, {4, 4, 1, 0}, "SSN-", 2, "NNN-"},
    {chromaVer, 1, {4, 4, 4, 4}, "SSSS", 2, "NNNN"},
    {chromaVer, 1, {127, 128, 0, 255}, "NN-N", 2, "N---"},
    {lumaMbaff, 0, {5, 4, 0, 132}, "NS-N"},
    {chromaMbaff, 0, {5, 4, 0, 132}, "NS-N"},
    {chromaMbaff, 0, {200, 200, 200, 200}, "NNNN"},
    {chroma422Hor, 0, {1, 4, 0, 200}, "NN-N"},
    {chroma422Hor, 0, {4, 0, 1, 0}, "SSSS"},
    {chroma422Hor, 2, {4, 0, 1, 0}, "SSSS"},
    {chroma422Ver, 0, {1, 4, 0, 200}, "NS-N"},
    {chroma422Ver, 1, {4, 1, 200, 4}, "SNNS"},
};

// Runs the function on the raw strengths and the equations on ordinary ones that mean the same as
// the expected letters, then compares all lines, so that a change at another edge fails too.
template <class Sample>
void checkOutcome(const StrengthCase& c, std::string_view outcome) {
  // A staircase, which the two filters smooth differently.
  Line line(c.filter.lineLength());
  // Each edge falls on a step of 16 between flat sides, which is within the alpha of 100 and beta
  // of 10 below. Luma starts 16, 16, 16, 16, 32 and chroma 0, 0, 16.
  for (int i = 0; i < c.filter.lineLength(); ++i) line[i] = 16 * ((i + c.filter.reach()) / 4);
  const Lines lines(c.filter.lines, line);

  Arguments given = {{100, 100}, {10, 10}};
  // Neighbouring segments differ, so a bound taken from the wrong one shows in the result.
  given.tc0[c.edge] = {1, 2, 0, 1};
  // Copied before the strengths are set, so that the two differ in nothing else.
  Arguments meant = given;
  given.strengths[c.edge] = c.strengths;
  // "SS-N" becomes {4, 4, 0, 1}; the comparison with 'N' supplies the 1 or 0.
  for (int k = 0; k < 4; ++k)
    meant.strengths[c.edge][k] = outcome[k] == 'S' ? 4 : outcome[k] == 'N';
  EXPECT_EQ(filtered<Sample>(c.filter, lines, given), byEquations(c.filter, lines, meant))
      << c.filter.name << ", edge " << c.edge << ": " << outcome;
}

LEVEL_TEST(DeblockLevels, StrengthsSelectTheFilter) {
  for (const StrengthCase& c : strengthCases) {
    checkOutcome<uint8_t>(c, level() < c.fromLevel ? c.below : c.from);
    checkOutcome<uint16_t>(c, c.below);
  }
}

// The lines around edge 0, the only one filtered, when they all start as `line`.
template <class Sample>
Lines filteredEdge(const Filter& filter, Line line, const Arguments& arguments) {
  // Callers give only the samples that edge 0 may read. The zeros added here lie at later edges,
  // whose strengths are zero, and are cut off again after the call.
  line.resize(filter.lineLength());
  Lines lines = filtered<Sample>(filter, Lines(filter.lines, line), arguments);
  for (Line& result : lines) result.resize(2 * filter.reach());
  return lines;
}

// Strength 1 in all segments of edge 0; the second thresholds and the other edges stay zero.
Arguments normalEdge(uint32_t alpha, uint32_t beta, int tc0, int bitDepth = 8) {
  return {{alpha}, {beta}, {{{tc0, tc0, tc0, tc0}}}, {{{1, 1, 1, 1}}}, bitDepth};
}

// Unbounded, the delta of these is 159 and -159.
const Line steepRise = {254, 0, 254, 0}, steepFall = {0, 254, 0, 254};
// Both sides are flat, and the delta is 6.
const Line lumaStep = {0, 0, 0, 0, 16, 16, 16, 16};

LEVEL_TEST(DeblockLevels, LargeTc0BoundsTheDelta) {
  // The bound on the delta is tc0 + 1 for chroma and, with both sides flat, tc0 + 2 for luma.
  // Where it is kept in a byte it wraps: 255 + 2 becomes 1, 254 + 2 and 255 + 1 become 0. With a
  // tc0 of 200 nothing wraps, but some levels limit the delta itself to a signed byte or to 127
  // either way.
  const struct {
    const Filter& filter;
    const Line& line;
    int tc0;
    // Indexed by level. For `steepRise` the unbounded value is (4 * 254 + 254 + 4) >> 3 = 159.
    std::array<int, levelCount> delta;
  } cases[] = {
      {lumaHor, lumaStep, 255, {1, 1, 1, 1, 1, 1}},
      {lumaVer, lumaStep, 254, {0, 0, 0, 0, 0, 0}},
      {lumaMbaff, lumaStep, 255, {1, 1, 6, 6, 6, 6}},
      {chromaHor, steepRise, 200, {159, 159, 159, 159, 127, 127}},
      {chromaHor, steepFall, 200, {-159, -159, -159, -159, -128, -128}},
      {chromaHor, steepRise, 255, {0, 0, 0, 0, 0, 0}},
      {chromaVer, steepRise, 200, {159, 127, 159, 159, 159, 159}},
      {chromaVer, steepFall, 200, {-159, -127, -159, -159, -159, -159}},
      {chromaVer, steepRise, 255, {0, 0, 0, 0, 0, 0}},
      {chromaMbaff, steepRise, 255, {0, 0, 159, 159, 159, 159}},
      {chroma422Hor, steepRise, 255, {0, 0, 0, 0, 159, 159}},
      {chroma422Ver, steepFall, 255, {0, 0, 0, 0, -159, -159}},
  };
  for (const auto& c : cases) {
    // The last sample before the edge, to which the delta is added.
    const int p0 = c.filter.reach() - 1;
    for (const Line& line : filteredEdge<uint8_t>(c.filter, c.line, normalEdge(255, 255, c.tc0)))
      ASSERT_EQ(line[p0] - c.line[p0], c.delta[level()]) << c.filter.name << ", tc0 " << c.tc0;
  }
}

LEVEL_TEST(DeblockLevels, MbaffLumaThresholdsBeyondAByte) {
  // What the strong filter makes of `lumaStep`: next to the edge, three taps give (2 * 0 + 0 + 16
  // + 2) >> 2 = 4, and the long form gives (2 * 16 + 16 + 4) >> 3 = 6.
  const Line threeTaps = {0, 0, 0, 4, 12, 16, 16, 16}, longForms = {0, 2, 4, 6, 10, 12, 14, 16};
  const struct {
    uint32_t alpha, beta;
    const Line &even, &odd;  // From level 2 on. Below it all lines take the long forms.
  } cases[] = {
      {256, 32767, longForms, longForms},    {32768, 10, lumaStep, lumaStep},
      {100, 0xFFFFFFFF, lumaStep, lumaStep}, {100, 0x10000, lumaStep, longForms},
      {0x20100, 10, threeTaps, threeTaps},  // The bound on the gap is 0x8042.
  };
  for (const auto& c : cases) {
    // Strength 4 everywhere, for which tc0 plays no part.
    const Arguments arguments = {{c.alpha}, {c.beta}, {}, {{{4, 4, 4, 4}}}};
    const Lines lines = filteredEdge<uint8_t>(lumaMbaff, lumaStep, arguments);
    // Even and odd lines differ for a beta of 0x10000, as if they compared with its halves 0 and
    // 1: the flat sides differ by 0, which is below 1 but not below 0.
    for (int y = 0; y < lumaMbaff.lines; ++y)
      ASSERT_EQ(lines[y], level() < 2 ? longForms : y % 2 ? c.odd : c.even) << c.alpha;
  }
}

LEVEL_TEST(DeblockLevels, MbaffChromaDependsOnEqualStrengths) {
  // The delta is (4 * 20 - 40 + 4) >> 3 = 5, bounded to tc0 + 1 = 3, hence 23 and 37.
  const Line line = {10, 20, 40, 50}, smoothed = {10, 23, 37, 50};
  // Each segment is one line here, so the last strength does not belong to the line returned. It
  // only decides whether all four are equal.
  const auto firstLine = [&](Arguments arguments, int lastStrength) {
    arguments.strengths[0][3] = lastStrength;
    return filteredEdge<uint8_t>(chromaMbaff, line, arguments)[0];
  };
  // The gap across the edge is 20. Cut to a byte, 276 becomes 20 and no longer exceeds it, while
  // the 277 further down becomes 21 and does.
  for (const Arguments& large : {normalEdge(256 + 20, 20, 2), normalEdge(30, 1u << 31, 2)}) {
    EXPECT_EQ(firstLine(large, 1), level() < 2 ? smoothed : line);
    EXPECT_EQ(firstLine(large, 2), smoothed);
  }
  EXPECT_EQ(firstLine(normalEdge(256 + 21, 20, 2), 1), smoothed);
  // A tc0 of 255 leaves the line alone even with unequal strengths, as 255 + 1 wraps to 0 in a
  // byte.
  EXPECT_EQ(firstLine(normalEdge(30, 20, 255), 2), line);
}

LEVEL_TEST(DeblockLevels, WordsAreAlikeAtEveryLevel) {
  const struct {
    const Filter& filter;
    int tc0;
    // In the first case the delta is -1, which would take 1023 to 1024, so it is clipped to the
    // 10-bit maximum. In the luma MBAFF case 65535 + 2 wraps to 1 and limits the samples at the
    // edge to 1 and 15, while their neighbours, bounded by tc0 itself, move by the full 4.
    Line before, after;
  } cases[] = {
      {chromaVer, 8, {1000, 1020, 1023, 1023}, {1000, 1019, 1023, 1023}},
      // tc wraps.
      {chroma422Hor, 65535, {10, 20, 40, 50}, {10, 20, 40, 50}},
      {lumaMbaff, 65535, lumaStep, {0, 0, 4, 1, 15, 12, 16, 16}},
      // Samples beyond the bit depth are clipped only where there is something to filter.
      {lumaHor, 8, Line(8, 2000), Line(8, 2000)},
      {chromaHor, 8, Line(4, 2000), Line(4, 2000)},
      {chromaHor, 8, {2000, 2000, 2008, 2008}, {2000, 1023, 1023, 2008}},
      {lumaVer, 0, {0, 0, 2000, 2000, 2008, 2008, 0, 0}, {0, 0, 2000, 1023, 1023, 2008, 0, 0}},
      {lumaVer, 8, {0, 0, 2000, 2000, 3000, 3000, 0, 0}, {0, 0, 2000, 2000, 3000, 3000, 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(filteredEdge<uint16_t>(c.filter, c.before, normalEdge(30, 64, c.tc0, 10)),
              Lines(c.filter.lines, c.after))
        << c.filter.name;
}

}  // namespace
}  // namespace orb::test::deblock
