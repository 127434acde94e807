// Linear interpolation of integer samples, in fixed point. Every level gives the same result.
#include <utility>

#include "resize/separable.h"

namespace orb::ORB_LEVEL::resize {
namespace {

using namespace simd;

// Filtered rows are signed 16-bit, which is what vectors multiply. Bytes keep some fraction bits
// there; unsigned words are moved down by half their range, and the weights, which add up to one,
// carry that through exactly.
template <class Sample>
constexpr int fractionBits = sizeof(Sample) == 1 ? byteFractionBits : 0;
template <class Sample>
constexpr int bias = std::is_same_v<Sample, uint16_t> ? 0x8000 : 0;

template <int Shift>
ORB_INLINE int weigh(int a, int b, WeightPair weights) {
  return (a * weights.first + b * weights.second + (1 << Shift >> 1)) >> Shift;
}

template <int Shift>
ORB_INLINE I32 weigh(I16 pairs, I16 weights) {
  return (mulAddPairs(pairs, weights) + I32::splat(1 << Shift >> 1)) >> Shift;
}

// Takes the bias off, or puts it back.
template <class Sample>
ORB_INLINE I16 flipBias(I16 values) {
  if constexpr (bias<Sample> != 0) return values ^ I16::splat(bias<Sample>);
  else return values;
}

ORB_INLINE I16 splatPair(const WeightPair* weights) {
  int32_t both;
  std::memcpy(&both, weights, sizeof both);
  return as<int16_t>(I32::splat(both));
}

// Lane i takes the two samples at index[i].
template <class Lane, class Sample, size_t... I>
ORB_INLINE Vec<Lane> gatherPairs(const Sample* src, const int32_t* index,
                                 std::index_sequence<I...>) {
  return Vec<Lane>::of(loadUnaligned(reinterpret_cast<const Lane*>(src + index[I]))...);
}

// I16::lanes columns of one channel.
template <int Shift, class Sample>
ORB_INLINE I16 interpolateColumns(const Sample* src, const int32_t* index,
                                  const WeightPair* weights) {
  I16 low, high;
  if constexpr (sizeof(Sample) == 1) {
    const U8 pairs =
        as<uint8_t>(gatherPairs<uint16_t>(src, index, std::make_index_sequence<I16::lanes>()));
    low = widenLow(pairs);
    high = widenHigh(pairs);
  } else {
    constexpr auto lanes = std::make_index_sequence<I32::lanes>();
    low = flipBias<Sample>(as<int16_t>(gatherPairs<uint32_t>(src, index, lanes)));
    high = flipBias<Sample>(as<int16_t>(gatherPairs<uint32_t>(src, index + I32::lanes, lanes)));
  }
  return narrow<int16_t>(weigh<Shift>(low, I16::load(weights)),
                         weigh<Shift>(high, I16::load(weights + I32::lanes)));
}

// The channels of one column, in the lowest four lanes.
template <int Shift, class Layout, class Sample>
ORB_INLINE I16 interpolatePixel(const Sample* pixel, I16 weights) {
  const auto left = loadPixel<Layout, false>(pixel);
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
  return narrow<int16_t>(sums, wide ? sums : weigh<Shift>(high, weights));
}

template <class Layout, class Sample>
void orbiLinearHorz(const Sample* src, int width, const int32_t* index, const WeightPair* weights,
                    int16_t* out) {
  constexpr int shift = weightBits - fractionBits<Sample>;
  ptrdiff_t x = 0;
  if constexpr (available && Layout::channels == 1) {
    for (; x <= width - I16::lanes; x += I16::lanes)
      store(out + x, interpolateColumns<shift>(src, index + x, weights + x));
  } else if constexpr (available) {
#pragma GCC unroll 2
    for (; x < width; ++x)
      storeBytes<8>(
          out + x * Layout::channels,
          interpolatePixel<shift, Layout>(src + index[x] * Layout::stride, splatPair(weights + x)));
  }
  for (; x < width; ++x) {
    const Sample* pixel = src + index[x] * Layout::stride;
    for (int c = 0; c < Layout::channels; ++c) {
      const int left = loadUnaligned(pixel + c), right = loadUnaligned(pixel + Layout::stride + c);
      out[x * Layout::channels + c] = int16_t(weigh<shift>(left, right, weights[x]) - bias<Sample>);
    }
  }
}

// A vector of samples. `upper` and `lower` are aligned.
template <class Sample>
ORB_INLINE auto blendVectors(const int16_t* upper, const int16_t* lower, WeightPair weights) {
  if constexpr (sizeof(Sample) == 1) {
    // As upper + (lower - upper) x weight this stays in 16 bits. The bits that the product drops
    // lie below those that decide the rounding, so the result is the same.
    const I16 doubledWeight = I16::splat(2 * weights.second);
    const auto blend = [&](int i) ORB_INLINE_LAMBDA {
      const I16 base = I16::loadAligned(upper + i), rise = I16::loadAligned(lower + i) - base;
      const I16 value = base + mulHigh(rise + rise, doubledWeight);
      return (value + I16::splat(1 << byteFractionBits >> 1)) >> byteFractionBits;
    };
    return narrow<uint8_t>(blend(0), blend(I16::lanes));
  } else {
    const I16 a = I16::loadAligned(upper), b = I16::loadAligned(lower), both = splatPair(&weights);
    return flipBias<Sample>(narrow<int16_t>(weigh<weightBits>(interleaveLow(a, b), both),
                                            weigh<weightBits>(interleaveHigh(a, b), both)));
  }
}

template <class Sample>
[[gnu::noinline]] void orbiLinearVert(Sample* dst, int count, WeightPair weights,
                                      const int16_t* upper, const int16_t* lower) {
  if (weights.second == weightOne) {  // Doubled, it would not fit a lane.
    upper = lower;
    weights = {weightOne, 0};
  }
  ptrdiff_t i = 0;
  if constexpr (available) {
    constexpr int lanes = Vec<Sample>::lanes;
    for (; i <= count - lanes; i += lanes)
      store(dst + i, blendVectors<Sample>(upper + i, lower + i, weights));
  }
  for (; i < count; ++i) {
    const int value = weigh<weightBits + fractionBits<Sample>>(upper[i], lower[i], weights);
    storeUnaligned(dst + i, Sample(value + bias<Sample>));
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
