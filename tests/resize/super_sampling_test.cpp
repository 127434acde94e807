// Super-sampling, against a model that computes each sample on its own, and against a peer.
#include <cmath>
#include <limits>

#include "tests/resize/resizing.h"

namespace orb::test {
namespace {

// `count` whole samples from `first` on, and the weights of the samples on either side.
struct Cover {
  int first, count;
  // These weigh the samples at first - 1 and first + count, which neighbouring results share.
  double leading, trailing;
};

// Walks from the first footprint to the n-th, so that rounding gathers from step to step; a whole
// ratio needs no walk. At a ratio of 2.5, footprint 0 has samples 0 and 1 whole and half of sample
// 2, and footprint 1 has the other half, then samples 3 and 4.
Cover coverOf(int n, double ratio) {
  const int k = int(ratio);
  if (isWhole(ratio)) return {n * k, k, 0, 0};
  Cover cover = {0, k, 0, ratio - k};
  for (int i = 0; i < n; ++i) {
    // The 1e-7 keeps a sample whole if rounding left the rest just below a whole number.
    // `trailing` can then be slightly negative, which part() turns into 0.
    const double t = 1 - cover.trailing, whole = std::floor(ratio - t + 1e-7);
    cover = {cover.first + cover.count + 1, int(whole), t, (ratio - t) - whole};
  }
  return cover;
}

// Adds x[first] to x[first + count - 1] to `v` in `lanes` lanes, which start at a multiple of 4.
float laneOrder(float v, auto x, int first, int count, int lanes) {
  // From 5 on, 12 samples in 4 lanes go as follows: 5 to 7 singly, 8 to 15 in lanes, 16 singly.
  // Fewer than head + lanes samples are all added singly.
  const int head = (4 - first % 4) % 4, end = first + count;
  int i = first;
  if (count >= head + lanes) {
    while (i < first + head) v += x(i++);
    // The sum so far continues in lane 0, and the other lanes start at 0.
    float s[8] = {v};
    while (i + lanes <= end)
      for (int lane = 0; lane < lanes; ++lane) s[lane] += x(i++);
    v = lanes == 4 ? (s[0] + s[2]) + (s[1] + s[3])
                   : ((s[0] + s[4]) + (s[1] + s[5])) + ((s[2] + s[6]) + (s[3] + s[7]));
  }
  while (i < end) v += x(i++);
  return v;
}

// Keeps two sums, for even and odd offsets from `first`, wherever `first` lies. The last sample of
// an odd count is added after the two are joined.
float pairOrder(float even, auto x, int first, int count) {
  float odd = 0;
  for (int j = 0; j < count / 2; ++j) even += x(first + 2 * j), odd += x(first + 2 * j + 1);
  return count % 2 ? (even + odd) + x(first + count - 1) : even + odd;
}

// A call finds the footprint in both directions, then sumColumns asks sumRows for one sum per
// source column, and the total is scaled by both factors. Where float sums are involved, the
// branches reproduce the order of additions, as results are compared exactly. The model refers to
// the image and the geometry, so both must outlive it.
template <class T>
struct AreaModel {
  const Image<T>& image;
  const Geometry& g;
  double xRatio = 1 / g.xFactor, yRatio = 1 / g.yFactor;
  bool whole = isWhole(xRatio) && isWhole(yRatio), oneChannel = image.layout.channels == 1;
  // Source columns from here on count as 0, even where the region has more.
  int srcCols = std::min(int((g.result().width + 1) * xRatio) + 1, g.region().width);

  static double part(double value, double weight) {
    return weight <= 1e-7 ? 0 : level() >= 2 ? float(value * weight) : value * weight;
  }

