// What the dequantising transforms do before and after transforming.
#pragma once

#include "core/addressing.h"
#include "core/checks.h"
#include "core/scalar.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::jpeg {

inline constexpr int levelShift = 128;

ORB_INLINE OrbStatus checkDequantising(const int16_t* src, const void* dst, int dstStep,
                                       const void* table) {
  if (anyNull(src, dst)) return orbStatusNullPointer;
  if (dstStep < 1) return orbStatusStepError;
  return table ? orbStatusNoError : orbStatusNullPointer;
}

// What becomes of a product beyond 16 bits. Saturation reads the table's entries as signed.
enum class Overflow { saturates, wraps };

// A block times its table, `Count` coefficients at a time.
template <Overflow overflow>
struct Dequantised {
  const int16_t* block;
  const uint16_t* table;

  template <int Count>
  ORB_INLINE I16 load(int index) const {
    const I16 a = I16::loadBytes<Count * sizeof *block>(block + index);
    const I16 b = I16::loadBytes<Count * sizeof *table>(table + index);
    if constexpr (overflow == Overflow::wraps) return a * b;
    else return mulSaturated(a, b);
  }
};

// The saturated products of the Corner x Corner lowest frequencies, for the plain transforms.
template <int Corner>
ORB_INLINE void orbiQuantInvMul8x8_JPEG_16s(const int16_t* src, const uint16_t* table,
                                            int16_t* dst) {
  if constexpr (simd::available) {
    const Dequantised<Overflow::saturates> products = {src, table};
    for (int i = 0; i < 8 * Corner; i += I16::lanes) store(dst + i, products.load<I16::lanes>(i));
  } else {
    for (int v = 0; v < Corner; ++v)
      for (int i = 8 * v; i < 8 * v + Corner; ++i)
        dst[i] = saturate<int16_t>(loadUnaligned(src + i) * int16_t(loadUnaligned(table + i)));
  }
}

template <int Count>
ORB_INLINE void storeLevelShifted(uint8_t* dst, I16 values) {
  values = values + I16::splat(levelShift);
  storeBytes<Count>(dst, narrow<uint8_t>(values, values));
}

// Stores the Size x Size results of a plain transform as samples.
template <int Size>
ORB_INLINE void orbiLevelShiftStore_JPEG_16s8u(const int16_t* src, uint8_t* dst, int dstStep) {
  for (int y = 0; y < Size; ++y) {
    uint8_t* const row = rowAt(dst, dstStep, y);
    if constexpr (simd::available) {
      storeLevelShifted<Size>(row, I16::loadBytes<Size * sizeof *src>(src + 8 * y));
    } else {
      for (int x = 0; x < Size; ++x) row[x] = saturate<uint8_t>(src[8 * y + x] + levelShift);
    }
  }
}

}  // namespace orb::ORB_LEVEL::jpeg
