// Making entropy-coded data, and reading them back through the library.
#pragma once

#include <algorithm>
#include <array>
#include <numeric>

#include "tests/support/bits.h"
#include "tests/support/harness.h"

namespace orb::test {

using Bytes = std::vector<uint8_t>;
using Block = std::vector<int16_t>;

inline constexpr int endOfBlock = 0x00, sixteenZeros = 0xF0;
inline const Bytes endOfImage = {0xFF, 0xD9};

// The zigzag scan, walked as T.81 figure A.6 draws it.
inline int positionOf(int index) {
  int u = 0, v = 0;
  for (; index > 0; --index) {
    const bool goesUp = (u + v) % 2 == 0;
    int &rising = goesUp ? u : v, &falling = goesUp ? v : u;
    if (rising == 7) ++falling;
    else if (falling == 0) ++rising;
    else ++rising, --falling;
  }
  return 8 * v + u;
}

// A table with a code for every symbol: of 3 to 8 bits for those below 0x24, up to 16 for the rest.
struct CodeTable {
  CodeTable() {
    const uint8_t counts[16] = {0, 0, 1, 2, 3, 6, 8, 16, 30, 30, 30, 30, 30, 30, 20, 20};
    uint8_t values[256];
    std::iota(values, values + 256, 0);
    EXPECT_EQ(orbiDecodeHuffmanSpecInit_JPEG_8u(counts, values, &spec), orbStatusNoError);
    for (int length = 1, code = 0, symbol = 0; length <= 16; ++length, code *= 2)
      for (int i = 0; i < counts[length - 1]; ++i) codes[symbol++] = {code++, length};
  }

  std::array<std::pair<int, int>, 256> codes;
  OrbiDecodeHuffmanSpec spec;
};

inline const CodeTable& codeTable() {
  static const CodeTable table;
  return table;
}

class Encoder {
 public:
  Encoder& bits(int value, int count) {
    bits_ += field(value, count);
    return *this;
  }

  Encoder& symbol(int value) {
    const auto [code, length] = codeTable().codes[value];
    return bits(code, length);
  }

  // A number with its symbol, after `run` zeros.
  Encoder& number(int value, int run = 0) {
    int size = 0;
    while (std::abs(value) >> size) ++size;
    return symbol(run << 4 | size).bits(value < 0 ? value - 1 : value, size);
  }

  int bitCount() const { return int(bits_.size()); }

  // Padded with ones and stuffed, then `tail` as it is.
  Bytes finish(const Bytes& tail = endOfImage) const {
    Bytes bytes;
    for (const uint8_t byte : packBits<uint8_t>(bits_, '1')) {
      bytes.push_back(byte);
      if (byte == 0xFF) bytes.push_back(0);
    }
    for (const uint8_t byte : tail) bytes.push_back(byte);
    return bytes;
  }

 private:
  std::string bits_;
};

// Enough further data for the quick paths to be taken.
inline const Bytes plenty(40, 0x55);

// Coded data in a guarded buffer, a place in them, and each decoder at that place.
struct Segment {
  explicit Segment(const Bytes& bytes) : data(bytes), length(int(bytes.size())) {}

  OrbStatus baseline() {
    return orbiDecodeHuffman8x8_JPEG_1u16s_C1(source, length, &position, block.data(), &predictor,
                                              markerAt, spec, spec, &state);
  }
  OrbStatus dcFirst(int shift) {
    return orbiDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(source, length, &position, block.data(),
                                                      &predictor, markerAt, shift, spec, &state);
  }
  OrbStatus dcRefine(int shift) {
    return orbiDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(source, length, &position, block.data(),
                                                       markerAt, shift, &state);
  }
  OrbStatus acFirst(int first, int last, int shift) {
    return orbiDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(source, length, &position, block.data(),
                                                      markerAt, first, last, shift, spec, &state);
  }
  OrbStatus acRefine(int first, int last, int shift) {
    return orbiDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(source, length, &position, block.data(),
                                                       markerAt, first, last, shift, spec, &state);
  }
  OrbStatus difference() {
    return orbiDecodeHuffmanOne_JPEG_1u16s_C1(source, length, &position, block.data(), markerAt,
                                              spec, &state);
  }
  OrbStatus rows(int16_t* const* destinations, int width, int count) {
    const OrbiDecodeHuffmanSpec* const specs[] = {spec, spec, spec, spec};
    return orbiDecodeHuffmanRow_JPEG_1u16s_C1P4(source, length, &position, destinations, width,
                                                count, markerAt, specs, &state);
  }

  // Without stuffing, fill bytes, markers and what has only been read ahead.
  int bitsConsumed() const {
    int bytes = 0;
    for (int i = 0; i < position; ++i) {
      const bool followsPrefix = i > 0 && data.at(i - 1) == 0xFF;
      bytes += followsPrefix ? data.at(i) == 0 : data.at(i) != 0xFF;
    }
    return 8 * bytes - state.bitCount;
  }

  // The position and the bits held.
  std::pair<int, int> place() const { return {position, state.bitCount}; }

  Buffer<uint8_t> data;
  const uint8_t* source = data.data();
  int length, position = 0, marker = 0;
  int* markerAt = &marker;
  int16_t predictor = 0;
  Buffer<int16_t> block{Block(64)};
  const OrbiDecodeHuffmanSpec* spec = &codeTable().spec;
  OrbiDecodeHuffmanState state = {};
};

// Zeros, but for these values at these zigzag indexes.
inline Block blockWith(std::initializer_list<std::pair<int, int>> values) {
  Block block(64);
  for (const auto& [index, value] : values) block[positionOf(index)] = int16_t(value);
  return block;
}

}  // namespace orb::test
