/*
 * Checks the intra inverse quantiser against a model, mostly through one helper that sets up a
 * record, runs the function on a copy of the levels and returns the result. The DC scaler is
 * pinned first with explicit numbers. The random test can then take its DC from the function
 * itself and leave the other coefficients and the mismatch control to the model. The last test
 * walks one record from unmarked, through the wrong kind, to marked, and watches the status
 * change.
 */
#include <climits>

#include "tests/mpeg4/quantiser_model.h"

namespace orb::test {
namespace {

Block dequantised(const QuantiserModel& quantiser, const Block& levels, int last, int blockType = 0,
                  Alignment alignment = {}) {
  const IntraSpec spec;
  const Buffer<int16_t> block(levels, alignment);
  EXPECT_EQ(orbiQuantInvIntraInit_MPEG4(quantiser.weights(), spec.get(), quantiser.bitsPerPixel),
            orbStatusNoError);
  EXPECT_EQ(
      orbiQuantInvIntra_MPEG4_16s_C1I(block.data(), last, spec.get(), quantiser.qp, blockType),
      orbStatusNoError);
  return block.values();
}

Block dcOnly(int16_t dc) {
  Block block(64);
  block[0] = dc;
  return block;
}

LEVEL_TEST(Dequantise, DcScalerFollowsQpAndPlane) {
  const struct {
    int qp, luma, chroma;
  } cases[] = {{1, 8, 8},   {4, 8, 8},    {5, 10, 9},   {8, 16, 10},
               {9, 17, 11}, {24, 32, 18}, {25, 34, 19}, {511, 1006, 505}};
  // A level of 1 or -1 returns the scaler itself. Luma goes from 8 to 2 * QP, QP + 8 and 2 * QP -
  // 16, with steps after 4, 8 and 24; chroma from 8 to (QP + 13) / 2 and QP - 6. The depth of 12
  // bits admits a QP of 511.
  for (const auto [qp, luma, chroma] : cases) {
    EXPECT_EQ(dequantised({qp, 12}, dcOnly(1), 0, 0)[0], luma);
    EXPECT_EQ(dequantised({qp, 12}, dcOnly(-1), 0, 2)[0], -chroma);
  }
  // 300 * 46 is 13800, which is cut to 2047.
  EXPECT_EQ(dequantised({31}, dcOnly(300), 0)[0], 2047);
}

LEVEL_TEST(Dequantise, BothMethodsAtEveryDepth) {
  Random random;
  for (int round = 0; round < 500; ++round) {
    const auto quantiser = QuantiserModel::any(random);
    // Beyond both ends of the block too.
    const int last = round % 25 == 0 ? INT_MAX : random.between(-2, 70);
    Block levels = dcOnly(int16_t(random.between(-300, 300)));
    // Levels past `last` stay zero, as the function is told that nothing follows. A negative
    // `last` leaves just the DC.
    for (int i = 1; i <= std::min(last, 63); ++i) {
      // Picking a power of two first spreads the levels over all magnitudes. One in ten sits at
      // the negative limit, which can be -32768.
      const int limit = 1 << random.between(0, 15);
      levels[i] = int16_t(random.between(0, 9) ? random.between(-limit, limit - 1) : -limit);
    }
    Block expected = quantiser.scaled(levels, false);
    expected[0] = dequantised(quantiser, dcOnly(levels[0]), 0)[0];
    ASSERT_EQ(dequantised(quantiser, levels, last, 0, {round % 2 ? round % 16 : -1}),
              quantiser.withMismatchControl(expected))
        << round;
  }
}

LEVEL_TEST(Dequantise, OffsetSaturatesAtTheEndOfTheLanes) {
  Block levels(64);
  // 2 * 2048 * 8 is 32768, so the product alone reaches the lowest 16-bit value. The offset then
  // goes beyond it and must saturate, not wrap to a positive number.
  levels[1] = -2048;
  EXPECT_EQ(dequantised({8, 12}, levels, 63)[1], -32768);
}

LEVEL_TEST(Dequantise, ChecksComeInOrder) {
  EXPECT_EQ(IntraSpec::size(), 156);
  EXPECT_EQ(InterSpec::size(), 156);
  EXPECT_EQ(orbiQuantInvInterGetSize_MPEG4(nullptr), orbStatusNullPointer);

  const IntraSpec spec;
  const Buffer<int16_t> nothing(0);
  const auto statusAt = [&](int qp) {
    return orbiQuantInvIntra_MPEG4_16s_C1I(nothing.data(), 63, spec.get(), qp, 0);
  };
  EXPECT_EQ(orbiQuantInvIntra_MPEG4_16s_C1I(nullptr, 63, spec.get(), 0, 0), orbStatusNullPointer);
  EXPECT_EQ(orbiQuantInvIntra_MPEG4_16s_C1I(nothing.data(), 63, nullptr, 0, 0),
            orbStatusNullPointer);
  EXPECT_EQ(orbiQuantInvIntraInit_MPEG4(nullptr, nullptr, 3), orbStatusNullPointer);
  for (const int bits : {3, 13})
    EXPECT_EQ(orbiQuantInvIntraInit_MPEG4(nullptr, spec.get(), bits), orbStatusOutOfRange);
  // The mark on the record is checked before the QP, which is wrong here too.
  EXPECT_EQ(statusAt(0), orbStatusContextMismatch);

  // Both kinds of record take 156 bytes, so this one can hold either; the mark must tell them
  // apart.
  auto* asInter = reinterpret_cast<OrbiQuantInvInterSpec_MPEG4*>(spec.get());
  EXPECT_EQ(orbiQuantInvInterInit_MPEG4(nullptr, asInter, 8), orbStatusNoError);
  EXPECT_EQ(statusAt(0), orbStatusContextMismatch);

  // A zero weight ends the reading of the matrix, and is found after the record has been marked.
  const Buffer<uint8_t> matrix(std::vector<uint8_t>{16, 16, 0});
  EXPECT_EQ(orbiQuantInvIntraInit_MPEG4(matrix.data(), spec.get(), 8), orbStatusQuantError);
  // With the mark now right, the same call gets as far as the QP, where both 0 and 32 are refused
  // at 8 bits.
  EXPECT_EQ(statusAt(0), orbStatusQuantError);
  EXPECT_EQ(statusAt(32), orbStatusQuantError);
}

}  // namespace
}  // namespace orb::test
