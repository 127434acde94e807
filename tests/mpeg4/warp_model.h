// Warping, from the warping points to each sample, in 64-bit integers and long doubles.
#pragma once

#include <algorithm>
#include <cmath>

#include "tests/mpeg4/inputs.h"

namespace orb::test {

// The positional initialisers in the tests depend on the order of the fields. du and dv are in
// half samples, and entries 1 to 3 add to entry 0: with two points, du = {3, 2} moves the left
// corner by 1.5 samples and the right one by 2.5.
struct WarpModel {
  int points = 0;
  int du[4] = {}, dv[4] = {};
  int spriteType = 1, accuracy = 3, roundingType = 0, quarterSample = 0, fcode = 7;
  OrbiRoiRect sprite = {0, 0, 16, 16}, vop = {0, 0, 16, 16};

  // In 1/16 sample.
  struct Position {
    int64_t u, v;
  };

  OrbStatus init(OrbiWarpSpec_MPEG4* spec) const {
    return orbiWarpInit_MPEG4(spec, du, dv, points, spriteType, accuracy, roundingType,
                              quarterSample, fcode, &sprite, &vop);
  }

  OrbiRoiRect plane(bool chroma) const {
    if (!chroma) return sprite;
    return {sprite.x / 2, sprite.y / 2, (sprite.width + 1) / 2, (sprite.height + 1) / 2};
  }

  int sample(const Plane<uint8_t>& src, bool chroma, int64_t x, int64_t y) const {
    const Position warped = position(chroma, x, y);
    const int64_t u = warped.u - 16 * int64_t(plane(chroma).x);
    const int64_t v = warped.v - 16 * int64_t(plane(chroma).y);
    const auto at = [&](int right, int down) {
      // The shift rounds down, so u = -5 is column -1 with fraction 11. Clamping each neighbour
      // separately repeats the edge samples.
      return src.at(int(std::clamp<int64_t>((u >> 4) + right, 0, src.width() - 1)),
                    int(std::clamp<int64_t>((v >> 4) + down, 0, src.height() - 1)));
    };
    const int fx = u & 15, fy = v & 15, rounding = spriteType != 1 && roundingType;
    // The weights add up to 256. position() returns multiples of 1 << grid(), so the subtraction
    // only turns exact halves down: at accuracy 0 a sum of 128 gives (128 + 120) >> 8 = 0 instead
    // of 1.
    return ((16 - fy) * ((16 - fx) * at(0, 0) + fx * at(1, 0)) +
            fy * ((16 - fx) * at(0, 1) + fx * at(1, 1)) + 128 - (rounding << grid())) >>
           8;
  }

  // For two or three points.
  OrbiMotionVector_16s globalVector(int x, int y) const {
    const Affine t = affine();
    const int s = 2 << accuracy, sigma = t.delta + grid();
    const auto mean = [&](int64_t origin, int64_t perColumn, int64_t perRow, bool horizontal) {
      int64_t sum = 0;
      for (int j = y; j < y + 16; ++j)
        for (int i = x; i < x + 16; ++i)
          sum += (origin >> grid()) + ((i * perColumn + j * perRow + t.rounder) >> sigma) -
                 s * (horizontal ? i : j);
      // Turns the sum over 256 samples into half or quarter samples. At accuracy 3 a shift of one
      // sample sums to 256 * 16 = 4096; divided by 2048 that is 2 half samples, divided by 1024 it
      // is 4 quarter samples.
      const int64_t value = rounded(sum, 256 * s / (quarterSample ? 4 : 2));
      return int16_t(std::clamp<int64_t>(value, -(16 << fcode), (16 << fcode) - 1));
    };
    return {mean(x0(), t.fi, t.fj, true), mean(y0(), t.gi, t.gj, false)};
  }

 private:
  struct Affine {
    int64_t fi, fj, gi, gj, rounder;
    int delta;
  };

  // Halves go away from zero, so 3 / 2 gives 2 and -3 / 2 gives -2; b must be positive.
  static int64_t rounded(int64_t a, int64_t b) { return (a < 0 ? a - b / 2 : a + b / 2) / b; }

  int grid() const { return 3 - accuracy; }
  int64_t x0() const { return 16 * int64_t(vop.x) + 8 * du[0]; }
  int64_t y0() const { return 16 * int64_t(vop.y) + 8 * dv[0]; }

  Position position(bool chroma, int64_t x, int64_t y) const {
    if (points == 0) return {16 * x, 16 * y};
    if (points == 1 && !chroma) return {16 * (x - vop.x) + x0(), 16 * (y - vop.y) + y0()};
    if (points == 1)
      return {16 * (x - vop.x / 2) + halved(x0()), 16 * (y - vop.y / 2) + halved(y0())};
    // A chroma sample lies half a luma sample past luma position 2 * x. In chroma, p and q count
    // half luma samples to stay whole, and the callees scale them back.
    const int64_t p = chroma ? 4 * x - 2 * vop.x + 1 : x - vop.x,
                  q = chroma ? 4 * y - 2 * vop.y + 1 : y - vop.y;
    return points == 4 ? perspectivePosition(chroma, p, q) : affinePosition(chroma, p, q);
  }

