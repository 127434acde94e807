// A decoded frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "orb.h"

namespace orb::streams {

// The planes are 0 for luma, 1 for Cb and 2 for Cr.
struct Format {
  int columns = 0, rows = 0;  // Of macroblocks.
  bool is422 = false;
  int bitDepth = 8;
  int cropLeft = 0, cropRight = 0, cropTop = 0, cropBottom = 0;  // In luma samples.

  bool operator==(const Format&) const = default;

  // Luma coordinates, shifted right by these, become a plane's.
  int shiftX(int plane) const { return plane > 0; }
  int shiftY(int plane) const { return plane > 0 && !is422; }

  OrbiRoiSize planeSize(int plane) const {
    return {16 * columns >> shiftX(plane), 16 * rows >> shiftY(plane)};
  }
  int bytesPerSample() const { return bitDepth > 8 ? 2 : 1; }
  int qpOffset() const { return 6 * (bitDepth - 8); }
};

// The planes have no borders, since the library needs none.
class Frame {
 public:
  Frame(const Format& frameFormat, int frameId) : format(frameFormat), id(frameId) {
    for (const int plane : {0, 1, 2}) {
      const auto [width, height] = format.planeSize(plane);
      planes_[plane].resize(width * height * format.bytesPerSample() / 2);
    }
  }

  // In samples.
  int step(int plane) const { return format.planeSize(plane).width; }

  // The sample of `plane` that lies at the luma coordinates (x, y).
  template <class Sample>
  Sample* at(int plane, int x, int y) {
    return reinterpret_cast<Sample*>(planes_[plane].data()) + offset(plane, x, y);
  }

  // Gives `take` the bytes of each row that is left after cropping, plane after plane.
  void forEachRow(auto take) const {
    const int width = 16 * format.columns - format.cropLeft - format.cropRight;
    const int bottom = 16 * format.rows - format.cropBottom, size = format.bytesPerSample();
    for (const int plane : {0, 1, 2}) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(planes_[plane].data());
      for (int y = format.cropTop; y < bottom; y += 1 << format.shiftY(plane))
        take(std::span(bytes + offset(plane, format.cropLeft, y) * size,
                       (width >> format.shiftX(plane)) * size));
    }
  }

  const Format format;
  const int id;  // Differs between all frames that exist at one time.
  int frameNum = 0;
  int64_t orderCount = 0;

 private:
  ptrdiff_t offset(int plane, int x, int y) const {
    return (y >> format.shiftY(plane)) * step(plane) + (x >> format.shiftX(plane));
  }

  std::vector<uint16_t> planes_[3];
};

}  // namespace orb::streams
