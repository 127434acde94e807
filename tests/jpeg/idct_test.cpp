/*
 * Holds the inverse transforms to integer models, bit for bit. A random block goes through a
 * library form and through the model for the current level, mostly plain at level 0 and vector
 * above it, and the two results must be equal. The dequantising forms multiply by a table first
 * and add 128 to the samples, which the video forms do not. The remaining tests pin results of a
 * lone DC coefficient, the order in which rows are written, the zigzag reordering and the order of
 * the argument checks.
 */
#include "tests/jpeg/coded_data.h"
#include "tests/jpeg/transform_models.h"

namespace orb::test {
namespace {

// Magnitudes from the harmless to those that wrap and saturate, with some zeros among them.
Block randomBlock(Random& random) {
  // The limit runs from 7 to 32767, which gives values from -8..7 up to the full 16-bit range.
  // With oneIn at 1 no value is dropped; at 4 about a quarter stay.
  const int limit = (1 << random.between(3, 15)) - 1, oneIn = random.between(1, 4);
  Block block = random.values<int16_t>(64, -limit - 1, limit);
  for (int16_t& value : block) value = random.between(1, oneIn) == 1 ? value : 0;
  return block;
}

// The block is taken by value, so the caller's copy keeps its coefficients. A corner of 8 clears
// nothing.
Values cornerOf(Values block, int corner) {
  for (int i = 0; i < 64; ++i)
    if (i / 8 >= corner || i % 8 >= corner) block[i] = 0;
  return block;
}

// Coefficients outside the corner must have no effect, so the model clears them while the library
// gets the whole block. At level 0 the reduced corners also have an arithmetic of their own,
// plain::sparse.
Values modelOfLevel(const Values& block, int corner) {
  if (level() > 0) return vector::transform(cornerOf(block, corner), 8);
  return plain::transform(cornerOf(block, corner), corner == 8 ? plain::full : plain::sparse);
}

// Guard pages on most rounds, odd addresses on some.
Alignment alignmentOf(int round) { return {round % 4 == 3 ? round % 64 : -1}; }

const std::pair<decltype(&orbiDCT8x8Inv_16s_C1I), int> inPlaceForms[] = {
    {orbiDCT8x8Inv_16s_C1I, 8}, {orbiDCT8x8Inv_4x4_16s_C1I, 4}, {orbiDCT8x8Inv_2x2_16s_C1I, 2}};

LEVEL_TEST(Idct, VideoFormsFollowTheirLevelsArithmetic) {
  Random random;
  for (int round = 0; round < 100; ++round) {
    const Block block = randomBlock(random);
    const Values wide(block.begin(), block.end());
    for (const auto& [transform, corner] : inPlaceForms) {
      // A fresh copy for each form, because the transform overwrites its input.
      const Buffer<int16_t> srcDst(block, alignmentOf(round));
      ASSERT_EQ(transform(srcDst.data()), orbStatusNoError);
      const Values expected = modelOfLevel(wide, corner);
      ASSERT_EQ(srcDst.values(), Block(expected.begin(), expected.end())) << "corner " << corner;
    }
    const Buffer<int16_t> src(block, alignmentOf(round));
    const Plane<uint8_t> dst(8, 8, PlaneLayout{.gap = round % 3});
    ASSERT_EQ(orbiDCT8x8Inv_16s8u_C1R(src.data(), dst.data(), dst.step()), orbStatusNoError);
    const Values expected = modelOfLevel(wide, 8);
    // The samples are clamped as they are, with no 128 added.
    ASSERT_TRUE(
        matches(dst, [&](int x, int y) { return std::clamp(int(expected[8 * y + x]), 0, 255); }));
    ASSERT_EQ(src.values(), block);
  }
}

// A lone DC coefficient gives dc / 8 everywhere. Level 0 rounds halves up: 4 gives 1 and -4 gives
// 0. The other levels round them down in the middle rows, to 0 and -1. For 4096 the quotient of
// 512 wraps to -512 at level 0, while the others stop at 511.
LEVEL_TEST(Idct, KnownResultsOfADcCoefficient) {
  // The coefficient; level 0's result; the other levels', in rows 3 and 4 and elsewhere.
  const int cases[][4] = {{0, 0, 0, 0},          {800, 100, 100, 100},  {4, 1, 0, 1},
                          {-4, 0, -1, 0},        {1020, 128, 127, 128}, {4092, 512, 511, 511},
                          {4096, -512, 511, 511}};
  for (const auto& [dc, atLevel0, middle, outer] : cases) {
    Block block = blockWith({{0, dc}}), expected(64, int16_t(level() == 0 ? atLevel0 : outer));
    if (level() > 0) std::fill_n(&expected[3 * 8], 16, middle);
    orbiDCT8x8Inv_16s_C1I(block.data());
    EXPECT_EQ(block, expected) << dc;
  }
}

// A form reads the top left corner x corner coefficients and writes size x size samples. From
// wrapsFromLevel on, its products wrap to 16 bits; below that level the wider result is kept or
// passed to vector::limited.
struct DequantisingForm {
  decltype(&orbiDCTQuantInv8x8LS_JPEG_16s8u_C1R) transform;
  int corner, size, wrapsFromLevel;

