/*
 * Tests the baseline JPEG block decoder on streams made by the Encoder. Random blocks are coded
 * one after another and must come back with the same coefficients, end index and bit count.
 * Hand-made streams then cover odd but accepted codes, damage and truncation, and a marker that
 * stops reading. The DC predictor runs on from block to block, so blocks must be decoded in the
 * order they were coded.
 */
#include "tests/jpeg/coded_data.h"

namespace orb::test {
namespace {

// Appends a random block to the scan, and returns it with the index at which it ends.
std::pair<Block, int> encodeRandomBlock(Random& random, Encoder& encoder, int16_t& predictor) {
  // The random divisor spreads the numbers over all sizes from 0 to 15 bits; without it nearly all
  // would be long.
  const auto randomNumber = [&] {
    return random.between(-32767, 32767) / (1 << random.between(0, 15));
  };
  Block block(64);
  const int difference = randomNumber(), oneIn = random.between(1, 20);
  encoder.number(difference);
  // The sum wraps to 16 bits, so 30000 + 10000 becomes -25536, and the decoder has to wrap alike.
  block[0] = predictor = int16_t(predictor + difference);
  int end = 1;
  for (int k = 1; k < 64; ++k) {
    const int value = random.between(1, oneIn) == 1 ? randomNumber() : 0;
    if (value == 0) continue;
    // A symbol has room for a run of 15 at most. From end 1 to k 40 there are 39 zeros: two
    // symbols of sixteen, then a run of 7.
    for (; k - end > 15; end += 16) encoder.symbol(sixteenZeros);
    encoder.number(value, k - end);
    block[positionOf(k)] = int16_t(value);
    end = k + 1;
  }
  // A block whose coefficient 63 is not zero ends without this symbol.
  if (end < 64) encoder.symbol(endOfBlock);
  return {block, end};
}

LEVEL_TEST(Baseline, RandomBlocksComeBack) {
  Random random;
  Encoder encoder;
  int16_t predictor = 0;
  std::vector<std::pair<Block, int>> blocks(300);
  for (auto& block : blocks) block = encodeRandomBlock(random, encoder, predictor);

  // With no tail the last block ends close to the end of the buffer, where reading ahead has to
  // stop.
  for (const Bytes& tail : {Bytes(), endOfImage}) {
    Segment in(encoder.finish(tail));
    for (const auto& [block, end] : blocks) {
      ASSERT_EQ(in.baseline(), orbStatusNoError);
      ASSERT_EQ(in.block.values(), block);
      ASSERT_EQ(in.state.zigzagEnd, end);
    }
    EXPECT_EQ(in.bitsConsumed(), encoder.bitCount());
  }
}

// A DC difference of 5, and zeros up to index 48.
Encoder upTo49() {
  return Encoder().number(5).symbol(sixteenZeros).symbol(sixteenZeros).symbol(sixteenZeros);
}

LEVEL_TEST(Baseline, OddAndDamagedBlocks) {
  const int unwritten = level() == 0 ? -1 : 0;
  const struct {
    Bytes data;
    OrbStatus status;
    Block block;
    int end;
  } cases[] = {
      {Encoder().symbol(0x10).symbol(0x30).finish(plenty), 0, blockWith({{0, 100}}), 1},
      {upTo49().symbol(sixteenZeros).finish(plenty), 0, blockWith({{0, 105}}), 65},
      {upTo49().number(1, 6).number(9, 15).finish(plenty), 0,
       blockWith({{0, 105}, {55, 1}, {63, 9}}), 72},
      {upTo49().number(1, 7).number(9, 15).finish(plenty), orbStatusUnknownError,
       blockWith({{0, 105}, {56, 1}}), unwritten},
      {Encoder().symbol(15).finish(), orbStatusJpegCoeffError, Block(64), 0},
      {upTo49().finish({}), orbStatusOutOfBuffer, blockWith({{0, 105}}), 49},
      {upTo49().symbol(0x3F).finish(), orbStatusJpegCoeffError, blockWith({{0, 105}}), 53}};
  // Runs may pass the end: after index 55, a run of 15 leads to 71, which is stored at 63 and
  // gives end 72. One index later it leads to 72, which is an error.
  for (const auto& expected : cases) {
    SCOPED_TRACE(&expected - cases);
    Segment in(expected.data);
    // Stale contents: the 7 has to be cleared even on failure, and -1 shows whether the end index
    // was written.
    in.block.set(20, 7);
    in.predictor = 100;
    in.state.zigzagEnd = -1;
    EXPECT_EQ(in.baseline(), expected.status);
    EXPECT_EQ(in.block.values(), expected.block);
    EXPECT_EQ(in.predictor, expected.block[0] == 0 ? 100 : expected.block[0]);
    EXPECT_EQ(in.state.zigzagEnd, expected.end);
  }
}

LEVEL_TEST(Baseline, ReadsNothingWhileAMarkerIsPending) {
  Segment in(plenty);
  in.marker = 0xD3;
  in.state.bitCount = 7;  // Zeros: one empty block and a bit.
  // Symbol 0 has the code 000, so a zero difference and the end of the block take six of the seven
  // bits. The second call runs short, and must not fetch more from the source.
  EXPECT_EQ(in.baseline(), orbStatusNoError);
  EXPECT_EQ(in.baseline(), orbStatusJpegCoeffError);
  EXPECT_EQ(in.position, 0);
  EXPECT_EQ(in.marker, 0xD3);
}

}  // namespace
}  // namespace orb::test
