// Converts a JPEG file to a BMP file, with orb doing the arithmetic.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "examples/bmp.h"
#include "examples/jpeg/decoder.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> readFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file || fs::is_directory(path)) throw std::runtime_error("cannot read the file");
  return {std::istreambuf_iterator<char>(file), {}};
}

void writeFile(const fs::path& path, const example::Picture& picture) {
  std::ofstream file(path, std::ios::binary);
  const bool opened = file.is_open();
  example::writeBmp(picture, file);
  file.close();
  if (file) return;
  if (opened && fs::is_regular_file(path)) fs::remove(path);
  throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: jpeg_to_bmp IN.jpg OUT.bmp\n", stderr);
    return 2;
  }
  const char *input = argv[1], *output = argv[2];
  try {
    writeFile(output, example::decodeJpeg(readFile(input)));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "jpeg_to_bmp: %s: %s\n", input, error.what());
    return 1;
  }
}
