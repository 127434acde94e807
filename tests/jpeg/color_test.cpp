/*
 * Holds the planar YCbCr and YCCK conversions to exact integer models of their arithmetic.
 * checkForms builds planes from the given chroma and random luma and black, runs the entries of
 * forms on them and predicts each output byte. Level 0 is expected to follow tableTerm throughout.
 * Higher levels follow vectorTerm for whole groups of four pixels and tableTerm for what is left
 * of the row.
 */
#include <algorithm>

#include "tests/support/harness.h"

namespace orb::test {
namespace {

using Bytes = std::vector<uint8_t>;

// What chroma adds to Y in the red, green or blue channel.
int tableTerm(int channel, int cb, int cr) {
  // The factors are scaled by 65536, so 91881 stands for 1.402.
  const int sums[] = {91881 * (cr - 128), -22554 * (cb - 128) - 46802 * (cr - 128),
                      116130 * (cb - 128)};
  // Adding 32768, half of the divisor, makes the shift round to nearest. A Cr of 179 gives red
  // 91881 * 51 + 32768 = 4718699, which shifts to 72.
  return (sums[channel] + 32768) >> 16;
}

// Here the factors are scaled by 16384, and one constant holds both the centring at 128 and the
// rounding. Its rounding part for red, 128 * 22970 - 2932015 = 8145, is a little under half, so a
// Cr of 179 gives 71 where the tables give 72.
int vectorTerm(int channel, int cb, int cr, bool isCmyk) {
  if (channel == 0) return (22970 * cr - 2932015) >> 14;
  if (channel == 2) return (29032 * cb - (isCmyk ? 3708561 : 3707961)) >> 14;
  const int sum = 5638 * cb + 11700 * cr;
  // The two expressions differ only where sum - 2211182 is an exact multiple of 16384; there the
  // CMYK one is lower by 1.
  return isCmyk ? -((sum - 2211182) >> 14) : (2227566 - sum) >> 14;
}

const struct Form {
  decltype(&orbiYCbCrToRGB_JPEG_8u_P3C3R) convert;
  int channels;
  bool startsWithBlue;
} forms[] = {{orbiYCbCrToRGB_JPEG_8u_P3C3R, 3, false},
             {orbiYCbCrToBGR_JPEG_8u_P3C3R, 3, true},
             {orbiYCCKToCMYK_JPEG_8u_P4C4R, 4, false}};

void checkForms(int width, int height, int gap, const Bytes& cbs, const Bytes& crs) {
  Random random(width);
  const auto plane = [&](const Bytes& values) {
    return Plane<uint8_t>(width, height, values, {.gap = gap});
  };
  const auto luma = plane(random.values<uint8_t>(cbs.size())), cb = plane(cbs), cr = plane(crs);
  const auto black = plane(random.values<uint8_t>(cbs.size()));
  for (const Form& form : forms) {
    std::vector<const uint8_t*> planes = {luma.data(), cb.data(), cr.data(), black.data()};
    // The three-channel forms get an array of exactly three pointers, without black.
    planes.resize(form.channels);
    const Plane<uint8_t> dst(form.channels * width, height, PlaneLayout{.gap = gap});
    ASSERT_EQ(form.convert(Buffer(planes).data(), luma.step(), dst.data(), dst.step(), luma.size()),
              orbStatusNoError);
    ASSERT_TRUE(matches(dst, [&](int byte, int y) -> int {
      // The callback gets a byte column, not a pixel: with three channels, byte 7 is index 1 of
      // pixel 2.
      const int x = byte / form.channels, index = byte % form.channels, i = y * width + x;
      if (index == 3) return black.at(x, y);
      const int channel = form.startsWithBlue ? 2 - index : index;
      // At a width of 37 the first 36 pixels are vector work and the last one is table work; below
      // a width of 4 there is no vector work.
      const bool isCmyk = form.channels == 4, isVector = level() > 0 && x < width / 4 * 4;
      const int term = isVector ? vectorTerm(channel, cbs[i], crs[i], isCmyk)
                                : tableTerm(channel, cbs[i], crs[i]);
      const int value = std::clamp(luma.at(x, y) + term, 0, 255);
      // The inversion comes after the clamp. Black was returned above as it is, without inversion.
      return isCmyk ? 255 - value : value;
    }));
  }
}

// Cb is the column and Cr the row. The width is a multiple of 4, so higher levels show their
// vector arithmetic at every pair.
LEVEL_TEST(Color, EveryPairOfChromaSamples) {
  Bytes cb(1 << 16), cr(1 << 16);
  for (int i = 0; i < 1 << 16; ++i) {
    cb[i] = uint8_t(i);
    cr[i] = uint8_t(i >> 8);
  }
  checkForms(256, 256, 0, cb, cr);
}

// The two arithmetics differ at a Cr of 179, so every pixel shows which one it had.
LEVEL_TEST(Color, TheLastPixelsOfEveryRowUseTheTables) {
  constexpr int height = 6;
  for (int width = 1; width <= 37; ++width)
    for (const int gap : {0, 5})
      checkForms(width, height, gap, Random().values<uint8_t>(width * height),
                 Bytes(width * height, 179));
}

// Null pointers are reported before bad steps, and bad steps before a bad size, so calls that
// break several rules pin the order.
LEVEL_TEST(Color, ChecksComeInOrder) {
  const Buffer<uint8_t> empty(0);
  uint8_t* const dst = empty.data();
  for (const Form& form : forms) {
    const uint8_t* planes[] = {dst, dst, dst, dst};
    EXPECT_EQ(form.convert(planes, 1, dst, 1, {1, 0}), orbStatusSizeError);
    EXPECT_EQ(form.convert(planes, 0, dst, 1, {0, 1}), orbStatusStepError);
    EXPECT_EQ(form.convert(planes, 1, dst, -1, {0, 1}), orbStatusStepError);
    EXPECT_EQ(form.convert(planes, 0, nullptr, 0, {}), orbStatusNullPointer);
    EXPECT_EQ(form.convert(nullptr, 0, dst, 0, {}), orbStatusNullPointer);
    // The last plane that the form reads, so a null check that stops short of it is noticed.
    planes[form.channels - 1] = nullptr;
    EXPECT_EQ(form.convert(planes, 0, dst, 0, {}), orbStatusNullPointer);
  }
}

}  // namespace
}  // namespace orb::test
