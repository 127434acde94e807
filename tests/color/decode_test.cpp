/*
 * Checks the decoders from YCbCr and YUV against integer formulas, sample by sample, at the level
 * in use. `wide` adds whole products and shifts once, while `lanes` cuts each product before
 * adding; a function for each kind of converter picks between them by level, column and, for some,
 * alignment or step. `decoding` turns such a function into the model that a converter's row in the
 * tables carries, and the shared checks run those rows. Worked examples and a comparison with the
 * real-valued matrix test the results without relying on the models.
 */
#include "tests/color/checks.h"

namespace orb::test {
namespace {

using enum Coverage;
using enum Checks;

// Luma, Cr to red, Cb to green, Cr to green, Cb to blue.
using Factors = std::array<int, 5>;
// The number in each name is the count of fraction bits: 76284 / 2^16, 9535 / 2^13 and 4767 / 2^12
// are all about 1.164. The sets are not interchangeable, since their rounding shows in the
// results.
constexpr Factors studio16{76284, 104595, 25690, 53281, 132186},
    studio13{9535, 13074, 3211, 6660, 16523}, studio12{4767, 6537, 1605, 3330, 8261},
    brighter12{4769, 6537, 1605, 3330, 8263}, yuv16{65536, 74711, 25821, 38076, 133169},
    yuv13{8192, 9338, 3227, 4759, 16646};
// `half` rounds a 16-bit sum to the nearest; `biased` changes a result only where the sum is
// within a few dozen of a multiple of 65536.
constexpr Color half{32768, 32768, 32768}, biased{-57, -14, -13};

// Luma less black, and chroma about zero.
struct Centred {
  int y, cb, cr;
};
Centred studio(Color c) { return {c[0] - 16, c[1] - 128, c[2] - 128}; }
Centred fullRange(Color c) { return {c[0], c[1] - 128, c[2] - 128}; }

// The shift rounds down, for negative sums too, and clamping is left to `decoding`. For a luma of
// 235, 219 * 76284 >> 16 is 254, and with `half` it is 255.
Color wide(Centred p, Factors k, Color bias = {}, int bits = 16) {
  return {(k[0] * p.y + k[1] * p.cr + bias[0]) >> bits,
          (k[0] * p.y - k[2] * p.cb - k[3] * p.cr + bias[1]) >> bits,
          (k[0] * p.y + k[4] * p.cb + bias[2]) >> bits};
}

// Each product loses `cut` bits. With a `greenSign` of -1, green's are negated before that.
Color lanes(Centred p, Factors k, int bits, int bias = 0, int greenSign = 1, int cut = 9) {
  const int y = (k[0] * p.y >> cut) + bias;
  // Negating first changes the rounding: a product of 513 cut by 9 bits takes 1 from green, but
  // -513 becomes -2 and takes 2.
  const int green = (greenSign * k[2] * p.cb >> cut) + (greenSign * k[3] * p.cr >> cut);
  return {(y + (k[1] * p.cr >> cut)) >> bits, (y - greenSign * green) >> bits,
          (y + (k[4] * p.cb >> cut)) >> bits};
}

Model decoding(Color (*pixel)(const Conversion&, int x, int y)) {
  return [pixel](const Conversion& call, int channel, int x, int y) {
    // Tells the formats apart by address, so the row must name `bgra` itself.
    if (channel == 3) return &call.dst.format == &bgra ? alpha : 0;
    return std::clamp(pixel(call, x, y)[channel], 0, 255);
  };
}

// ---- Planar YCbCr ----

Color planarToBgr(const Conversion& call, int x, int y) {
  const Centred p = studio(call.src.color(x, y));
  if (level() == 1) return lanes(p, studio13, 4, 8);
  // From level 2 on, whole groups of eight go through lanes and the rest through `wide`: of 10
  // columns, 8 and 9 are the rest. Level 1 has no such rest.
  if (level() == 0 || x >= call.width / 8 * 8) return wide(p, studio16, half);
  // One row out of alignment, in either picture, is enough for the other factors.
  const bool aligned = level() >= 4 && call.src.hasAlignedRows() && call.dst.hasAlignedRows();
  return lanes(p, aligned ? brighter12 : studio12, 3);
}

Color planarToRgb(const Conversion& call, int x, int y) {
  const Centred p = studio(call.src.color(x, y));
  const bool inLanes = level() == 1 || (level() >= 2 && x < call.width / 8 * 8);
  return inLanes ? lanes(p, studio12, 3) : wide(p, studio16);
}

Color planarToWords(const Conversion& call, int x, int y) {
  return lanes(studio(call.src.color(x, y)), studio13, 4);
}

Color filtered(const Conversion& call, int x, int y) {
  const int pairs = call.width / 2;
  Color color = call.src.color(x, y);
  // An odd column lies between two chroma samples and takes their rounded mean. The last pair has
  // no right neighbour and keeps its own.
  if (x % 2 && x / 2 < pairs - 1)
    for (const int c : {1, 2}) color[c] = (color[c] + call.src.at(c, x + 1, y) + 1) >> 1;
  const Centred p = studio(color);
  if (level() < 4) return wide(p, {76309, 104597, 25675, 53279, 132201});
  // Blocks of 16 columns need one more pair to their right for that mean, so a width of 16 has
  // none in lanes and a width of 18 has 16 columns.
  return x < 16 * ((pairs - 1) >> 3) ? lanes(p, brighter12, 3) : wide(p, brighter12, {}, 12);
}

// ---- Packed YCbCr ----

Centred packedPixel(const Conversion& call, int x, int y) {
  if (x < (call.width & ~1)) return studio(call.src.color(x, y));
  // The last column of an odd width has a Cb but no Cr of its own. It borrows the Cr of the pair
  // before, or its own Cb where the width is 1.
  const int cb = call.src.at(1, x, y);
  return studio({call.src.at(0, x, y), cb, x > 0 ? call.src.at(2, x - 1, y) : cb});
}

Color packedToBgr(const Conversion& call, int x, int y) {
  const Centred p = packedPixel(call, x, y);
  if (level() >= 2 && x < (call.width & ~1)) return lanes(p, studio13, 4, 8, -1);
  return wide(p, studio16, biased);
}

Color packedToBgra(const Conversion& call, int x, int y) {
  const Centred p = packedPixel(call, x, y);
  return level() >= 2 && x < (call.width & ~7) ? lanes(p, studio12, 3) : wide(p, studio16, biased);
}

Color cbYCrToBgra(const Conversion& call, int x, int y) {
  const Centred p = packedPixel(call, x, y);
  if (level() >= 2 && x < (call.width & ~7)) return lanes(p, studio13, 4, 8, -1);
  return wide(p, {76282, 104593, 25689, 53279, 132184}, half);
}

Color packedToWords(const Conversion& call, int x, int y) {
  const Centred p = packedPixel(call, x, y);
  if (level() == 0 || call.width == 1) return wide(p, studio16, biased);
  // With an even width and no gaps on either side, the picture counts as one long row, so groups
  // of pixels run on across its rows.
  const bool oneRun = call.width % 2 == 0 && call.src.planes[0].step() == 2 * call.width &&
                      call.dst.planes[0].step() == 2 * call.width;
  const int count = oneRun ? call.width * call.height : call.width;
  const int index = oneRun ? y * call.width + x : x;
  // 6 x 4 pixels in one run are 24, all in lanes; row by row, a width of 6 has 4 in lanes at level
  // 1 and none above it.
  if (index < (count & (level() == 1 ? ~3 : ~7))) return lanes(p, studio13, 4);
  return wide(p, studio16, index < (count & ~1) ? biased : Color{});
}

// ---- YUV ----

Color yuvToWords(const Conversion& call, int x, int y) {
  const Centred p = fullRange(call.src.color(x, y));
  // Lanes take blocks of two by two, so an odd last column or row falls to `wide`.
  const bool inBlock = x < (call.width & ~1) && y < (call.height & ~1);
  return level() >= 1 && inBlock ? lanes(p, yuv13, 4) : wide(p, yuv16);
}

Color yuvToPlanes(const Conversion& call, int x, int y) {
  const Centred p = fullRange(call.src.color(x, y));
  return level() >= 1 ? lanes(p, {8192, 9338, 3227, 4759, 16645}, 1, 0, -1, 12) : wide(p, yuv16);
}

Color yuvToFourBytes(const Conversion& call, int x, int y) {
  const Centred p = fullRange(call.src.color(x, y));
  return level() >= 1 && x < (call.width & ~3) ? lanes(p, yuv13, 4, 8) : wide(p, yuv16, half);
}

Converter fromPlanes(Export function, const Format& from, const Format& to, auto pixel) {
  // Decoders to 16-bit pixels fill odd sizes completely; the others stop at the even part and
  // warn.
  const Coverage coverage = to.hasFields() ? all : evenPartAndWarns;
  return {function, from, to, coverage, {1, 1}, sizeFirst, decoding(pixel)};
}

Converter fromPacked(Export function, const Format& from, const Format& to, int leastWidth,
                     auto pixel) {
  return {function, from, to, all, {leastWidth, 1}, planesFirst, decoding(pixel)};
}

// Converters that tests use by name. They must stand above the tables that copy them, as objects
// in a file are initialized in order.
const Converter toBgr = fromPlanes(orbiYCbCr420ToBGR_8u_P3C3R, planar420, bgr, planarToBgr);
const Converter toRgb = fromPlanes(orbiYCbCr420ToRGB_8u_P3C3R, planar420, rgb, planarToRgb);
const Converter packedTo565 =
    fromPacked(orbiYCbCr422ToBGR565_8u16u_C2C3R, yCbCr422, bgr565, 1, packedToWords);
const Converter yuvTo565 =
    fromPlanes(orbiYUV420ToBGR565_8u16u_P3C3R, planar420, bgr565, yuvToWords);
const Converter yuvToRgb = fromPlanes(orbiYUV420ToRGB_8u_P3, gapless420, gaplessRgb, yuvToPlanes);
const Converter yuvToRgb0 = fromPlanes(orbiYUV420ToRGB_8u_P3AC4R, planar420, rgb0, yuvToFourBytes);

const Converter yCbCrDecoders[] = {
    toBgr,
    toRgb,
    fromPlanes(orbiYCrCb420ToBGR_Filter_8u_P3C4R, planarYCrCb420, bgra, filtered),
    fromPlanes(orbiYCbCr420ToBGR444_8u16u_P3C3R, planar420, bgr444, planarToWords),
    fromPlanes(orbiYCbCr420ToBGR555_8u16u_P3C3R, planar420, bgr555, planarToWords),
    fromPlanes(orbiYCbCr420ToBGR565_8u16u_P3C3R, planar420, bgr565, planarToWords),
    fromPacked(orbiYCbCr422ToBGR_8u_C2C3R, yCbCr422, bgr, 2, packedToBgr),
    fromPacked(orbiYCbCr422ToBGR_8u_C2C4R, yCbCr422, bgra, 2, packedToBgra),
    fromPacked(orbiCbYCr422ToBGR_8u_C2C4R, cbYCr422, bgra, 1, cbYCrToBgra),
    fromPacked(orbiYCbCr422ToBGR444_8u16u_C2C3R, yCbCr422, bgr444, 1, packedToWords),
    fromPacked(orbiYCbCr422ToBGR555_8u16u_C2C3R, yCbCr422, bgr555, 1, packedToWords),
    packedTo565};

const Converter yuvDecoders[] = {
    yuvToRgb,
    yuvToRgb0,
    yuvTo565,
    fromPlanes(orbiYUV420ToBGR555_8u16u_P3C3R, planar420, bgr555, yuvToWords),
    fromPlanes(orbiYUV420ToRGB555_8u16u_P3C3R, planar420, rgb555, yuvToWords),
    fromPlanes(orbiYUV420ToRGB565_8u16u_P3C3R, planar420, rgb565, yuvToWords)};

LEVEL_TEST(Decode, YCbCrFollowsItsFormulas) { checkAgainstModels(yCbCrDecoders); }

LEVEL_TEST(Decode, YuvFollowsItsFormulas) { checkAgainstModels(yuvDecoders); }

LEVEL_TEST(Decode, EachPointerAndStepCountsForAlignment) {
  // Three source planes and one destination plane have eight addresses and steps to spoil; -1
  // spoils none.
  for (int spoiled = -1; spoiled < 8; ++spoiled)
    EXPECT_TRUE(Conversion(toBgr, {{42, 4}, Spacing::aligned, spoiled}).matchesModel()) << spoiled;
}

// Noise seldom has a colour at which the equations differ by a whole step of a field.
LEVEL_TEST(Decode, OnlyAGaplessPictureIsOneRun) {
  for (const Spacing spacing : {Spacing::gapless, Spacing::ragged})
    for (const OrbiRoiSize size : {OrbiRoiSize{6, 4}, {4, 3}, {10, 3}, {7, 4}}) {
      Conversion call(packedTo565, {size, spacing});
      // Green tells the formulas apart here: `wide` gives 95, which a 6-bit field cuts to 92, and
      // `lanes` gives 1536 >> 4, or 96.
      call.fillSource({16, 16, 64});
      EXPECT_TRUE(call.matchesModel());
    }
}

LEVEL_TEST(Decode, WorkedExamples) {
  enum { red, green, blue };
  // The six results are for levels 0 to 5. In the first row for packedTo565, column 3 of 6 is in
  // lanes at level 1 alone, hence the single 96.
  const Example examples[] = {
      {toBgr, {235, 128, 128}, 10, red, 7, {255, 255, 254, 254, 254, 254}},
      {toBgr, {235, 128, 128}, 10, red, 8, {255, 255, 255, 255, 255, 255}},
      {toBgr, {0, 0, 0}, 2, green, 0, {136, 136, 136, 136, 136, 136}},
      {toRgb, {235, 128, 128}, 10, blue, 8, {254, 254, 254, 254, 254, 254}},
      {packedTo565, {16, 16, 64}, 6, green, 3, {92, 96, 92, 92, 92, 92}},
      {packedTo565, {16, 16, 64}, 8, green, 7, {92, 96, 96, 96, 96, 96}},
      {packedTo565, {17, 124, 92}, 3, green, 2, {28, 32, 32, 32, 32, 32}},
      {yuvTo565, {0, 10, 153}, 3, green, 1, {28, 32, 32, 32, 32, 32}},
      {yuvTo565, {0, 10, 153}, 3, green, 2, {28, 28, 28, 28, 28, 28}},
      {yuvToRgb, {50, 222, 128}, 18, blue, 0, {241, 240, 240, 240, 240, 240}},
      {yuvToRgb, {100, 129, 129}, 18, green, 17, {99, 98, 98, 98, 98, 98}},
      {yuvToRgb0, {100, 129, 130}, 6, green, 3, {98, 99, 99, 99, 99, 99}},
      {yuvToRgb0, {100, 129, 130}, 6, green, 4, {98, 98, 98, 98, 98, 98}}};
  checkExamples(examples);
}

// Both matrices follow from the luma weights and the scales of the colour differences.
RealColor rgbOf(double y, double blueLessY, double redLessY) {
  // Green follows from y = 0.299 r + 0.587 g + 0.114 b, solved for g with the two differences put
  // in.
  return {y + redLessY, y - (0.299 * redLessY + 0.114 * blueLessY) / 0.587, y + blueLessY};
}

RealColor exactFromYCbCr(Color color) {
  const auto [y, cb, cr] = studio(color);
  // Luma spans 219 steps and chroma 224; 1.772 is 2 * (1 - 0.114) and 1.402 is 2 * (1 - 0.299).
  return rgbOf(y * 255 / 219.0, cb * 1.772 * 255 / 224, cr * 1.402 * 255 / 224);
}

RealColor exactFromYuv(Color color) {
  const auto [y, u, v] = fullRange(color);
  return rgbOf(y, u / 0.492, v / 0.877);
}

LEVEL_TEST(Decode, StaysNearTheExactMatrix) {
  // The bounds are in steps of 8-bit samples; narrower fields are allowed half of their own step
  // on top.
  checkAccuracy(yCbCrDecoders, exactFromYCbCr, 1.25);
  checkAccuracy(yuvDecoders, exactFromYuv, 2);
}

LEVEL_TEST(Decode, ChecksComeInOrder) {
  checkArgumentErrors(yCbCrDecoders);
  checkArgumentErrors(yuvDecoders);
}

}  // namespace
}  // namespace orb::test
