// Doubling a row of chroma with triangle weights.
#include <cstddef>

#include "core/checks.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::jpeg {
namespace {

// The two kinds of source. Their rounding differs between a sample's left and right result, so that
// it adds no bias.
struct OneRow {
  // The weights 3 and 1 add up to 4, hence the shift by 2. For a weighted sum of 42, or 10.5, the
  // left rounding gives 43 >> 2 = 10 and the right gives 44 >> 2 = 11.
  static constexpr int shift = 2, leftRounding = 1, rightRounding = 2;

  const uint8_t* samples;

  ORB_INLINE int at(ptrdiff_t m) const { return samples[m]; }
  ORB_INLINE I16 vectorAt(ptrdiff_t m) const { return loadWidened(samples + m); }
};

struct TwoRows {
  static constexpr int shift = 4, leftRounding = 8, rightRounding = 7;

  // The 3 to 1 weights between rows multiply those between neighbours, so a result weighs its four
  // samples 9, 3, 3 and 1, out of 16.
  OneRow nearer, farther;

  ORB_INLINE int at(ptrdiff_t m) const { return 3 * nearer.at(m) + farther.at(m); }
  ORB_INLINE I16 vectorAt(ptrdiff_t m) const {
    const I16 sample = nearer.vectorAt(m);
    // Three times the nearer sample plus the farther is at most 1020, so the sums in fillGaps
    // reach at most 4 * 1020 + 8 = 4088 and fit 16 bits.
    return sample + sample + (sample + farther.vectorAt(m));
  }
};

// The two results that lie between sample m and the next, for a vector of m.
template <class Source>
ORB_INLINE void fillGaps(const Source& source, ptrdiff_t m, uint8_t* dst) {
  const I16 a = source.vectorAt(m), b = source.vectorAt(m + 1), sum = a + b;
  const I16 rightOfA = (a + a + sum + I16::splat(Source::rightRounding)) >> Source::shift;
  const I16 leftOfB = (b + b + sum + I16::splat(Source::leftRounding)) >> Source::shift;
  // Both results are at most 255, so each 16-bit lane holds two bytes. The low one is stored
  // first, at 2 * m + 1, and the high one at 2 * m + 2.
  store(dst + 2 * m + 1, rightOfA | leftOfB << 8);
}

template <class Source>
void doubleRow(Source source, ptrdiff_t width, uint8_t* dst) {
  const auto blend = [&](ptrdiff_t m, ptrdiff_t neighbour, int rounding) {
    return uint8_t((3 * source.at(m) + source.at(neighbour) + rounding) >> Source::shift);
  };
  const ptrdiff_t last = width - 1;
  // The end samples have no outer neighbour and stand in for it themselves. With a width of 1,
  // these two stores are the whole output.
  dst[0] = blend(0, 0, Source::leftRounding);
  dst[2 * last + 1] = blend(last, last, Source::rightRounding);

  if constexpr (simd::available) {
    if (last >= I16::lanes) {
#pragma GCC unroll 2
      for (ptrdiff_t m = 0; m < last - I16::lanes; m += I16::lanes) fillGaps(source, m, dst);
      // This last vector ends exactly at the final sample and may overlap the previous one. With
      // last = 19 and 8 lanes, the loop does m = 0 and 8, then m = 11 covers gaps 11 to 18.
      return fillGaps(source, last - I16::lanes, dst);
    }
  }
  for (ptrdiff_t m = 0; m < last; ++m) {
    dst[2 * m + 1] = blend(m, m + 1, Source::rightRounding);
    dst[2 * m + 2] = blend(m + 1, m, Source::leftRounding);
  }
}

}  // namespace

OrbStatus orbiSampleUpRowH2V1_Triangle_JPEG_8u_C1(const uint8_t* pSrc, int srcWidth,
                                                  uint8_t* pDst) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (srcWidth < 1) return orbStatusSizeError;

  doubleRow(OneRow{pSrc}, srcWidth, pDst);
  return orbStatusNoError;
}

OrbStatus orbiSampleUpRowH2V2_Triangle_JPEG_8u_C1(const uint8_t* pSrcNear, const uint8_t* pSrcFar,
                                                  int srcWidth, uint8_t* pDst) {
  if (anyNull(pSrcNear, pSrcFar, pDst)) return orbStatusNullPointer;
  if (srcWidth < 1) return orbStatusSizeError;

  doubleRow(TwoRows{{pSrcNear}, {pSrcFar}}, srcWidth, pDst);
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::jpeg
