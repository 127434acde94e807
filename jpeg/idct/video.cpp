// The inverse DCTs of video decoders, whose coefficients come dequantised.
#include "core/checks.h"
#include "core/scalar.h"
#include "jpeg/idct/plain.h"
#include "jpeg/idct/vector.h"

namespace orb::ORB_LEVEL::jpeg {
namespace {

// Turns 8 x 8 blocks of coefficients into 16-bit results in place, or into bytes saturated to
// 0..255 with no level shift added. The entry points check their arguments, then vector levels
// read coefficients through a load<Count> source and compute in a local block, while the plain
// level goes through transformPlain.
struct Coefficients {
  const int16_t* block;

  template <int Count>
  ORB_INLINE I16 load(int index) const {
    return I16::loadBytes<Count * sizeof *block>(block + index);
  }
};

template <int Corner>
ORB_INLINE void orbiDCT8x8InvKernel_16s(const int16_t* src, int16_t* dst) {
  if constexpr (simd::available) {
    // Nothing is stored to dst until this block is complete, so src and dst may be the same, as
    // they are for transformInPlace.
    VectorBlock block;
    transformVectors<Corner>(Coefficients{src}, block);
#pragma GCC unroll 16
    // With two vectors of 4 lanes per row, i = 5 stores block[2][1] at dst + 20.
    for (int i = 0; i < 8 * vectorsPerRow; ++i)
      store(dst + i * I16::lanes, block[i / vectorsPerRow][i % vectorsPerRow]);
  } else {
    transformPlain<PlainStep<Corner>>(src, dst);
  }
}

template <int Corner>
ORB_INLINE OrbStatus transformInPlace(int16_t* block) {
  if (!block) return orbStatusNullPointer;
  orbiDCT8x8InvKernel_16s<Corner>(block, block);
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiDCT8x8Inv_16s_C1I(int16_t* pSrcDst) { return transformInPlace<8>(pSrcDst); }

// The vector transform reads just indices 0, 1, 8 and 9 here, yet overwrites all 64 values.
OrbStatus orbiDCT8x8Inv_2x2_16s_C1I(int16_t* pSrcDst) { return transformInPlace<2>(pSrcDst); }

OrbStatus orbiDCT8x8Inv_4x4_16s_C1I(int16_t* pSrcDst) { return transformInPlace<4>(pSrcDst); }

OrbStatus orbiDCT8x8Inv_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (dstStep < 1) return orbStatusStepError;

  if constexpr (simd::available) {
    VectorBlock block;
    transformVectors<8>(Coefficients{pSrc}, block);
    storeAsBytes<uint8_t>(block, pDst, dstStep);
  } else {
    int16_t block[64];
    orbiDCT8x8InvKernel_16s<8>(pSrc, block);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) rowAt(pDst, dstStep, y)[x] = saturate<uint8_t>(block[8 * y + x]);
  }
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::jpeg
