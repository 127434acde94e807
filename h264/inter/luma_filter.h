// The arithmetic of the six-tap filter (1, -5, 20, 20, -5, 1) on one row of a strip.
#pragma once

#include "h264/inter/strip.h"

namespace orb::ORB_LEVEL::h264::inter {

// The last six values of a sequence.
template <class T>
struct Six {
  T p0, p1, p2, p3, p4, p5;

  ORB_INLINE void push(T next) { *this = {p1, p2, p3, p4, p5, next}; }
};

template <class T>
ORB_INLINE T sixTap(const Six<T>& v) {
  const T inner = ((v.p2 + v.p3) << 2) - (v.p1 + v.p4);
  if constexpr (std::is_same_v<T, I16>) return inner * T::splat(5) + (v.p0 + v.p5);
  else return (inner << 2) + inner + (v.p0 + v.p5);
}

// The same from interleaved neighbours. Needs simd::hasByteShuffle.
ORB_INLINE I16x8 sixTapOfPairs(U8x16 first, U8x16 middle, U8x16 last) {
  return mulAddPairs(first, I8x16::pairs(1, -5)) + mulAddPairs(middle, I8x16::pairs(20, 20)) +
         mulAddPairs(last, I8x16::pairs(-5, 1));
}

// Along a row of eight, the middle pairs are among the first and the last ones.
ORB_INLINE I16x8 sixTapOfOuterPairs(U8x16 first, U8x16 last) {
  return sixTapOfPairs(first, shuffle32<1, 2, 1, 2>(first, last), last);
}

// A filter is a strip with
//   operand   what the taps keep of the next pixels, given those before them
//   sum       the unrounded result of six operands
//   half      the half sample of a sum
//   centre    the centre sample of the horizontal sums of six rows
template <class Sample>
struct PlainLumaFilter : PlainStrip<Sample> {
  using Operand = int;
  using Sum = int;

  ORB_INLINE explicit PlainLumaFilter(int maxSample)
      : maxSample_(sizeof(Sample) == 1 ? maxSample8 : maxSample) {}

  ORB_INLINE static Operand operand(int, int next) { return next; }
  ORB_INLINE static Sum sum(const Six<Operand>& operands) { return sixTap(operands); }
  ORB_INLINE int half(Sum value) const { return clip((value + 16) >> 5); }
  ORB_INLINE int centre(const Six<Sum>& rows) const { return clip((sixTap(rows) + 512) >> 10); }

 private:
  ORB_INLINE int clip(int value) const { return std::min(std::max(value, 0), maxSample_); }

  int maxSample_;
};

// 8-bit samples in 16-bit lanes.
template <int Columns>
struct ByteLumaFilter : VectorStrip<uint8_t, Columns> {
  // With the byte multiply-add an operand is two neighbours, and every other one is used.
  using Operand = std::conditional_t<simd::hasByteShuffle, U8, I16>;
  using Sum = I16;

  ORB_INLINE explicit ByteLumaFilter(int) {}

  ORB_INLINE static auto operand(U8 previous, U8 next) {
    if constexpr (simd::hasByteShuffle) return interleaveLow(previous, next);
    else return widenLow(next);
  }

  template <class T>
  ORB_INLINE static Sum sum(const Six<T>& operands) {
    if constexpr (simd::hasByteShuffle) return sixTapOfPairs(operands.p1, operands.p3, operands.p5);
    else return sixTap(operands);
  }

  ORB_INLINE static U8 half(Sum value) { return roundToBytes<5>(value); }

  // (outer - 5 * middle + 20 * inner) / 16 in two steps that stay within 16 bits and lose nothing
  // to the final rounding. The one subtraction that can overflow does so only far beyond 0..255.
  ORB_INLINE static U8 centre(const Six<Sum>& rows) {
    const Sum outer = rows.p0 + rows.p5, middle = rows.p1 + rows.p4, inner = rows.p2 + rows.p3;
    const Sum quarter = subSaturated((outer - middle) >> 2, middle - inner);
    return roundToBytes<6>((quarter >> 2) + inner);
  }
};

// A whole vector of bytes. It has no centre, whose six rows of sums would not fit the registers.
struct FullByteLumaFilter : VectorStrip<uint8_t, 16> {
  using Operand = Halves<U8x16>;
  using Sum = Halves<I16x8>;

