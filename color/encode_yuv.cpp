// RGB to planar YUV 4:2:0 in full range: Y = 0.299 R + 0.587 G + 0.114 B, U = 0.492 (B - Y) and
// V = 0.877 (R - Y). Each form below is one way in which a level rounds that.
#include "color/encode.h"

namespace orb::ORB_LEVEL::color {
namespace {

// What the forms share. Each gives the `fineLuma` of a pixel, with `fractionBits`, and the `chroma`
// of a block about zero, from its pixels and the sum of their fine luma.
template <class Form>
struct YuvEquations {
  template <class Pairs>
  ORB_INLINE static EncodedBlock<LaneOf<Pairs>, 2> encode(const Rgb<Pairs> (&rows)[2]) {
    using T = LaneOf<Pairs>;
    EncodedBlock<T, 2> block;
    T lumaSum = splat<T>(0);
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
      const T fine = Form::fineLuma(rows[i / 2], i % 2);
      block.luma[i / 2][i % 2] = fine >> Form::fractionBits;
      lumaSum = lumaSum + fine;
    }
    const auto [u, v] = Form::chroma(rows, lumaSum);
    block.chroma = {u + splat<T>(chromaZero), v + splat<T>(chromaZero)};
    return block;
  }
};

// 32-bit sums. All factors are times 65536.
template <Rgb<int> toLuma, int toU, int toV, int differenceBias>
struct Integer {
  static constexpr int fractionBits = 16;

  ORB_INLINE static int fineLuma(Rgb<Pair> row, int side) {
    return toLuma.r * sample(row.r, side) + toLuma.g * sample(row.g, side) +
           toLuma.b * sample(row.b, side);
  }

  ORB_INLINE static Chroma<int> chroma(const Rgb<Pair> (&rows)[2], int lumaSum) {
    const Rgb<int> sum = sumOfBlock(rows, fractionBits);
    const int blue = (sum.b - lumaSum + differenceBias) >> fractionBits;
    const int red = (sum.r - lumaSum + differenceBias) >> fractionBits;
    return {blue * toU >> (fractionBits + 2), red * toV >> (fractionBits + 2)};
  }
};

using Level0 = Integer<Rgb<int>{19595, 38470, 7471}, 32244, 57475, 0x1FFFF>;

// What the next two forms share. The factors are times 32768.
struct OneFractionalBit {
  static constexpr int fractionBits = 1;
  static constexpr Rgb<int> toLuma{9798, 19235, 3736};
  static constexpr int toU = 16121, toV = 28737;

  // `red` and `blue` are twice the means of a block.
  template <class T>
  ORB_INLINE static Chroma<T> chromaOfMeans(T red, T blue, T lumaSum) {
    const T luma = lumaSum >> 2;
    return {mulHigh(blue - luma, toU), mulHigh(red - luma, toV)};
  }
};

// A group rounds the sum of red and green apart from blue; a single block rounds once.
struct PairSum : OneFractionalBit {
  static constexpr int shift = 15 - fractionBits;

  ORB_INLINE static int fineLuma(Rgb<Pair> row, int side) {
    return (toLuma.r * sample(row.r, side) + toLuma.g * sample(row.g, side) +
            toLuma.b * sample(row.b, side)) >>
           shift;
  }

  ORB_INLINE static I16 fineLuma(Rgb<U8> row, int side) {
    const I16 r = sample(row.r, side), g = sample(row.g, side), b = sample(row.b, side);
    const I16 factors = I16::pairs(toLuma.r, toLuma.g);
    return narrow<int16_t>(mulAddPairs(interleaveLow(r, g), factors) >> shift,
                           mulAddPairs(interleaveHigh(r, g), factors) >> shift) +
           mulHigh(b, toLuma.b << (16 - shift));
  }

  template <class Pairs, class T>
  ORB_INLINE static Chroma<T> chroma(const Rgb<Pairs> (&rows)[2], T lumaSum) {
    const Rgb<T> sum = sumOfBlock(rows, 0);
    return chromaOfMeans(sum.r >> 1, sum.b >> 1, lumaSum);
  }
};

// Samples are first stretched to 0..1023.
struct Widened : OneFractionalBit {
  ORB_INLINE static auto widened(auto pairs, int side) {
    return scaledSample(pairs, side, 257 * 4);
  }
  ORB_INLINE static auto widenedSum(auto upper, auto lower) {
    return widened(upper, 0) + widened(upper, 1) + widened(lower, 0) + widened(lower, 1);
  }