  // Rows are held to the image and not to the region: a footprint may read below the region, and
  // past the image it repeats the last row.
  double sumRows(int x, Cover rows, int c) const {
    if (x < 0 || x >= srcCols) return 0;
    const auto at = [&](int y) {
      return image.at(g.roi.x + x, std::clamp(g.roi.y + y, 0, g.image.height - 1), c);
    };
    const bool lastColumns = level() >= 2 && oneChannel && x >= srcCols / 16 * 16;
    // Integer samples under whole ratios add up exactly in double, so their order is of no matter.
    // Floats are added in double only in the columns left over after groups of 16.
    const bool inDouble = whole && (!isFloat<T> || lastColumns);
    double sum = float(part(at(rows.first - 1), rows.leading));
    for (int y = rows.first; y < rows.first + rows.count; ++y)
      sum = inDouble ? sum + at(y) : float(sum + at(y));
    sum += part(at(rows.first + rows.count), rows.trailing);
    return whole && !isFloat<T> ? sum : float(sum);
  }

  double sumColumns(Cover columns, auto column) const {
    const int first = columns.first, count = std::min(columns.count, srcCols - first);
    const auto single = [&](int x) { return float(column(x)); };
    double sum = part(column(first - 1), columns.leading);
    if (level() < 2 || (whole && !isFloat<T>)) {
      for (int x = first; x < first + count; ++x) sum += column(x);
    } else if (oneChannel && (whole || !isWhole(xRatio))) {
      sum = laneOrder(float(sum), single, first, count, level() == 2 ? 4 : 8);
    } else if (!oneChannel && level() >= 3) {
      sum = pairOrder(float(sum), single, first, count);
    } else {
      for (int x = first; x < first + count; ++x) sum = float(sum) + single(x);
    }
    sum += part(column(first + count), columns.trailing);
    return whole && !isFloat<T> ? sum : float(sum);
  }

