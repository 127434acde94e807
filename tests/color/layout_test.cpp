/*
 * Checks the converters that rearrange or resample YCbCr without a colour matrix. Each table entry
 * joins a library function to its formats and to one of three models, which say where in the
 * source a sample comes from, and the shared checks run over all three tables. The streaming table
 * stands apart because the large-picture test uses it alone.
 */
#include "tests/color/checks.h"

namespace orb::test {
namespace {

using enum Coverage;

// A sample is that of the first pixel it serves.
int copied(const Conversion& call, int channel, int x, int y) { return call.src.at(channel, x, y); }

int from411(const Conversion& call, int channel, int x, int y) {
  // A 4:1:1 chroma sample serves four columns of one row, but a 4:2:0 sample serves two columns of
  // two rows. Of the two samples over the same four columns, the left one reads row y and the
  // right one row y + 1: x = 0 reads y, x = 2 reads y + 1, and x = 4 reads y again.
  return call.src.at(channel, x, channel == 0 ? y : y + x / 2 % 2);
}

int to411(const Conversion& call, int channel, int x, int y) {
  // On an even row both reads find the same 4:2:0 chroma sample, so the mean changes nothing. An
  // odd row blends two samples and rounds down. Chroma rows 10 and 13 give 10, 11, 13, 13 over
  // four rows, the last through the clamp.
  const int next = channel == 0 ? y : std::min(y + 1, call.height - 1);
  return (call.src.at(channel, x, y) + call.src.at(channel, x, next)) >> 1;
}

Converter within422(Export function, const Format& from, const Format& to, int leastHeight = 1) {
  return {function, from, to, evenColumns, {2, leastHeight}, Checks::planesFirst, copied};
}

// Chroma is not blended here. Going to 4:2:0 the model keeps the samples of even rows, and coming
// from it each sample is repeated over two rows.
Converter with420(Export function, const Format& from, const Format& to) {
  return {function, from, to, evenPart, {2, 2}, Checks::planesFirst, copied};
}

const Converter streaming[] = {within422(orbiYCbCr422ToCbYCr422_8u_C2R, yCbCr422, cbYCr422),
                               with420(orbiYCbCr422ToYCbCr420_8u_P3R, planar422, planar420),
                               with420(orbiYCrCb420ToYCbCr422_8u_P3C2R, planarYCrCb420, yCbCr422),
                               with420(orbiYCrCb420ToCbYCr422_8u_P3C2R, planarYCrCb420, cbYCr422)};

// The two that split packed 4:2:2 into three planes pass 0 as the least height.
const Converter others[] = {within422(orbiCbYCr422ToYCbCr422_8u_C2R, cbYCr422, yCbCr422),
                            within422(orbiCbYCr422ToYCbCr422_8u_C2P3R, cbYCr422, planar422, 0),
                            within422(orbiYCrCb422ToYCbCr422_8u_C2P3R, yCrCb422, planar422, 0),
                            within422(orbiYCbCr422_8u_P3C2R, planar422, yCbCr422),
                            with420(orbiCbYCr422ToYCbCr420_8u_C2P2R, cbYCr422, twoPlane420),
                            with420(orbiYCbCr422ToYCbCr420_8u_C2P2R, yCbCr422, twoPlane420),
                            with420(orbiCbYCr422ToYCrCb420_8u_C2P3R, cbYCr422, planarYCrCb420),
                            with420(orbiYCbCr422ToYCrCb420_8u_C2P3R, yCbCr422, planarYCrCb420),
                            with420(orbiYCbCr420ToYCbCr422_8u_P2C2R, twoPlane420, yCbCr422),
                            with420(orbiYCbCr420ToCbYCr422_8u_P2C2R, twoPlane420, cbYCr422),
                            with420(orbiYCbCr420ToYCbCr422_8u_P3R, planar420, planar422),
                            with420(orbiYCbCr420_8u_P2P3R, twoPlane420, planar420),
                            with420(orbiYCrCb420ToYCbCr420_8u_P3P2R, planarYCrCb420, twoPlane420)};

const Converter with411[] = {{orbiYCbCr411ToYCbCr420_8u_P2P3R,
                              twoPlane411,
                              planar420,
                              fourColumns,
                              {4, 2},
                              Checks::planesFirst,
                              from411},
                             {orbiYCbCr420To411_8u_P3R,
                              planar420,
                              planar411,
                              exactlyFourColumns,
                              {4, 2},
                              Checks::planesFirst,
                              to411}};

LEVEL_TEST(Layout, MovesEverySample) {
  checkAgainstModels(streaming);
  checkAgainstModels(others);
  checkAgainstModels(with411);
}

// An aligned store would fault if a picture with unaligned rows were streamed. Streamed rows go
// in steps of 32 pixels, and the second width leaves a vector's worth after them.
LEVEL_TEST(Layout, StreamsALargePicture) {
  if (level() < 2) return;  // These do not stream.
  for (const Converter& converter : streaming) {
    const int planes = int(converter.from.planes.size() + converter.to.planes.size());
    // This compares addresses, so it relies on Converter keeping a reference to the shared format
    // and not a copy.
    const int height = &converter.to == &planar420 ? 342 : 132;
    // With two numbers for each plane, both choices fall in the last one: for three planes on each
    // side they are 11 and 10.
    const int spoiled = guardSide == GuardSide::after ? 2 * planes - 1 : 2 * planes - 2;
    // 1030 is 32 * 32 + 6, and 1046 is 32 * 32 + 22.
    for (const int width : {1030, 1046})
      EXPECT_TRUE(Conversion(converter, {{width, height}, Spacing::aligned}).matchesModel());
    EXPECT_EQ(Conversion(converter, {{1030, height}, Spacing::aligned, spoiled}).run(), 0);
  }
}

LEVEL_TEST(Layout, ChecksComeInOrder) {
  checkArgumentErrors(streaming);
  checkArgumentErrors(others);
  checkArgumentErrors(with411);

  // The pictures are 8 by 4 and both calls ask for less. A width of 6 is even but no multiple of
  // four, and a height of 3 leaves a row without a partner; each must be refused, not trimmed.
  const Conversion call(with411[1], {{8, 4}});
  EXPECT_EQ(call.converter.function(call.arguments, {6, 4}), orbStatusSizeError);
  EXPECT_EQ(call.converter.function(call.arguments, {8, 3}), orbStatusSizeError);
}

}  // namespace
}  // namespace orb::test
