// A few calls of each family, made by code that aligns the stack to 4 bytes only.
#pragma once

#include <cstdint>

#include "orb.h"

namespace orb::test {

inline constexpr int side = 32, rgbStep = 3 * side, callCount = 18;

// All that the calls read and write.
struct Calls {
  // The rows of a picture of side x side pixels, and the same bytes as three planes of samples.
  uint8_t picture[side * rgbStep];
  int16_t coefficients[64], residuals[16 * 16];
  uint16_t quantisation[64];

  struct Results {
    OrbStatus statuses[callCount];
    uint8_t copied[1000], image[side * rgbStep], quarter[4 * 4], jpegRgb[side * rgbStep];
    int16_t set[200], sum[16 * 4], block[64], residuals[16 * 16];
    uint8_t predicted[16 * 16], deblocked[side * side], macroblock[16 * 16], quarterSample[16 * 16];
    uint8_t overlapped[8 * 8], rgb[side * rgbStep], planes[side * side * 3 / 2];
    uint8_t resized[48 * 48], resizedRgb[40 * 40 * 3], blended[side * side], field[side * side];
  } results;

  // Where the stack pointer was, as an offset from a multiple of 16.
  int stackOffset;
};

// Writes calls.results and calls.stackOffset.
void callEveryFamily(Calls& calls);

}  // namespace orb::test
