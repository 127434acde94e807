// Nearest, linear, cubic and Lanczos, against models that compute each sample on its own.
#include <numbers>

#include "tests/resize/filter_models.h"

namespace orb::test {
namespace {

// Every remainder of the width, regions at and near each edge, and jumps of up to seven rows.
const Geometry geometries[] = {
    {{25, 8}, 1.5, 1.3},
    {{23, 9}, 1.7, 0.7},
    {{49, 30}, 0.7, 0.14},
    {{20, 24}, 0.4, 0.3},
    {{8, 8}, 3.3, 1.0},
    {{17, 20}, 2.1, 0.5, {1, 1, 16, 19}},
    {{19, 12}, 1.9, 1.6, {2, 3, 14, 5}},
    {{14, 9}, 2.0, 2.0, {3, 2, 99, 99}, {17, 5}},
    {{9, 9}, 5.0, 3.0, {8, 8, 1, 1}},
    {{9, 9}, 3.5, 2.5, {7, 6, 2, 3}},
    {{10, 10}, 0.05, 0.05},
};

// A source sample, counted from the image's edge, and how far beyond it a position lies.
struct Position {
  int index;
  double fraction;
};

// `p` grows by repeated addition within the region. Each `index` is the image sample that the taps
// are placed around, with one tap before it for cubic and two for Lanczos. Near the image's edge
// it can move inwards, and `fraction` then leaves the range from 0 to 1.
std::vector<Position> positions(int method, int size, int origin, int length, double factor,
                                int count) {
  const bool nearest = method == orbResizeNearest;
  const double scaled = factor * length;
  // Except for nearest, the region's first and last samples map onto the ends of the scaled
  // length: 4 samples at a factor of 2 give a step of 3 / 7. A scaled length of 1 would divide by
  // zero, so the step is 0 there and below.
  const double step = nearest ? 1 / factor : scaled > 1 ? (length - 1) / (scaled - 1) : 0;
  std::vector<Position> result;
  for (double p = nearest ? 0.5 * step : 0; int(result.size()) < count; p += step) {
    // The 1e-7 lifts a sum just short of a whole number onto it, as 2.99999999 onto 3. The cap
    // keeps `j` in the region, but the tests below use the image's size, since taps may read
    // beyond the region.
    const int j = std::min(int(p + 1e-7), length - 1), a = origin + j;
    // At the edges the taps shift until they lie in the image, and the fraction makes up for it:
    // for cubic the last sample becomes index a - 2 with fraction 2, and sample 0 becomes index 1
    // with a fraction from -1 to 0.
    if (method == orbResizeLinear && a == size - 1) result.push_back({a - 1, 1});
    else if (method == orbResizeCubic && a == size - 1) result.push_back({a - 2, 2});
    else if (method == orbResizeCubic && a == 0) result.push_back({a + 1, p - (j + 1)});
    else if (method == orbResizeCubic && a == size - 2) result.push_back({a - 1, p - (j - 1)});
    else result.push_back({a, p - j});
  }
  return result;
}

// check(image, geometry, columns, rows) for every geometry and layout.
template <class T>
void forEachCase(int method, auto check) {
  for (const Geometry& g : geometries) {
    const auto columns =
        positions(method, g.image.width, g.roi.x, g.region().width, g.xFactor, g.result().width);
    const auto rows =
        positions(method, g.image.height, g.roi.y, g.region().height, g.yFactor, g.result().height);
    for (const Layout layout : layouts) check(noiseImage<T>(g.image, layout), g, columns, rows);
  }
}

template <class T>
void checkNearest() {
  forEachCase<T>(orbResizeNearest, [](auto&& image, auto& g, auto& columns, auto& rows) {
    expectResize(image, g, orbResizeNearest,
                 [&](int x, int y, int c) { return image.at(columns[x].index, rows[y].index, c); });
  });
}

// `across` turns the taps of one source row into one value, and `down` joins the values of several
// rows. Both get a Place, which tells them the position in the row, the row's length and the
// layout.
template <class T, int Taps>
void checkPolynomial(int method, auto across, auto down) {
  forEachCase<T>(method, [&](auto&& image, auto& g, auto& columns, auto& rows) {
    const int width = g.result().width, channels = image.layout.channels;
    expectResize(image, g, method, [&](int x, int y, int c) {
      const auto horizontal = [&](int row) {
        return across(tapsAt<Taps>(image, columns[x].index, row, c), columns[x].fraction,
                      Place{x, width, image.layout});
      };
      return twoPasses<Taps>(rows[y].index, horizontal, [&](Values<Taps> s) {
        // Going down, a row counts as plain samples: with 3 channels, channel 1 of pixel 5 is
        // sample 16.
        return down(s, rows[y].fraction, Place{x * channels + c, width * channels, image.layout});
      });
    });
  });
}

// Picks the precision and the order of one horizontal sum, because the same six products can
// differ in the last bits of their float sum.
float lanczosAcross(Values<6> s, Values<6> w, const Geometry& g,
                    const std::vector<Position>& columns, int x, int channels) {
  const int width = g.image.width, pixel = columns[x].index;
  // The taps run from index - 2 to index + 3, so all six lie in the image: at a width of 8, inner
  // means 2 to 4.
  const auto isInner = [=](Position p) { return p.index >= 2 && p.index <= width - 4; };
  if (!isInner(columns[x])) {
    if (level() < 2) return lanczosAtEdge<double>(s, w, pixel, width, true);
    const bool inOrder = channels == 1 && ((pixel == 1 && g.roi.x == 0) || pixel == width - 2);
    return lanczosAtEdge<float>(s, w, pixel, width, inOrder);
  }
  if (level() < 2) {
    const auto q = products<double>(s, w.data());
    return float(q[0] + q[1] + q[2] + q[3] + q[4] + q[5]);
  }
  // Positions never go back, so the inner columns form one run. If its length is odd, its last
  // column is summed like an even one: in a run from 3 to 7, that is column 7.
  const bool endsRun = x + 1 == int(columns.size()) || !isInner(columns[x + 1]);
  const bool alone = endsRun && std::ranges::count_if(columns, isInner) % 2 == 1;
  return singleSixTaps(s, w.data(), channels, x % 2 == 0 || alone);
}

template <class T>
void checkLanczos() {
  forEachCase<T>(orbResizeLanczos, [](auto&& image, auto& g, auto& columns, auto& rows) {
    expectResize(image, g, orbResizeLanczos, [&](int x, int y, int c) {
      const Values<6> weights = lanczosWeights(columns[x].fraction);
      const auto horizontal = [&](int row) {
        return lanczosAcross(tapsAt<6>(image, columns[x].index, row, c), weights, g, columns, x,
                             image.layout.channels);
      };
      return twoPasses<6>(rows[y].index, horizontal, [&](Values<6> s) {
        return sixTapsDown<T>(s, lanczosWeights(rows[y].fraction).data());
      });
    });
  });
}

template <class T>
void checkLinear() {
  checkPolynomial<T, 2>(orbResizeLinear, linearAcross<T>, linearDown<T>);
}

template <class T>
void checkCubic() {
  checkPolynomial<T, 4>(orbResizeCubic, cubicAcross<T>, cubicDown<T>);
}

LEVEL_TEST(Interpolation, NearestFollowsItsModel) {
  checkNearest<uint8_t>();
  checkNearest<uint16_t>();
  checkNearest<int16_t>();
  checkNearest<float>();
}

LEVEL_TEST(Interpolation, LinearFollowsItsModel) {
  checkLinear<uint8_t>();
  checkLinear<uint16_t>();
  checkLinear<int16_t>();
  checkLinear<float>();
}

LEVEL_TEST(Interpolation, CubicFollowsItsModel) {
  checkCubic<uint8_t>();
  checkCubic<uint16_t>();
  checkCubic<float>();
}

LEVEL_TEST(Interpolation, LanczosFollowsItsModel) {
  checkLanczos<uint8_t>();
  checkLanczos<uint16_t>();
  checkLanczos<float>();
}

LEVEL_TEST(Interpolation, WorkedExamples) {
  expectExample<uint8_t>({{6, 1}, 0.5, 1}, orbResizeNearest, {0, 1, 2, 3, 4, 5}, {1, 3, 5});

  // Samples of 16384 show the weights themselves.
  const OrbiRoiRect topRow = {0, 0, 4, 1};
  // The second column lies 3 / 7 of the way from 0 to 16384, and the last falls on the last sample
  // of the region.
  expectExample<uint16_t>({{4, 2}, 2, 1, topRow}, orbResizeLinear, {0, 16384, 0, 16384, 0, 0, 0, 0},
                          {0, 7021, 14043, 11703, 4682, 2340, 9362, 16384});
  // Bytes are rounded once, words after each pass.
  const Geometry centre = {{2, 2}, 1.5, 1.5};
  expectExample<uint8_t>(centre, orbResizeLinear, {0, 1, 0, 0}, {0, 1, 1, 0, 0, 1, 0, 0, 0});
  // The middle sample is 0.25 before rounding, so bytes give 0. Words round 0.5 to 1 across, and
  // then 0.5 to 1 again down.
  expectExample<uint16_t>(centre, orbResizeLinear, {0, 1, 0, 0}, {0, 1, 1, 0, 1, 1, 0, 0, 0});

  std::vector<uint16_t> arch(16);
  arch[1] = arch[2] = 1000;
  // The four samples lie on the parabola 500 * x * (3 - x), and so do the results, half a sample
  // apart: 625 at 0.5 and 1125 at 1.5.
  expectExample<uint16_t>({{4, 4}, 1.75, 1, topRow}, orbResizeCubic, arch,
                          {0, 625, 1000, 1125, 1000, 625, 0});

  // An impulse shows the weights at a fraction of 0.5, here on a base of 10000.
  std::vector<uint16_t> impulse(64, 10000);
  impulse[3] = 20000;
  // The step is 7 / 14, from the full 15 columns; the limit of 12 cuts the row off without
  // changing it.
  expectExample<uint16_t>(
      {{8, 8}, 1.875, 1, {0, 0, 8, 1}, {12, 1}}, orbResizeLanczos, impulse,
      {10000, 10245, 10000, 8641, 10000, 16114, 20000, 16114, 10000, 8641, 10000, 10245});
}

TEST(Interpolation, LanczosTableHoldsTheKernel) {
  // The table has 100 entries for each sample of distance. Entry 0 is left out here, as the
  // formula would divide 0 by 0.
  for (int i = 1; i < 300; ++i) {
    const double x = std::numbers::pi * i / 100;
    EXPECT_NEAR(orbLanczos3Table_32f[i], 3 * std::sin(x) * std::sin(x / 3) / (x * x), 1e-7) << i;
  }
  // Entries that results depend on to the last bit. The zeros are exact; the first is negative.
  const std::pair<int, float> exact[] = {
      {0, 1.0f},           {1, 0.99981719f},    {50, 0.60792708f},   {99, 0.00838497f},
      {101, -0.00815418f}, {150, -0.13509491f}, {199, -0.00210047f}, {200, 0.0f},
      {201, 0.00203415f},  {250, 0.02431709f},  {299, 0.00001118f},  {300, 0.0f},
      {301, 0.0f}};
  for (const auto& [i, entry] : exact) EXPECT_EQ(orbLanczos3Table_32f[i], entry) << i;
  EXPECT_EQ(orbLanczos3Table_32f[100], 0.0f);
  // EXPECT_EQ takes 0.0f and -0.0f for equal, so the sign needs a check of its own.
  EXPECT_TRUE(std::signbit(orbLanczos3Table_32f[100]));
}

// At this width i x step and the running sum of steps choose different floats for many fractions,
// and so would an x87 unit left at its widest precision.
LEVEL_TEST(Interpolation, PositionsAreAccumulatedInDouble) {
  const Geometry g = {{30011, 2}, 0.37, 0.5};
  const auto image = noiseImage<float>(g.image, {1, 1});
  const auto columns =
      positions(orbResizeLinear, g.image.width, 0, g.image.width, g.xFactor, g.result().width);
  // The result is a single row with a step of 0 down, so it comes from row 0 and the model needs
  // no second pass.
  expectResize(image, g, orbResizeLinear, [&](int x, int, int) {
    return linearAcross<float>(tapsAt<2>(image, columns[x].index, 0, 0), columns[x].fraction,
                               {x, g.result().width, image.layout});
  });
}

}  // namespace
}  // namespace orb::test
