// Every function against the standard's equations, on data that does not overflow.
#include <span>

#include "tests/h264/reconstruct/model.h"

namespace orb::test::reconstruct {
namespace {

// Appends a block whose dequantised values add up to so little that no sum can overflow.
void appendLevels(Macroblock& mb, int count, Random& random, auto dequantise) {
  int budget = 12000 << (mb.bitDepth - 8);
  const int amplitude = 1 << random.between(0, 10);
  const bool loneDc = random.between(0, 3) == 0;
  Values block(count);
  // No tries at all leave a coded block of zeros, and a lone DC gets exactly one try.
  for (int tries = loneDc ? 1 : random.between(0, 2 * count); tries > 0; --tries) {
    const int index = loneDc ? 0 : random.between(0, count - 1);
    // Halved until it fits, at the latest at 0. With factor 160 at QP 24 and a budget of 12000,
    // 1000 shrinks to 62, which costs 9920 and leaves 2080.
    int value = random.between(-amplitude, amplitude);
    while (std::abs(dequantise(index, value)) > budget) value /= 2;
    // An index drawn twice is charged twice though only its last value stays, so the true total
    // can only be lower.
    budget -= std::abs(dequantise(index, value));
    block[index] = value;
  }
  mb.levels.insert(mb.levels.end(), block.begin(), block.end());
}

// Must append in the order in which `Model` takes: the DC blocks of all planes, then the other
// blocks plane by plane. Each block is measured with the model's own scaling.
void appendCodedBlocks(const Function& f, Macroblock& mb, Random& random) {
  const std::span<const PlaneInput> planes(mb.planes, f.planes());
  for (const PlaneInput& plane : planes)
    if (f.hasDcBlock() && plane.cbp & 1)
      appendLevels(mb, f.blocks(), random,
                   [&](int, int value) { return scaleDc(f, plane, value); });
  for (const PlaneInput& plane : planes)
    for (int k = 0; k < f.blocks(); ++k)
      if (plane.cbp >> (k + f.firstBlockBit()) & 1)
        appendLevels(mb, f.blockLength(), random,
                     [&](int i, int value) { return scaleLevel(f, plane, i, value); });
}

PlaneInput randomPlane(const Function& f, int bitDepth, Random& random) {
  PlaneInput plane;
  const int highest = (1 << bitDepth) - 1;
  const bool extremes = random.between(0, 3) == 0;
  for (int& sample : plane.picture.samples)
    sample = extremes ? highest * random.between(0, 1) : random.between(0, highest);
  // No block, the lowest bit alone, every block, or a random choice. The lowest bit is the DC
  // block where a function has one.
  const uint32_t patterns[] = {0, 1, ~0u, random.next(), random.next(), random.next()};
  plane.cbp = patterns[random.between(0, 5)];
  // The draw overshoots both ends so that clamping makes them frequent: eleven of the drawn values
  // end at QP 0, which bypassing requires, and four at the highest.
  plane.qp = std::clamp(random.between(-10, f.highestQp(bitDepth) + 3), 0, f.highestQp(bitDepth));
  plane.table = f.is(flat) ? flatTable(plane.qp) : random.values<int>(f.blockLength(), 1, 4000);
  if (!f.is(flat) &&
      random.between(0, 1))  // As with flat weights, which spare 8x8 blocks a product.
    for (int& factor : plane.table) factor = (factor + 15) & ~15;
  plane.dcScale = random.between(1, 4000);
  return plane;
}

// `combination` counts through the 16 sets of edge flags.
Macroblock randomMacroblock(const Function& f, int combination, Random& random) {
  // 0x80 and 0x100 tell functions that look at the low byte of the flag from those that look at
  // all of it.
  constexpr int bypassFlags[] = {0, 1, 0x80, 0x100}, depths[] = {8, 10, 14}, ignoredFlags = ~0x35;
  Macroblock mb;
  mb.bitDepth = f.is(high) ? depths[random.between(0, 2)] : 8;
  for (PlaneInput& plane : mb.planes) plane = randomPlane(f, mb.bitDepth, random);
  if (f.is(flat)) {
    mb.planes[1].qp = mb.planes[0].qp;
    mb.planes[1].table = mb.planes[0].table;
  }
  mb.bypass = bypassFlags[random.between(0, 3)];
  // Spreads the four bits over flags 0x01, 0x04, 0x10 and 0x20, so 11 becomes 0x25. The next line
  // fills the remaining bits at random, and the model reads none of them.
  mb.edges = (combination & 1) | (combination & 2) << 1 | (combination & 12) << 2;
  mb.edges |= int(random.next()) & ignoredFlags;
  mb.lowerEdges = int(random.next());
  mb.modes = f.is(intraBlocks) ? random.values<int>(f.blocks(), 0, 8) : Values{0};
  mb.layout = {.gap = 2 * random.between(0, 3),
               .bottomUp = !f.is(checksStep) && random.between(0, 1),
               .alignment = {random.between(0, 2) ? -1 : random.between(0, 15)}};
  // Has to come last, since the budget depends on the bit depth, QP, tables and coded bits set
  // above.
  appendCodedBlocks(f, mb, random);
  return mb;
}

// Each mode meets each set of edge flags in each block.
LEVEL_TEST(Reconstruct, FollowsTheStandard) {
  Random random(2 * level() + int(guardSide));
  for (const Function& f : functions) {
    // Halves of chroma get one mode, because `predictPlane` refuses them all but 0.
    const int modeCount = f.is(intraBlocks) ? 9 : f.is(intraPlane) && !f.is(half) ? 4 : 1;
    for (int combination = 0; combination < 16; ++combination) {
      const Values firstModes = random.values<int>(16, 0, 8);
      // Raising every mode by one per turn takes each block through all of them: with nine modes,
      // a block that starts at 7 goes on with 8, 0, 1 and so on. Functions with fewer than four
      // modes still get four turns of fresh data.
      for (int turn = 0; turn < std::max(modeCount, 4); ++turn) {
        Macroblock mb = randomMacroblock(f, combination, random);
        for (size_t k = 0; k < mb.modes.size(); ++k)
          mb.modes[k] = (firstModes[k] + turn) % modeCount;
        ASSERT_TRUE(agree(run(f, mb), model(f, mb)))
            << f.name << ", edges " << (mb.edges & 0x35) << ", QP " << mb.planes[0].qp << ", modes "
            << testing::PrintToString(mb.modes);
      }
    }
  }
}

// The blocks before a bad mode are reconstructed, but the stream pointer stays.
LEVEL_TEST(Reconstruct, StopsAtABadMode) {
  Random random;
  for (const Function& f : functions)
    for (const int mode : {9, -1, INT32_MIN}) {
      if (!f.is(intraBlocks | intraPlane)) continue;
      Macroblock mb = randomMacroblock(f, random.between(0, 15), random);
      // Functions without a mode per block have a single one, so there the failure comes before
      // any sample is written.
      mb.modes[random.between(0, int(mb.modes.size()) - 1)] = mode;
      const Outcome outcome = run(f, mb);
      ASSERT_LT(outcome.status, 0) << f.name;
      ASSERT_TRUE(agree(outcome, model(f, mb))) << f.name;
    }
}

// The result is dereferenced unchecked, so `functions` must hold a half that matches the whole in
// these four traits.
const Function& halfOf(const Function& whole) {
  return *std::ranges::find_if(functions, [&](const Function& f) {
    return f.is(half) && !((f.traits ^ whole.traits) & (intraBlocks | blocks8x8 | flat | high));
  });
}

OrbStatus callInHalves(const Function& whole, Arguments a) {
  const Function& f = halfOf(whole);
  // Drops a leading DC bit, if any, so that block 0 is at bit 0.
  a.u.cbp >>= whole.firstBlockBit();
  // The upper half goes first, because the lower one is predicted from its bottom row.
  const OrbStatus upper = f.call(a);
  a.u.samples = {rowAt<char>(a.u.samples, a.u.step * (f.is(high) ? 2 : 1), 8)};
  a.u.cbp >>= f.blocks();
  a.modes = {static_cast<int*>(a.modes) + f.blocks()};
  // The lower half always has samples above it, whatever the caller's flags say, but none at its
  // upper right. Without a left neighbour it lacks the corner too, which lies in the same column.
  a.edges = orbEdgeNoTopRight | (a.edges & orbEdgeNoLeft ? orbEdgeNoLeft | orbEdgeNoTopLeft : 0);
  // The larger status, so a positive one from either half survives.
  return std::max(upper, f.call(a));
}

LEVEL_TEST(Reconstruct, TwoHalvesEqualAWhole) {
  Random random;
  for (const Function& whole : functions) {
    if (!whole.is(intraBlocks) || whole.is(half)) continue;
    Function inHalves = whole;
    inHalves.call = [&](const Arguments& a) { return callInHalves(whole, a); };
    for (int combination = 0; combination < 16; ++combination) {
      Macroblock mb = randomMacroblock(whole, combination, random);
      mb.layout.bottomUp = false;
      Outcome expected = run(whole, mb);
      if (!whole.is(blocks8x8)) expected.levels.clear();  // The 4x4 halves leave other scratch.
      ASSERT_TRUE(agree(run(inHalves, mb), expected)) << whole.name;
    }
  }
}

}  // namespace
}  // namespace orb::test::reconstruct