  T operator()(int x, int y, int c) const {
    const Cover rows = coverOf(y, yRatio);
    const double sum = sumColumns(coverOf(x, xRatio), [&](int i) { return sumRows(i, rows, c); });
    const double mean = sum * (g.xFactor * g.yFactor);
    // Adding 0.5 and cutting off the fraction rounds halves up. The cap comes before the
    // conversion, since a value beyond the type's range has no defined result.
    return isFloat<T> ? T(mean) : T(std::min<double>(mean + 0.5, std::numeric_limits<T>::max()));
  }
};

// Two entries lie on either side of a whole ratio: 1 / 0.49999999 is 2.00000004 and passes
// isWhole, while 1.0f / 3 gives about 2.9999999 and does not.
const Geometry geometries[] = {
    {{75, 5}, 0.5, 0.5},
    {{37, 9}, 1.0 / 3, 0.25},
    {{20, 7}, 1, 1.0 / 3},
    {{90, 6}, 1.0 / 13, 1.0 / 3},
    {{41, 6}, 0.7, 0.7},
    {{130, 30}, 0.07, 0.07},
    {{131, 4}, 0.035, 0.5},
    {{60, 9}, 1.0 / 11, 0.7},
    {{50, 12}, 0.3, 0.45, {3, 2, 40, 7}, {9, 2}},
    {{60, 7}, 0.25, 1.0 / 3, {1, 1, 99, 99}, {5, 9}},
    {{13, 7}, 1.0f / 3, 1.0f / 3},
    {{13, 7}, 0.49999999, 0.49999999},
    {{61, 9}, 0.13, 0.7},
    // The second footprint has a whole column more than the ratio, and so just fills the lanes.
    {{9, 90}, 1 / 3.99999995, 0.7},
    {{17, 90}, 1 / 7.99999995, 0.7},
    // Footprints that outgrow the region or the image.
    {{7, 9}, 0.2, 0.2, {2, 1, 3, 3}},
    {{5, 2}, 0.15, 0.3},
    {{1, 1}, 0.5, 0.5},
    {{34, 1}, 0.5, 0.5},
    // A region that reaches far past the image.
    {{23, 5}, 0.4, 0.5, {2, 1, INT_MAX, INT_MAX}},
};

template <class T>
void checkAgainstModel() {
  for (const Geometry& g : geometries)
    for (const Layout layout : layouts) {
      const auto image = noiseImage<T>(g.image, layout);
      expectResize(image, g, orbResizeSuper, AreaModel<T>{image, g});
    }
}

LEVEL_TEST(SuperSampling, FollowsItsModel) {
  checkAgainstModel<uint8_t>();
  checkAgainstModel<uint16_t>();
  checkAgainstModel<float>();
}

LEVEL_TEST(SuperSampling, WorkedExamples) {
  expectExample<uint8_t>({{4, 4}, 0.5, 0.5}, orbResizeSuper,
                         {10, 20, 30, 40, 50, 60, 70, 80, 1, 2, 3, 4, 5, 6, 7, 9}, {35, 55, 4, 6});
  // (10 + 20 + 15) / 2.5 is 18, and (15 + 40 + 50) / 2.5 is 42.
  expectExample<uint8_t>({{5, 1}, 0.4, 1}, orbResizeSuper, {10, 20, 30, 40, 50}, {18, 42});
  expectExample<uint8_t>({{1, 5}, 1, 0.4}, orbResizeSuper, {10, 20, 30, 40, 50}, {18, 42});

  // The exact means are 2.5 and 4.5: the levels' roundings fall on either side.
  const bool single = level() >= 2;
  expectExample<uint8_t>({{4, 1}, 0.3, 1}, orbResizeSuper, {1, 1, 1, 16}, {uint8_t(2 + single)});
  expectExample<uint8_t>({{1, 2}, 1, 0.7}, orbResizeSuper, {3, 8}, {uint8_t(4 + single)});
  // The first two samples add up to 6e38, which is infinite in float but fits in double.
  expectExample<float>({{3, 1}, 1.0 / 3, 1}, orbResizeSuper, {3e38f, 3e38f, -3e38f},
                       {single ? INFINITY : float(3e38f * (1.0 / 3))});
}

template <class T>
void expectFlat(const Geometry& g, T value, T expected) {
  for (const Layout layout : {Layout{1, 1}, Layout{3, 3}})
    expectResize(flatImage(g.image, layout, value), g, orbResizeSuper,
                 [=](int, int, int) { return expected; });
}

LEVEL_TEST(SuperSampling, FlatStaysFlatAtTheLimits) {
  // The last footprint ends a hair's breadth beyond the image.
  expectFlat<uint8_t>({{100, 100}, 0.04f, 0.04f}, 200, 200);
  expectFlat<uint8_t>({{197, 2}, 1.0 / 99, 1}, 255, 255);
  // A side rounded up to 1: rows repeat, columns count as 0.
  expectFlat<uint8_t>({{5, 3}, 0.2, 0.2}, 200, 200);
  // The footprint is 4 columns wide and the image has 3, so 6 samples of 100 are spread over 8:
  // 600 / 8 is 75.
  expectFlat<uint8_t>({{3, 2}, 0.25, 0.5}, 100, 75);
  // Sums above 31 and 32 bits, and a float sum that rounds up past white.
  expectFlat<uint16_t>({{256, 129}, 1.0 / 256, 1.0 / 129}, 65535, 65535);
  // 257 * 256 * 65535 is 4311678720, just above 2 to the power of 32.
  expectFlat<uint16_t>({{257, 256}, 1.0 / 257, 1.0 / 256}, 65535, 65535);
  expectFlat<uint16_t>({{5, 512}, 0.4, 1.0 / 512}, 65535, 65535);
}

LEVEL_TEST(SuperSampling, EqualsThePeersBoxFilter) {
  const OrbiRoiSize size = {96, 24};
  const Image<uint8_t> image = {size, {1, 1}, readFixture("resize/box_1.gray")};
  expectPixels(image, {size, 0.5, 0.5}, orbResizeSuper, readFixture("resize/box_2.gray"));
  expectPixels(image, {size, 0.25, 0.25}, orbResizeSuper, readFixture("resize/box_4.gray"));
}

}  // namespace
}  // namespace orb::test
