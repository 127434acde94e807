// Decodes an H.264 byte stream to raw planar frames. Samples above 8 bits take two bytes.
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/streams/decoder.h"

namespace {

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes;
  // The loop goes by gcount, so a last chunk that fills only part of the buffer is still appended,
  // although read itself reports a failure for it.
  for (char chunk[1 << 16]; file.read(chunk, sizeof chunk).gcount() > 0;)
    bytes.insert(bytes.end(), chunk, chunk + file.gcount());
  // A loop that ran out of data has set eof. A file that failed to open has not, so this is also
  // where that shows.
  if (!file.eof()) throw std::runtime_error("cannot read " + path);
  return bytes;
}

void convert(const std::string& inputPath, const std::string& outputPath) {
  const std::vector<uint8_t> stream = readFile(inputPath);
  std::ofstream output(outputPath, std::ios::binary);
  std::string bytes;
  orb::streams::decodeStream(stream, [&](const orb::streams::Frame& frame) {
    bytes.clear();
    frame.forEachRow([&](std::span<const uint8_t> row) {
      bytes.append(reinterpret_cast<const char*>(row.data()), row.size());
    });
    // Flushing after each frame makes a failed write throw here. Left to the destructor, it would
    // go unnoticed.
    if (!(output << bytes << std::flush)) throw std::runtime_error("cannot write " + outputPath);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: h264_to_yuv IN.264 OUT.yuv\n", stderr);
    return 2;
  }
  try {
    convert(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "h264_to_yuv: %s\n", error.what());
    return 1;
  }
}
