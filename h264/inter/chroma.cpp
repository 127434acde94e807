// Chroma interpolation at eighth-sample positions (ITU-T H.264, 8.4.2.2.2).
#include "core/checks.h"
#include "h264/inter/motion.h"

namespace orb::ORB_LEVEL::h264 {
namespace {

using namespace inter;

constexpr int sideUnit = 2;  // Widths and heights are multiples of it.

// A filter is a strip with
//   pair      two rows of pixels, ready to be weighted
//   weights   their two factors, in 64ths
//   weigh     the sum of the two products
//   round     the pixels of a sum whose weights add up to 64
template <class Sample>
struct PlainChromaFilter : PlainStrip<Sample> {
  struct Pair {
    int a, b;
  };

  ORB_INLINE static Pair pair(int a, int b) { return {a, b}; }
  ORB_INLINE static Pair weights(int a, int b) { return {a, b}; }
  ORB_INLINE static int weigh(Pair pixels, Pair by) { return pixels.a * by.a + pixels.b * by.b; }
  ORB_INLINE static int round(int sum) { return (sum + 32) >> 6; }
};

// Bytes at the levels without a byte multiply-add.
template <int Columns>
struct WideningChromaFilter : VectorStrip<uint8_t, Columns> {
  struct Pair {
    I16 a, b;
  };

  ORB_INLINE static Pair pair(U8 a, U8 b) { return {widenLow(a), widenLow(b)}; }
  ORB_INLINE static Pair weights(int a, int b) { return {I16::splat(a), I16::splat(b)}; }
  ORB_INLINE static I16 weigh(Pair pixels, Pair by) { return pixels.a * by.a + pixels.b * by.b; }
  ORB_INLINE static U8 round(I16 sum) { return roundToBytes<6>(sum); }
};

template <int Columns>
struct ByteChromaFilter : VectorStrip<uint8_t, Columns> {
  ORB_INLINE static U8x16 pair(U8x16 a, U8x16 b) { return interleaveLow(a, b); }
  ORB_INLINE static I8x16 weights(int a, int b) { return I8x16::pairs(a, b); }
  ORB_INLINE static I16x8 weigh(U8x16 pixels, I8x16 by) { return mulAddPairs(pixels, by); }
  ORB_INLINE static U8x16 round(I16x8 sum) { return roundToBytes<6>(sum); }
};

// A weighted mean of biased samples has the same bias.
template <int Columns>
struct WordChromaFilter : VectorStrip<uint16_t, Columns> {
  ORB_INLINE static I16 pair(U16 a, U16 b) { return as<int16_t>(flipTopBits(interleaveLow(a, b))); }
  ORB_INLINE static I16 weights(int a, int b) { return I16::pairs(a, b); }
  ORB_INLINE static I32 weigh(I16 pixels, I16 by) { return mulAddPairs(pixels, by); }
  ORB_INLINE static U16 round(I32 sum) {
    const I32 mean = (sum + I32::splat(32)) >> 6;
    return as<uint16_t>(flipTopBits(narrow<int16_t>(mean, mean)));
  }
};

// The level's widest filter of at most `Limit` columns.
template <class Sample, int Limit, int Columns = widenedColumns<Sample>(Limit)>
using ChromaFilter = std::conditional_t<
    !simd::available, PlainChromaFilter<Sample>,
    std::conditional_t<sizeof(Sample) == 2, WordChromaFilter<Columns>,
                       std::conditional_t<simd::hasByteShuffle, ByteChromaFilter<Columns>,
                                          WideningChromaFilter<Columns>>>>;

// Writes one strip, whose rows `nextRow` makes from the top down.
template <class Filter, class Sample>
ORB_INLINE void storeRows(Sample* dst, ptrdiff_t dstStep, int height, auto nextRow) {
  do {
#pragma GCC unroll 2
    for (int i = 0; i < sideUnit; ++i, dst += dstStep) Filter::store(dst, Filter::round(nextRow()));
  } while ((height -= sideUnit) > 0);
}

// Without a fraction along an axis, the filter neither weights nor reads the neighbours there.
enum class Axes { none, horizontal, vertical, both };

// What all strips of a block have in common. The height is a positive multiple of sideUnit.
struct Shape {
  int dstStep, height, dx, dy;
};

template <class Filter, Axes axes, class Sample>
ORB_INLINE void interpolateStrip(const Sample* src, ptrdiff_t srcStep, Sample* dst, Shape shape) {
  const auto [dstStep, height, dx, dy] = shape;
  const auto nextPair = [&]() ORB_INLINE_LAMBDA {
    const Sample* row = src;
    src += srcStep;
    return Filter::pair(Filter::load(row), Filter::load(axes == Axes::vertical ? src : row + 1));
  };
  if constexpr (axes == Axes::both) {
    const auto upper = Filter::weights((8 - dx) * (8 - dy), dx * (8 - dy));
    const auto lower = Filter::weights((8 - dx) * dy, dx * dy);
    auto above = Filter::weigh(nextPair(), upper);
    storeRows<Filter>(dst, dstStep, height, [&]() ORB_INLINE_LAMBDA {
      const auto below = nextPair();
      const auto sum = above + Filter::weigh(below, lower);
      above = Filter::weigh(below, upper);
      return sum;
    });
  } else {
    const int fraction = axes == Axes::horizontal ? dx : dy;
    const auto weights = Filter::weights(8 * (8 - fraction), 8 * fraction);
    storeRows<Filter>(dst, dstStep, height,
                      [&]() ORB_INLINE_LAMBDA { return Filter::weigh(nextPair(), weights); });
  }
}

struct Chroma {
  static constexpr int planes = 2, fractionBits = 3, before = 0, after = 1;

