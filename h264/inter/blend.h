// Ways of making one block from two predictions. Each is called with a strip and a row of pixels
// from either prediction.
#pragma once

#include "core/scalar.h"
#include "h264/inter/strip.h"

namespace orb::ORB_LEVEL::h264::inter {

struct Average {
  template <class Strip, class Pixels>
  ORB_INLINE Pixels operator()(Strip, Pixels a, Pixels b) const {
    return Strip::average(a, b);
  }
};

// Whether the value survives a round trip through T: 128 comes back from int8_t as -128 and does
// not fit.
template <class T>
ORB_INLINE bool fits(int32_t value) {
  return value == T(value);
}

// Every kind of weighted prediction is a case of this one.
struct Weighting {
  // The result is ((weight1 * a + weight2 * b + rounding) >> shift) + offset, held to
  // 0..maxSample. Weights of 32, rounding 32 and shift 6 turn 100 and 103 into 6528 >> 6 = 102.
  int32_t weight1, weight2, rounding;
  int shift;
  int32_t offset;
  int maxSample;

  template <class Sample>
  ORB_INLINE int operator()(PlainStrip<Sample>, int a, int b) const {
    // Wrapping arithmetic keeps extreme weights from causing signed overflow, which is undefined.
    const int32_t sum = addWrapping(mulWrapping(weight1, a), mulWrapping(weight2, b));
    return std::min(std::max(addWrapping(addWrapping(sum, rounding) >> shift, offset), 0),
                    maxSample);
  }
};

// 8-bit samples in 16-bit lanes: twice as fast as WideWeighting, and enough for most streams.
class NarrowWeighting {
 public:
  // The byte multiply-add has no room for a weight of 128, which streams do use.
  using Weight = std::conditional_t<simd::hasByteShuffle, int8_t, int16_t>;

  // Must hold for the weighting before this class may stand in for the general formula.
  ORB_INLINE static bool isExactFor(const Weighting& w) {
    if (!fits<Weight>(w.weight1) || !fits<Weight>(w.weight2) || !fits<int16_t>(w.offset))
      return false;
    // Only positive weights can raise the sum and only negative ones lower it, so these bounds
    // cover the single products too. Weights of 64 and 64 reach 255 * 128 = 32640, which leaves
    // 127 for the rounding.
    const int highest = maxSample8 * (std::max(w.weight1, 0) + std::max(w.weight2, 0));
    const int lowest = maxSample8 * (std::min(w.weight1, 0) + std::min(w.weight2, 0));
    return highest + w.rounding <= INT16_MAX && lowest >= INT16_MIN;
  }

  ORB_INLINE explicit NarrowWeighting(const Weighting& w)
      : weight1_(w.weight1),
        weight2_(w.weight2),
        rounding_(w.rounding),
        shift_(w.shift),
        offset_(w.offset) {}

  template <class Strip, int N>
  ORB_INLINE U8 operator()(Strip, Vec<uint8_t, N> a, Vec<uint8_t, N> b) const {
    Vec<int16_t, N> low, high;
    if constexpr (simd::hasByteShuffle) {
      // Interleaving puts each pixel of a beside its partner in b, to match the alternating
      // weights.
      const auto weights = Vec<int8_t, N>::pairs(weight1_, weight2_);
      low = mulAddPairs(interleaveLow(a, b), weights);
      high = mulAddPairs(interleaveHigh(a, b), weights);
    } else {
      const I16 first = I16::splat(weight1_), second = I16::splat(weight2_);
      low = widenLow(a) * first + widenLow(b) * second;
      high = widenHigh(a) * first + widenHigh(b) * second;
    }
    low = scale(low);
    // Only a strip that fills the vector has pixels in the high half. For a narrower one, low is
    // passed again as filler.
    return narrow<uint8_t>(low, Strip::bytes == N ? scale(high) : low);
  }

 private:
  template <int N>
  ORB_INLINE I16 scale(Vec<int16_t, N> sum) const {
    // The range check does not cover the offset, so this sum must saturate: 32000 + 32000 would
    // wrap to -1536 and turn a bright pixel black.
    return addSaturated((sum + sum.splat(rounding_)) >> shift_, sum.splat(offset_));
  }

  int weight1_, weight2_, rounding_, shift_, offset_;
};

// Samples of either size in 32-bit lanes.
template <class Sample>
class WideWeighting {
 public:
  // The multiply-add takes signed 16-bit factors. The offset needs no limit, as it is added in
  // 32-bit lanes.
  ORB_INLINE static bool isExactFor(const Weighting& w) {
    return fits<int16_t>(w.weight1) && fits<int16_t>(w.weight2);
  }

  // Biased samples make the weighted sum too low by bias * (weight1 + weight2). Adding that to the
  // rounding once repairs every sum before its shift.
  ORB_INLINE explicit WideWeighting(const Weighting& w)
      : weights_(I16::pairs(w.weight1, w.weight2)),
        rounding_(I32::splat(addWrapping(w.rounding, mulWrapping(bias, w.weight1 + w.weight2)))),
        offset_(I32::splat(w.offset)),
        maxSample_(U16::splat(w.maxSample)),
        shift_(w.shift) {}

  template <class Strip>
  ORB_INLINE Vec<Sample> operator()(Strip, Vec<Sample> a, Vec<Sample> b) const {
    constexpr bool usesHighHalf = Strip::bytes == vectorBytes;
    const Vec<Sample> low = interleaveLow(a, b), high = interleaveHigh(a, b);
    if constexpr (sizeof(Sample) == 1) {
      const I16 first = weighBytes(low);
      return narrow<uint8_t>(first, usesHighHalf ? weighBytes(high) : first);
    } else {
      const I32 first = weighWords(low);
      // Samples in 16 bits may have a lower ceiling than their type, such as 1023 for 10 bits, so
      // narrowing alone is not enough.
      return min(narrow<uint16_t>(first, usesHighHalf ? weighWords(high) : first), maxSample_);
    }
  }

 private:
  static constexpr int bias = sizeof(Sample) == 2 ? wordBias : 0;

  ORB_INLINE I32 weigh(I16 pairs) const {
    return ((mulAddPairs(pairs, weights_) + rounding_) >> shift_) + offset_;
  }
  ORB_INLINE I16 weighBytes(U8 pairs) const {
    return narrow<int16_t>(weigh(widenLow(pairs)), weigh(widenHigh(pairs)));
  }
  // Flipping the top bit maps unsigned words onto the signed range that the multiply-add expects;
  // rounding_ undoes the shift in value.
  ORB_INLINE I32 weighWords(U16 pairs) const { return weigh(as<int16_t>(flipTopBits(pairs))); }

  I16 weights_;
  I32 rounding_, offset_;
  U16 maxSample_;
  int shift_;
};

}  // namespace orb::ORB_LEVEL::h264::inter
