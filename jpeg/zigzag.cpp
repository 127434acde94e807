// From zigzag order to natural order, for coefficients and for quantisation tables.
#include "jpeg/zigzag.h"

#include "core/addressing.h"
#include "core/checks.h"
#include "image/convert.h"
#include "simd/simd.h"

namespace orb::jpeg {

// The byte shuffle that picks one row's share out of eight values in zigzag order.
struct ZigzagShuffle {
  alignas(16) int8_t order[16];
  bool picksAny;
};

// By row, then by group of eight.
inline constexpr auto zigzagShuffles = [] {
  std::array<std::array<ZigzagShuffle, 8>, 8> shuffles{};
  for (int row = 0; row < 8; ++row)
    for (int group = 0; group < 8; ++group)
      for (int byte = 0; byte < 16; ++byte) {
        const int index = orbNaturalToZigzag_32s[8 * row + byte / 2];
        const bool picks = index / 8 == group;
        shuffles[row][group].order[byte] = int8_t(picks ? index % 8 * 2 + byte % 2 : -1);
        shuffles[row][group].picksAny |= picks;
      }
  return shuffles;
}();

}  // namespace orb::jpeg

namespace orb::ORB_LEVEL::jpeg {
namespace {

using namespace orb::jpeg;

ORB_INLINE void reorderByShuffles(const int16_t* src, int16_t* dst) {
#pragma GCC unroll 8
  for (int row = 0; row < 8; ++row) {
    auto values = I16x8::zero();
#pragma GCC unroll 8
    for (int group = 0; group < 8; ++group) {
      const ZigzagShuffle& shuffle = zigzagShuffles[row][group];
      if (!shuffle.picksAny) continue;
      values =
          values | shuffleBytes(I16x8::load(src + 8 * group), I8x16::loadAligned(shuffle.order));
    }
    store(dst + 8 * row, values);
  }
}

}  // namespace

OrbStatus orbiZigzagInv8x8_16s_C1(const int16_t* pSrc, int16_t* pDst) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;

  if constexpr (simd::hasByteShuffle) {
    reorderByShuffles(pSrc, pDst);
  } else {
#pragma GCC unroll 64
    for (int n = 0; n < blockSize; ++n)
      storeUnaligned(pDst + n, loadUnaligned(pSrc + orbNaturalToZigzag_32s[n]));
  }
  return orbStatusNoError;
}

OrbStatus orbiQuantInvTableInit_JPEG_8u16u(const uint8_t* quantRawTable, uint16_t* quantInvTable) {
  if (anyNull(quantInvTable, quantRawTable)) return orbStatusNullPointer;

  uint16_t widened[blockSize];
  image::orbiConvert_8u16u_C1R(quantRawTable, 8, widened, 16, {8, 8});
  return jpeg::orbiZigzagInv8x8_16s_C1(reinterpret_cast<const int16_t*>(widened),
                                       reinterpret_cast<int16_t*>(quantInvTable));
}

}  // namespace orb::ORB_LEVEL::jpeg
