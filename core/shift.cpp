// Shifting a vector's elements left.
#include "core/addressing.h"
#include "core/bytes.h"
#include "core/checks.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::core {
namespace {

void shiftLeft(const int16_t* src, int shift, int16_t* dst, ptrdiff_t length) {
  ptrdiff_t i = 0;
  if constexpr (simd::available) {
#pragma GCC unroll 4
    // The length is signed, so for a vector shorter than one register the limit is negative and
    // the loop is skipped.
    for (; i <= length - I16::lanes; i += I16::lanes) store(dst + i, I16::load(src + i) << shift);
  }
  // The shift is done in int and then cut to 16 bits: 0x4001 shifted by 2 is 0x10004, stored as
  // 0x0004.
  for (; i < length; ++i) storeUnaligned(dst + i, int16_t(loadUnaligned(src + i) << shift));
}

}  // namespace

OrbStatus orbsLShiftC_16s(const int16_t* pSrc, int shift, int16_t* pDst, int length) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (length < 1) return orbStatusSizeError;
  if (shift < 0) return orbStatusShiftError;

  const size_t bytes = length * sizeof(int16_t);
  // From 16 on every bit is shifted out, so zeros are written without reading the source.
  if (shift > 15) orbsZeroBytes(pDst, bytes);
  else if (shift > 0) shiftLeft(pSrc, shift, pDst, length);
  else if (pSrc != pDst) orbsCopyBytes(pSrc, pDst, bytes);
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::core
