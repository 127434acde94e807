// Overlapped block motion compensation.
#include "core/addressing.h"
#include "core/checks.h"
#include "mpeg4/motion/block_copies.h"
#include "mpeg4/motion/half_sample.h"

namespace orb::ORB_LEVEL::mpeg4 {
namespace {

constexpr int halfBlock = blockSize / 2;

// The neighbours' weights in eighths, for the upper half of the block; the lower half mirrors it.
// The block's own prediction has the rest.
struct alignas(16) NeighbourWeights {
  int16_t leftRight[blockSize], aboveBelow[blockSize];
};
constexpr NeighbourWeights orbiOBMCWeights_8u[halfBlock] = {
    {{2, 1, 1, 1, 1, 1, 1, 2}, {2, 2, 2, 2, 2, 2, 2, 2}},
    {{2, 2, 1, 1, 1, 1, 2, 2}, {1, 1, 2, 2, 2, 2, 1, 1}},
    {{2, 2, 1, 1, 1, 1, 2, 2}, {1, 1, 1, 1, 1, 1, 1, 1}},
    {{2, 2, 1, 1, 1, 1, 2, 2}, {1, 1, 1, 1, 1, 1, 1, 1}}};

struct alignas(16) Prediction {
  uint8_t samples[blockSize * blockSize];

  Source source() const { return {samples, blockSize}; }
  Target target() { return {samples, blockSize}; }
};

void orbiOBMCBlend8x8_8u(const Prediction& own, const Prediction& leftRight,
                         const Prediction& aboveBelow, Target dst) {
#pragma GCC unroll 8
  for (int y = 0; y < blockSize; ++y) {
    const NeighbourWeights& weights = orbiOBMCWeights_8u[y < halfBlock ? y : blockSize - 1 - y];
    for (int x = 0; x < blockSize; x += Samples::lanes) {
      const Samples centre = loadSamples(own.source().row(y) + x);
      const Samples pull = (loadSamples(leftRight.source().row(y) + x) - centre) *
                               Samples::loadAligned(weights.leftRight + x) +
                           (loadSamples(aboveBelow.source().row(y) + x) - centre) *
                               Samples::loadAligned(weights.aboveBelow + x);
      storeSamples(dst.row(y) + x, centre + ((pull + Samples::splat(4)) >> 3));
    }
  }
}

// Each kind of vector predicts the Width x Height part of the block that starts at (x, y).
struct HalfSampleVectors {
  template <int Width, int Height>
  static void predict(Source src, OrbiMotionVector_16s vector, int rounding, int x, int y,
                      Prediction& block) {
    predictHalfSample<Width, Height>(src.movedBy((vector.x >> 1) + x, (vector.y >> 1) + y),
                                     (vector.x & 1) + 2 * (vector.y & 1), rounding,
                                     Storing{block.target().movedBy(x, y)});
  }
};

struct QuarterSampleVectors {
  // The filter mirrors at the edges of the whole block, so a part has to be cut out of that.
  template <int Width, int Height>
  static void predict(Source src, OrbiMotionVector_16s vector, int rounding, int x, int y,
                      Prediction& block) {
    Prediction whole;
    mpeg4::orbiCopy8x8QP_MPEG4_8u_C1R(src.row(vector.y >> 2) + (vector.x >> 2), int(src.step),
                                      whole.samples, blockSize, (vector.x & 3) + 4 * (vector.y & 3),
                                      rounding);
    orbiCopyBlock<Width, Height>(whole.source().movedBy(x, y),
                                 Storing{block.target().movedBy(x, y)});
  }
};

struct Neighbourhood {
  const OrbiMotionVector_16s *current, *left, *right, *above, *below;
};

template <class Vectors>
OrbStatus orbiOBMC8x8(Source src, Target dst, Neighbourhood vectors, int rounding) {
  if (anyNull(src.first, dst.first, vectors.current, vectors.left, vectors.right, vectors.above,
              vectors.below))
    return orbStatusNullPointer;

  const OrbiMotionVector_16s current = loadUnaligned(vectors.current);
  Prediction own;
  Vectors::template predict<blockSize, blockSize>(src, current, rounding, 0, 0, own);

  // A neighbour that moves as the block does keeps the block's own prediction.
  Prediction leftRight = own, aboveBelow = own;
  const auto overlay = [&](auto predict, const OrbiMotionVector_16s* neighbour, int x, int y,
                           Prediction& block) {
    const OrbiMotionVector_16s vector = loadUnaligned(neighbour);
    if (vector.x != current.x || vector.y != current.y) predict(src, vector, rounding, x, y, block);
  };
  overlay(Vectors::template predict<halfBlock, blockSize>, vectors.left, 0, 0, leftRight);
  overlay(Vectors::template predict<halfBlock, blockSize>, vectors.right, halfBlock, 0, leftRight);
  overlay(Vectors::template predict<blockSize, halfBlock>, vectors.above, 0, 0, aboveBelow);
  overlay(Vectors::template predict<blockSize, halfBlock>, vectors.below, 0, halfBlock, aboveBelow);

  orbiOBMCBlend8x8_8u(own, leftRight, aboveBelow, dst);
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiOBMC8x8HP_MPEG4_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                     const OrbiMotionVector_16s* pCurrent,
                                     const OrbiMotionVector_16s* pLeft,
                                     const OrbiMotionVector_16s* pRight,
                                     const OrbiMotionVector_16s* pAbove,
                                     const OrbiMotionVector_16s* pBelow, int rounding) {
  return orbiOBMC8x8<HalfSampleVectors>({pSrc, srcStep}, {pDst, dstStep},
                                        {pCurrent, pLeft, pRight, pAbove, pBelow}, rounding);
}

OrbStatus orbiOBMC8x8QP_MPEG4_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                     const OrbiMotionVector_16s* pCurrent,
                                     const OrbiMotionVector_16s* pLeft,
                                     const OrbiMotionVector_16s* pRight,
                                     const OrbiMotionVector_16s* pAbove,
                                     const OrbiMotionVector_16s* pBelow, int rounding) {
  return orbiOBMC8x8<QuarterSampleVectors>({pSrc, srcStep}, {pDst, dstStep},
                                           {pCurrent, pLeft, pRight, pAbove, pBelow}, rounding);
}

}  // namespace orb::ORB_LEVEL::mpeg4
