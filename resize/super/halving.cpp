// Super-sampling bytes to exactly half the size: (a + b + c + d + 2) >> 2.
#include "resize/super/kernels.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::resize {
namespace {

// The sums of neighbouring bytes in both rows, once `order` has put them next to each other.
ORB_INLINE I16x8 sumShuffled(const uint8_t* upper, const uint8_t* lower, I8x16 order) {
  const I8x16 ones = I8x16::splat(1);
  return mulAddPairs(shuffleBytes(U8x16::load(upper), order), ones) +
         mulAddPairs(shuffleBytes(U8x16::load(lower), order), ones);
}

// The sums of the 2 x 2 blocks in a vector from each row, of one channel or four.
template <int Channels, int N = vectorBytes>
ORB_INLINE Vec<int16_t, N> sumBlocks(const uint8_t* upper, const uint8_t* lower) {
  const auto a = Vec<uint8_t, N>::load(upper), b = Vec<uint8_t, N>::load(lower);
  if constexpr (Channels == 1 && simd::hasByteShuffle) {
    return mulAddPairs(a, I8::splat(1)) + mulAddPairs(b, I8::splat(1));
  } else if constexpr (Channels == 1) {
    return widenEven(a) + widenOdd(a) + widenEven(b) + widenOdd(b);
  } else if constexpr (simd::hasByteShuffle) {
    return sumShuffled(upper, lower,
                       I8x16::of(0, 4, 1, 5, 2, 6, 3, 7, 8, 12, 9, 13, 10, 14, 11, 15));
  } else {
    const I16 low = widenLow(a) + widenLow(b), high = widenHigh(a) + widenHigh(b);
    return simd::wide ? lowHalves(low, high) + highHalves(low, high) : low + high;
  }
}

template <int N>
ORB_INLINE Vec<uint8_t, N> quarters(Vec<int16_t, N> a, Vec<int16_t, N> b) {
  return narrow<uint8_t>(shiftRounded<2>(a), shiftRounded<2>(b));
}

template <int Channels>
void halveRow(const uint8_t* upper, const uint8_t* lower, ptrdiff_t count, uint8_t* dst) {
  ptrdiff_t i = 0;
  if constexpr (simd::available && Channels != 3) {
    for (; i <= count - U8::lanes; i += U8::lanes) {
      const ptrdiff_t left = 2 * i, right = left + U8::lanes;
      store(dst + i, quarters(sumBlocks<Channels>(upper + left, lower + left),
                              sumBlocks<Channels>(upper + right, lower + right)));
    }
  } else if constexpr (simd::hasByteShuffle) {
    // Four pixels from 24 bytes. Their sums meet in the middle of two vectors.
    constexpr int o = -1;
    const I8x16 left = I8x16::of(o, o, o, o, 0, 3, 1, 4, 2, 5, 6, 9, 7, 10, 8, 11);
    const I8x16 right = I8x16::of(4, 7, 5, 8, 6, 9, 10, 13, 11, 14, 12, 15, o, o, o, o);
    for (; i <= count - 12; i += 12) {
      const U8x16 means = quarters(sumShuffled(upper + 2 * i, lower + 2 * i, left),
                                   sumShuffled(upper + 2 * i + 8, lower + 2 * i + 8, right));
      storeBytes<12>(dst + i, shiftLanesDown<2>(means));
    }
  }
  for (; i < count; i += Channels) {
    for (int c = 0; c < Channels; ++c) {
      const ptrdiff_t left = 2 * i + c, right = left + Channels;
      dst[i + c] = uint8_t((upper[left] + upper[right] + lower[left] + lower[right] + 2) >> 2);
    }
  }
}

}  // namespace

template <int Channels>
void halveBytes(const SuperArguments& job) {
  for (int y = 0; y < job.dstHeight; ++y)
    halveRow<Channels>(job.sourceRow<uint8_t>(2 * y), job.sourceRow<uint8_t>(2 * y + 1),
                       ptrdiff_t(job.dstWidth) * Channels, job.destinationRow<uint8_t>(y));
  emptyVectorState();
}

template void halveBytes<1>(const SuperArguments&);
template void halveBytes<3>(const SuperArguments&);
template void halveBytes<4>(const SuperArguments&);

}  // namespace orb::ORB_LEVEL::resize
