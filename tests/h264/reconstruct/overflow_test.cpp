// Data beyond H.264's limits: which levels wrap, which saturate, and where.
#include <map>

#include "tests/h264/reconstruct/macroblock.h"

namespace orb::test::reconstruct {
namespace {

using Sparse = std::map<int, int>;  // Values by raster position.

// Functions that have all of some traits and none of some others.
struct Family {
  unsigned allOf, noneOf;

  Family with(unsigned traits) const { return {allOf | traits, noneOf}; }
  Family without(unsigned traits) const { return {allOf, noneOf | traits}; }
  bool includes(const Function& f) const { return !(allOf & ~f.traits) && !f.is(noneOf); }
};

// The first blocks of the first plane are coded alike, on a prediction of 100.
struct Input {
  int qp;
  Sparse block;
  Sparse dcBlock = {};
  int factor = 0;  // Of the whole table, in place of the flat one.
};

struct Case {
  const char* what;
  Family family;
  Input input;
  int wrapping, saturating;  // The sample in the first row, at...
  int column = 0;
};

void append(Values& levels, const Sparse& block, int length) {
  levels.resize(levels.size() + length);
  for (const auto& [position, value] : block) levels[levels.size() - length + position] = value;
}

Macroblock macroblockFor(const Function& f, const Input& input, int codedBlocks = 1) {
  Macroblock mb = evenMacroblock(f, 100, input.qp);
  PlaneInput& plane = mb.planes[0];
  if (input.factor) plane.table.assign(f.blockLength(), input.factor);
  if (!input.dcBlock.empty()) {
    plane.cbp = 1;
    append(mb.levels, input.dcBlock, f.blocks());
  }
  for (int k = 0; k < codedBlocks && !input.block.empty(); ++k) {
    plane.cbp |= 1 << (k + f.firstBlockBit());
    append(mb.levels, input.block, f.blockLength());
  }
  return mb;
}

// Vector code has one path for a block alone and one for a pair.
void check(std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    int functionsChecked = 0;
    for (const Function& f : functions) {
      if (!c.family.includes(f)) continue;
      ++functionsChecked;
      for (const int codedBlocks : {1, 2})
        EXPECT_EQ(run(f, macroblockFor(f, c.input, codedBlocks)).pictures[0](c.column, 0),
                  f.saturatesAt(level()) ? c.saturating : c.wrapping)
            << c.what << ": " << f.name;
    }
    EXPECT_GT(functionsChecked, 0) << c.what;
  }
}

const Sparse uncoded = {}, zeros = {{1, 0}};

// At QP 24 the flat factors of positions 0 to 3 are 160, 208, 160 and 208.
LEVEL_TEST(ReconstructOverflow, Blocks4x4) {
  const Family all = {0, blocks8x8 | high}, scaled = all.without(flat),
               ownDc = all.without(intraPlane | chroma);
  const Input nearTheLimit = {24, {{2, 32752}, {4, -32000}}, uncoded, 1};
  check({{"a row sum", all, {24, {{1, 120}, {3, 120}}}, 0, 255},
         {"a column's first stage", all, {24, {{4, 120}, {12, 120}}}, 0, 255},
         {"a column's last stage", all, {24, {{2, 128}, {4, 100}}}, 255, 255},
         {"a flat product", all.with(flat), {24, {{2, 256}}}, 0, 0},
         {"a scaled product", scaled, {24, {{2, 256}}}, 0, 255},
         {"a product after the right shift", scaled, {18, {{2, 512}}}, 0, 255},
         {"a product before the right shift", scaled, {18, {{2, 256}}}, 255, 255},
         {"the left shift", all, {30, {{2, 128}}}, 0, 0},
         {"a block's own DC", ownDc, {24, {{0, 256}}}, 0, 0},
         {"the rounding of a lone DC", ownDc, {0, {{0, 3275}}}, 255, 255},
         {"early rounding", scaled.without(chroma422), nearTheLimit, 112, 111},
         {"late rounding", all.with(chroma422), nearTheLimit, 112, 112}});
}

// A DC value is 10 times its sum at QP 12, and 2.5 times at QP 0.
LEVEL_TEST(ReconstructOverflow, LumaDc) {
  const Family all = {intraPlane, chroma | high};
  check({{"the rounding of an uncoded block", all, {12, uncoded, {{0, 3275}}}, 255, 0},
         {"the rounding of a block of zeros", all, {12, zeros, {{0, 3275}}}, 255, 255},
         {"a sum", all, {0, zeros, {{0, 20000}, {1, 20000}}}, 127, 255},
         {"rows come first", all, {0, zeros, {{0, 20000}, {1, 20000}, {4, -30000}}}, 255, 208},
         {"the left shift", all, {42, zeros, {{0, 128}}}, 0, 255}});
}

// A DC value is 10 times its sum at QP 6, or at QP 9 in 4:2:2.
LEVEL_TEST(ReconstructOverflow, ChromaDc) {
  const Family c420 = {chroma, chroma422 | high}, c422 = {chroma422, high};
  check({{"the rounding of an uncoded block", c420, {6, uncoded, {{0, 3275}}}, 255, 0},
         {"the rounding of a block of zeros", c420, {6, zeros, {{0, 3275}}}, 255, 255},
         {"4:2:2 rounds without loss", c422, {9, uncoded, {{0, 3275}}}, 255, 255},
         {"a sum", c420, {0, zeros, {{0, 20000}, {1, 20000}}}, 153, 255},
         {"columns come first", c420, {0, zeros, {{0, 20000}, {2, 20000}, {1, -32000}}}, 0, 160},
         {"the flat left shift", c420.with(flat), {36, zeros, {{0, 128}}}, 0, 255},
         {"the scaled left shift", c420.without(flat), {36, zeros, {{0, 128}}}, 0, 0}});
}

// The factors are 1, so at QP 36 a dequantised value is the level itself.
LEVEL_TEST(ReconstructOverflow, Blocks8x8) {
  const Family all = {blocks8x8, high};
  check({{"a row sum", all, {36, {{0, 16384}, {4, 16384}}}, 0, 255},
         {"a column sum", all, {36, {{0, 16384}, {32, 16384}}}, 255, 255},
         {"a partial sum", all, {36, {{1, -1000}, {3, 16500}, {5, 16500}}}, 223, 222, 3},
         {"the rounding", all, {36, {{0, 32767}}}, 255, 255},
         {"a product", all, {36, {{0, 8192}}, uncoded, 4}, 0, 0},
         {"a product after the right shift", all, {30, {{0, 16384}}, uncoded, 4}, 0, 0},
         {"a product before the right shift", all, {0, {{0, -32768}}, uncoded, -3}, 124, 124},
         {"the left shift", all, {48, {{0, 16400}}}, 101, 101}});
}

LEVEL_TEST(ReconstructOverflow, HighDepthWrapsAt32Bits) {
  const Family all = {high, 0};
  check({{"a product", all, {36, {{2, 1 << 28}}, uncoded, 16}, 100, 100},
         {"a sum", all.without(blocks8x8), {24, {{2, 1 << 30}, {8, 1 << 30}}, uncoded, 1}, 0, 0},
         {"a sum", all.with(blocks8x8), {36, {{0, 1 << 30}, {4, 1 << 30}}}, 0, 0}});
}

Macroblock wildMacroblock(const Function& f, Random& random) {
  const int limit = f.is(high) ? INT32_MAX : INT16_MAX,
            bitDepth = f.is(high) ? random.between(2, 48) : 8;
  Macroblock mb = evenMacroblock(f, 0, random.between(0, f.highestQp(bitDepth)));
  mb.bitDepth = bitDepth;
  for (PlaneInput& plane : mb.planes) {
    for (int& sample : plane.picture.samples) sample = random.between(0, f.is(high) ? 65535 : 255);
    plane.cbp = random.next();
    plane.table = random.values<int>(f.blockLength(), INT16_MIN, INT16_MAX);
    plane.dcScale = int(random.next());
  }
  const int amplitude = limit >> random.between(0, 12);
  mb.levels = random.values<int>(17 * 16, -amplitude - 1, amplitude);
  if (f.is(intraBlocks)) mb.modes = random.values<int>(f.blocks(), 0, 8);
  else if (!f.is(half)) mb.modes[0] = random.between(0, 3);
  mb.edges = random.between(0, 1) * int(random.next());
  return mb;
}

// Each level against the one below it, where both wrap or both saturate.
LEVEL_TEST(ReconstructOverflow, LevelsOfAGroupAgreeOnAnyData) {
  Random random(level());
  for (const Function& f : functions) {
    if (level() == 0 || f.saturatesAt(level()) != f.saturatesAt(level() - 1)) continue;
    for (int turn = 0; turn < 20; ++turn) {
      const Macroblock mb = wildMacroblock(f, random);
      --orbCpuVariant;
      Outcome below = run(f, mb);
      ++orbCpuVariant;
      if (f.leaves[level()] != f.leaves[level() - 1]) below.levels.clear();
      ASSERT_TRUE(agree(run(f, mb), below)) << f.name << " at " << mb.bitDepth << " bits";
    }
  }
}

// Bypassed inter blocks, where the residual is the coefficient.
LEVEL_TEST(ReconstructOverflow, UnusualDepthsAndSamples) {
  const struct {
    int bitDepth, sample, residual, expected;
  } cases[] = {{8, 300, 0, 255},          {10, 2000, -1500, 977},
               {10, 65535, -5000, 1023},  {10, 100, INT32_MAX, 1023},
               {10, 100, INT32_MIN, 0},   {15, 65535, -40000, 32767},
               {15, 40000, -32768, 7233}, {16, 100, 60000, 60100},
               {16, 65535, 9, 65535},     {17, 65535, 9, 8},
               {31, 100, INT32_MAX, 0},   {32, 100, 5, 0},
               {40, 100, 200, 255},       {2, 1, 5, 3}};
  for (const Function& f : functions)
    for (const auto& c : cases) {
      if (!f.is(high) || f.is(intraBlocks | intraPlane)) continue;
      Macroblock mb = macroblockFor(f, {0, {{1, c.residual}}});
      mb.planes[0].picture.samples.fill(c.sample);
      mb.bitDepth = c.bitDepth;
      mb.bypass = 1;
      const Picture picture = run(f, mb).pictures[0];
      EXPECT_EQ(picture(1, 0), c.expected) << f.name << " at " << c.bitDepth << " bits";
      EXPECT_EQ(picture(f.blockSize(), 0), c.sample) << "an uncoded block: " << f.name;
    }
}

// With factors of 1, a level of 1 is dequantised to 0. A DC of 160 is a residual of 3.
LEVEL_TEST(ReconstructOverflow, ALevelThatVanishesCountsAsAcIn16x16ButNotIn4x4) {
  for (const Function& f : functions) {
    if (f.leaves[level()] != 'D' || f.is(flat | blocks8x8)) continue;
    const bool is16x16 = f.is(intraPlane);
    const Sparse dcBlock = is16x16 ? Sparse{{0, 160 << 6}} : uncoded;
    const Outcome out = run(f, macroblockFor(f, {0, {{0, 160 << 4}, {1, 1}}, dcBlock, 1}));
    EXPECT_EQ(out.levels.back(), is16x16 ? 3 : 0) << f.name;
  }
}

LEVEL_TEST(ReconstructOverflow, ABlockOfZerosClampsExceptInAHalfOf4x4Blocks) {
  for (const Function& f : functions) {
    if (!f.is(high)) continue;
    Macroblock mb = macroblockFor(f, {0, zeros});
    mb.planes[0].picture.samples.fill(300);
    const bool skips = f.is(half) && !f.is(chroma | blocks8x8);
    EXPECT_EQ(run(f, mb).pictures[0](0, 0), skips ? 300 : 255) << f.name;
  }
}

// With a step of 4 the right block lies on rows 1 to 4 of the left one. That one takes the samples
// to 255 before the right one subtracts 200.
LEVEL_TEST(ReconstructOverflow, OverlappingBlocksAreAddedInOrder) {
  const Buffer<uint8_t> samples(std::vector<uint8_t>(20, 100), {});
  int16_t levels[32] = {}, *stream = levels;
  levels[0] = 50;
  levels[16] = -50;
  ASSERT_EQ(orbiReconstructLumaInterMB_H264_16s8u_C1R(&stream, samples.data(), 4, 0b110, 28),
            orbStatusNoError);
  EXPECT_EQ(samples.values()[4], 55);
}

// At 48 bits the middle value is 2^15, and this QP shifts every coefficient out.
LEVEL_TEST(ReconstructOverflow, ALeftShiftOf32GivesZero) {
  for (const Function& f : functions) {
    if (!f.is(high)) continue;
    const Sparse dcBlock = f.hasDcBlock() ? Sparse{{0, 999}} : uncoded;
    Macroblock mb = macroblockFor(f, {6 * 38, {{2, 999}}, dcBlock, 1});
    mb.bitDepth = 48;
    mb.edges = 0x35;
    EXPECT_EQ(run(f, mb).pictures[0](0, 0), f.is(intraBlocks | intraPlane) ? 32768 : 100) << f.name;
  }
}

}  // namespace
}  // namespace orb::test::reconstruct
