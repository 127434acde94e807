// Scaling every sample of a region: a sprite's brightness, and the range mapping of VC-1.
#include "core/checks.h"
#include "mpeg4/samples.h"

namespace orb::ORB_LEVEL::mpeg4 {
namespace {

// Works in place too, so the end of a row cannot be an overlapping vector.
template <class Gain>
void applyGain(Source src, Target dst, OrbiRoiSize size, Gain gain) {
  if (isEmpty(size)) return;
  for (int y = 0; y < size.height; ++y) {
    const uint8_t* from = src.row(y);
    uint8_t* to = dst.row(y);
    ptrdiff_t x = 0;
    if constexpr (simd::available) {
      for (; x <= size.width - U8::lanes; x += U8::lanes) {
        const U8 samples = U8::load(from + x);
        store(to + x, narrow<uint8_t>(gain(widenLow(samples)), gain(widenHigh(samples))));
      }
      if (x <= size.width - I16::lanes) {
        storeSamples(to + x, gain(loadSamples(from + x)));
        x += I16::lanes;
      }
    }
    for (; x < size.width; ++x) storeSamples(to + x, gain(OneLane{from[x]}));
  }
}

struct Brightness {
  static constexpr int shift = 10, rounder = 520;

  explicit Brightness(int percent)
      : multiplier((1 << shift) + ((percent << shift) + (percent < 0 ? -50 : 50)) / 100) {}

  template <class V>
  ORB_INLINE V operator()(V samples) const {
    if constexpr (V::lanes == 1) {
      return {(samples.value * multiplier + rounder) >> shift};
    } else {
      const V one = V::splat(1), factors = V::pairs(multiplier, rounder);
      return narrow<int16_t>(mulAddPairs(interleaveLow(samples, one), factors) >> shift,
                             mulAddPairs(interleaveHigh(samples, one), factors) >> shift);
    }
  }

  int multiplier;
};

struct RangeMapping {
  int eighths;

  // Scales around 128, which stays as it is.
  template <class V>
  ORB_INLINE V operator()(V samples) const {
    return (samples * V::splat(eighths) + V::splat(128 * (8 - eighths) + 4)) >> 3;
  }
};

}  // namespace

OrbStatus orbiChangeSpriteBrightness_MPEG4_8u_C1IR(uint8_t* pSrcDst, int srcDstStep,
                                                   OrbiRoiSize roiSize, int factor) {
  if (!pSrcDst) return orbStatusNullPointer;
  if (factor < -112 || factor > 1648) return orbStatusOutOfRange;
  if (factor != 0)
    applyGain({pSrcDst, srcDstStep}, {pSrcDst, srcDstStep}, roiSize, Brightness(factor));
  return orbStatusNoError;
}

OrbStatus orbiRangeMapping_VC1_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                      OrbiRoiSize roiSize, int range) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (range < 0 || range > 7) return orbStatusOutOfRange;
  applyGain({pSrc, srcStep}, {pDst, dstStep}, roiSize, RangeMapping{range + 9});
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::mpeg4