  int64_t halved(int64_t origin) const {
    const int64_t t = origin >> grid();
    // The sprite types can differ where t is odd: t = 3 becomes 2 for type 1 and 1 for the other.
    return (spriteType == 1 ? (t + 1) >> 1 : (t >> 1) | (t & 1)) << grid();
  }

  Affine affine() const {
    const int64_t i0 = 16 * int64_t(vop.x), j0 = 16 * int64_t(vop.y), w = vop.width, h = vop.height;
    int alpha = 0, beta = 0;
    while (1 << alpha < w) ++alpha;
    while (1 << beta < h) ++beta;
    // The displacement at width w is carried on to w2, the next power of two, so that later
    // divisions are shifts. With w = 24, w2 = 32, du[0] = 0 and du[1] = 3, the 1.5 samples at
    // column 24 become 32 sixteenths, or 2 samples, at column 32.
    const int64_t w2 = 1 << alpha, h2 = 1 << beta;
    const int64_t i1 = i0 + 16 * w2 + rounded((w - w2) * (x0() - i0) + w2 * 8 * (du[0] + du[1]), w);
    const int64_t j1 = j0 + rounded((w - w2) * (y0() - j0) + w2 * 8 * (dv[0] + dv[1]), w);
    const int64_t i2 = i0 + rounded((h - h2) * (x0() - i0) + h2 * 8 * (du[0] + du[2]), h);
    const int64_t j2 = j0 + 16 * h2 + rounded((h - h2) * (y0() - j0) + h2 * 8 * (dv[0] + dv[2]), h);
    const int delta = points == 2 ? alpha : std::max(alpha, beta);
    const int64_t rounder = (int64_t(1) << (delta + grid())) / 2;
    // Two points give only rotation and uniform scale, so the row slopes are the column slopes
    // turned by 90 degrees.
    if (points == 2) return {i1 - x0(), y0() - j1, j1 - y0(), i1 - x0(), rounder, delta};
    // Both pairs of slopes must share the one shift by delta, so those of the shorter side are
    // scaled up.
    return {(i1 - x0()) << (delta - alpha),
            (i2 - x0()) << (delta - beta),
            (j1 - y0()) << (delta - alpha),
            (j2 - y0()) << (delta - beta),
            rounder,
            delta};
  }

  Position affinePosition(bool chroma, int64_t p, int64_t q) const {
    const Affine t = affine();
    const auto along = [&](int64_t origin, int64_t offset) {
      const int64_t position =
          chroma ? ((2 * (origin - 8) << t.delta) + 4 * t.rounder + offset) >> (t.delta + 2)
                 : ((origin << t.delta) + t.rounder + offset) >> t.delta;
      return position >> grid() << grid();
    };
    return {along(x0(), p * t.fi + q * t.fj), along(y0(), p * t.gi + q * t.gj)};
  }

  Position perspectivePosition(bool chroma, int64_t p, int64_t q) const {
    const int64_t unit = 1 << accuracy, w = vop.width, h = vop.height;
    const int64_t i0 = unit * (2 * vop.x + du[0]), j0 = unit * (2 * vop.y + dv[0]);
    const int64_t i1 = i0 + unit * (2 * w + du[1]), j1 = j0 + unit * dv[1];
    const int64_t i2 = i0 + unit * du[2], j2 = j0 + unit * (2 * h + dv[2]);
    const int64_t i3 = i0 + unit * (2 * w + du[1] + du[2] + du[3]),
                  j3 = j0 + unit * (2 * h + dv[1] + dv[2] + dv[3]);
    const long double g = ((i0 - i1 - i2 + i3) * (j2 - j3) - (i2 - i3) * (j0 - j1 - j2 + j3)) * h;
    const long double k = ((i1 - i3) * (j0 - j1 - j2 + j3) - (i0 - i1 - i2 + i3) * (j1 - j3)) * w;
    const long double d = (i1 - i3) * (j2 - j3) - (i2 - i3) * (j1 - j3);
    const long double x = chroma ? p / 2.0L : p, y = chroma ? q / 2.0L : q;
    const auto along = [&](int64_t c0, int64_t c1, int64_t c2) {
      // The corners confirm the formula: x = y = 0 gives c0, and x = w, y = 0 gives c1. The
      // denominator must not be zero.
      long double steps =
          (((c1 - c0) * d * h + g * c1) * x + ((c2 - c0) * d * w + k * c2) * y + c0 * d * w * h) /
          (g * x + k * y + d * w * h);
      // unit is half a luma sample; removing it and halving gives the chroma position.
      if (chroma) steps = (steps - unit) / 2;
      return int64_t(steps + std::copysign(0.5000000001L, steps)) << grid();
    };
    return {along(i0, i1, i2), along(j0, j1, j2)};
  }
};

}  // namespace orb::test
