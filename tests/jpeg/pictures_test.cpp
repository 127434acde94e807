// Whole files through the example decoder, against the stages that libjpeg-turbo went through.
#include <algorithm>

#include "examples/jpeg/cursor.h"
#include "examples/jpeg/decoder.h"
#include "examples/jpeg/pixels.h"
#include "tests/support/harness.h"

namespace orb::test {
namespace {

using namespace example;
using Bytes = std::vector<uint8_t>;

Bytes jpegFile(const std::string& name) { return readFixture("jpeg/" + name + ".jpg"); }

// Gives `frame` the peer's samples, having checked that its coefficients are the peer's.
void takeStages(Cursor& stages, Frame& frame) {
  // The stages file holds the coefficients of all components, then the samples of all components,
  // then the finished pixels. The cursor only moves forward, so the loops must keep this order,
  // and what they leave is the pixels.
  for (Component& component : frame.components)
    for (int row = 0; row < divideUp(component.height, 8); ++row) {
      // Rows are stored in whole blocks: a component 17 samples wide has 3 blocks, or 384 bytes,
      // per block row.
      const size_t bytes = divideUp(component.width, 8) * 64 * sizeof(int16_t);
      EXPECT_EQ(std::memcmp(component.coefficientsAt(0, row), stages.take(bytes), bytes), 0)
          << "component " << component.id << ", block row " << row;
    }
  // Samples are stored without padding, while the frame's rows lie step() apart. Putting in the
  // peer's samples keeps differences of the inverse transform out of the later comparison of
  // pixels.
  for (Component& component : frame.components)
    for (int y = 0; y < component.height; ++y)
      std::copy_n(stages.take(component.width), component.width,
                  &component.samples[y * component.step()]);
}

int largestDifference(const Picture& picture, std::span<const uint8_t> expected) {
  // No two bytes differ by 256, so a picture of the wrong size fails whatever the tolerance.
  if (picture.bytes.size() != expected.size()) return 256;
  int largest = 0;
  for (size_t i = 0; i < expected.size(); ++i)
    largest = std::max(largest, std::abs(picture.bytes[i] - expected[i]));
  return largest;
}

LEVEL_TEST(Pictures, EveryStageAgreesWithThePeer) {
  for (const std::string name :
       {"grey", "grey_progressive", "444", "444_progressive", "422", "422_progressive", "420",
        "420_progressive", "420_restarts", "420_progressive_restarts", "420_three_scans"}) {
    SCOPED_TRACE(name);
    const Buffer<uint8_t> file(jpegFile(name));
    // Variants of a picture share one stages file: 420_progressive_restarts is cut at its first
    // underscore to 420. A name without an underscore is used whole.
    const Bytes stagesFile = readFixture("jpeg/" + name.substr(0, name.find('_')) + ".stages");
    Cursor stages(stagesFile);
    // The coefficients have to be kept, because takeStages compares them.
    Frame frame = decodeFrame({file.data(), file.size()}, Coefficients::keep);
    takeStages(stages, frame);

    Picture fromPeersSamples(frame.width, frame.height);
    convertToPixels(frame, fromPeersSamples);
    // From the peer's samples, level 0 must reach the very same pixels and the other levels may be
    // off by 1. The full decoding on the next line adds the library's own inverse transform, so it
    // is allowed 3.
    EXPECT_LE(largestDifference(fromPeersSamples, stages.rest()), level() == 0 ? 0 : 1);
    EXPECT_LE(largestDifference(decodeJpeg({file.data(), file.size()}), stages.rest()), 3);
  }
}

// Returns the text of the JpegError, or "none" if the file decodes. Exceptions of other types pass
// through to the test.
std::string complaintAbout(const Bytes& bytes) {
  const Buffer<uint8_t> file(bytes);
  try {
    decodeJpeg({file.data(), file.size()});
  } catch (const JpegError& error) {
    return error.what();
  }
  return "none";
}

LEVEL_TEST(Pictures, ATruncatedFileIsRefused) {
  for (const char* name : {"420", "420_progressive_restarts"}) {
    const Bytes file = jpegFile(name);
    // The cuts go down from one byte short in steps of 17, and keep at least the two bytes of the
    // opening marker.
    for (int size = int(file.size()) - 1; size >= 2; size -= 17)
      ASSERT_TRUE(complaintAbout({file.begin(), file.begin() + size}).starts_with("damaged"))
          << name << " cut to " << size;
  }
}

// The fixture with the byte changed that lies `offset` after the start of a marker.
Bytes patched(const char* name, int marker, int offset, uint8_t value) {
  Bytes file = jpegFile(name);
  const uint8_t pattern[] = {0xFF, uint8_t(marker)};
  // Finds the first such marker and counts from its 0xFF byte, so offset 1 is the marker code
  // itself. The marker must be in the fixture, as the result of the search is not checked.
  std::search(file.begin(), file.end(), pattern, pattern + 2)[offset] = value;
  return file;
}

TEST(Pictures, ARefusalSaysWhy) {
  // In a frame header, offset 4 is the sample precision and offsets 5 and 6 are the high and low
  // bytes of the height, so the patches claim 12 bits, a huge height and a small one. In a scan
  // header, offset 6 selects the Huffman tables of the first component. The last patch turns the
  // first restart marker into the next in sequence.
  const std::pair<Bytes, const char*> cases[] = {
      {{'B', 'M'}, "not a JPEG file"},
      {{0xFF, soi, 0xFF, eoi}, "no picture"},
      {jpegFile("unsupported_411"), "sampling"},
      {jpegFile("unsupported_rgb"), "not YCbCr"},
      {jpegFile("unsupported_arithmetic"), "arithmetic"},
      {patched("420", sof0, 4, 12), "8 bits"},
      {patched("420", sof0, 5, 0xFF), "too short for its size"},
      {patched("420", sof0, 6, 8), "more data than blocks"},
      {patched("420", sos, 6, 0x33), "not defined"},
      {patched("420_restarts", rst0, 1, rst0 + 1), "restart marker"}};
  for (const auto& [file, why] : cases)
    EXPECT_PRED_FORMAT2(testing::IsSubstring, why, complaintAbout(file));
}

}  // namespace
}  // namespace orb::test
