/*
 * Checks both halves of lossless JPEG decoding: rebuilding rows from prediction differences, and
 * reading such differences from Huffman codes. For the first, the tests predict random rows
 * themselves with prediction and differencesOf, and the library must get the rows back. For the
 * second, encodeRandomDifferences writes known values, which are read back one by one and in rows
 * of interleaved components. A last test pins the order of the argument checks.
 */
#include "tests/jpeg/coded_data.h"

namespace orb::test {
namespace {

using Row = std::vector<int16_t>;

// T.81 table H.1, on signed samples.
int prediction(int predictor, int a, int b, int c) {
  // Rounds down for negative values too, where a plain division would round towards zero: -3
  // becomes -4 / 2 = -2.
  const auto half = [](int value) { return (value - (value & 1)) / 2; };
  switch (predictor) {
    case 1: return a;
    case 2: return b;
    case 3: return c;
    case 4: return a + b - c;
    case 5: return a + half(b - c);
    case 6: return b + half(a - c);
    default: return half(a + b);
  }
}

Row differencesOf(const Row& row, const Row& above, int predictor) {
  // The first sample has no left neighbour, so it is predicted from the one above whatever the
  // predictor.
  Row differences = {int16_t(row[0] - above[0])};
  // Differences wrap to 16 bits: 30000 less -30000 is 60000, stored as -5536. Adding the
  // prediction back with the same wrapping restores the sample.
  for (size_t i = 1; i < row.size(); ++i)
    differences.push_back(
        int16_t(row[i] - prediction(predictor, row[i - 1], above[i], above[i - 1])));
  return differences;
}

LEVEL_TEST(Lossless, EveryPredictorIsUndone) {
  Random random;
  for (int width = 1; width <= 40; ++width)
    for (int predictor = 1; predictor <= 7; ++predictor) {
      const Row above = random.values<int16_t>(width), row = random.values<int16_t>(width);
      const Buffer<int16_t> differences(differencesOf(row, above, predictor)),
          dst(width, {width % 4 - 1});
      ASSERT_EQ(orbiReconstructPredRow_JPEG_16s_C1(differences.data(), Buffer(above).data(),
                                                   dst.data(), width, predictor),
                orbStatusNoError);
      ASSERT_EQ(dst.values(), row) << "predictor " << predictor;
    }
}

LEVEL_TEST(Lossless, TheFirstRowStartsMidway) {
  // The start is 1 << (precision - pointTransform - 1), cut to 16 bits: 12 and 2 give 1 << 9 =
  // 512, and 16 and 0 give 32768, which reads as -32768. Where the exponent would be negative the
  // start is 0, even for a huge point transform.
  const int cases[][3] = {{8, 0, 128}, {12, 2, 512}, {16, 0, -32768},
                          {2, 1, 1},   {8, 8, 0},    {2, INT_MAX, 0}};
  for (const auto& [precision, pointTransform, start] : cases)
    for (const int width : {1, 8, 9, 30}) {
      // A row above that is filled with the start value, with predictor 1, models the first row:
      // the first sample is predicted from the start and the others from their left neighbour.
      const Row row = Random(width).values<int16_t>(width);
      const Buffer<int16_t> differences(differencesOf(row, Row(width, int16_t(start)), 1)),
          dst(width);
      ASSERT_EQ(orbiReconstructPredFirstRow_JPEG_16s_C1(differences.data(), dst.data(), width,
                                                        precision, pointTransform),
                orbStatusNoError);
      ASSERT_EQ(dst.values(), row) << precision << " bits less " << pointTransform;
    }
}

// Differences of every size. The largest is coded as 16, or as any size above.
Row encodeRandomDifferences(int count, Encoder& encoder) {
  Random random(count);
  Row differences(count);
  for (int16_t& difference : differences) {
    // The random shift spreads the values over the sizes; without it nearly all would be large. A
    // shift of 15 leaves 0 or -1.
    difference = int16_t(random.between(-32768, 32767) >> random.between(0, 15));
    if (random.between(0, 15) == 0) difference = INT16_MIN;
    // The symbol stands alone here, as no further bits follow a size of 16 or above.
    if (difference == INT16_MIN)
      encoder.symbol(random.between(0, 1) ? 16 : random.between(17, 255));
    else encoder.number(difference);
  }
  return differences;
}

LEVEL_TEST(Lossless, DifferencesComeBackOneByOne) {
  Encoder encoder;
  const Row differences = encodeRandomDifferences(1000, encoder);
  // The closing symbol announces 15 more bits that are not there. The call that meets it must fail
  // and leave the previous difference in the block.
  Segment in(encoder.symbol(15).finish());
  for (const int16_t difference : differences) {
    ASSERT_EQ(in.difference(), orbStatusNoError);
    ASSERT_EQ(in.block.at(0), difference);
  }
  EXPECT_EQ(in.difference(), orbStatusJpegCoeffError);
  EXPECT_EQ(in.block.at(0), differences.back());
}

LEVEL_TEST(Lossless, DifferencesComeBackInRows) {
  constexpr int width = 23, height = 9;
  for (int count = 1; count <= 5; ++count) {
    // A count of 5 is passed on to the decoder but must act like 4.
    const int components = std::min(count, 4);
    Encoder encoder;
    const Row differences = encodeRandomDifferences(width * height * components, encoder);
    Segment in(encoder.finish());
    const Plane<int16_t> dst(width, components, PlaneLayout{.gap = 3});
    Buffer<int16_t*> rows(components);
    for (int c = 0; c < components; ++c) rows.set(c, dst.address(0, c));
    for (int y = 0; y < height; ++y) {
      ASSERT_EQ(in.rows(rows.data(), width, count), orbStatusNoError);
      // Components alternate within a pixel, and each row of dst collects one of them. With three
      // components, x = 2 and c = 1 in row 1 take difference (23 + 2) * 3 + 1 = 76.
      ASSERT_TRUE(matches(
          dst, [&](int x, int c) { return differences[(y * width + x) * components + c]; }));
    }
    // Bits that the decoder has read ahead but not used must not count as consumed.
    EXPECT_EQ(in.bitsConsumed(), encoder.bitCount());
  }
}

LEVEL_TEST(Lossless, EachComponentHasItsOwnTable) {
  OrbiDecodeHuffmanSpec onlySize2;
  // The table has a single code, the bit 0, which means a size of 2.
  const uint8_t counts[16] = {1}, sizes[] = {2};
  orbiDecodeHuffmanSpecInit_JPEG_8u(counts, sizes, &onlySize2);
  // The second component's 001 is the code 0 and the bits 01, which stand for -2; its 011 gives 3.
  // The first component's 70 and -1 use the ordinary table, so a mix-up of tables changes the
  // values.
  Segment in(Encoder().number(70).bits(0b0'01, 3).number(-1).bits(0b0'11, 3).finish(plenty));
  const OrbiDecodeHuffmanSpec* const specs[] = {in.spec, &onlySize2};
  const Buffer<int16_t> dst(4);
  int16_t* const rows[] = {dst.data(), dst.data() + 2};
  EXPECT_EQ(orbiDecodeHuffmanRow_JPEG_1u16s_C1P4(in.data.data(), in.length, &in.position, rows, 2,
                                                 2, &in.marker, specs, &in.state),
            orbStatusNoError);
  EXPECT_EQ(dst.values(), Row({70, -1, -2, 3}));
}

LEVEL_TEST(Lossless, PredictionChecksComeInOrder) {
  const Buffer<int16_t> empty(0);
  int16_t* const row = empty.data();
  const auto first = orbiReconstructPredFirstRow_JPEG_16s_C1;
  const auto later = orbiReconstructPredRow_JPEG_16s_C1;
  EXPECT_EQ(first(row, nullptr, 0, 8, 0), orbStatusNullPointer);
  EXPECT_EQ(later(row, nullptr, row, 0, 1), orbStatusNullPointer);
  EXPECT_EQ(first(row, row, 0, 1, 0), orbStatusSizeError);
  EXPECT_EQ(later(row, row, row, 0, 0), orbStatusSizeError);
  // Precisions of 1 and 17 are just outside the accepted range, as are predictors 0 and 8. The
  // point transform must not be negative.
  for (const OrbStatus status :
       {first(row, row, 1, 1, 0), first(row, row, 1, 17, 0), first(row, row, 1, 8, -1),
        later(row, row, row, 1, 0), later(row, row, row, 1, 8)})
    EXPECT_EQ(status, orbStatusBadArgument);
}

}  // namespace
}  // namespace orb::test
