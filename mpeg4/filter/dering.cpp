// The deringing post-filter of ISO/IEC 14496-2 Annex F.
#include <algorithm>

#include "core/checks.h"
#include "mpeg4/motion/block_copies.h"
#include "mpeg4/quantiser.h"
#include "mpeg4/samples.h"

namespace orb::ORB_LEVEL::mpeg4 {
namespace {

using namespace orb::mpeg4;

constexpr int lumaBlocks = 4, allBlocks = 6;

// Ranges of luma samples. A macroblock whose blocks are all below the first has no edge to keep. If
// one reaches the last, its threshold also serves the blocks that are below the second.
constexpr int edgeRange = 16, quietRange = 32, strongEdgeRange = 64;

struct Extremes {
  int low, high;

  int range() const { return high - low; }
  int threshold() const { return (low + high + 1) >> 1; }
};

// Of as many blocks as fit a vector side by side; loadRow(y) gives a row of them.
template <class LoadRow>
ORB_INLINE void measureInLanes(Extremes* extremes, LoadRow loadRow) {
  auto low = loadRow(0), high = low;
#pragma GCC unroll 7
  for (int y = 1; y < blockSize; ++y) {
    low = min(low, loadRow(y));
    high = max(high, loadRow(y));
  }
#pragma GCC unroll 3
  for (int bits = 32; bits >= 8; bits /= 2) {
    low = min(low, as<uint8_t>(as<uint64_t>(low) >> bits));
    high = max(high, as<uint8_t>(as<uint64_t>(high) >> bits));
  }
  uint8_t lows[low.lanes], highs[low.lanes];
  store(lows, low);
  store(highs, high);
  for (int x = 0; x < low.lanes; x += blockSize) *extremes++ = {lows[x], highs[x]};
}

Extremes measureBlock(Source block) {
  Extremes extremes = {255, 0};
  if constexpr (simd::available) {
    measureInLanes(&extremes,
                   [&](int y) ORB_INLINE_LAMBDA { return Vec<uint8_t, 8>::load(block.row(y)); });
  } else {
    for (int y = 0; y < blockSize; ++y)
      for (int x = 0; x < blockSize; ++x)
        extremes = {std::min<int>(extremes.low, block.row(y)[x]),
                    std::max<int>(extremes.high, block.row(y)[x])};
  }
  return extremes;
}

void orbiDeringBlockStats_MPEG4_8u(Source luma, Source cb, Source cr,
                                   Extremes (&blocks)[allBlocks]) {
  if constexpr (simd::wide) {
    measureInLanes(blocks, [&](int y) ORB_INLINE_LAMBDA { return U8x16::load(luma.row(y)); });
    measureInLanes(blocks + 2,
                   [&](int y) ORB_INLINE_LAMBDA { return U8x16::load(luma.row(blockSize + y)); });
    measureInLanes(blocks + lumaBlocks, [&](int y) ORB_INLINE_LAMBDA {
      return U8x16::loadHalves(cb.row(y), cr.row(y));
    });
  } else {
    for (int i = 0; i < lumaBlocks; ++i)
      blocks[i] = measureBlock(luma.movedBy(i % 2 * blockSize, i / 2 * blockSize));
    blocks[lumaBlocks] = measureBlock(cb);
    blocks[lumaBlocks + 1] = measureBlock(cr);
  }
}

int lumaThreshold(Extremes own, Extremes widest) {
  if (widest.range() < edgeRange) return 0;
  const bool borrows = widest.range() >= strongEdgeRange && own.range() < quietRange;
  return (borrows ? widest : own).threshold();
}

// One row of each sample's 3 x 3 neighbourhood.
struct Triple {
  Samples middle;
  Samples weighted;  // By 1 2 1.
  Samples below;     // Minus the number of samples below the threshold.
};

template <class V>
ORB_INLINE Triple tripleAt(const uint8_t* at, V threshold) {
  const V left = loadSamples<V>(at - 1), middle = loadSamples<V>(at),
          right = loadSamples<V>(at + 1);
  return {middle, left + right + middle + middle,
          (left < threshold) + (middle < threshold) + (right < threshold)};
}

void orbiDeringSmooth8x8_MPEG4_8u(Source src, Target dst, int qp, int threshold) {
  const Samples divide = Samples::splat(std::clamp(threshold, 0, 256));
  const Samples maxChange = Samples::splat(qp >> 1);
  for (int x = 0; x < blockSize; x += Samples::lanes) {
    Triple upper = tripleAt(src.row(-1) + x, divide), centre = tripleAt(src.row(0) + x, divide);
#pragma GCC unroll 8
    for (int y = 0; y < blockSize; ++y) {
      const Triple lower = tripleAt(src.row(y + 1) + x, divide);
      const Samples below = upper.below + centre.below + lower.below;
      const Samples agrees = (below == Samples::zero()) | (below == Samples::splat(-9));
      const Samples smooth =
          (upper.weighted + lower.weighted + (centre.weighted << 1) + Samples::splat(8)) >> 4;
      const Samples limit = maxChange & agrees;
      storeSamples(dst.row(y) + x, clamp(smooth, centre.middle - limit, centre.middle + limit));
      upper = centre;
      centre = lower;
    }
  }
}

}  // namespace

OrbStatus orbiFilterDeringingThreshold_MPEG4_8u_P3R(const uint8_t* pSrcY, int yStep,
                                                    const uint8_t* pSrcCb, int cbStep,
                                                    const uint8_t* pSrcCr, int crStep,
                                                    OrbiDeringThresholds_MPEG4 thresholds) {
  if (anyNull(pSrcY, pSrcCb, pSrcCr, thresholds)) return orbStatusNullPointer;

  Extremes blocks[allBlocks];
  orbiDeringBlockStats_MPEG4_8u({pSrcY, yStep}, {pSrcCb, cbStep}, {pSrcCr, crStep}, blocks);
  Extremes widest = blocks[0];
  for (int i = 1; i < lumaBlocks; ++i)
    if (blocks[i].range() > widest.range()) widest = blocks[i];
  for (int i = 0; i < allBlocks; ++i)
    thresholds[i] = i < lumaBlocks ? lumaThreshold(blocks[i], widest) : blocks[i].threshold();
  return orbStatusNoError;
}

OrbStatus orbiFilterDeringingSmooth8x8_MPEG4_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                                    int dstStep, int qp, int threshold) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (!isValidQp(qp)) return orbStatusQuantError;
  if (qp == 1) return mpeg4::orbiCopy8x8_8u_C1R(pSrc, srcStep, pDst, dstStep);
  orbiDeringSmooth8x8_MPEG4_8u({pSrc, srcStep}, {pDst, dstStep}, qp, threshold);
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::mpeg4
