/*
 * Checks the warping functions against WarpModel, by comparing blocks of samples and motion
 * vectors, and checks the statuses for bad arguments. A WarpModel holds the parameters: its init()
 * fills a WarpSpec, the tested function reads that record, and the same model computes what to
 * expect from the same source. The record has to be initialised first, since an unmarked one is
 * refused. Random rounds cover ordinary geometry, while fixed cases cover 32-bit limits, the
 * sprite's edges and a perspective without a solution.
 */
#include <climits>

#include "tests/mpeg4/warp_model.h"

namespace orb::test {
namespace {

// Warps `block` of the luma plane, or of both chroma planes, and compares it with the model.
void checkBlock(const WarpModel& warp, bool chroma, OrbiRoiRect block, Random& random) {
  const WarpSpec spec;
  ASSERT_EQ(warp.init(spec.get()), orbStatusNoError);
  const OrbiRoiRect plane = warp.plane(chroma);
  // The two pairs list their layouts in opposite order, so that source and destination differ
  // within a plane. Luma uses only the first of each pair.
  const Plane<uint8_t> src[] = {noisePlane(plane.width, plane.height, random),
                                noisePlane(plane.width, plane.height, random, layouts[1])};
  const Plane<uint8_t> dst[] = {{block.width, block.height, layouts[1]},
                                {block.width, block.height}};
  ASSERT_EQ(chroma ? orbiWarpChroma_MPEG4_8u_P2R(src[0].data(), src[0].step(), src[1].data(),
                                                 src[1].step(), dst[0].data(), dst[0].step(),
                                                 dst[1].data(), dst[1].step(), &block, spec.get())
                   : orbiWarpLuma_MPEG4_8u_C1R(src[0].data(), src[0].step(), dst[0].data(),
                                               dst[0].step(), &block, spec.get()),
            orbStatusNoError);
  // chroma counts as 0 or 1 here: one plane for luma, two for chroma, labelled 0, 1 and 2.
  for (int i = 0; i <= chroma; ++i)
    ASSERT_TRUE(matches(dst[i],
                        [&](int64_t x, int64_t y) {
                          // x and y are 64-bit, so block.x + x stays exact for blocks that begin
                          // near INT_MAX.
                          return warp.sample(src[i], chroma, block.x + x, block.y + y);
                        }))
        << warp.points << " points, plane " << chroma + i;
}

WarpModel randomWarp(int points, int reach, Random& random) {
  WarpModel warp = {points};
  for (int i = 0; i < points; ++i) {
    warp.du[i] = random.between(-reach, reach);
    warp.dv[i] = random.between(-reach, reach);
  }
  // init() refuses four points with sprite type 2 as out of range, so the type is fixed there.
  warp.spriteType = points == 4 ? 1 : random.between(1, 2);
  warp.accuracy = random.between(0, 3);
  warp.roundingType = random.between(0, 2);
  warp.quarterSample = random.between(0, 2);
  warp.fcode = random.between(1, 3);
  warp.sprite = {random.between(-3, 3), random.between(-3, 3), random.between(17, 36),
                 random.between(17, 26)};
  warp.vop = {random.between(-3, 3), random.between(-3, 3), random.between(24, 80),
              random.between(24, 80)};
  return warp;
}

LEVEL_TEST(Warp, BlocksInsideAndAcrossTheEdgesFollowTheModel) {
  Random random;
  for (int round = 0; round < 400 && !testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE(round);
    const int points = round % 5;
    // A reach of 200 half samples can move the first corner by 100 samples, far beyond a sprite of
    // at most 36 columns, so whole blocks may read nothing but repeated edges.
    const bool chroma = round % 2, isViolent = points < 4 && round % 7 == 0;
    const int side = chroma ? 8 : 16;
    OrbiRoiRect block = {random.between(-4, 10), random.between(-4, 6), side, side};
    if (round % 3 == 0)
      block = {random.between(-9, 20), random.between(-9, 20), random.between(1, 27),
               random.between(1, 5)};
    checkBlock(randomWarp(points, isViolent ? 200 : 5, random), chroma, block, random);
  }
}

LEVEL_TEST(Warp, CopiesStopAtTheLastSampleOfTheSprite) {
  Random random;
  for (const bool chroma : {false, true})
    for (int half = 0; half < 4; ++half) {
      // Block and sprite are equally large, so an unneeded neighbour of the last column or row
      // would lie outside. The low bit of half sets the horizontal half sample and the high bit
      // the vertical one; in chroma, half a sample takes du = 2, which is one luma sample.
      const int side = chroma ? 8 : 16, unit = chroma ? 2 : 1;
      const WarpModel warp = {1, {unit * (half % 2)}, {unit * (half / 2)}};
      checkBlock(warp, chroma, {0, 0, side, side}, random);
    }
}

LEVEL_TEST(Warp, TermsBeyond32BitsAreExact) {
  Random random;
  // In the first case the model's g is 11520 * 328 * 576 = 2176450560, just above INT_MAX. In the
  // second a slope above 2^20 is multiplied by columns from 60000 on, and in the third 16 * w2 is
  // 2^34. The 1 x 1 vop makes delta and the rounder zero. The last two put 16 times a coordinate
  // beyond 32 bits.
  const struct {
    WarpModel warp;
    OrbiRoiRect block;
  } cases[] = {
      {{.points = 4, .dv = {0, 0, 0, 41}, .sprite = {690, 560, 40, 40}, .vop = {0, 0, 720, 576}},
       {704, 560, 16, 16}},
      {{.points = 2, .du = {1, 900}, .sprite = {60400, 0, 48, 20}, .vop = {0, 0, 65000, 16}},
       {60000, 0, 16, 16}},
      {{.points = 3, .du = {1, 3, 5}, .vop = {0, 0, 1 << 30, 1 << 30}}, {0, 0, 16, 16}},
      {{.points = 2, .du = {1, 1}, .vop = {0, 0, 1, 1}}, {0, 0, 16, 16}},
      {{.points = 0}, {INT_MAX - 7, 0, 16, 16}},
      {{.points = 1, .sprite = {INT_MIN, 0, 20, 20}}, {INT_MAX - 7, 0, 16, 16}}};
  for (const auto& [warp, block] : cases) {
    checkBlock(warp, false, block, random);
    checkBlock(warp, true, {block.x / 2, block.y / 2, 8, 8}, random);
  }
}

LEVEL_TEST(Warp, ZeroDenominatorStaysInsideTheSprite) {
  // All four corners fall on one point.
  const WarpModel warp = {4, {0, -32, 0, 0}, {0, 0, -32, 0}};
  const WarpSpec spec;
  ASSERT_EQ(warp.init(spec.get()), orbStatusNoError);
  const Plane<uint8_t> src(16, 16, std::vector<uint8_t>(256, 7)), dst(16, 16);
  ASSERT_EQ(orbiWarpLuma_MPEG4_8u_C1R(src.data(), 16, dst.data(), 16, &warp.vop, spec.get()),
            orbStatusNoError);
  EXPECT_EQ(dst.values(), src.values());
}

std::pair<int, int> globalVector(const WarpModel& warp, int x, int y) {
  const WarpSpec spec;
  // Values that no example expects, so that even a zero vector has to be written.
  OrbiMotionVector_16s vector = {99, 99};
  EXPECT_EQ(warp.init(spec.get()), orbStatusNoError);
  EXPECT_EQ(orbiCalcGlobalMV_MPEG4(x, y, &vector, spec.get()), orbStatusNoError);
  return {vector.x, vector.y};
}

LEVEL_TEST(Warp, GlobalVectorIsTheMeanDisplacement) {
  // 2 half samples equal 4 quarter samples, fcode 1 limits 40 and -40 to 31 and -32, and the
  // four-point example gives zero despite its displacements.
  const std::pair<WarpModel, std::pair<int, int>> examples[] = {
      {{.points = 0}, {0, 0}},
      {{.points = 1, .du = {3}, .dv = {-2}}, {3, -2}},
      {{.points = 1, .du = {3}, .dv = {-2}, .quarterSample = 1}, {6, -4}},
      {{.points = 1, .du = {40}, .dv = {-40}, .fcode = 1}, {31, -32}},
      {{.points = 2, .du = {2}}, {2, 0}},
      {{.points = 2, .du = {2}, .quarterSample = 1}, {4, 0}},
      {{.points = 4, .du = {5, 1}}, {0, 0}}};
  for (const auto& [warp, expected] : examples) EXPECT_EQ(globalVector(warp, 32, 48), expected);

  Random random;
  for (int round = 0; round < 200; ++round) {
    WarpModel warp = randomWarp(2 + round % 2, 30, random);
    // A width of up to 80 << 12 = 327680 raises delta to 19 and so enlarges the products.
    if (round % 5 == 0) warp.vop.width <<= random.between(6, 12);
    const int x = random.between(-16, warp.vop.width), y = random.between(-16, warp.vop.height);
    const OrbiMotionVector_16s expected = warp.globalVector(x, y);
    ASSERT_EQ(globalVector(warp, x, y), (std::pair<int, int>(expected.x, expected.y))) << round;
  }
}

LEVEL_TEST(Warp, InitChecksInOrder) {
  EXPECT_EQ(WarpSpec::size(), level() == 0 ? 280 : level() == 1 ? 328 : 384);
  EXPECT_EQ(orbiWarpGetSize_MPEG4(nullptr), orbStatusNullPointer);
  EXPECT_EQ(WarpModel{.points = 5}.init(nullptr), orbStatusNullPointer);

  const WarpSpec spec;
  // fcode = 8 with an empty sprite is bad twice and shows that ranges are checked before sizes.
  const std::pair<WarpModel, OrbStatus> cases[] = {
      {{.points = -1}, orbStatusOutOfRange},
      {{.points = 5}, orbStatusOutOfRange},
      {{.points = 4, .spriteType = 2}, orbStatusOutOfRange},
      {{.accuracy = -1}, orbStatusOutOfRange},
      {{.accuracy = 4}, orbStatusOutOfRange},
      {{.fcode = 0}, orbStatusOutOfRange},
      {{.fcode = 8, .sprite = {}}, orbStatusOutOfRange},
      {{.sprite = {0, 0, 0, 1}}, orbStatusSizeError},
      {{.vop = {0, 0, 1, 0}}, orbStatusSizeError},
      {{.points = 2, .vop = {0, 0, (1 << 30) + 1, 1}}, orbStatusSizeError},
      {{.points = 3, .vop = {0, 0, 1, INT_MAX}}, orbStatusSizeError}};
  for (const auto& [warp, status] : cases) EXPECT_EQ(warp.init(spec.get()), status);

  const OrbiRoiRect rect = {0, 0, 16, 16};
  // Both trajectories are null here, which matters only if there are points to read: the last call
  // below succeeds with none.
  const auto init = [&](int points, const OrbiRoiRect* sprite, const OrbiRoiRect* vop) {
    return orbiWarpInit_MPEG4(spec.get(), nullptr, nullptr, points, 1, 0, 0, 0, 1, sprite, vop);
  };
  EXPECT_EQ(init(5, nullptr, nullptr), orbStatusOutOfRange);
  EXPECT_EQ(init(0, nullptr, &rect), orbStatusNullPointer);
  EXPECT_EQ(init(0, &rect, nullptr), orbStatusNullPointer);

  // Only the missing trajectories are found after the record has been marked.
  OrbiMotionVector_16s vector;
  EXPECT_EQ(orbiCalcGlobalMV_MPEG4(0, 0, &vector, spec.get()), orbStatusContextMismatch);
  EXPECT_EQ(init(4, &rect, &rect), orbStatusNullPointer);
  EXPECT_EQ(orbiCalcGlobalMV_MPEG4(0, 0, &vector, spec.get()), orbStatusNoError);
  EXPECT_EQ(init(0, &rect, &rect), orbStatusNoError);
}

LEVEL_TEST(Warp, WarpersCheckInOrder) {
  const Buffer<uint8_t> nothing(0);
  const WarpSpec spec;
  const auto expectBoth = [&](uint8_t* dst, const OrbiRoiRect* block,
                              const OrbiWarpSpec_MPEG4* record, OrbStatus status) {
    uint8_t* p = nothing.data();
    EXPECT_EQ(orbiWarpLuma_MPEG4_8u_C1R(p, 8, dst, 8, block, record), status);
    EXPECT_EQ(orbiWarpChroma_MPEG4_8u_P2R(p, 8, p, 8, p, 8, dst, 8, block, record), status);
  };
  const OrbiRoiRect empty = {0, 0, 0, 8};
  expectBoth(nothing.data(), &empty, nullptr, orbStatusNullPointer);
  expectBoth(nullptr, &empty, spec.get(), orbStatusNullPointer);
  // The block is null as well, yet the missing mark is reported, so the record is checked before
  // the block.
  expectBoth(nothing.data(), nullptr, spec.get(), orbStatusContextMismatch);
  EXPECT_EQ(orbiCalcGlobalMV_MPEG4(0, 0, nullptr, spec.get()), orbStatusNullPointer);
  ASSERT_EQ(WarpModel{2}.init(spec.get()), orbStatusNoError);
  expectBoth(nothing.data(), nullptr, spec.get(), orbStatusNullPointer);
  // An empty block succeeds without touching the buffers, which hold no bytes.
  expectBoth(nothing.data(), &empty, spec.get(), orbStatusNoError);
}

}  // namespace
}  // namespace orb::test
