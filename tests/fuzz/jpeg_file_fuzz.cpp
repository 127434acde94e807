// Damaged files through the example decoder. An input picks a sound file and says what to change.
#include <fstream>
#include <iterator>

#include "examples/jpeg/decoder.h"
#include "tests/fuzz/input.h"

namespace {

std::vector<uint8_t> fixture(const std::string& name) {
  std::ifstream file(ORB_FIXTURES "jpeg/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<uint8_t> sound[] = {fixture("grey.jpg"), fixture("422.jpg"),
                                               fixture("420_three_scans.jpg"),
                                               fixture("420_progressive_restarts.jpg")};
  orb::test::FuzzInput input(data, size);
  std::vector<uint8_t> file = sound[input.between(0, std::size(sound) - 1)];
  for (int changes = input.between(1, 12); changes > 0; --changes) {
    const int index = input.between(0, int(file.size()) - 1);
    file.at(index) = uint8_t(input.between(0, 255));
  }
  try {
    example::decodeJpeg(file);
  } catch (const example::JpegError&) {
    // A refusal is a proper answer.
  }
  return 0;
}
