// From a block of quantised coefficients to 8 x 8 samples of 8 bits.
#include "jpeg/idct/plain.h"
#include "jpeg/idct/quantisation.h"
#include "jpeg/idct/vector.h"

namespace orb::ORB_LEVEL::jpeg {
namespace {

// Level 1 sides with level 0 in the sparse forms, and with the higher levels in the full one.
constexpr Overflow overflowOf(int corner) {
  // Only the vector path asks for this. At level 1 a corner of 8 wraps while 2 and 4 saturate;
  // from level 2 on they all wrap.
  const int firstWrappingLevel = corner == 8 ? 1 : 2;
  return level >= firstWrappingLevel ? Overflow::wraps : Overflow::saturates;
}

constexpr bool wrapsFlatSample = level >= 2;

template <int Corner>
ORB_INLINE OrbStatus orbiDCT8x8InvLSClip_16s8u(const int16_t* src, uint8_t* dst, int dstStep,
                                               const uint16_t* table) {
  // A failed check returns before anything is written to `dst`.
  if (const OrbStatus status = checkDequantising(src, dst, dstStep, table)) return status;

  if constexpr (simd::available) {
    VectorBlock block;
    transformVectors<Corner>(Dequantised<overflowOf(Corner)>{src, table}, block);
    storeAsBytes<int8_t>(block, dst, dstStep);
  } else {
    int16_t block[64];
    orbiQuantInvMul8x8_JPEG_16s<Corner>(src, table, block);
    // Working in place is possible because each line is read whole before it is written. The
    // sparse steps read only frequencies below Corner in both passes, so the other columns of the
    // uninitialised block do not matter.
    transformPlain<PlainStep<Corner>>(block, block);
    orbiLevelShiftStore_JPEG_16s8u<8>(block, dst, dstStep);
  }
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiDCTQuantInv8x8LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                              const uint16_t* quantInvTable) {
  return orbiDCT8x8InvLSClip_16s8u<8>(pSrc, pDst, dstStep, quantInvTable);
}

OrbStatus orbiDCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                  const uint16_t* quantInvTable) {
  return orbiDCT8x8InvLSClip_16s8u<2>(pSrc, pDst, dstStep, quantInvTable);
}

OrbStatus orbiDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                  const uint16_t* quantInvTable) {
  return orbiDCT8x8InvLSClip_16s8u<4>(pSrc, pDst, dstStep, quantInvTable);
}

OrbStatus orbiDCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                  const uint16_t* quantInvTable) {
  if (const OrbStatus status = checkDequantising(pSrc, pDst, dstStep, quantInvTable)) return status;

  // Only the first coefficient counts. A coefficient of 10 and a table entry of 16 give 160 >> 3 =
  // 20, or 148 with a levelShift of 128.
  const int value = (loadUnaligned(pSrc) * loadUnaligned(quantInvTable) >> 3) + levelShift;
  // The two forms differ once the value leaves 16 bits: 40128 wraps to -25408 and gives 0 from
  // level 2 on, but saturates to 255 below that.
  const uint8_t sample = saturate<uint8_t>(wrapsFlatSample ? int16_t(value) : value);
#pragma GCC unroll 8
  for (int y = 0; y < 8; ++y) {
    uint8_t* const row = rowAt(pDst, dstStep, y);
    if constexpr (simd::available) storeBytes<8>(row, U8::splat(sample));
    else std::memset(row, sample, 8);
  }
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::jpeg
