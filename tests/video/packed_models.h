// The packed 4:2:2 resize, one sample at a time.
#pragma once

#include <array>
#include <cmath>

#include "tests/resize/filter_models.h"

namespace orb::test {

// Added before truncating, so that a position that comes out as 2.99999999 still counts as sample
// 3.
inline constexpr double epsilon = 1e-7;

// Luma or chroma columns, or rows. Samples are counted from the image's first.
struct Direction {
  int imageLength, origin, length;
  double factor;

  // Adds the step n times; n * step would round differently from a running sum.
  double position(int n, double start, double step) const {
    while (n-- > 0) start += step;
    return start;
  }

  // The sample under the centre of destination sample n, at (n + 0.5) / factor: 1, 3, 5 for a
  // factor of 0.5.
  int nearest(int n) const {
    return origin +
           std::min(int(position(n, 0.5 * (1 / factor), 1 / factor) + epsilon), length - 1);
  }

  // The first of `taps` samples, and the position's distance from the one left of their middle.
  std::pair<int, double> window(int n, int taps) const {
    const double scaled = factor * length;
    // Ends map to ends: 4 samples doubled to 8 are 3/7 apart, so the eighth lands on sample 3. A
    // scaled length of 1 would divide by zero.
    double p = position(n, 0, scaled > 1 ? (length - 1) / (scaled - 1) : 0);
    // With a scaled length between 1 and 2 the step would overshoot the region, so the second
    // sample takes its last one.
    if ((scaled < 2 && n > 0) || origin + int(p + epsilon) == imageLength - 1) p = length - 1;
    const int before = taps / 2 - 1;
    const int first = std::clamp(origin + int(p + epsilon) - before, 0, imageLength - taps);
    // Clamping moves the window, so the distance can leave 0 to 1. In an image of 8 samples, four
    // taps give -1 at position 0 and 2 at position 7.
    return {first, p - (first + before - origin)};
  }
};

// Y, U or V, as a plane of its own.
struct Component {
  const std::vector<uint8_t>& bytes;
  int step, offset;
  bool isLuma;
  Direction across, down;

  int at(int x, int y) const { return bytes.at(y * step + x * (isLuma ? 2 : 4) + offset); }
};

inline int nearestModel(const Component& c, int x, int y) {
  return c.at(c.across.nearest(x), c.down.nearest(y));
}

inline int linearModel(const Component& c, int x, int y) {
  const auto column = c.across.window(x, 2), row = c.down.window(y, 2);
  const auto filtered = [&](int j) {
    const Values<2> taps = {float(c.at(column.first, j)), float(c.at(column.first + 1, j))};
    return float(fixedLinear(taps, column.second, 8));
  };
  return fixedLinear({filtered(row.first), filtered(row.first + 1)}, row.second, 20);
}

// Sums forward differences from the first tap, which lies at t = -1. At t = 0 the factors are 1, 0
// and 0 and give b; at t = 1 they are 2, 1 and 0 and give c.
template <class Real>
Real plainPackedCubic(Values<4> taps, Real t, bool horizontal) {
  const Real a = taps[0], b = taps[1], c = taps[2], d = taps[3];
  Real c1 = 1 + t, c2 = t * (1 + t) * Real(0.5);
  const Real c3 = float((t - 1) * c2 / 3);
  if (horizontal) c1 = float(c1), c2 = float(c2);
  const Real s2 = (c - b) - (b - a), s3 = ((b - 2 * c) + d) - s2;
  return ((a + c3 * s3) + c2 * s2) + c1 * (b - a);
}

inline int cubicModel(const Component& c, int x, int y, bool isOddLastPair) {
  const auto column = c.across.window(x, 4), row = c.down.window(y, 4);
  const bool inVectors = level() >= 2 && !isOddLastPair;
  const auto cubic = [&](Values<4> taps, float t, bool horizontal) -> double {
    if (inVectors) return vectorCubic(taps, t, !horizontal, false);
    return level() >= 2 ? plainPackedCubic<float>(taps, t, horizontal)
                        : plainPackedCubic<double>(taps, t, horizontal);
  };
  Values<4> rows, columns;
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 4; ++i) columns[i] = float(c.at(column.first + i, row.first + j));
    rows[j] = float(cubic(columns, float(column.second), true));
  }
  const double value = cubic(rows, float(row.second), false);
  // A cubic can overshoot its taps, hence the clamp. The offset is added in float for vectors and
  // in double otherwise, which matters close to a half.
  return std::clamp(inVectors ? int(float(value) + 0.5000001f) : int(value + 0.5000001), 0, 255);
}

