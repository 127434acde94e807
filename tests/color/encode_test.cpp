/*
 * Models the colour encoders one sample at a time in plain integer arithmetic, for shared checks
 * to compare with the library. Each entry in the converter tables joins a library function to its
 * two formats and a model. A model gets a call, a channel and the sample's first pixel, and reads
 * the source through call.src. Columns in whole groups may follow a lane formula that rounds
 * early, while the rest follow a wider one, and level() decides which apply. A changed shift or
 * group width therefore changes which bytes count as right.
 */
#include "tests/color/checks.h"

namespace orb::test {
namespace {

using enum Coverage;
using enum Checks;
enum { luma, cb, cr };

// The sum of `value(colour)` over the pixels that share the chroma sample at (x, y).
int sumOver(const Conversion& call, int x, int y, int rows, auto value) {
  int sum = 0;
  // The column is clamped, so an odd last column counts its pixel twice. The row is not, so y +
  // rows must stay within the picture.
  for (int row = y; row < y + rows; ++row)
    sum +=
        value(call.src.color(x, row)) + value(call.src.color(std::min(x + 1, call.width - 1), row));
  return sum;
}

Color channelSums(const Conversion& call, int x, int y, int rows) {
  Color sums;
  for (int c = 0; c < 3; ++c) sums[c] = sumOver(call, x, y, rows, [c](Color p) { return p[c]; });
  return sums;
}

int dot(Color a, Color b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Cutting each product before the sum loses up to one unit per term. A negative product rounds
// down, not toward zero: -290970 >> 10 is -285.
int dotOfCutProducts(Color a, Color b, int cut) {
  return (a[0] * b[0] >> cut) + (a[1] * b[1] >> cut) + (a[2] * b[2] >> cut);
}

// ---- YCbCr ----

constexpr Color matrix[] = {{16843, 33030, 6423}, {-9699, -19071, 28770}, {28770, -24117, -4653}};

int studioLuma(Color pixel, bool inLanes) {
  // Both forms add 16.5, the offset and a half for rounding. For {0, 1, 51} the cut products are
  // 0, 64 and 639, and (703 + 2112) >> 7 is 21, where the full sum gives 1441947 >> 16 = 22.
  if (inLanes) return (dotOfCutProducts(pixel, {8422, 16515, 3212}, 8) + 2112) >> 7;
  return (dot(pixel, matrix[luma]) + 1081344) >> 16;
}

// A chroma sample covers 2^k pixels.
int studioSample(const Conversion& call, int channel, int x, int y, int k, bool inLanes) {
  if (channel == luma) return studioLuma(call.src.color(x, y), inLanes);
  // k also serves as the number of rows, since two columns by k rows are 2^k pixels for 1 and 2,
  // the values in use.
  const Color sums = channelSums(call, x, y, k);
  // The bias is an eighth of a unit, not a half: 32768 of 262144 for k = 2.
  if (!inLanes) return 128 + ((dot(sums, matrix[channel]) + (8192 << k)) >> (16 + k));
  // 4100 is 128 * 32 plus that eighth. The division truncates toward zero where a shift would
  // round down, so four pixels of {160, 5, 0} have a Cb of (16400 - 3030 - 186) >> 7 = 103, while
  // the wide form gives 128 - 26 = 102.
  int total = 4100 << k;
  for (int c = 0; c < 3; ++c) total += sums[c] * matrix[channel][c] / 2048;
  return total >> (5 + k);
}

int to420(const Conversion& call, int channel, int x, int y) {
  // Groups of 16 columns may be followed by one of 4, but not by one of 8: width 24 gives 16 and
  // width 28 gives 20.
  const int grouped = call.width / 16 * 16 + (call.width % 8 >= 4 ? 4 : 0);
  return studioSample(call, channel, x, y, 2,
                      level() >= 2 && x < grouped && y < (call.height & ~1));
}

int to422(const Conversion& call, int channel, int x, int y) {
  // The same at twice the size. Width 9 gives 8, so column 8 takes the wide form and is paired
  // with itself.
  const int grouped = call.width / 32 * 32 + (call.width % 16 >= 8 ? 8 : 0);
  return studioSample(call, channel, x, y, 1, level() >= 2 && x < grouped);
}

int toCbYCr(const Conversion& call, int channel, int x, int y) {
  const bool inLanes = level() >= 2 && x < call.width / 8 * 8;
  if (channel == luma) return studioLuma(call.src.color(x, y), inLanes);
  const Color sums = channelSums(call, x, y, 1);
  if (inLanes) return (dotOfCutProducts(sums, matrix[channel], 10) + 16448) >> 7;
  // For Cr the bias is just under a half, so an exact tie goes down. Two pixels of {228, 15, 1}
  // give 12386304, and 12451838 >> 17 is 94, hence 222; the Cb bias would make it 223.
  return 128 + ((dot(sums, matrix[channel]) + (channel == cb ? 65536 : 65534)) >> 17);
}

// ---- YUV ----

struct YuvSample {
  const Conversion& call;
  int channel, x, y;

  // `fineLuma` gives a pixel's luma with `bits` fractional bits, and `chroma` gets its block's sum.
  int from(int bits, auto fineLuma, auto chroma) const {
    if (channel == luma) return fineLuma(call.src.color(x, y)) >> bits;
    // V can leave the byte range, as pure red gives about 128 + 157.
    return std::clamp(128 + chroma(sumOver(call, x, y, 2, fineLuma)), 0, 255);
  }
  // Of blue for U, of red for V.
  int sum(int (*widen)(int) = [](int sample) { return sample; }) const {
    return sumOver(call, x, y, 2, [&](Color p) { return widen(p[channel == cb ? 2 : 0]); });
  }
  int factor(int forU, int forV) const { return channel == cb ? forU : forV; }
};

int level0Yuv(const YuvSample& s) {
  return s.from(
      16,
      [](Color p) {
        return dot(p, {19595, 38470, 7471});
      },
      [&](int sum) {
        // The luma sum has 16 fractional bits, so the colour sum is scaled by 65536 to match.
        // Adding 131071 rounds the difference up and then adds one more.
        return ((65536 * s.sum() - sum + 131071) >> 16) * s.factor(32244, 57475) >> 18;
      });
}

int pairSumYuv(const YuvSample& s, bool inLanes) {
  const auto fine = [=](Color p) {
    // Red and green share one cut and blue has its own, so white gives 451 + 58 = 509 and luma
    // 254. The single cut below gives 510 and 255.
    if (inLanes) return ((9798 * p[0] + 19235 * p[1]) >> 14) + (3736 * p[2] >> 14);
    return dot(p, {9798, 19235, 3736}) >> 14;
  };
  return s.from(1, fine, [&](int sum) {
    // Both terms are twice the block's mean, so the factors are halved to suit: 16121 / 65536 is
    // 0.246.
    return ((s.sum() >> 1) - (sum >> 2)) * s.factor(16121, 28737) >> 16;
  });
}

int roundedYuv(const YuvSample& s) {
  // Drops 15 bits of the product and rounds to nearest. A small negative difference survives the
  // last shift: four pixels of grey 100 have a luma sum of 25604, so m(12800 - 12802, 14369) is -1
  // and V is 127.
  const auto m = [](int a, int k) { return ((a * k >> 14) + 1) >> 1; };
  return s.from(
      6, [&](Color p) { return m(128 * p[0], 4899) + m(128 * p[1], 9617) + m(128 * p[2], 1868); },
      [&](int sum) { return m(32 * s.sum() - (sum >> 1), s.factor(8061, 14369)) >> 6; });
}

int integerYuv(const YuvSample& s) {
  return s.from(
      14,
      [](Color p) {
        return dot(p, {4899, 9617, 1868});
      },
      [&](int sum) { return ((16384 * s.sum() - sum) >> 14) * s.factor(8061, 14369) >> 16; });
}

int pixelsToYuv(const Conversion& call, int channel, int x, int y) {
  const YuvSample sample{call, channel, x, y};
  if (level() == 0) return level0Yuv(sample);
  // Level 4 has formulas of its own. The other levels above 0 share pairSumYuv, with groups of 8
  // columns at level 1 and of 16 from level 2.
  if (level() == 4) return x < call.width / 8 * 8 ? roundedYuv(sample) : integerYuv(sample);
  return pairSumYuv(sample, x < (level() == 1 ? call.width / 8 * 8 : call.width / 16 * 16));
}

// Spreads a byte over 10 bits, so that 255 becomes 1023 and not 1020.
int widen(int sample) { return 257 * sample >> 6; }

int planesToYuv(const Conversion& call, int channel, int x, int y) {
  const YuvSample s{call, channel, x, y};
  if (level() == 0) return level0Yuv(s);
  const auto fine = [](Color p) {
    return dotOfCutProducts({widen(p[0]), widen(p[1]), widen(p[2])}, {9798, 19235, 3736}, 16);
  };
  return s.from(1, fine, [&](int sum) {
    return ((s.sum(widen) >> 3) - (sum >> 2)) * s.factor(16121, 28737) >> 16;
  });
}

Converter toPlanes(Export function, const Format& from, const Format& to) {
  return {function, from,        to,   from.hasFields() ? allLuma : evenPartAndWarns,
          {2, 2},   planesFirst, to420};
}

Converter toPacked(Export function, const Format& from) {
  return {function, from, yCbCr422, all, {2, 1}, planesFirst, to422};
}

// The converters named here are also used one by one in the tests below.
const Converter bgrTo420 = toPlanes(orbiBGRToYCbCr420_8u_C3P3R, bgr, planar420);
const Converter wordsTo420 = toPlanes(orbiBGR555ToYCrCb420_16u8u_C3P3R, bgr555, planarYCrCb420);
const Converter bgrTo422 = toPacked(orbiBGRToYCbCr422_8u_C3C2R, bgr);
const Converter wordsTo422 = toPacked(orbiBGR565ToYCbCr422_16u8u_C3C2R, bgr565);
const Converter bgraToCbYCr{
    orbiBGRToCbYCr422_8u_AC4C2R, bgra, cbYCr422, all, {1, 1}, planesFirst, toCbYCr};

const Converter yCbCrEncoders[] = {
    bgrTo420,
    toPlanes(orbiBGRToYCrCb420_8u_C3P3R, bgr, planarYCrCb420),
    toPlanes(orbiBGRToYCrCb420_8u_AC4P3R, bgra, planarYCrCb420),
    wordsTo420,
    toPlanes(orbiBGR565ToYCrCb420_16u8u_C3P3R, bgr565, planarYCrCb420),
    bgrTo422,
    toPacked(orbiBGRToYCbCr422_8u_AC4C2R, bgra),
    toPacked(orbiBGR555ToYCbCr422_16u8u_C3C2R, bgr555),
    wordsTo422,
    bgraToCbYCr};

// WorkedExamples picks entries 0 and 1 by position, so their order matters.
const Converter yuvEncoders[] = {
    {orbiRGBToYUV420_8u_C3P3R, rgb, planar420, evenPartAndWarns, {1, 1}, sizeFirst, pixelsToYuv},
    {orbiRGBToYUV420_8u_P3,
     gaplessRgb,
     gapless420,
     evenPartAndWarns,
     {1, 1},
     sizeFirst,
     planesToYuv}};

LEVEL_TEST(Encode, YCbCrFollowsItsFormulas) { checkAgainstModels(yCbCrEncoders); }

LEVEL_TEST(Encode, YuvFollowsItsFormulas) { checkAgainstModels(yuvEncoders); }

// The two forms agree for 99 colours in 100, so noise alone might miss a boundary.
LEVEL_TEST(Encode, LaneEquationsEndInTheRightColumn) {
  for (const Converter* converter : {&bgrTo420, &bgrTo422, &bgraToCbYCr})
    for (int width = 2; width <= 72; ++width) {
      // For this colour the lane luma is 21 and the wide one 22, so a boundary in the wrong column
      // shows.
      Conversion call(*converter, {{width, 2}});
      call.fillSource({0, 1, 51});
      ASSERT_TRUE(call.matchesModel());
    }
}

LEVEL_TEST(Encode, WorkedExamples) {
  const Converter &fromPixels = yuvEncoders[0], &fromPlanes = yuvEncoders[1];
  // The six values are for levels 0 to 5. At width 28 the groups end at 20, so column 19 drops to
  // 21 from level 2 on while column 20 stays at 22.
  const Example examples[] = {
      {bgrTo420, {0, 1, 51}, 28, luma, 19, {22, 22, 21, 21, 21, 21}},
      {bgrTo420, {0, 1, 51}, 28, luma, 20, {22, 22, 22, 22, 22, 22}},
      {bgrTo420, {160, 5, 0}, 16, cb, 0, {102, 102, 103, 103, 103, 103}},
      {wordsTo420, {0, 16, 88}, 16, cr, 0, {115, 115, 116, 116, 116, 116}},
      {bgrTo422, {55, 0, 0}, 9, cb, 6, {119, 119, 120, 120, 120, 120}},
      {bgrTo422, {55, 0, 0}, 9, cb, 8, {119, 119, 119, 119, 119, 119}},
      {wordsTo422, {255, 255, 255}, 32, luma, 0, {231, 231, 231, 231, 231, 231}},
      {bgraToCbYCr, {228, 15, 1}, 2, cr, 0, {222, 222, 222, 222, 222, 222}},
      {bgraToCbYCr, {15, 25, 0}, 8, cb, 0, {119, 119, 118, 118, 118, 118}},
      {fromPixels, {255, 255, 255}, 18, luma, 15, {255, 254, 254, 254, 255, 254}},
      {fromPixels, {255, 255, 255}, 18, luma, 16, {255, 255, 255, 255, 255, 255}},
      {fromPixels, {100, 100, 100}, 18, cr, 0, {128, 128, 128, 128, 127, 128}},
      {fromPlanes, {0, 255, 0}, 18, luma, 17, {149, 150, 150, 150, 150, 150}}};
  checkExamples(examples);
}

double exactLuma(Color p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

RealColor exactYCbCr(Color p) {
  const double y = exactLuma(p);
  // The divisors bring the colour differences to 127.5 either way and 224 / 255 then to 112, so
  // pure blue has a Cb of 240.
  return {16 + y * 219 / 255, 128 + (p[2] - y) / 1.772 * 224 / 255,
          128 + (p[0] - y) / 1.402 * 224 / 255};
}

RealColor exactYuv(Color p) {
  const double y = exactLuma(p);
  return {y, 128 + 0.492 * (p[2] - y), 128 + 0.877 * (p[0] - y)};
}

LEVEL_TEST(Encode, StaysNearTheExactMatrix) {
  checkAccuracy(yCbCrEncoders, exactYCbCr, 1);
  checkAccuracy(yuvEncoders, exactYuv, 2);
}

LEVEL_TEST(Encode, ChecksComeInOrder) {
  checkArgumentErrors(yCbCrEncoders);
  checkArgumentErrors(yuvEncoders);
}

}  // namespace
}  // namespace orb::test