  ORB_INLINE explicit FullByteLumaFilter(int) {}

  ORB_INLINE static Operand operand(U8x16 previous, U8x16 next) {
    return {interleaveLow(previous, next), interleaveHigh(previous, next)};
  }
  ORB_INLINE static Sum sum(const Six<Operand>& pairs) {
    return {sixTapOfPairs(pairs.p1.low, pairs.p3.low, pairs.p5.low),
            sixTapOfPairs(pairs.p1.high, pairs.p3.high, pairs.p5.high)};
  }
  ORB_INLINE static U8x16 half(Sum value) {
    return narrow<uint8_t>(shiftRounded<5>(value.low), shiftRounded<5>(value.high));
  }
};

// 16-bit samples in 32-bit lanes, which hold the sums of any bit depth.
template <int Columns>
struct WordLumaFilter : VectorStrip<uint16_t, Columns> {
  using Operand = I32;
  using Sum = I32;

  ORB_INLINE explicit WordLumaFilter(int maxSample) : maxSample_(U16::splat(maxSample)) {}

  ORB_INLINE static Operand operand(U16, U16 next) { return widenLow(next); }
  ORB_INLINE static Sum sum(const Six<Operand>& operands) { return sixTap(operands); }
  ORB_INLINE U16 half(Sum value) const { return clip((value + Sum::splat(16)) >> 5); }
  ORB_INLINE U16 centre(const Six<Sum>& rows) const {
    return clip((sixTap(rows) + Sum::splat(512)) >> 10);
  }

 private:
  ORB_INLINE U16 clip(Sum value) const { return min(narrow<uint16_t>(value, value), maxSample_); }

  U16 maxSample_;
};

template <int Width, bool NeedsCentre>
using WidestByteLumaFilter =
    std::conditional_t<simd::hasByteShuffle && Width == 16 && !NeedsCentre, FullByteLumaFilter,
                       ByteLumaFilter<widenedColumns<uint8_t>(Width)>>;

// The level's widest filter for a block of `Width` columns.
template <class Sample, int Width, bool NeedsCentre>
using LumaFilter = std::conditional_t<
    !simd::available, PlainLumaFilter<Sample>,
    std::conditional_t<sizeof(Sample) == 1, WidestByteLumaFilter<Width, NeedsCentre>,
                       WordLumaFilter<widenedColumns<uint16_t>(Width)>>>;

// The six taps, as they slide along a row or down a column.
template <class Filter>
class SlidingTaps {
 public:
  ORB_INLINE void push(const typename Filter::Sample* next) {
    const typename Filter::Pixels pixels = Filter::load(next);
    operands_.push(Filter::operand(previous_, pixels));
    previous_ = pixels;
  }

  ORB_INLINE typename Filter::Sum sum() const { return Filter::sum(operands_); }

 private:
  Six<typename Filter::Operand> operands_{};
  typename Filter::Pixels previous_{};
};

inline constexpr int tapsBefore = 2, tapsAfter = 3;

// With the byte multiply-add it is the loads that take the time, so shuffles stand in for some.
template <class Filter>
ORB_INLINE typename Filter::Sum horizontalSum(const typename Filter::Sample* row) {
  if constexpr (!simd::hasByteShuffle || sizeof(*row) != 1) {
    SlidingTaps<Filter> taps;
#pragma GCC unroll 6
    for (int x = -tapsBefore; x <= tapsAfter; ++x) taps.push(row + x);
    return taps.sum();
  } else if constexpr (Filter::columns == 4) {
    const U8x16 pairs = interleaveLow(U8x16::loadBytes<8>(row - 2), U8x16::loadBytes<8>(row - 1));
    return sixTapOfPairs(pairs, shuffle32<1, 2, 1, 2>(pairs), shuffle32<2, 3, 2, 3>(pairs));
  } else {
    const auto first = Filter::operand(Filter::load(row - 2), Filter::load(row - 1));
    const auto last = Filter::operand(Filter::load(row + 2), Filter::load(row + 3));
    if constexpr (Filter::columns == 8) return sixTapOfOuterPairs(first, last);
    else
      return {sixTapOfOuterPairs(first.low, last.low), sixTapOfOuterPairs(first.high, last.high)};
  }
}

}  // namespace orb::ORB_LEVEL::h264::inter
