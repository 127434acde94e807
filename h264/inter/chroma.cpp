// Chroma interpolation at eighth-sample positions (ITU-T H.264, 8.4.2.2.2).
#include <array>
#include <utility>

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

// Any other width, two columns at a time.
template <Axes axes, class Block, class Sample = SampleOf<Block>>
[[gnu::noinline]] OrbStatus interpolateAnyWidth(const Block& block, const Sample* first,
                                                const Sample* second, ptrdiff_t srcStep) {
  const auto cover = [&](const Sample* src, Sample* dst) {
    Block columns = block;
    for (int x = 0; x < block.blockSize.width; x += 2) {
      columns.pDst[0] = dst + x;
      interpolateColumns<2, axes, Block, Sample>(columns, src + x, nullptr, srcStep);
    }
  };
  cover(first, block.pDst[0]);
  if (second) cover(second, block.pDst[1]);
  return orbStatusNoError;
}

template <class Block>
using ChromaKernel = decltype(&interpolateColumns<2, Axes::none, Block>);

// The four kernels of a width, by Axes.
template <class Block, int Width>
struct KernelsOf {
  template <Axes axes>
  static constexpr ChromaKernel<Block> kernel =
      Width == 2 || Width == 4 || Width == 8 ? interpolateColumns<Width, axes, Block>
                                             : interpolateAnyWidth<axes, Block>;
  static constexpr std::array<ChromaKernel<Block>, 4> at = {
      kernel<Axes::none>, kernel<Axes::horizontal>, kernel<Axes::vertical>, kernel<Axes::both>};
};

// By (width / 2) * 4 + Axes, for every width that passes the size check.
template <class Block, int... Halves>
constexpr auto kernelTable(std::integer_sequence<int, Halves...>) {
  std::array<ChromaKernel<Block>, 4 * sizeof...(Halves)> table{};
  int i = 0;
  for (const auto& kernels : {KernelsOf<Block, 2 * Halves>::at...})
    for (const auto kernel : kernels) table[i++] = kernel;
  return table;
}

template <class Block>
constexpr auto orbiChromaKernelsByWidth = kernelTable<Block>(std::make_integer_sequence<int, 8>());

ORB_INLINE int axesOf(int dx, int dy) { return (dx != 0) + 2 * (dy != 0); }

template <class Block, class Sample>
ORB_INLINE OrbStatus Chroma::interpolate(const Block& block, const Reference<Sample>& reference) {
  const auto [first, second] = reference.planes;
  const int kernel = 2 * block.blockSize.width + axesOf(fractionOf<Chroma>(block.motionVector.x),
                                                        fractionOf<Chroma>(block.motionVector.y));
  return orbiChromaKernelsByWidth<Block>[kernel](block, first, second, reference.step);
}

// An empty block, or an area that leaves the frame.
template <class Block>
[[gnu::noinline]] OrbStatus predictChromaUnusual(const Block& block) {
  if (isEmpty(block.blockSize)) return orbStatusNoError;
  const OrbiPoint vector = block.motionVector;
  if (vector.x != 0 || vector.y != 0) return orbiInterpolateOutOfFrame<Chroma>(block);
  // A block that does not move is copied from the frame, wherever it lies.
  const auto offset = ptrdiff_t(block.blockPos.y) * block.srcStep + block.blockPos.x;
  return orbiChromaKernelsByWidth<Block>[2 * block.blockSize.width](
      block, block.pSrc[0] + offset, block.pSrc[1] + offset, block.srcStep);
}

template <class Block>
ORB_INLINE OrbStatus predictChroma(const Block* block) {
  constexpr int widthBits = 0x0E;
  if (!block || anyNull(block->pSrc[0], block->pSrc[1], block->pDst[0], block->pDst[1]))
    return orbStatusNullPointer;
  const auto [width, height] = block->blockSize;
  if (((height & (sideUnit - 1)) | (width & ~widthBits)) != 0) return orbStatusSizeError;

  // One sign tells all: the height, and the area's distances to the four edges of the frame, each
  // exact in 64 bits.
  const OrbiPoint vector = block->motionVector;
  const int dx = fractionOf<Chroma>(vector.x), dy = fractionOf<Chroma>(vector.y);
  const int64_t x0 = int64_t(block->blockPos.x) + (vector.x >> Chroma::fractionBits);
  const int64_t y0 = int64_t(block->blockPos.y) + (vector.y >> Chroma::fractionBits);
  const int64_t right = int64_t(block->frameSize.width) - (width + (dx != 0)) - x0;
  const int64_t below = int64_t(block->frameSize.height) - (height + (dy != 0)) - y0;
  if ((x0 | y0 | right | below | (int64_t(height) - 1)) < 0) [[unlikely]]
    return predictChromaUnusual(*block);

  const auto offset = ptrdiff_t(y0) * block->srcStep + ptrdiff_t(x0);
  return orbiChromaKernelsByWidth<Block>[2 * width + axesOf(dx, dy)](
      *block, block->pSrc[0] + offset, block->pSrc[1] + offset, block->srcStep);
}

}  // namespace

OrbStatus orbiInterpolateChromaBlock_H264_8u_P2R(const OrbiMotionBlock_8u* pParams) {
  return predictChroma(pParams);
}

OrbStatus orbiInterpolateChromaBlock_H264_16u_P2R(const OrbiMotionBlock_16u* pParams) {
  return predictChroma(pParams);
}

}  // namespace orb::ORB_LEVEL::h264
