/*
 * Checks the Exp-Golomb decoder for value, final position and errors. expectCode() writes a code
 * behind a chosen number of bits and derives the expected position from the length of the stream,
 * so codes that cross a word boundary are covered too. The error cases require that position and
 * value stay as they were.
 */
#include "tests/h264/entropy/cavlc_decoder.h"
#include "tests/h264/entropy/cavlc_encoder.h"
#include "tests/support/harness.h"

namespace orb::test {
namespace {

constexpr auto decode = orbiDecodeExpGolombOne_H264_1u32s;

void expectCode(uint32_t codeNum, int start, int isSigned, int32_t expected) {
  SCOPED_TRACE(testing::Message() << "codeNum " << codeNum << " from bit " << start);
  // The filler is ones because a single 1 is the complete code of 0: a decoder that starts too
  // early returns 0.
  const BitWriter bits = BitWriter().put(~0u, start).putExpGolomb(codeNum);
  const Buffer<uint32_t> stream(bits.words());
  BitPosition at = {stream.data(), 31 - start};
  int32_t value = 99;
  ASSERT_EQ(decode(&at.word, &at.offset, &value, isSigned), orbStatusNoError);
  EXPECT_EQ(value, expected);
  // The length includes the filler. Code number 3 takes 5 bits, so from bit 30 the stream has 35
  // bits and the position ends in word 1 at offset 28.
  EXPECT_EQ(at.word, stream.data() + bits.length() / 32);
  EXPECT_EQ(at.offset, 31 - bits.length() % 32);
}

LEVEL_TEST(ExpGolomb, DecodesFromEveryBit) {
  // The code grows from 15 to 17 bits between 254 and 255, and from 31 to 33 between 65534 and
  // 65535. The last two take 63 bits, the longest with 31 leading zeros.
  const struct {
    uint32_t codeNum;
    int32_t asSigned;
  } cases[] = {{0, 0},
               {1, 1},
               {2, -1},
               {3, 2},
               {4, -2},
               {254, -127},
               {255, 128},
               {65534, -32767},
               {65535, 32768},
               {0xFFFFFFFD, INT32_MAX},
               {0xFFFFFFFE, -INT32_MAX}};
  for (const auto [codeNum, asSigned] : cases)
    for (int start = 0; start < 32; ++start) {
      expectCode(codeNum, start, 0, int32_t(codeNum));
      // Any nonzero flag means signed; -256 has a zero low byte, so the whole int must be tested.
      expectCode(codeNum, start, start % 2 ? 1 : -256, asSigned);
    }
}

LEVEL_TEST(ExpGolomb, ErrorsChangeNothing) {
  // From offset 15 there are 16 zeros in each word, 32 in a row, which is one more than a code may
  // have.
  const Buffer<uint32_t> stream(std::vector<uint32_t>{0xFFFF0000, 0x0000FFFF});
  const std::pair<int, OrbStatus> cases[] = {
      {15, orbStatusVlcCodeError}, {32, orbStatusBadArgument}, {-1, orbStatusBadArgument}};
  int32_t value = 99;
  for (const auto& [offset, status] : cases) {
    BitPosition at = {stream.data(), offset};
    EXPECT_EQ(decode(&at.word, &at.offset, &value, 0), status);
    EXPECT_EQ(at.word, stream.data());
    EXPECT_EQ(at.offset, offset);
  }
  // The offset is invalid here as well, so the status shows that null pointers are checked first.
  BitPosition at = {stream.data(), 32}, nowhere = {nullptr, 32};
  EXPECT_EQ(decode(nullptr, &at.offset, &value, 0), orbStatusNullPointer);
  EXPECT_EQ(decode(&at.word, nullptr, &value, 0), orbStatusNullPointer);
  EXPECT_EQ(decode(&at.word, &at.offset, nullptr, 0), orbStatusNullPointer);
  EXPECT_EQ(decode(&nowhere.word, &nowhere.offset, &value, 0), orbStatusNullPointer);
  EXPECT_EQ(value, 99);
}

}  // namespace
}  // namespace orb::test
