// Running a resize on guarded images, in every form that the cores have.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "resize/request.h"
#include "tests/support/harness.h"

ORB_DECLARE_LEVELS(resize, orbiResizeCore, orb::resize::ResizeCore)
ORB_DECLARE_LEVELS(resize, orbiResizeSuperCore, orb::resize::SuperCore)

namespace orb::test {

using namespace orb::resize;

inline OrbStatus callCore(const Request& request, const PixelFormat& format,
                          const Sampling& sampling) {
  static ResizeCore* const general[] = ORB_LEVELS(resize, orbiResizeCore);
  static SuperCore* const super[] = ORB_LEVELS(resize, orbiResizeSuperCore);
  if (sampling.interpolation == orbResizeSuper) return super[level()](request, format);
  return general[level()](request, format, sampling);
}

template <class T>
inline constexpr bool isFloat = std::is_same_v<T, float>;

template <class T>
inline constexpr DataType dataTypeOf = sizeof(T) == 1        ? data8u
                                       : isFloat<T>          ? data32f
                                       : std::is_signed_v<T> ? data16s
                                                             : data16u;

inline bool isWhole(double ratio) { return ratio - std::floor(ratio) < 1e-7; }

// The first `channels` of every `stride` samples are resized.
struct Layout {
  int stride, channels;
};
inline constexpr Layout layouts[] = {{1, 1}, {3, 3}, {4, 4}, {4, 3}};

template <class T>
struct Image {
  OrbiRoiSize size;
  Layout layout;
  std::vector<T> samples;

  T at(int x, int y, int c) const { return samples.at((y * size.width + x) * layout.stride + c); }
};

// Floats get all their bits, and differing exponents: the order of a sum then shows.
template <class T>
std::vector<T> noise(size_t count, uint32_t seed = 1) {
  Random random(seed);
  if constexpr (isFloat<T>) {
    std::vector<float> values(count);
    for (float& value : values) value = float(random.between(-(1 << 30), 1 << 30)) / 0x1p30f;
    return values;
  } else {
    return random.values<T>(count);
  }
}

template <class T>
Image<T> noiseImage(OrbiRoiSize size, Layout layout) {
  return {size, layout, noise<T>(size.width * size.height * layout.stride, size.width)};
}

template <class T>
Image<T> flatImage(OrbiRoiSize size, Layout layout, T value) {
  return {size, layout, std::vector<T>(size.width * size.height * layout.stride, value)};
}

struct Geometry {
  OrbiRoiSize image;
  double xFactor, yFactor;
  OrbiRoiRect roi = {0, 0, INT_MAX, INT_MAX};
  OrbiRoiSize limit = {INT_MAX, INT_MAX};

  OrbiRoiSize region() const {
    return {std::min(roi.width, image.width - roi.x), std::min(roi.height, image.height - roi.y)};
  }

  OrbiRoiSize result() const {
    return {int(std::clamp<double>(xFactor * region().width + 1e-7, 1, limit.width)),
            int(std::clamp<double>(yFactor * region().height + 1e-7, 1, limit.height))};
  }
};

inline std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.image.width << " x " << g.image.height << " from (" << g.roi.x << ", " << g.roi.y
             << ") by " << g.xFactor << ", " << g.yFactor;
}

// Through an export where there is one, and otherwise through the level's core.
template <class T>
OrbStatus resize(const Plane<T>& src, const Plane<T>& dst, Layout layout, const Geometry& g,
                 int method) {
  const auto call = [&](auto... functions) {
    return std::array{functions...}[std::max(layout.stride - 2, 0)](
        src.data(), g.image, src.step(), g.roi, dst.data(), dst.step(), g.limit, g.xFactor,
        g.yFactor, method);
  };
  if (layout.stride == layout.channels) {
    if constexpr (dataTypeOf<T> == data8u)
      return call(orbiResize_8u_C1R, orbiResize_8u_C3R, orbiResize_8u_C4R);
    if constexpr (dataTypeOf<T> == data16u)
      return call(orbiResize_16u_C1R, orbiResize_16u_C3R, orbiResize_16u_C4R);
  }
  return callCore({src.data(), g.image, src.step(), g.roi, dst.data(), dst.step(), g.limit,
                   g.xFactor, g.yFactor},
                  {dataTypeOf<T>, layout.stride, layout.channels}, {method});
}

// Holds if every resized sample is model(x, y, channel), and every other one is untouched.
template <class T, class Model>
testing::AssertionResult matchesPixels(const Plane<T>& dst, Layout layout, Model model) {
  T kept;
  std::memset(&kept, untouched, sizeof kept);
  return matches(dst,
                 [&](int i, int y) {
                   const int c = i % layout.stride;
                   return c < layout.channels ? T(model(i / layout.stride, y, c)) : kept;
                 })
         << " (type " << dataTypeOf<T> << ", " << layout.channels << " of " << layout.stride << ")";
}

// Resizes into a destination of exactly the expected size. In every other run the rows lie bottom
// up, with a gap that is an odd number of bytes wherever the method allows that.
template <class T, class Model>
void expectResize(const Image<T>& image, const Geometry& g, int method, Model model) {
  const int gap = method == orbResizeSuper ? 3 : 3 * sizeof(T);
  const PlaneLayout rows = guardSide == GuardSide::before ? PlaneLayout{gap, true} : PlaneLayout{};
  const int stride = image.layout.stride;
  const Plane<T> src(g.image.width * stride, g.image.height, image.samples, rows);
  const Plane<T> dst(g.result().width * stride, g.result().height, rows);
  EXPECT_EQ(resize(src, dst, image.layout, g, method), orbStatusNoError) << g;
  EXPECT_TRUE(matchesPixels(dst, image.layout, model)) << g << ", method " << method;
}

// The result is `expected` in every channel.
template <class T>
void expectPixels(const Image<T>& image, const Geometry& g, int method,
                  const std::vector<T>& expected) {
  ASSERT_EQ(expected.size(), size_t(g.result().width * g.result().height));
  expectResize(image, g, method,
               [&](int x, int y, int) { return expected[y * g.result().width + x]; });
}

// A picture of one channel, and its result.
template <class T>
void expectExample(const Geometry& g, int method, const std::vector<T>& samples,
                   const std::vector<T>& expected) {
  expectPixels(Image<T>{g.image, {1, 1}, samples}, g, method, expected);
}

}  // namespace orb::test
