// A strip is as many columns of a block as a kernel handles at once. Kernels walk down one strip
// after another, so a filter keeps the rows that it still needs in registers and has no scratch.
//
// Each strip is a call of its own. Given a loop over strips, the compiler works out the address of
// every row ahead of it, which takes longer than a small block does.
#pragma once

#include <algorithm>
#include <cstring>

#include "core/addressing.h"
#include "orb/types.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::h264::inter {

// `Pixels` is one row of a strip.
template <class SampleType>
struct PlainStrip {
  using Sample = SampleType;
  using Pixels = int;
  static constexpr int columns = 1;

  ORB_INLINE static Pixels load(const Sample* from) { return loadUnaligned(from); }
  ORB_INLINE static void store(Sample* to, Pixels pixels) { storeUnaligned(to, Sample(pixels)); }
  ORB_INLINE static Pixels average(Pixels a, Pixels b) { return (a + b + 1) >> 1; }
};

template <class SampleType, int Columns>
struct VectorStrip {
  using Sample = SampleType;
  using Pixels = Vec<Sample>;
  static constexpr int columns = Columns;
  static constexpr int bytes = Columns * sizeof(Sample);

  ORB_INLINE static Pixels load(const Sample* from) {
    return Pixels::template loadBytes<bytes>(from);
  }
  ORB_INLINE static void store(Sample* to, Pixels pixels) { storeBytes<bytes>(to, pixels); }
  ORB_INLINE static Pixels average(Pixels a, Pixels b) { return simd::average(a, b); }
};

// The columns that fill a vector once they are widened, but no more than `limit`.
template <class Sample>
constexpr int widenedColumns(int limit) {
  return std::min(Vec<Wider<Sample>>::lanes, limit);
}

// The height is a positive multiple of `Rows`.
template <int Width, int Rows, class Sample>
ORB_INLINE void copyRows(const Sample* src, ptrdiff_t srcStep, Sample* dst, ptrdiff_t dstStep,
                         int height) {
  do {
#pragma GCC unroll 4
    for (int i = 0; i < Rows; ++i, src += srcStep, dst += dstStep)
      std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), Width * sizeof(Sample));
  } while ((height -= Rows) > 0);
}

// One test and no chain of branches, since block sizes are hard to predict.
template <int... Sides>
ORB_INLINE bool isAmong(int side) {
  return uint32_t(side) < 32 && (((1u << Sides) | ...) >> side & 1);
}

inline constexpr int maxSample8 = 255;

ORB_INLINE int maxSampleOf(int bitDepth) { return (1 << std::clamp(bitDepth, 0, 16)) - 1; }

// shiftRounded, clipped to the bytes of the low half.
template <int Shift, int N>
ORB_INLINE Vec<uint8_t, N> roundToBytes(Vec<int16_t, N> v) {
  v = shiftRounded<Shift>(v);
  return narrow<uint8_t>(v, v);
}

// mulAddPairs takes signed words. With its top bit flipped a 16-bit sample is one, less this bias.
inline constexpr int wordBias = 0x8000;

}  // namespace orb::ORB_LEVEL::h264::inter
