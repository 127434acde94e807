/*
 * Checks the record that a Huffman decoder works from, and the setting up of its state. The build
 * helper turns a list of code counts per length into a full set of arguments and fills the record
 * with a known byte first, so the tests can tell what the initialiser wrote, on failure as well as
 * on success.
 */
#include "tests/jpeg/coded_data.h"

namespace orb::test {
namespace {

// With exactly as many values as the counts ask for: 0, 1, 2 and so on.
OrbStatus build(Bytes counts, OrbiDecodeHuffmanSpec& spec) {
  // Lengths that the caller leaves out have no codes.
  counts.resize(16);
  Bytes values(std::accumulate(counts.begin(), counts.end(), 0));
  std::iota(values.begin(), values.end(), 0);
  std::memset(&spec, untouched, sizeof spec);
  return orbiDecodeHuffmanSpecInit_JPEG_8u(Buffer(counts).data(), Buffer(values).data(), &spec);
}

LEVEL_TEST(HuffmanRecords, TheStandardLuminanceDcTable) {
  // Codes count up within a length and double on passing to the next. The single 2-bit code is 0,
  // so the 3-bit ones run from (0 + 1) * 2 = 2 to 6, and the 4-bit one is 14. In maxCode, -1 marks
  // a length from 1 up that has no codes.
  OrbiDecodeHuffmanSpec expected = {
      .values = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
      .fastLookup = {},
      .minCode = {0, 0, 0, 2, 14, 30, 62, 126, 254, 510},
      .maxCode = {0, -1, 0, 6, 14, 30, 62, 126, 254, 510, -1, -1, -1, -1, -1, -1, -1, -1},
      .valueIndex = {0, 0, 0, 1, 6, 7, 8, 9, 10, 11}};
  uint32_t* entry = expected.fastLookup;
  // A code of n bits owns the 256 >> n bytes that start with it, 64 of them for the 2-bit code.
  // The 9-bit code does not fit in a byte, so entry 255 stays 0.
  for (int value = 0; const int length : {2, 3, 3, 3, 3, 3, 4, 5, 6, 7, 8})
    entry = std::fill_n(entry, 256 >> length, length << 16 | value++);

  OrbiDecodeHuffmanSpec spec;
  ASSERT_EQ(build({0, 1, 5, 1, 1, 1, 1, 1, 1}, spec), orbStatusNoError);
  EXPECT_EQ(std::memcmp(&spec, &expected, sizeof spec), 0);
}

LEVEL_TEST(HuffmanRecords, TooManyCodes) {
  OrbiDecodeHuffmanSpec spec;
  const OrbiDecodeHuffmanSpec cleared = {};
  // These are 257 values, one more than a byte can tell apart. The refused record is left zeroed.
  EXPECT_EQ(build({0, 0, 0, 0, 0, 0, 0, 0, 255, 2}, spec), orbStatusJpegHuffTableError);
  EXPECT_EQ(std::memcmp(&spec, &cleared, sizeof spec), 0);

  EXPECT_EQ(build({3}, spec), orbStatusJpegHuffTableError);
  // The 1-bit code leaves 128 codes of 8 bits, 128 to 255. The 129th becomes 256, which maxCode
  // shows, as the record is filled in this far despite the error.
  EXPECT_EQ(build({1, 0, 0, 0, 0, 0, 0, 129}, spec), orbStatusJpegHuffTableError);
  EXPECT_EQ(spec.fastLookup[255], 8u << 16 | 128);
  EXPECT_EQ(spec.maxCode[8], 256);
  EXPECT_EQ(spec.minCode[0], 0);

  // Two 1-bit codes use up the whole code space, yet 9-bit codes after them are accepted. The
  // total of 256 values is just within the limit.
  EXPECT_EQ(build({2, 0, 0, 0, 0, 0, 0, 0, 254}, spec), orbStatusNoError);
}

LEVEL_TEST(HuffmanRecords, SizesStateAndNullPointers) {
  int specSize = 0, stateSize = 0;
  EXPECT_EQ(orbiDecodeHuffmanSpecGetBufSize_JPEG_8u(&specSize), orbStatusNoError);
  EXPECT_EQ(orbiDecodeHuffmanStateGetBufSize_JPEG_8u(&stateSize), orbStatusNoError);
  EXPECT_EQ(std::pair(specSize, stateSize), std::pair(1644, 24));

  OrbiDecodeHuffmanState state = {~uint64_t(0), 1, 2, 3, 4};
  // The initialiser clears the first four fields and leaves the last as it was.
  const OrbiDecodeHuffmanState reset = {0, 0, 0, 0, 4};
  EXPECT_EQ(orbiDecodeHuffmanStateInit_JPEG_8u(&state), orbStatusNoError);
  EXPECT_EQ(std::memcmp(&state, &reset, sizeof state), 0);

  OrbiDecodeHuffmanSpec spec;
  EXPECT_EQ(orbiDecodeHuffmanSpecInit_JPEG_8u(plenty.data(), nullptr, &spec), orbStatusNullPointer);
  EXPECT_EQ(orbiDecodeHuffmanSpecGetBufSize_JPEG_8u(nullptr), orbStatusNullPointer);
  EXPECT_EQ(orbiDecodeHuffmanStateGetBufSize_JPEG_8u(nullptr), orbStatusNullPointer);
  EXPECT_EQ(orbiDecodeHuffmanStateInit_JPEG_8u(nullptr), orbStatusNullPointer);
}

}  // namespace
}  // namespace orb::test
