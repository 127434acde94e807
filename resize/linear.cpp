// Linear interpolation of integer samples, in fixed point. Every level gives the same result.
#include <utility>

#include "resize/linear_blend.h"
#include "resize/separable.h"

namespace orb::ORB_LEVEL::resize {
namespace {

// Lane i takes the two samples at index[i].
template <class Lane, class Sample, size_t... I>
ORB_INLINE Vec<Lane> gatherPairs(const Sample* src, const int32_t* index,
                                 std::index_sequence<I...>) {
  // One load of `Lane` spans two neighbouring samples, so `Lane` must be twice as wide as
  // `Sample`: 16 bits for bytes, 32 for words. The sample after index[i] is read too, and has to
  // exist.
  return Vec<Lane>::of(loadUnaligned(reinterpret_cast<const Lane*>(src + index[I]))...);
}

// I16::lanes columns of one channel.
template <int Shift, class Sample>
ORB_INLINE I16 interpolateColumns(const Sample* src, const int32_t* index,
                                  const WeightPair* weights) {
  I16 low, high;
  if constexpr (sizeof(Sample) == 1) {
    // A pair of bytes fills one 16-bit lane, so a single gather serves all the columns; widening
    // then splits them into a low and a high half.
    const U8 pairs =
        as<uint8_t>(gatherPairs<uint16_t>(src, index, std::make_index_sequence<I16::lanes>()));
    low = widenLow(pairs);
    high = widenHigh(pairs);
  } else {
    constexpr auto lanes = std::make_index_sequence<I32::lanes>();
    // A pair of words needs a 32-bit lane, so two gathers of I32::lanes columns each are needed.
    // Unsigned words lose their bias here, because the multiplication is signed.
    low = flipBias<Sample>(as<int16_t>(gatherPairs<uint32_t>(src, index, lanes)));
    high = flipBias<Sample>(as<int16_t>(gatherPairs<uint32_t>(src, index + I32::lanes, lanes)));
  }
  // Each 32-bit lane holds one column's two weights, so the weights for `high` start I32::lanes
  // further on, just as its columns do.
  return narrow<int16_t>(weigh<Shift>(low, I16::load(weights)),
                         weigh<Shift>(high, I16::load(weights + I32::lanes)));
}

// The channels of one column, in the lowest four lanes.
template <int Shift, class Layout, class Sample>
ORB_INLINE I16 interpolatePixel(const Sample* pixel, I16 weights) {
  const auto left = loadPixel<Layout, false>(pixel);
  // The left pixel's spare fourth sample belongs to the right one and is readable. The right pixel
  // may be the last of the row, so its load must not reach past it.
  const auto right = loadPixel<Layout, true>(pixel + Layout::stride);
  I16 low, high;
  if constexpr (sizeof(Sample) == 1) {
    low = widenLow(interleaveLow(left, right));
    high = widenHigh(interleaveLow(left, right));
  } else {
    low = flipBias<Sample>(as<int16_t>(interleaveLow(left, right)));
    high = flipBias<Sample>(as<int16_t>(interleaveHigh(left, right)));
  }
  const I32 sums = weigh<Shift>(low, weights);
  // With wide vectors `sums` already has all four channels, and the upper half of the result is
  // not used. Narrower vectors need `high` for the remaining channels.
  return narrow<int16_t>(sums, simd::wide ? sums : weigh<Shift>(high, weights));
}

template <class Layout, class Sample>
void orbiLinearHorz(const Sample* src, int width, const int32_t* index, const WeightPair* weights,
                    int16_t* out) {
  // Shifting less than weightBits leaves a byte its fraction bits. The vertical pass shifts by
  // that much more, so the two passes together remove the scale of both weights.
  constexpr int shift = weightBits - fractionBits<Sample>;
  ptrdiff_t x = 0;
  if constexpr (simd::available && Layout::channels == 1) {
    // With eight lanes and a width of 19 the bound is 11: x takes 0 and 8, and columns 16 to 18
    // are left to the scalar loop. A width below the lane count gives a negative bound and no
    // vector step.
    for (; x <= width - I16::lanes; x += I16::lanes)
      store(out + x, interpolateColumns<shift>(src, index + x, weights + x));
  } else if constexpr (simd::available) {
#pragma GCC unroll 2
    // Each store writes four values. With three channels the next pixel overwrites the extra one,
    // but after the last pixel it lands beyond the row, so `out` needs room for one more value.
    for (; x < width; ++x)
      storeBytes<8>(
          out + x * Layout::channels,
          interpolatePixel<shift, Layout>(src + index[x] * Layout::stride, splatPair(weights + x)));
  }
  for (; x < width; ++x) {
    const Sample* pixel = src + index[x] * Layout::stride;
    for (int c = 0; c < Layout::channels; ++c) {
      const int left = loadUnaligned(pixel + c), right = loadUnaligned(pixel + Layout::stride + c);
      // The bias comes off after weighing here, but before it in the vectors. As the weights add
      // up to one, both agree: two samples of 65535 give 65535 - 32768 = 32767 either way.
      out[x * Layout::channels + c] = int16_t(weigh<shift>(left, right, weights[x]) - bias<Sample>);
    }
  }
}

}  // namespace

template <class Sample, ChannelGroup Group>
void orbiResizeLinear(const KernelArguments& job) {
  withLayout<Group>(job, [&]<class Layout>(Layout) {
    const auto filter = [&](int64_t row, int16_t* out) {
      orbiLinearHorz<Layout>(sourceRow<Sample>(job, row), job.x.count, job.x.index, job.x.weights,
                             out);
    };
    const auto blend = [&](Sample* dst, int count, int y, const int16_t* const* rows) {
      orbiLinearVert(dst, count, job.y.weights[y], rows[0], rows[1]);
    };
    // With two taps the window starts at the indexed row itself: index 5 needs rows 5 and 6, and
    // if index 6 follows, only row 7 is filtered anew.
    resample<Sample, Layout, int16_t, 2>(job, filter, blend);
  });
}

template Kernel orbiResizeLinear<uint8_t, C1>;
template Kernel orbiResizeLinear<uint8_t, Cn>;
template Kernel orbiResizeLinear<uint16_t, C1>;
template Kernel orbiResizeLinear<uint16_t, Cn>;
template Kernel orbiResizeLinear<int16_t, C1>;
template Kernel orbiResizeLinear<int16_t, Cn>;

}  // namespace orb::ORB_LEVEL::resize
