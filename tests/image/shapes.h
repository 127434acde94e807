// The region sizes and memory layouts that the image tests share.
#pragma once

#include "tests/support/harness.h"

namespace orb::test {

struct Shape {
  int width, height;
  PlaneLayout src, dst;

  OrbiRoiSize size() const { return {width, height}; }

  template <class T>
  std::vector<T> noise(int channels = 1, uint32_t seed = 0) const {
    return Random(width + seed).values<T>(size_t(width) * height * channels);
  }
};

enum class Steps { positive, any };

// Widths on both sides of every vector size, without gaps, with a gap in only one of the images,
// and with odd steps and addresses.
inline std::vector<Shape> smallShapes(Steps steps) {
  const bool bottomUp = steps == Steps::any;
  std::vector<Shape> shapes;
  for (const int width : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 23, 31, 32, 33, 48, 64, 65, 99}) {
    shapes.push_back({width, 3, {}, {}});
    shapes.push_back({width, 2, {.gap = 2}, {.alignment = {width % 16}}});
    shapes.push_back({width, 4, {}, {.gap = 6, .bottomUp = bottomUp}});
    shapes.push_back({width, 5, {.gap = 3, .bottomUp = bottomUp}, {.gap = 1}});
  }
  return shapes;
}

// A region of just over `pixels` whose odd step starts its rows at every alignment.
inline Shape largeShape(int pixels) {
  constexpr int width = 1027;
  return {width, pixels / width + 1, {}, {.gap = 1}};
}

}  // namespace orb::test
