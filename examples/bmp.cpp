#include "examples/bmp.h"

namespace example {
namespace {

constexpr uint32_t fileHeaderBytes = 14, infoHeaderBytes = 40;
constexpr uint32_t pixelsPerMetre = 2835;  // 72 to the inch.

void put(std::ostream& out, int bytes, uint32_t value) {
  for (int i = 0; i < bytes; ++i) out.put(char(value >> 8 * i));
}

void writeHeaders(const Picture& picture, uint32_t pixelBytes, std::ostream& out) {
  constexpr uint32_t pixelsStart = fileHeaderBytes + infoHeaderBytes;
  out << "BM";
  put(out, 4, pixelsStart + pixelBytes);
  put(out, 4, 0);
  put(out, 4, pixelsStart);

  put(out, 4, infoHeaderBytes);
  put(out, 4, picture.width);
  put(out, 4, picture.height);
  put(out, 2, 1);  // Planes.
  put(out, 2, 8 * Picture::channels);
  put(out, 4, 0);  // No compression.
  put(out, 4, pixelBytes);
  put(out, 4, pixelsPerMetre);
  put(out, 4, pixelsPerMetre);
  put(out, 4, 0);  // No palette,
  put(out, 4, 0);  // and so no important colours.
}

}  // namespace

// The rows go from the bottom up, each padded to a multiple of four bytes.
void writeBmp(const Picture& picture, std::ostream& out) {
  const int padding = -picture.step() & 3;
  writeHeaders(picture, uint32_t(picture.step() + padding) * picture.height, out);
  for (int y = picture.height - 1; y >= 0; --y) {
    const uint8_t* row = &picture.bytes[size_t(y) * picture.step()];
    out.write(reinterpret_cast<const char*>(row), picture.step());
    put(out, padding, 0);
  }
}

}  // namespace example
