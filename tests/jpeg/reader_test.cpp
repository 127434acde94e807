// What all the Huffman decoders share: how they read, how they fail, and their checks.
#include <functional>
#include <utility>

#include "tests/jpeg/coded_data.h"

namespace orb::test {
namespace {

// A DC refinement asks for one bit, so it shows a single byte-wise fill.
LEVEL_TEST(Reader, StuffingFillBytesMarkersAndTheEnd) {
  // One bit has been taken, so bitCount is one short of the whole bytes loaded. In the second case
  // FF 00 gives FF, then comes 02, and FF FF 00 gives one more FF: three bytes, 23 bits left, six
  // bytes passed. The last case fails with eight bits still in the buffer, because the fill ends
  // on an FF with nothing after it.
  const struct {
    Bytes data;
    OrbStatus status;
    int position, bitCount, marker;
    uint64_t buffer;
  } cases[] = {{{1, 2, 3, 4, 5}, 0, 4, 31, 0, 0x01020304},
               {{0xFF, 0, 2, 0xFF, 0xFF, 0}, 0, 6, 23, 0, 0xFF02FF},
               {{7, 0xFF, 0xFF, 0xFF, 0xD0, 9}, 0, 5, 7, 0xD0, 7},
               {{0xFF, 0xD9, 9}, orbStatusJpegCoeffError, 2, 0, 0xD9, 0},
               {{7, 0xFF, 0xFF}, orbStatusOutOfBuffer, 3, 8, 0, 7}};
  for (const auto& expected : cases) {
    SCOPED_TRACE(testing::PrintToString(expected.data));
    Segment in(expected.data);
    EXPECT_EQ(in.dcRefine(0), expected.status);
    EXPECT_EQ(in.place(), std::pair(expected.position, expected.bitCount));
    EXPECT_EQ(in.marker, expected.marker);
    EXPECT_EQ(in.state.bitBuffer, expected.buffer);
  }
}

using Decoder = std::function<OrbStatus(Segment&)>;

const Decoder baseline = &Segment::baseline, difference = &Segment::difference;
const Decoder dcFirst = [](Segment& in) { return in.dcFirst(1); };
const Decoder dcRefine = [](Segment& in) { return in.dcRefine(0); };
const Decoder acFirst = [](Segment& in) { return in.acFirst(1, 63, 1); };
const Decoder acRefine = [](Segment& in) { return in.acRefine(2, 50, 0); };
const Decoder row = [](Segment& in) {
  // Two rows of two differences, so four symbols a call. Both rows lie inside the one block, where
  // history() can record them.
  int16_t* const rows[] = {in.block.data(), in.block.data() + 32};
  return in.rows(rows, 2, 2);
};

// Zero bytes are one empty block or difference of 0 after another, at 3 bits a symbol.
LEVEL_TEST(Reader, HowFarEachDecoderReadsAhead) {
  const auto placeAfter = [](const Decoder& decode, int length, int stuffedAt = 0) {
    Bytes data(length);
    // The zero after it makes this a stuffed FF: the data stays valid, but a wide load that meets
    // it has to give way to the byte-wise fill.
    if (stuffedAt > 0) data[stuffedAt] = 0xFF;
    Segment in(data);
    EXPECT_EQ(decode(in), orbStatusNoError);
    return in.place();
  };
  using Place = std::pair<int, int>;
  EXPECT_EQ(placeAfter(baseline, 24), Place(4, 26));
  // Four symbols take 12 bits, which leaves 40 - 12 = 28 after five bytes or 32 - 12 = 20 after
  // four. With the FF at byte 6 every level ends at four bytes, although the quick path would have
  // kept just five.
  EXPECT_EQ(placeAfter(row, 8), level() >= 4 ? Place(5, 28) : Place(4, 20));
  EXPECT_EQ(placeAfter(row, 8, 6), Place(4, 20));
  EXPECT_EQ(placeAfter(difference, 8), level() >= 2 ? Place(3, 21) : Place(4, 29));
  EXPECT_EQ(placeAfter(difference, 7), Place(4, 29));
  EXPECT_EQ(placeAfter(acFirst, 8), level() >= 1 ? Place(8, 61) : Place(4, 29));
  EXPECT_EQ(placeAfter(acFirst, 7), Place(4, 29));
  EXPECT_EQ(placeAfter(acFirst, 9, 7), Place(4, 29));

  // A block of 9 bits: the quick path, which needs 24 bytes, reads eight and hands back three.
  const Bytes block = Encoder().number(2).symbol(endOfBlock).bits(0, 7).finish(Bytes(22));
  Segment in(block), shorter({block.begin(), block.end() - 1});
  // Or-ed together, the two statuses are zero only if both calls succeeded.
  EXPECT_EQ(in.baseline() | shorter.baseline(), orbStatusNoError);
  EXPECT_EQ(in.place(), level() >= 1 ? Place(5, 31) : Place(4, 23));
  EXPECT_EQ(shorter.place(), Place(4, 23));
}

LEVEL_TEST(Reader, NoMatchingCodeTakesSeventeenBits) {
  for (const Decoder& decode : {baseline, dcFirst, acFirst, acRefine, difference, row}) {
    // FE FE contains no FF byte, so nothing is stuffed. Codes end at 16 bits, and the failing
    // lookup has taken one more by the time it gives up. dcRefine is left out because it reads a
    // plain bit and looks up no code.
    Segment in(Encoder().bits(0xFEFE, 16).finish(plenty));
    EXPECT_EQ(decode(in), orbStatusJpegCoeffError);
    EXPECT_EQ(in.bitsConsumed(), 17);
  }
}

// Everything that must not depend on the level, call by call until the first failure.
std::vector<int> history(const Decoder& decode, const Bytes& data) {
  Segment in(data);
  std::vector<int> events;
  OrbStatus status = orbStatusNoError;
  for (int call = 0; call < 200 && status >= 0; ++call) {
    // Keeps the run at 0 to 3 before each call, so that a long one cannot use up the 200 calls.
    in.state.eobRun %= 4;
    // A positive status becomes 0 and lets the loop go on; a negative one is recorded and ends it.
    status = std::min<OrbStatus>(decode(in), 0);
    // Counts bits rather than comparing place(), which differs between levels by design.
    events.insert(events.end(), {status, in.bitsConsumed(), in.predictor, in.state.eobRun});
    for (int i = 0; i < 64; ++i) events.push_back(in.block.at(i));
  }
  return events;
}

// Random symbols and bits, up to the end of the buffer or a marker.
Bytes nonsense(Random& random) {
  Encoder encoder;
  for (int count = random.between(1, 70); count > 0; --count) {
    // Two times in three the symbol is at most 0x23, which keeps runs and sizes small. The low
    // four bits say how many bits follow it, and one time in six these are all ones, which brings
    // FF bytes into the data.
    const int symbol = random.between(0, random.between(0, 2) ? 0x23 : 0xFF);
    encoder.symbol(symbol).bits(random.between(0, 5) ? int(random.next()) : -1, symbol & 15);
  }
  const Bytes tails[] = {{}, endOfImage, {0xFF, 0xFF, 0xD0, 1, 2, 3, 4, 5, 6, 7, 8}};
  return encoder.finish(tails[random.between(0, 2)]);
}

LEVEL_TEST(Reader, EveryLevelMakesTheSameOfNonsense) {
  Random random;
  for (int round = 0; round < 60; ++round) {
    const Bytes data = nonsense(random);
    for (const Decoder& decode : {baseline, acFirst, acRefine, difference, row}) {
      // The reference run uses level 0. The tested level must be back before the second run, or
      // level 0 would be compared with itself.
      const int tested = std::exchange(orbCpuVariant, 0);
      const auto expected = history(decode, data);
      orbCpuVariant = tested;
      ASSERT_EQ(history(decode, data), expected) << "round " << round;
    }
  }
}

LEVEL_TEST(Reader, ChecksComeInOrder) {
  Segment in(plenty);
  // Several arguments are wrong at once, so each status shows which check comes first. They are
  // then put right one by one.
  in.spec = nullptr;
  in.length = -1;
  in.source = nullptr;
  for (const Decoder& decode : {baseline, dcFirst, dcRefine, acFirst, acRefine, difference, row})
    EXPECT_EQ(decode(in), orbStatusNullPointer);
  in.source = in.data.data();
  // The length is checked before the missing spec, which shows up once the length is 0. The other
  // decoders refuse that 0 before they look at their arguments.
  EXPECT_EQ(in.baseline(), orbStatusBadArgument);
  in.length = 0;
  EXPECT_EQ(in.baseline(), orbStatusNullPointer);
  for (const OrbStatus status : {in.dcFirst(14), in.dcRefine(14), in.acFirst(0, 0, 0),
                                 in.acRefine(0, 0, 0), in.difference(), in.rows(nullptr, 1, 1)})
    EXPECT_EQ(status, orbStatusSizeError);

  in.length = 1;
  // A missing marker is found before the arguments.
  for (int* const marker : {&in.marker, static_cast<int*>(nullptr)}) {
    in.markerAt = marker;
    for (const OrbStatus status :
         {in.dcFirst(14), in.dcRefine(-1), in.acFirst(0, 5, 0), in.acFirst(1, 5, 14),
          in.acRefine(6, 5, 0), in.acRefine(1, 64, 0)})
      EXPECT_EQ(status, marker ? orbStatusBadArgument : orbStatusNullPointer);
  }
  in.markerAt = &in.marker;
  for (const Decoder& decode : {dcFirst, acFirst, acRefine, difference, row})
    EXPECT_EQ(decode(in), orbStatusNullPointer);

  in.spec = &codeTable().spec;
  // The second row is missing, which matters only to calls that ask for two rows.
  int16_t* const rows[] = {in.block.data(), nullptr};
  EXPECT_EQ(in.rows(nullptr, 0, 1), orbStatusNullPointer);
  EXPECT_EQ(in.rows(rows, 0, 2), orbStatusSizeError);
  EXPECT_EQ(in.rows(rows, 1, 0), orbStatusSizeError);
  EXPECT_EQ(in.rows(rows, 1, 2), orbStatusNullPointer);
  in.markerAt = nullptr;
  EXPECT_EQ(in.rows(rows, 1, 0), orbStatusSizeError);
  EXPECT_EQ(in.rows(rows, 1, 1), orbStatusNullPointer);
  in.markerAt = &in.marker;
  // None of the refused calls has moved the position or loaded a bit.
  EXPECT_EQ(in.place(), std::pair(0, 0));
}

}  // namespace
}  // namespace orb::test