  ORB_INLINE static auto fineLuma(auto row, int side) {
    return mulHigh(widened(row.r, side), toLuma.r) + mulHigh(widened(row.g, side), toLuma.g) +
           mulHigh(widened(row.b, side), toLuma.b);
  }

  template <class Pairs, class T>
  ORB_INLINE static Chroma<T> chroma(const Rgb<Pairs> (&rows)[2], T lumaSum) {
    return chromaOfMeans(widenedSum(rows[0].r, rows[1].r) >> 3,
                         widenedSum(rows[0].b, rows[1].b) >> 3, lumaSum);
  }
};

// Every product is rounded to nearest. The factors are times 16384.
struct Rounded {
  static constexpr int fractionBits = 6;
  static constexpr Rgb<int> toLuma{4899, 9617, 1868};
  static constexpr int toU = 8061, toV = 14369;

  // The same factors for the blocks that follow the rounded ones.
  using Plain = Integer<Rgb<int>{4 * toLuma.r, 4 * toLuma.g, 4 * toLuma.b}, 4 * toU, 4 * toV, 0>;

  template <class T>
  ORB_INLINE static T times(T value, int factor) {
    if constexpr (std::is_same_v<T, int>) return (value * factor + 0x4000) >> 15;
    else return mulHighRounded(value, T::splat(factor));
  }

  ORB_INLINE static auto fineLuma(auto row, int side) {
    return times(sample(row.r, side) << 7, toLuma.r) + times(sample(row.g, side) << 7, toLuma.g) +
           times(sample(row.b, side) << 7, toLuma.b);
  }

  template <class Pairs, class T>
  ORB_INLINE static Chroma<T> chroma(const Rgb<Pairs> (&rows)[2], T lumaSum) {
    const Rgb<T> sum = sumOfBlock(rows, 5);
    const T luma = lumaSum >> 1 & splat<T>(0x7FFF);  // The sum needs all 16 bits of a lane.
    return {times(sum.b - luma, toU) >> fractionBits, times(sum.r - luma, toV) >> fractionBits};
  }
};

// A row takes `LaneForm` in whole units of `Unit` pixels and `PlainForm` after them.
template <class LaneForm, int Unit, class PlainForm>
struct YuvEncoding {
  using Lanes = YuvEquations<LaneForm>;
  using Plain = YuvEquations<std::conditional_t<simd::available, PlainForm, Level0>>;
  static constexpr bool usesLanes = simd::available;

  ORB_INLINE static int lanePixels(int width) { return width / Unit * Unit; }
};

// Level 4 stands alone: level 5 has the results of levels 2 and 3.
using FromPixels = std::conditional_t<level == 4, YuvEncoding<Rounded, 8, Rounded::Plain>,
                                      YuvEncoding<PairSum, groupPixels, PairSum>>;
using FromPlanes = YuvEncoding<Widened, groupPixels, Widened>;

}  // namespace

OrbStatus orbiRGBToYUV420_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                   const int dstStep[3], OrbiRoiSize roiSize) {
  if (const OrbStatus status = checkSizeThenPlanes(pDst, dstStep, pSrc, roiSize)) return status;

  const ByteSource<ChannelOrder::rgb, 3> source{{pSrc, srcStep}};
  orbiBGRToYCbCr420Body<FromPixels>(source, yCbCrPlanes(pDst, dstStep), roiSize);
  return warnIfOdd(roiSize);
}

OrbStatus orbiRGBToYUV420_8u_P3(const uint8_t* const pSrc[3], uint8_t* const pDst[3],
                                OrbiRoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (isEmpty(roiSize)) return orbStatusSizeError;
  if (anyPlaneNull(pSrc, 3) || anyPlaneNull(pDst, 3)) return orbStatusNullPointer;

  const RgbPlanes<const uint8_t> source{{pSrc[0], pSrc[1], pSrc[2]}, roiSize.width};
  orbiBGRToYCbCr420Body<FromPlanes>(source, gaplessPlanes(pDst, roiSize.width), roiSize);
  return warnIfOdd(roiSize);
}

}  // namespace orb::ORB_LEVEL::color
