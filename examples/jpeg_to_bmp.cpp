// Converts a JPEG file to a BMP file, with orb doing the arithmetic.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "examples/bmp.h"
#include "examples/jpeg/decoder.h"
#include "examples/scale.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  // On some systems a directory opens like a file, so it is tested for separately.
  if (!file || fs::is_directory(path)) throw std::runtime_error("cannot read the file");
  return {std::istreambuf_iterator<char>(file), {}};
}

void writeFile(const fs::path& path, const example::Picture& picture) {
  std::ofstream file(path, std::ios::binary);
  const bool opened = file.is_open();
  example::writeBmp(picture, file);
  // Closing flushes what is still buffered, so that a late write error shows in the test below.
  file.close();
  if (file) return;
  // Removes the incomplete output, but neither a file that could not be opened nor a device.
  if (opened && fs::is_regular_file(path)) fs::remove(path);
  throw std::runtime_error("cannot write " + path.string());
}

// 0 if `text` is not a number.
double parseFactor(const char* text) {
  char* end = nullptr;
  const double factor = std::strtod(text, &end);
  // strtod stops at the first character that it cannot use, so "2x" gives 0.
  return *end == '\0' ? factor : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool scales = argc == 5 && std::string_view(argv[1]) == "--scale";
  const double factor = scales ? parseFactor(argv[2]) : 1;
  // The negation also refuses NaN, which strtod accepts. Infinity passes, and scaled() then
  // throws.
  if ((argc != 3 && !scales) || !(factor > 0)) {
    std::fputs("usage: jpeg_to_bmp [--scale FACTOR] IN.jpg OUT.bmp\n", stderr);
    return 2;
  }
  const char *input = argv[argc - 2], *output = argv[argc - 1];
  try {
    // The output is opened only after decoding and scaling, so a bad input leaves an existing file
    // as it was.
    example::Picture picture = example::decodeJpeg(readFile(input));
    if (scales) picture = example::scaled(picture, factor);
    writeFile(output, picture);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "jpeg_to_bmp: %s: %s\n", input, error.what());
    return 1;
  }
}
