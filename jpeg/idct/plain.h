// The inverse DCTs in plain code: columns first, with 15-bit cosines in 32-bit sums that wrap.
//
// Each transform is one "step", run over the columns and then over the rows. A step says which
// frequencies it reads, how many results it has, and how far the first pass shifts them down.
#pragma once

#include "core/addressing.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL::jpeg {

// Unsigned, so that it wraps.
using Sum = uint32_t;

// A term of the outermost or innermost result, times sqrt(2) in two stages.
ORB_INLINE Sum timesRoot2(Sum term) { return Sum(int32_t(term + 2048) >> 12) * 5793; }

struct FullStep {
  static constexpr int size = 8, shift = 12;
  static constexpr bool reads(int) { return true; }

  ORB_INLINE static void terms(const Sum (&x)[8], Sum (&even)[4], Sum (&odd)[4]) {
    const Sum s = 32768 * (x[0] + x[4]), d = 32768 * (x[0] - x[4]);
    const Sum m = 42814 * x[2] + 17734 * x[6], n = 17734 * x[2] - 42813 * x[6];
    even[0] = s + m;
    even[1] = d + n;
    even[2] = d - n;
    even[3] = s - m;
    const Sum c = 32139 * x[1] + 6393 * x[7], b = 6393 * x[1] - 32138 * x[7];
    const Sum t = 27246 * x[3] + 18205 * x[5], a = 27246 * x[5] - 18205 * x[3];
    odd[0] = timesRoot2(c + t);
    odd[1] = (c - t) + (b - a);
    odd[2] = (c - t) - (b - a);
    odd[3] = timesRoot2(a + b);
  }
};

// For the lowest 2 or 4 frequencies. Some constants are 1 off the full step's.
template <int Corner>
struct SparseStep {
  static constexpr int size = 8, shift = 12;
  static constexpr bool reads(int frequency) { return frequency < Corner; }

  ORB_INLINE static void terms(const Sum (&x)[8], Sum (&even)[4], Sum (&odd)[4]) {
    even[0] = 32768 * x[0] + 42813 * x[2];
    even[1] = 32768 * x[0] + 17734 * x[2];
    even[2] = 32768 * x[0] - 17734 * x[2];
    even[3] = 32768 * x[0] - 42813 * x[2];
    odd[0] = timesRoot2(32138 * x[1] + 27246 * x[3]);
    odd[1] = 38531 * x[1] - 9041 * x[3];
    odd[2] = 25745 * x[1] - 45451 * x[3];
    odd[3] = timesRoot2(6393 * x[1] - 18205 * x[3]);
  }
};

template <int Corner>
using PlainStep = std::conditional_t<Corner == 8, FullStep, SparseStep<Corner>>;

// In these two, a result is the mean of 2 or 4 of the full step's. The frequencies that they leave
// out cancel in that mean.
struct HalfSizeStep {
  static constexpr int size = 4, shift = 12;
  static constexpr bool reads(int frequency) { return frequency != 4; }

  ORB_INLINE static void terms(const Sum (&x)[8], Sum (&even)[2], Sum (&odd)[2]) {
    const Sum g = 30274 * x[2] - 12540 * x[6];
    even[0] = 32768 * x[0] + g;
    even[1] = 32768 * x[0] - g;
    odd[0] = 41991 * x[1] + 14745 * x[3] - 9852 * x[5] - 8352 * x[7];
    odd[1] = 17393 * x[1] - 35598 * x[3] + 23786 * x[5] - 3460 * x[7];
  }
};

struct QuarterSizeStep {
  static constexpr int size = 2, shift = 13;
  static constexpr bool reads(int frequency) { return frequency == 0 || frequency % 2 == 1; }

  ORB_INLINE static void terms(const Sum (&x)[8], Sum (&even)[1], Sum (&odd)[1]) {
    even[0] = 65536 * x[0];
    odd[0] = 59384 * x[1] - 20853 * x[3] + 13932 * x[5] - 11812 * x[7];
  }
};

// One column or row, whose elements lie `stride` apart. It is read whole before it is written.
template <class Step, int shift>
ORB_INLINE void transformLine(const int16_t* src, int16_t* dst, int stride) {
  Sum x[8], even[Step::size / 2], odd[Step::size / 2];
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) x[i] = Step::reads(i) ? Sum(loadUnaligned(src + i * stride)) : 0;
  Step::terms(x, even, odd);
#pragma GCC unroll 4
  for (int k = 0; k < Step::size / 2; ++k) {
    const Sum rounded = even[k] + (1 << (shift - 1));
    storeUnaligned(dst + k * stride, int16_t(int32_t(rounded + odd[k]) >> shift));
    storeUnaligned(dst + (Step::size - 1 - k) * stride,
                   int16_t(int32_t(rounded - odd[k]) >> shift));
  }
}

// The rows of `dst`, which may be `src`, are 8 apart whatever the step's size.
template <class Step>
void transformPlain(const int16_t* src, int16_t* dst) {
  // This also takes out the gain of the two passes together.
  constexpr int secondShift = Step::shift + 9;
  for (int u = 0; u < 8; ++u)
    if (Step::reads(u)) transformLine<Step, Step::shift>(src + u, dst + u, 8);
  for (int y = 0; y < Step::size; ++y)
    transformLine<Step, secondShift>(dst + 8 * y, dst + 8 * y, 1);
}

}  // namespace orb::ORB_LEVEL::jpeg