  template <class Block, class Sample>
  ORB_INLINE static OrbStatus interpolate(const Block& block, const Reference<Sample>& reference);
};

// Two strips side by side.
template <class Filter, Axes axes, class Sample>
[[gnu::noinline]] void interpolateTwoStrips(const Sample* src, ptrdiff_t srcStep, Sample* dst,
                                            const Shape& sharedShape) {
  const Shape shape = sharedShape;  // As far as the compiler knows, a store could change it.
  interpolateStrip<Filter, axes>(src, srcStep, dst, shape);
  interpolateStrip<Filter, axes>(src + Filter::columns, srcStep, dst + Filter::columns, shape);
}

template <int Width, Axes axes, class Sample>
ORB_INLINE void interpolatePlane(const Sample* src, ptrdiff_t srcStep, Sample* dst,
                                 const Shape& shape) {
  using Filter = ChromaFilter<Sample, Width>;
  if constexpr (axes == Axes::none) {
    copyRows<Width, sideUnit>(src, srcStep, dst, shape.dstStep, shape.height);
  } else if constexpr (Filter::columns == Width) {
    interpolateStrip<Filter, axes>(src, srcStep, dst, shape);
  } else {
#pragma GCC unroll 1
    for (int x = 0; x < Width; x += 2 * Filter::columns)
      interpolateTwoStrips<Filter, axes>(src + x, srcStep, dst + x, shape);
  }
}

// A kernel: `Width` columns of the first plane, then of the second if there is one.
template <int Width, Axes axes, class Block, class Sample = SampleOf<Block>>
OrbStatus interpolateColumns(const Block& block, const Sample* first, const Sample* second,
                             ptrdiff_t srcStep) {
  const Shape shape = {block.dstStep, block.blockSize.height,
                       fractionOf<Chroma>(block.motionVector.x),
                       fractionOf<Chroma>(block.motionVector.y)};
  interpolatePlane<Width, axes>(first, srcStep, block.pDst[0], shape);
  if (second) interpolatePlane<Width, axes>(second, srcStep, block.pDst[1], shape);
  return orbStatusNoError;
}

template <class Block>
struct ChromaKernels {
  decltype(&interpolateColumns<2, Axes::none, Block>) at[4];  // By Axes.
};

template <class Block, int Width>
constexpr ChromaKernels<Block> kernelsOf() {
  return {interpolateColumns<Width, Axes::none, Block>,
          interpolateColumns<Width, Axes::horizontal, Block>,
          interpolateColumns<Width, Axes::vertical, Block>,
          interpolateColumns<Width, Axes::both, Block>};
}

// By width / 4.
template <class Block>
constexpr ChromaKernels<Block> orbiChromaKernelsByWidth[] = {
    kernelsOf<Block, 2>(), kernelsOf<Block, 4>(), kernelsOf<Block, 8>()};

// Any other width, two columns at a time.
template <class Block, class Sample>
[[gnu::noinline]] OrbStatus interpolateAnyWidth(const Block& block, const Sample* first,
                                                const Sample* second, ptrdiff_t srcStep, int axes) {
  const auto cover = [&](const Sample* src, Sample* dst) {
    Block columns = block;
    for (int x = 0; x < block.blockSize.width; x += 2) {
      columns.pDst[0] = dst + x;
      orbiChromaKernelsByWidth<Block>[0].at[axes](columns, src + x, nullptr, srcStep);
    }
  };
  cover(first, block.pDst[0]);
  if (second) cover(second, block.pDst[1]);
  return orbStatusNoError;
}

template <class Block, class Sample>
ORB_INLINE OrbStatus Chroma::interpolate(const Block& block, const Reference<Sample>& reference) {
  const auto [first, second] = reference.planes;
  const int axes = (fractionOf<Chroma>(block.motionVector.x) != 0) +
                   2 * (fractionOf<Chroma>(block.motionVector.y) != 0);
  const int width = block.blockSize.width;
  if (!isAmong<2, 4, 8>(width)) [[unlikely]] {
    return interpolateAnyWidth(block, first, second, reference.step, axes);
  }
  return orbiChromaKernelsByWidth<Block>[width / 4].at[axes](block, first, second, reference.step);
}

template <class Block>
ORB_INLINE OrbStatus predictChroma(const Block* block) {
  constexpr int widthBits = 0x0E;
  if (!block || anyNull(block->pSrc[0], block->pSrc[1], block->pDst[0], block->pDst[1]))
    return orbStatusNullPointer;
  if (block->blockSize.height % sideUnit != 0 || (block->blockSize.width & ~widthBits) != 0)
    return orbStatusSizeError;
  return predictBlock<Chroma>(*block);
}

}  // namespace

OrbStatus orbiInterpolateChromaBlock_H264_8u_P2R(const OrbiMotionBlock_8u* pParams) {
  return predictChroma(pParams);
}

OrbStatus orbiInterpolateChromaBlock_H264_16u_P2R(const OrbiMotionBlock_16u* pParams) {
  return predictChroma(pParams);
}

}  // namespace orb::ORB_LEVEL::h264
