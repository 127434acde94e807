// Every pixel format as data, and pictures of them in guarded memory.
#pragma once

#include <array>
#include <deque>

#include "tests/support/harness.h"

namespace orb::test {

// A plane has `bytes` for every 2^xShift pixels, and a row for every 2^yShift rows.
struct PlaneFormat {
  int bytes, xShift = 0, yShift = 0;
};

// A channel has a sample every `stride` bytes from `offset` on, each for 2^xShift pixels. In a
// 16-bit pixel it is a field.
struct Channel {
  int plane, offset, stride, xShift = 0, position = 0, bits = 8;
};

enum class Passing { pointers, arrays, arrayWithoutSteps };

// The channels are Y, Cb, Cr or R, G, B, and then whatever else a pixel holds.
struct Format {
  Passing passing;
  std::vector<PlaneFormat> planes;
  std::vector<Channel> channels;

  bool hasFields() const { return channels[0].bits < 8; }
};

inline Format threePlanes(int xShift, int yShift, int cbPlane = 1, Passing how = Passing::arrays) {
  return {how,
          {{1}, {1, xShift, yShift}, {1, xShift, yShift}},
          {{0, 0, 1}, {cbPlane, 0, 1, xShift}, {3 - cbPlane, 0, 1, xShift}}};
}

inline Format twoPlanes(int xShift, int yShift) {
  return {Passing::pointers,
          {{1}, {2, xShift, yShift}},
          {{0, 0, 1}, {1, 0, 2, xShift}, {1, 1, 2, xShift}}};
}

inline Format packed(int y, int cb, int cr) {
  return {Passing::pointers, {{2}}, {{0, y, 2}, {0, cb, 4, 1}, {0, cr, 4, 1}}};
}

inline Format bytePixels(std::vector<int> offsets) {
  const int bytes = int(offsets.size());
  Format format{Passing::pointers, {{bytes}}, {}};
  for (const int offset : offsets) format.channels.push_back({0, offset, bytes});
  return format;
}

// Each field is a position and a number of bits.
inline Format wordPixels(std::vector<std::array<int, 2>> fields) {
  Format format{Passing::pointers, {{2}}, {}};
  for (const auto& [position, bits] : fields)
    format.channels.push_back({0, 0, 2, 0, position, bits});
  return format;
}

inline const Format planar420 = threePlanes(1, 1), planarYCrCb420 = threePlanes(1, 1, 2),
                    planar422 = threePlanes(1, 0), planar411 = threePlanes(2, 0);
inline const Format gapless420 = threePlanes(1, 1, 1, Passing::arrayWithoutSteps),
                    gaplessRgb = threePlanes(0, 0, 1, Passing::arrayWithoutSteps);
inline const Format twoPlane420 = twoPlanes(1, 1), twoPlane411 = twoPlanes(2, 0);
inline const Format yCbCr422 = packed(0, 1, 3), cbYCr422 = packed(1, 0, 2),
                    yCrCb422 = packed(0, 3, 1);
inline const Format bgr = bytePixels({2, 1, 0}), bgra = bytePixels({2, 1, 0, 3}),
                    rgb = bytePixels({0, 1, 2}), rgb0 = bytePixels({0, 1, 2, 3});
inline const Format bgr444 = wordPixels({{8, 4}, {4, 4}, {0, 4}, {12, 4}}),
                    bgr555 = wordPixels({{10, 5}, {5, 5}, {0, 5}, {15, 1}}),
                    rgb555 = wordPixels({{0, 5}, {5, 5}, {10, 5}, {15, 1}}),
                    bgr565 = wordPixels({{11, 5}, {5, 6}, {0, 5}}),
                    rgb565 = wordPixels({{0, 5}, {5, 6}, {11, 5}});

using Color = std::array<int, 3>;

class Picture {
 public:
  explicit Picture(const Format& ofFormat) : format(ofFormat) {}

  // The sample that serves pixel (x, y). A field is given as the top bits of a byte.
  int at(int channel, int x, int y) const {
    const Channel& c = format.channels[channel];
    const uint8_t* first = address(c, x, y);
    if (c.bits == 8) return *first;
    return ((first[0] | first[1] << 8) >> c.position << (8 - c.bits)) & 255;
  }

  Color color(int x, int y) const { return {at(0, x, y), at(1, x, y), at(2, x, y)}; }

  void set(int channel, int x, int y, int value) {
    const Channel& c = format.channels[channel];
    uint8_t* first = address(c, x, y);
    const int mask = ((1 << c.bits) - 1) << c.position, field = value >> (8 - c.bits) << c.position;
    first[0] = uint8_t((first[0] & ~mask) | field);
    if (c.bits < 8) first[1] = uint8_t((first[1] & ~(mask >> 8)) | field >> 8);
  }

  // Calls `visit(channel, x, y)` for every sample, with the first pixel that it serves.
  void forEachSample(auto visit) const {
    for (int channel = 0; channel < int(format.channels.size()); ++channel) {
      const Channel& c = format.channels[channel];
      const Plane<uint8_t>& plane = planes[c.plane];
      for (int row = 0; row < plane.height(); ++row)
        for (int i = 0; c.offset + i * c.stride < plane.width(); ++i)
          visit(channel, i << c.xShift, row << format.planes[c.plane].yShift);
    }
  }

  bool hasAlignedRows() const {
    for (const auto& plane : planes)
      if (!isAligned(plane.data(), 16) || plane.step() % 16 != 0) return false;
    return true;
  }

  const Format& format;
  std::deque<Plane<uint8_t>> planes;

 private:
  uint8_t* address(const Channel& c, int x, int y) const {
    return planes[c.plane].address(c.offset + (x >> c.xShift) * c.stride,
                                   y >> format.planes[c.plane].yShift);
  }
};

}  // namespace orb::test
