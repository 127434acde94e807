// What no encoder's file shows. Valid scans are in pictures_test.cpp.
#include "tests/jpeg/coded_data.h"

namespace orb::test {
namespace {

LEVEL_TEST(Progressive, DcScansTouchOneCoefficient) {
  // Two differences for first scans, the bits 1 and 0 for the refinements, and a size of 15 whose
  // bits are missing.
  Segment in(Encoder().number(-9).number(0).bits(0b10, 2).symbol(15).finish());
  in.block.set(1, 7);
  in.predictor = 4;
  EXPECT_EQ(in.dcFirst(13), orbStatusNoError);
  // The predictor becomes 4 - 9 = -5, and the shifted -40960 is cut to 16 bits, 24576.
  EXPECT_EQ(in.block.at(0), int16_t(-5 * 8192));
  // A difference of 0 keeps -5, stored as -5 * 4 = -20. The refinement bit 1 at position 1 makes
  // that -18, and the bit 0 at position 0 changes nothing.
  EXPECT_EQ(in.dcFirst(2), orbStatusNoError);
  EXPECT_EQ(in.dcRefine(1), orbStatusNoError);
  EXPECT_EQ(in.dcRefine(0), orbStatusNoError);
  // The failed call must leave both the block and the predictor alone.
  EXPECT_EQ(in.dcFirst(0), orbStatusJpegCoeffError);
  EXPECT_EQ(in.block.values(), blockWith({{0, -18}, {1, 7}}));
  EXPECT_EQ(in.predictor, -5);
}

LEVEL_TEST(Progressive, EndOfBandRuns) {
  // Symbol 0x20 starts a run of 4 + 1 = 5 blocks, this one included, so 4 are left after the first
  // call. 0xE0 does the same with 16384 + 77.
  Segment in(Encoder().symbol(0x20).bits(1, 2).symbol(0xE0).bits(77, 14).symbol(0xD0).finish({}));
  for (const int left : {4, 3, 2, 1, 0, 16383 + 77}) {
    EXPECT_EQ(in.acFirst(1, 63, 0), orbStatusNoError);
    EXPECT_EQ(in.state.eobRun, left);
  }
  // With a negative run, acRefine changes nothing and reads no symbol, while acFirst goes on to
  // read 0xD0. The 13 bits that should follow are missing, so the run keeps its base of 1 << 13.
  in.state.eobRun = -1;
  EXPECT_EQ(in.acRefine(1, 63, 0), orbStatusNoError);
  EXPECT_EQ(in.state.eobRun, -1);
  EXPECT_EQ(in.acFirst(1, 63, 0), orbStatusOutOfBuffer);
  EXPECT_EQ(in.state.eobRun, 1 << 13);
  EXPECT_EQ(in.block.values(), Block(64));
}

LEVEL_TEST(Progressive, ARunBeyondTheBandStaysInTheBlock) {
  for (const int last : {5, 63})
    for (int run = 1; run <= 15; ++run) {
      // The band is a single position. From 5, a run of 3 puts the value -3 * 4 = -12 at position
      // 8, and no run gets past 63.
      Segment first(Encoder().number(-3, run).finish(plenty));
      EXPECT_EQ(first.acFirst(last, last, 2), orbStatusNoError);
      EXPECT_EQ(first.block.values(), blockWith({{std::min(last + run, 63), -12}}));
      // A refinement stops skipping at the end of the band, so its new value lands one place
      // beyond the band whatever the run.
      Segment refining(Encoder().number(-1, run).finish(plenty));
      EXPECT_EQ(refining.acRefine(last, last, 2), orbStatusNoError);
      EXPECT_EQ(refining.block.values(), blockWith({{std::min(last + 1, 63), -4}}));
    }
}

LEVEL_TEST(Progressive, RefinementCorrectsWhatItPasses) {
  // A size of 3 counts as 1. Then the sign, three corrections, and a run of two blocks.
  Segment in(Encoder()
                 .symbol(0x13)
                 .bits(0b1'111, 4)
                 .symbol(0x10)
                 .bits(0b0'1, 2)
                 .bits(0b00101, 5)
                 .finish(plenty));
  // In the band 2 to 9, the three corrections go to 3, which already has that bit, to -4, which
  // becomes -6, and to 256, which becomes 258. The run of one zero skips position 4, so the new 2
  // lands at 6. The end of band then corrects 4 at position 9 to 6. Positions 1 and 10 lie outside
  // the band.
  const Block before = blockWith({{1, 9}, {2, 3}, {3, -4}, {5, 256}, {9, 4}, {10, 9}});
  std::copy(before.begin(), before.end(), in.block.data());
  EXPECT_EQ(in.acRefine(2, 9, 1), orbStatusNoError);
  EXPECT_EQ(in.block.values(),
            blockWith({{1, 9}, {2, 3}, {3, -6}, {5, 258}, {6, 2}, {9, 6}, {10, 9}}));
  EXPECT_EQ(in.state.eobRun, 1);
  // The second block of the run reads no symbol, just a bit for each of the five values that are
  // not zero. The bits 00101 turn 258 into 259 and 6 into 7.
  EXPECT_EQ(in.acRefine(2, 9, 0), orbStatusNoError);
  EXPECT_EQ(in.block.values(),
            blockWith({{1, 9}, {2, 3}, {3, -6}, {5, 259}, {6, 2}, {9, 7}, {10, 9}}));
  EXPECT_EQ(in.state.eobRun, 0);
}

// An end of band whose corrections run beyond the data.
LEVEL_TEST(Progressive, RefinementNeedsEveryCorrectionBit) {
  Segment in(Encoder().symbol(0x00).finish({}));
  // With 63 values that are not zero, the end of band needs 63 correction bits.
  for (int i = 1; i < 64; ++i) in.block.set(i, 2);
  EXPECT_EQ(in.acRefine(1, 63, 0), orbStatusOutOfBuffer);
}

// The byte of zeros is two ends of band and a bit too little for a third.
LEVEL_TEST(Progressive, RefinementWarnsOfAMarkerThatWasAlreadyMet) {
  for (const size_t length : {4, 20}) {
    // The second 0xFF is a fill byte before the marker 0xD0, so the position after the marker is
    // 4.
    Bytes data = {0, 0xFF, 0xFF, 0xD0};
    data.resize(length);
    Segment in(data), first(data);
    EXPECT_EQ(in.acRefine(1, 63, 0), orbStatusNoError);
    EXPECT_EQ(std::pair(in.marker, in.position), std::pair(0xD0, 4));
    // The second block still decodes from the bits at hand. Level 0 reports nothing, and the other
    // levels warn of the marker met earlier.
    EXPECT_EQ(in.acRefine(1, 63, 0), level() == 0 ? orbStatusNoError : orbStatusJpegMarkerWarning);
    EXPECT_EQ(in.acRefine(1, 63, 0), orbStatusJpegCoeffError);
    // First scans give no such warning at any level.
    for (int block = 0; block < 2; ++block) EXPECT_EQ(first.acFirst(1, 63, 0), orbStatusNoError);
  }
}

}  // namespace
}  // namespace orb::test
