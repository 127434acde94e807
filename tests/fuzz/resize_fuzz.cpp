// Any size, region and factor, on images of exactly their size.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "orb.h"
#include "tests/fuzz/input.h"

namespace orb::test {
namespace {

constexpr int maxSide = 48;

// Often one that puts the scaled side next to a multiple of a half, where the sizes are decided.
double factorFor(FuzzInput& input, int side) {
  // Case 0 takes raw bits, so NaN, infinities and negative factors turn up as well. If fewer than
  // eight bytes are left, the others stay 0.
  switch (input.between(0, 3)) {
    case 0: {
      double anything = 0;
      input.ConsumeData(&anything, sizeof anything);
      return anything;
    }
    case 1: return 1.0 / input.between(1, 2 * maxSide);
    case 2: return input.between(0, 1000) / 333.0;
    // With side 10, draws of 25 and 4 give (12.5 + 0.0000001) / 10, so the scaled side lands just
    // above 12.5. A side of 0 makes the factor infinite.
    default: return (input.between(1, 2 * maxSide) / 2.0 + input.between(-8, 8) * 2.5e-8) / side;
  }
}

int regionSide(FuzzInput& input) {
  // INT_MAX makes the sum of offset and side overflow an int unless the callee takes care.
  return input.between(0, 7) == 0 ? INT_MAX : input.between(0, maxSide);
}

// Rows without gaps, top down or bottom up.
template <class Sample>
struct Picture {
  // The size is declared first because the other members are worked out from it. `first` points
  // into `samples`, so a copy of a Picture would still point at the original's samples.
  Picture(FuzzInput& input, int channels, int groupWidth)
      : size{input.between(1, maxSide / groupWidth) * groupWidth, input.between(1, maxSide)},
        samples(size.width * size.height * channels, Sample(input.between(0, 65535))),
        first(samples.data()),
        step(size.width * channels * int(sizeof(Sample))) {
    if (input.ConsumeBool()) {
      // `first` moves in samples while `step` counts bytes. Bottom up, it starts at the last row
      // and the negative step leads back to the start of the buffer.
      first += size.width * channels * (size.height - 1);
      step = -step;
    }
  }

  OrbiRoiSize size;
  std::vector<Sample> samples;
  Sample* first;
  int step;
};

// Widths and x are multiples of `groupWidth` pixels.
template <class Sample, class Resize>
void resizeAnyhow(FuzzInput& input, int channels, Resize resize, int groupWidth = 1) {
  const Picture<Sample> src(input, channels, groupWidth), dst(input, channels, groupWidth);
  OrbiRoiRect roi = {input.between(-1, src.size.width), input.between(-1, src.size.height),
                     regionSide(input), regionSide(input)};
  // The remainder keeps the sign, so for groups of 2 an x of -1 becomes 0 and 5 becomes 4. A width
  // of INT_MAX becomes 2147483646.
  roi.x -= roi.x % groupWidth;
  roi.width -= roi.width % groupWidth;
  // Measured after the rounding, on the part of the region inside the image: 20 wide with x 15
  // leaves 5, however wide the region claims to be.
  const double xFactor = factorFor(input, std::min(roi.width, src.size.width - roi.x));
  const double yFactor = factorFor(input, std::min(roi.height, src.size.height - roi.y));
  // Refusals are proper answers, but on sides of at most 48 no call may fail for want of memory.
  if (resize(src.first, src.size, src.step, roi, dst.first, dst.step, dst.size, xFactor, yFactor,
             1 << input.between(0, 4)) == orbStatusMemoryError)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  switch (input.between(0, 6)) {
    case 0: resizeAnyhow<uint8_t>(input, 1, orbiResize_8u_C1R); break;
    case 1: resizeAnyhow<uint8_t>(input, 3, orbiResize_8u_C3R); break;
    case 2: resizeAnyhow<uint8_t>(input, 4, orbiResize_8u_C4R); break;
    case 3: resizeAnyhow<uint16_t>(input, 1, orbiResize_16u_C1R); break;
    case 4: resizeAnyhow<uint16_t>(input, 3, orbiResize_16u_C3R); break;
    case 5: resizeAnyhow<uint16_t>(input, 4, orbiResize_16u_C4R); break;
    // Two samples for each pixel, and groups of two pixels that share their chroma.
    default: resizeAnyhow<uint8_t>(input, 2, orbiResizeYUV422_8u_C2R, 2); break;
  }
  return 0;
}

}  // namespace orb::test
