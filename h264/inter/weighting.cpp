// Averaged and weighted prediction (ITU-T H.264, 8.4.2.3).
#include "core/checks.h"
#include "h264/inter/blend.h"
#include "orb/h264_inter.h"

namespace orb::ORB_LEVEL::h264 {
namespace {

using namespace inter;

// Blends two predictions into a destination, as an average or with weights, rounding and an
// offset, for 8-bit and 16-bit samples. The entry points check their arguments, pack pointers,
// steps and size into one value and hand it on with the weighting. A chooser then takes vector
// strips, one group of columns after another, if the destination's rows are apart and the lanes
// are exact for the weights, and otherwise a plain loop in row order. Weighting a single block
// goes the same way, with the block given as both sources.
template <class Sample>
struct Blocks {
  const Sample* src1;
  // Steps count samples, not bytes, because they are added to `Sample` pointers.
  int step1;
  const Sample* src2;
  int step2;
  Sample* dst;
  int dstStep;
  int width, height;
};

// The record's bit depth is not carried over, so a caller that has to clamp reads it separately.
Blocks<uint16_t> blocksOf(const OrbiBidirPair_16u& p) {
  return {p.pSrc1, p.srcStep1, p.pSrc2, p.srcStep2, p.pDst, p.dstStep, p.width, p.height};
}

// Blends one group of columns from the top row to the bottom. Both loads come before the store, so
// a block that is source and destination at once, as in weighInPlace, is read before it is
// overwritten.
template <class Strip, class Blend, class Sample>
[[gnu::noinline]] void blendStrip(const Blocks<Sample>& blocks, int x, const auto&... parameters) {
  // Copies: as far as the compiler knows, a store to the block could change the originals.
  const Blend blend(parameters...);
  const ptrdiff_t step1 = blocks.step1, step2 = blocks.step2, dstStep = blocks.dstStep;
  const Sample *a = blocks.src1 + x, *b = blocks.src2 + x;
  Sample* dst = blocks.dst + x;
  const auto blendRow = [&]() ORB_INLINE_LAMBDA {
    Strip::store(dst, blend(Strip(), Strip::load(a), Strip::load(b)));
    a += step1, b += step2, dst += dstStep;
  };
  int rowsLeft = blocks.height;
  // Two rows a turn, then the odd one: a height of 5 takes two turns and a single row. A height of
  // 0 stores nothing.
  for (; rowsLeft >= 2; rowsLeft -= 2) blendRow(), blendRow();
  if (rowsLeft > 0) blendRow();
}

// Stores in row order, so where destination rows overlap the later row's samples remain. It is the
// fallback whenever strips are ruled out.
template <class Blend, class Sample>
[[gnu::noinline]] void blendPlainly(const Blocks<Sample>& blocks, const Blend blend) {
  using Strip = PlainStrip<Sample>;
  // These are copies, so the loop can advance the pointers and count `height` down without
  // changing the caller's blocks.
  auto [a, step1, b, step2, dst, dstStep, width, height] = blocks;
  for (; height > 0; --height, a += step1, b += step2, dst += dstStep)
    for (int x = 0; x < width; ++x)
      Strip::store(dst + x, blend(Strip(), Strip::load(a + x), Strip::load(b + x)));
}

// Where the destination's rows overlap the later row must win, which strips do not ensure.
template <class Sample>
ORB_INLINE bool rowsAreApart(const Blocks<Sample>& blocks) {
  // For a width of 8, steps of 8 and -8 pass. A step of 4 does not, since column 4 of one row is
  // column 0 of the next.
  return blocks.dstStep >= blocks.width || blocks.dstStep <= -blocks.width;
}

// Covers the columns from `x` on with the widest strips that fit.
template <class Blend, class Sample, int Columns = Vec<Sample>::lanes>
ORB_INLINE void blendVectors(const Blocks<Sample>& blocks, int x, const auto&... parameters) {
  const int width = blocks.width;
  // A width of 13, from 16 columns down: no strip of 16, one of 8 at column 0, one of 4 at column
  // 8, none of 2, and one of 1 at column 12.
  for (; width - x >= Columns; x += Columns)
    blendStrip<VectorStrip<Sample, Columns>, Blend>(blocks, x, parameters...);
  // Strips of one column leave no remainder, which ends the recursion.
  if constexpr (Columns > 1) {
    if (x < width) blendVectors<Blend, Sample, Columns / 2>(blocks, x, parameters...);
  }
}

template <class Sample>
ORB_INLINE void orbiAverageBlockAnySize(const Blocks<Sample>& blocks) {
  if constexpr (simd::available) {
    if (rowsAreApart(blocks)) return blendVectors<Average>(blocks, 0);
  }
  blendPlainly(blocks, Average());
}

// In the narrowest lanes that give the exact result.
template <class Sample>
ORB_INLINE void orbiBiDirWeightBlockAnySize(const Blocks<Sample>& blocks,
                                            const Weighting& weighting) {
  // The narrow lanes are tried for 8-bit samples only. A weighting that they cannot give exactly
  // falls through to the wide lanes, and from there to the plain loop.
  if constexpr (simd::available && sizeof(Sample) == 1) {
    if (rowsAreApart(blocks) && NarrowWeighting::isExactFor(weighting))
      return blendVectors<NarrowWeighting>(blocks, 0, weighting);
  }
  if constexpr (simd::available) {
    if (rowsAreApart(blocks) && WideWeighting<Sample>::isExactFor(weighting))
      return blendVectors<WideWeighting<Sample>>(blocks, 0, weighting);
  }
  blendPlainly(blocks, weighting);
}

// Any more, and the rounding term and the shift would not fit 32 bits.
ORB_INLINE int limitedLogWD(uint32_t logWD) { return logWD < 30 ? int(logWD) : 30; }

// For a logWD of 5 the rounding term is 32 and the shift 6. Weights of 32 and 32 then turn samples
// 10 and 13 into (320 + 416 + 32) >> 6 = 12, before the offset.
ORB_INLINE Weighting explicitWeighting(uint32_t logWD, int weight1, int offset1, int weight2,
                                       int offset2, int maxSample) {
  const int log = limitedLogWD(logWD);
  // The mean of both offsets, with halves rounded up: 3 and 4 give 4, -3 and -4 give -3. The sums
  // wrap because callers may pass any int.
  const int32_t offset = addWrapping(addWrapping(offset1, offset2), 1) >> 1;
  return {weight1, weight2, 1 << log, log + 1, offset, maxSample};
}

// Weights count in 64ths here, as a logWD of 5 means a shift of 6. The two zero offsets give (0 +
// 0 + 1) >> 1 = 0.
ORB_INLINE Weighting implicitWeighting(int weight1, int weight2, int maxSample) {
  return explicitWeighting(5, weight1, 0, weight2, 0, maxSample);
}

// Accepts every size from 2 to 16, such as 13, not just powers of two. A negative int becomes a
// huge unsigned value and fails.
ORB_INLINE bool isAverageSize(uint32_t width, uint32_t height) {
  return width >= 2 && width <= 16 && height >= 2 && height <= 16;
}

// `Step` is the type in which the steps are compared with the width.
template <class Step, class Sample>
ORB_INLINE OrbStatus checkAndWeigh(const Blocks<Sample>& blocks, const Weighting& weighting) {
  const auto width = Step(blocks.width);
  if (anyNull(blocks.src1, blocks.src2, blocks.dst)) return orbStatusNullPointer;
  // Compared as uint32_t, a step of -16 becomes 4294967280 and passes; as int32_t it is an error.
  // A step of -3 also passes as unsigned, and rowsAreApart then sends the block to the plain loop.
  if (Step(blocks.step1) < width || Step(blocks.step2) < width || Step(blocks.dstStep) < width)
    return orbStatusStepError;
  if (!isAmong<2, 4, 8, 16>(blocks.height) || !isAmong<2, 4, 8, 16>(blocks.width))
    return orbStatusSizeError;
  orbiBiDirWeightBlockAnySize(blocks, weighting);
  return orbStatusNoError;
}

// The block serves as both predictions, with half the weight each, so that even 128 fits a byte.
template <class Sample>
ORB_INLINE OrbStatus weighInPlace(Sample* block, int step, uint32_t logWD, int weight, int offset,
                                  int width, int height, int maxSample) {
  const int log = limitedLogWD(logWD);
  // The halves add up to the weight for odd and negative values too: 127 gives 63 and 64, -127
  // gives -63 and -64. The rounding term is 16 for a log of 5, and 0 for a log of 0, where nothing
  // is shifted out.
  return checkAndWeigh<uint32_t, Sample>(
      {block, step, block, step, block, step, width, height},
      {weight / 2, weight - weight / 2, 1 << log >> 1, log, offset, maxSample});
}

}  // namespace

// The steps are not checked: a destination step smaller than the width only leads to the plain
// loop.
OrbStatus orbiInterpolateBlock_H264_8u_P3P1R(const uint8_t* pSrc1, const uint8_t* pSrc2,
                                             uint8_t* pDst, uint32_t width, uint32_t height,
                                             int srcStep1, int srcStep2, int dstStep) {
  if (anyNull(pSrc1, pSrc2, pDst)) return orbStatusNullPointer;
  if (!isAverageSize(width, height)) return orbStatusSizeError;
  orbiAverageBlockAnySize<uint8_t>(
      {pSrc1, srcStep1, pSrc2, srcStep2, pDst, dstStep, int(width), int(height)});
  return orbStatusNoError;
}

OrbStatus orbiBiDirWeightBlock_H264_8u_P3P1R(const uint8_t* pSrc1, const uint8_t* pSrc2,
                                             uint8_t* pDst, int srcStep1, int srcStep2, int dstStep,
                                             uint32_t logWD, int weight1, int offset1, int weight2,
                                             int offset2, int width, int height) {
  return checkAndWeigh<uint32_t, uint8_t>(
      {pSrc1, srcStep1, pSrc2, srcStep2, pDst, dstStep, width, height},
      explicitWeighting(logWD, weight1, offset1, weight2, offset2, maxSample8));
}

// Unlike the explicit variant, this one takes any width and height and leaves the steps unchecked.
OrbStatus orbiBiDirWeightBlockImplicit_H264_8u_P3P1R(const uint8_t* pSrc1, const uint8_t* pSrc2,
                                                     uint8_t* pDst, int srcStep1, int srcStep2,
                                                     int dstStep, int weight1, int weight2,
                                                     int width, int height) {
  if (anyNull(pSrc1, pSrc2, pDst)) return orbStatusNullPointer;
  // An empty block counts as done, but null pointers are reported first.
  if (isEmpty({width, height})) return orbStatusNoError;
  orbiBiDirWeightBlockAnySize<uint8_t>(
      {pSrc1, srcStep1, pSrc2, srcStep2, pDst, dstStep, width, height},
      implicitWeighting(weight1, weight2, maxSample8));
  return orbStatusNoError;
}

OrbStatus orbiUniDirWeightBlock_H264_8u_C1R(uint8_t* pSrcDst, int srcDstStep, uint32_t logWD,
                                            int weight, int offset, int width, int height) {
  return weighInPlace(pSrcDst, srcDstStep, logWD, weight, offset, width, height, maxSample8);
}

OrbStatus orbiBidir_H264_16u_P2P1R(const OrbiBidirPair_16u* pParams) {
  // The record itself is tested first, as the other tests read through it.
  if (!pParams || anyNull(pParams->pSrc1, pParams->pSrc2, pParams->pDst))
    return orbStatusNullPointer;
  if (!isAverageSize(pParams->width, pParams->height)) return orbStatusSizeError;
  orbiAverageBlockAnySize(blocksOf(*pParams));
  return orbStatusNoError;
}

// Steps are compared as signed values, so negative ones are an error here. The record's pointers
// are tested later, in checkAndWeigh.
OrbStatus orbiBidirWeight_H264_16u_P2P1R(const OrbiBidirPair_16u* pParams, uint32_t logWD,
                                         int weight1, int offset1, int weight2, int offset2) {
  if (!pParams) return orbStatusNullPointer;
  const int maxSample = maxSampleOf(pParams->bitDepth);
  return checkAndWeigh<int32_t>(
      blocksOf(*pParams), explicitWeighting(logWD, weight1, offset1, weight2, offset2, maxSample));
}

// Sizes are limited to 2, 4, 8 and 16, which the 8-bit implicit variant does not ask for.
OrbStatus orbiBidirWeightImplicit_H264_16u_P2P1R(const OrbiBidirPair_16u* pParams, int weight1,
                                                 int weight2) {
  if (!pParams) return orbStatusNullPointer;
  const int maxSample = maxSampleOf(pParams->bitDepth);
  return checkAndWeigh<int32_t>(blocksOf(*pParams), implicitWeighting(weight1, weight2, maxSample));
}

// Goes through the unsigned step comparison, so negative steps pass here, unlike in the two-source
// 16-bit functions.
OrbStatus orbiUnidirWeight_H264_16u_IP2P1R(uint16_t* pSrcDst, int srcDstStep, uint32_t logWD,
                                           int weight, int offset, int width, int height,
                                           int bitDepth) {
  return weighInPlace(pSrcDst, srcDstStep, logWD, weight, offset, width, height,
                      maxSampleOf(bitDepth));
}

}  // namespace orb::ORB_LEVEL::h264
