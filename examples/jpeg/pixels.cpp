#include "examples/jpeg/pixels.h"

#include <algorithm>

#include "examples/jpeg/error.h"

namespace example {
namespace {

// This many zigzag indexes lie within the corner of 4 x 4 coefficients.
constexpr int indexesInCorner = 10;

// Row `y` of a chroma component at the frame's size: its own row, or one made in `scratch`.
const uint8_t* fullSizeRow(const Component& chroma, const Component& luma, int y,
                           uint8_t* scratch) {
  if (chroma.mcuColumns == luma.mcuColumns) return chroma.row(y);
  if (chroma.mcuRows == luma.mcuRows) {
    check(orbiSampleUpRowH2V1_Triangle_JPEG_8u_C1(chroma.row(y), chroma.width, scratch));
  } else {
    const int nearer = y / 2;
    const int farther = std::clamp(y % 2 ? nearer + 1 : nearer - 1, 0, chroma.height - 1);
    check(orbiSampleUpRowH2V2_Triangle_JPEG_8u_C1(chroma.row(nearer), chroma.row(farther),
                                                  chroma.width, scratch));
  }
  return scratch;
}

}  // namespace

void transformBlock(const int16_t* block, int zigzagEnd, Component& component, int column,
                    int row) {
  const auto transform = zigzagEnd <= indexesInCorner ? orbiDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R
                                                      : orbiDCTQuantInv8x8LS_JPEG_16s8u_C1R;
  check(transform(block, component.samplesAt(column, row), component.step(),
                  component.quantTable->data()));
}

void transformComponent(Component& component) {
  if (component.coefficients.empty()) return;
  for (int row = 0; row < component.blockRows; ++row)
    for (int column = 0; column < component.blockColumns; ++column)
      transformBlock(component.coefficientsAt(column, row), blockSize, component, column, row);
}

void convertToPixels(const Frame& frame, Picture& picture) {
  const Component& luma = frame.components[0];
  // For a grey picture these stay as they start: neutral. An odd width is doubled to one more.
  std::vector<uint8_t> chromaRows[2];
  for (auto& row : chromaRows) row.assign(frame.width + 1, 128);

  for (int y = 0; y < frame.height; ++y) {
    const uint8_t* rows[3] = {luma.row(y), chromaRows[0].data(), chromaRows[1].data()};
    for (size_t i = 1; i < frame.components.size(); ++i)
      rows[i] = fullSizeRow(frame.components[i], luma, y, chromaRows[i - 1].data());
    uint8_t* pixels = &picture.bytes[size_t(y) * picture.step()];
    check(
        orbiYCbCrToBGR_JPEG_8u_P3C3R(rows, frame.width, pixels, picture.step(), {frame.width, 1}));
  }
}

}  // namespace example
