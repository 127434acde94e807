/*
 * Decodes whole H.264 streams with decodeStream and checks either a digest of the frames that come
 * out or the text of the StreamError that ends the run. digestOfFrames lets a StreamError escape,
 * which fails its test, while complaintAbout turns one into a string to compare. The good streams
 * and their digests are listed in one text fixture, and the damage test uses the same streams as
 * its raw material.
 */
#include <sstream>

#include "tests/streams/decoder.h"
#include "tests/support/harness.h"

namespace orb::test {
namespace {

struct Fixture {
  std::string name;
  uint32_t digest;  // Of FFmpeg's frames.
};

std::vector<Fixture> fixtures() {
  const std::vector<uint8_t> bytes = readFixture("streams/digests.txt");
  std::istringstream lines(std::string(bytes.begin(), bytes.end()));
  std::vector<Fixture> all;
  // std::hex stays set on the stream, so each digest is read as hexadecimal. The loop ends at the
  // first line that does not parse, just as it does at the end of the text.
  for (Fixture fixture; lines >> fixture.name >> std::hex >> fixture.digest;)
    all.push_back(fixture);
  EXPECT_FALSE(all.empty());
  return all;
}

std::vector<uint8_t> readStream(const std::string& name) { return readFixture("streams/" + name); }

uint32_t digestOfFrames(std::span<const uint8_t> stream) {
  uint32_t digest = 0;
  streams::decodeStream(stream, [&](const streams::Frame& frame) {
    // Each row continues the CRC of the rows before it, so the digest depends on the order of the
    // samples but not on how they are split into rows.
    frame.forEachRow([&](std::span<const uint8_t> row) { digest = crc32(row, digest); });
  });
  return digest;
}

// Empty if the stream decodes.
std::string complaintAbout(std::span<const uint8_t> stream) {
  try {
    streams::decodeStream(stream, [](const streams::Frame&) {});
    return "";
  } catch (const streams::StreamError& error) {
    return error.what();
  }
}

LEVEL_TEST(Streams, DecodeToTheFramesOfFfmpeg) {
  for (const auto& [name, digest] : fixtures())
    EXPECT_EQ(digestOfFrames(readStream(name)), digest) << name;
}

TEST(Streams, WhatIsNotSupportedIsNamed) {
  const std::pair<std::string, std::string> cases[] = {{"cabac", "CABAC"},
                                                       {"direct", "direct prediction"},
                                                       {"interlace", "interlace"},
                                                       {"lossless", "lossless coding"},
                                                       {"444", "4:4:4 chroma"}};
  for (const auto& [name, feature] : cases)
    EXPECT_EQ(complaintAbout(readStream("refused_" + name + ".264")), "not supported: " + feature);

  std::vector<uint8_t> joined = readStream("pcm.264");
  std::ranges::copy(readStream("422.264"), std::back_inserter(joined));
  EXPECT_EQ(complaintAbout(joined), "not supported: a change of the picture's size or format");
}

TEST(Streams, LostDataIsReported) {
  const std::vector<uint8_t> stream = readStream("baseline.264");  // Three slices in each picture.
  constexpr uint8_t startCode[] = {0, 0, 1};
  // starts[k] is where the k-th start code from the end begins, and starts[0] is the end itself.
  // So (2, 1) erases the middle slice of the last picture, and (6, 3) the whole picture before it.
  // `count` must not exceed `fromEnd`.
  const auto withoutSlices = [&](int fromEnd, int count) {
    std::vector<uint8_t> rest = stream;
    std::vector<std::vector<uint8_t>::iterator> starts = {rest.end()};
    while (std::ssize(starts) <= fromEnd)
      starts.push_back(std::find_end(rest.begin(), starts.back(), startCode, std::end(startCode)));
    rest.erase(starts[fromEnd], starts[fromEnd - count]);
    return rest;
  };
  EXPECT_EQ(complaintAbout({}), "damaged stream: no H.264 picture was found");
  EXPECT_EQ(complaintAbout(withoutSlices(1, 1)),
            "damaged stream: the last picture is not complete");
  EXPECT_EQ(complaintAbout(withoutSlices(2, 1)),
            "damaged stream: a slice is missing or out of order");
  EXPECT_EQ(complaintAbout(withoutSlices(6, 3)), "damaged stream: a reference picture is missing");
}

// The sanitizers are the real judges here. Some changes leave a stream valid, but most do not.
LEVEL_TEST(Streams, DamageEndsInAnErrorOrInFrames) {
  static Random random;  // Each run tries other changes.
  int tried = 0, refused = 0;
  for (const Fixture& fixture : fixtures()) {
    const std::vector<uint8_t> stream = readStream(fixture.name);
    const int size = int(stream.size()), parameterSetBytes = 40;
    for (const int reach : {parameterSetBytes, size, size, size}) {
      std::vector<uint8_t> changed = stream;
      // The mask is never 0, so the byte does change. The first of the four reaches keeps one
      // change within the first 40 bytes, which each stream must therefore have.
      changed[random.between(0, reach - 1)] ^= uint8_t(random.between(1, 255));
      ++tried;
      refused += !complaintAbout(changed).empty();
    }
  }
  EXPECT_GT(refused, tried / 4);
}

}  // namespace
}  // namespace orb::test