  // The result lacks the 128 that the caller adds, and its rows are eight values apart whatever
  // the size.
  Values model(const Block& block, const std::vector<uint16_t>& table) const {
    if (corner == 1) {
      // With the DC coefficient alone, the 128 is added before the possible wrap and taken off
      // again for the caller: 80 * 2 gives 20 + 128 = 148, returned as 20. The factor is unsigned
      // here, and even 32768 * 65535 fits an int.
      const int value = (block[0] * table[0] >> 3) + 128;
      return Values(64, (level() >= wrapsFromLevel ? int16_t(value) : value) - 128);
    }
    Values products(64);
    for (int i = 0; i < 64; ++i) {
      // The factor is read as a signed number here, so 65535 counts as -1.
      const int product = block[i] * int16_t(table[i]);
      // A product of 60000 wraps to -5536.
      products[i] = level() >= wrapsFromLevel ? int16_t(product) : vector::limited(product);
    }
    if (size == 8) return modelOfLevel(products, corner);
    // The forms with smaller output change arithmetic at level 2, so level 1 still follows the
    // plain model.
    if (level() >= 2) return vector::transform(products, size);
    return size == 4 ? plain::transform(products, plain::toHalf)
                     : plain::transform(products, plain::toQuarter, 13);
  }
};

const DequantisingForm dequantisingForms[] = {{orbiDCTQuantInv8x8LS_JPEG_16s8u_C1R, 8, 8, 1},
                                              {orbiDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R, 4, 8, 2},
                                              {orbiDCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R, 2, 8, 2},
                                              {orbiDCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R, 1, 8, 2},
                                              {orbiDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R, 8, 4, 2},
                                              {orbiDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R, 8, 2, 2}};

LEVEL_TEST(Idct, DequantisingFormsFollowTheirLevelsArithmetic) {
  Random random;
  for (int round = 0; round < 120; ++round) {
    const Block block = randomBlock(random);
    // One round in five draws factors from the whole 16-bit range, to reach those read as negative
    // and products that overflow.
    const auto table = random.values<uint16_t>(64, 1, round % 5 == 0 ? 65535 : 4);
    const Buffer<int16_t> src(block, alignmentOf(round));
    const Buffer<uint16_t> factors(table, alignmentOf(round));
    for (const auto& form : dequantisingForms) {
      const Plane<uint8_t> dst(form.size, form.size, PlaneLayout{.gap = round % 3});
      ASSERT_EQ(form.transform(src.data(), dst.data(), dst.step(), factors.data()),
                orbStatusNoError);
      const Values expected = form.model(block, table);
      ASSERT_TRUE(matches(
          dst, [&](int x, int y) { return std::clamp(int(expected[8 * y + x]) + 128, 0, 255); }))
          << "corner " << form.corner << ", round " << round;
    }
    ASSERT_EQ(src.values(), block);
  }
}

// With a step of 1, row y starts at byte y and covers the tails of the rows before it. If rows are
// written from the top down, byte y ends up with the first sample of row y. Eight rows of eight
// take 7 + 8 = 15 bytes.
LEVEL_TEST(Idct, LaterRowsOverwriteEarlierOnes) {
  const Block block = Random().values<int16_t>(64, -50, 50);
  const std::vector<uint16_t> table(64, 1);
  for (const auto& form : dequantisingForms) {
    const Plane<uint8_t> apart(form.size, form.size);
    const Buffer<uint8_t> overlapping(2 * form.size - 1);
    form.transform(block.data(), apart.data(), apart.step(), table.data());
    form.transform(block.data(), overlapping.data(), 1, table.data());
    for (int y = 0; y < form.size; ++y) EXPECT_EQ(overlapping.at(y), apart.at(0, y));
  }
}

LEVEL_TEST(Idct, ZigzagAndQuantisationTables) {
  const auto values = Random().values<int16_t>(64);
  const auto bytes = Random().values<uint8_t>(64);
  const Buffer<int16_t> block(64);
  const Buffer<uint16_t> table(64, {1});
  ASSERT_EQ(orbiZigzagInv8x8_16s_C1(Buffer(values).data(), block.data()), orbStatusNoError);
  ASSERT_EQ(orbiQuantInvTableInit_JPEG_8u16u(Buffer(bytes).data(), table.data()), orbStatusNoError);
  // Entry k of the input is in zigzag order, and positionOf(k) is its place in the block. The
  // quantisation table is widened to 16 bits on the way.
  for (int k = 0; k < 64; ++k) {
    EXPECT_EQ(block.at(positionOf(k)), values[k]);
    EXPECT_EQ(table.at(positionOf(k)), bytes[k]);
  }
}

LEVEL_TEST(Idct, ChecksComeInOrder) {
  const Buffer<int16_t> src(0);
  const Buffer<uint8_t> dst(0);
  for (const auto& form : dequantisingForms) {
    EXPECT_EQ(form.transform(nullptr, dst.data(), 0, nullptr), orbStatusNullPointer);
    EXPECT_EQ(form.transform(src.data(), nullptr, 0, nullptr), orbStatusNullPointer);
    // The step is checked between the pointers: a bad step wins over a null table, but not over a
    // null source or destination.
    EXPECT_EQ(form.transform(src.data(), dst.data(), 0, nullptr), orbStatusStepError);
    EXPECT_EQ(form.transform(src.data(), dst.data(), 1, nullptr), orbStatusNullPointer);
  }
  for (const auto& form : inPlaceForms) EXPECT_EQ(form.first(nullptr), orbStatusNullPointer);
  EXPECT_EQ(orbiDCT8x8Inv_16s8u_C1R(src.data(), nullptr, 0), orbStatusNullPointer);
  EXPECT_EQ(orbiDCT8x8Inv_16s8u_C1R(src.data(), dst.data(), 0), orbStatusStepError);
  EXPECT_EQ(orbiZigzagInv8x8_16s_C1(src.data(), nullptr), orbStatusNullPointer);
  EXPECT_EQ(orbiQuantInvTableInit_JPEG_8u16u(dst.data(), nullptr), orbStatusNullPointer);
}

}  // namespace
}  // namespace orb::test