// Samples and their weights, in the order in which they are added.
using Terms = std::vector<std::pair<int, double>>;

// What is left of one footprint's last sample opens the next footprint.
inline Terms carriedTerms(int n, double ratio) {
  int first = 0, count = int(ratio);
  double leading = 0, trailing = isWhole(ratio) ? 0 : ratio - count;
  // At a ratio of 2.5 the footprints are 0, 1 and half of 2; half of 2, 3 and 4; then 5, 6 and
  // half of 7. After an even end the leading weight is 1, as for sample 5.
  for (int i = 0; i < n; ++i) {
    first += count + !isWhole(ratio);
    if (isWhole(ratio)) continue;
    leading = 1 - trailing;
    count = int(ratio - leading + epsilon);
    trailing = ratio - leading - count;
  }
  Terms terms;
  if (leading > epsilon) terms.push_back({first - 1, leading});
  for (int i = 0; i < count; ++i) terms.push_back({first + i, 1});
  if (trailing > epsilon) terms.push_back({first + count, trailing});
  return terms;
}

inline Terms fractionalLumaTerms(const Direction& across, int n, double ratio) {
  const double end = (n + 1) * ratio;
  // The index comes from a running sum, the weights from products. For n = 1 at a ratio of 2.5,
  // end is 5, so sample 5 is left out.
  const int first = int(across.position(n, 0, ratio) + epsilon), last = int(end + epsilon);
  Terms terms = {{first, 1 - (n * ratio - first)}};
  for (int i = first + 1; i < last + (std::abs(end - last) > epsilon); ++i)
    terms.push_back({i, end - i + epsilon >= 1 ? 1 : end - i});
  return terms;
}

// The sums of the tests' pictures are small enough for floats to stand in for integers.
inline int superModel(const Component& c, int x, int y) {
  const auto rounded = [](double value) { return level() >= 2 ? float(value) : value; };
  const auto columnSum = [&](int i) {
    float sum = 0;
    // A footprint that reaches past the region repeats its last sample: 8 rows over a region of 4
    // add row 3 five times.
    for (const auto& [j, weight] : carriedTerms(y, 1 / c.down.factor))
      sum = float(sum + rounded(weight * c.at(c.across.origin + std::min(i, c.across.length - 1),
                                              c.down.origin + std::min(j, c.down.length - 1))));
    return sum;
  };
  const double ratio = 1 / c.across.factor;
  const Terms terms = c.isLuma && !isWhole(ratio) ? fractionalLumaTerms(c.across, x, ratio)
                                                  : carriedTerms(x, ratio);
  size_t next = 0;
  double total = 0;
  // Sums alternate samples apart. This relies on the first int(ratio) terms having a weight of 1,
  // as they do for whole ratios and in the first footprint.
  if (level() >= 3 && (isWhole(ratio) || (!c.isLuma && x == 0))) {
    float halves[2] = {};
    for (; next < size_t(ratio); ++next) halves[next % 2] += columnSum(terms[next].first);
    total = halves[0] + halves[1];
  }
  for (; next < terms.size(); ++next)
    total = rounded(total + rounded(columnSum(terms[next].first) * terms[next].second));
  return std::min(int(float(total) * (c.across.factor * c.down.factor) + 0.5), 255);
}

inline int resultPairs(const Geometry& g) { return std::max(g.result().width / 2, 1); }

// Byte `i` of row `y` of the result.
inline int packedModel(const std::vector<uint8_t>& bytes, const Geometry& g, int method, int i,
                       int y) {
  const bool isLuma = i % 2 == 0;
  const int pixels = isLuma ? 1 : 2, x = i / (2 * pixels);
  const Component c = {
      bytes,
      2 * g.image.width,
      isLuma ? 0 : i % 4,
      isLuma,
      {g.image.width / pixels, g.roi.x / pixels, g.region().width / pixels, g.xFactor},
      {g.image.height, g.roi.y, g.region().height, g.yFactor}};
  if (method == orbResizeSuper) return superModel(c, x, y);
  // Chroma has half the columns, so four taps need a width of 8. The last argument picks the odd
  // pair out: 3 pairs give index 2, but 4 give 4, which no pair has.
  if (method == orbResizeCubic && g.image.width >= 8 && g.image.height >= 4)
    return cubicModel(c, x, y, i / 4 == resultPairs(g) / 2 * 2);
  if (method != orbResizeNearest && g.image.width >= 4 && g.image.height >= 2)
    return linearModel(c, x, y);
  return nearestModel(c, x, y);
}

}  // namespace orb::test
