// The few ways of moving a row's bytes that all layout conversions are made of. Sources and
// destinations do not overlap.
#pragma once

#include <cstddef>
#include <cstdint>

#include "color/packed_422.h"
#include "color/planes.h"

namespace orb::ORB_LEVEL::color {

// After a `nonTemporal` copy, the caller fences.
void orbiCopyRow_8u(const uint8_t* src, uint8_t* dst, int length, bool nonTemporal = false);

// Copies the rows of a plane, with streaming stores if asked to, and fences them.
void copyPlane(Image<const uint8_t> src, Image<uint8_t> dst, OrbiRoiSize size,
               bool streaming = false);

// Between `count` pairs of bytes and two rows of `count` bytes.
void splitPairs(const uint8_t* pairs, uint8_t* first, uint8_t* second, ptrdiff_t count);
void joinPairs(const uint8_t* first, const uint8_t* second, uint8_t* pairs, ptrdiff_t count);

// Keeps the first (0) or the second (1) byte of each of `count` pairs.
template <int Which>
void pickFromPairs(const uint8_t* pairs, uint8_t* dst, ptrdiff_t count) {
  walkRow(
      count,
      [=](ptrdiff_t x) ORB_INLINE_LAMBDA { store(dst + x, loadByteOfPairs(pairs + 2 * x, Which)); },
      [=](ptrdiff_t x) ORB_INLINE_LAMBDA { dst[x] = pairs[2 * x + Which]; });
}

// Between a row of packed 4:2:2 and rows of luma, Cb and Cr. The width is even.
template <PackedOrder order>
void unpack422(const uint8_t* src, uint8_t* luma, uint8_t* cb, uint8_t* cr, ptrdiff_t width) {
  const auto group = [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    const U8 lumaBytes = loadByteOfPairs(src + 2 * x, order.luma);
    const U8 chroma = loadByteOfPairs(src + 2 * x, order.chroma);
    store(luma + x, lumaBytes);
    storeHalves(cb + (x >> 1), cr + (x >> 1), narrow<uint8_t>(widenEven(chroma), widenOdd(chroma)));
  };
  walkRow<2>(width, group, [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    const uint8_t* pair = src + 2 * x;
    luma[x] = pair[order.luma];
    luma[x + 1] = pair[2 + order.luma];
    cb[x >> 1] = pair[order.chroma];
    cr[x >> 1] = pair[2 + order.chroma];
  });
}

template <PackedOrder order, class Put = CachedStore>
void pack422(const uint8_t* luma, const uint8_t* cb, const uint8_t* cr, uint8_t* dst,
             ptrdiff_t width) {
  const auto group = [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    const U8 chroma = interleaveLow(U8::loadBytes<U8::bytes / 2>(cb + (x >> 1)),
                                    U8::loadBytes<U8::bytes / 2>(cr + (x >> 1)));
    storePacked<order>(dst + 2 * x, U8::load(luma + x), chroma, Put());
  };
  // Streaming stores keep pace with the memory only in steps of a cache line's worth of bytes.
  constexpr int groups = std::is_same_v<Put, StreamingStore> ? 64 / (2 * U8::bytes) : 1;
  walkRow<2, groups>(width, group, [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    setPacked<order>(dst, x, luma[x], cb[x >> 1]);
    setPacked<order>(dst, x + 1, luma[x + 1], cr[x >> 1]);
  });
}

// Whether a packed destination is written past the caches, given the sum of all the steps.
ORB_INLINE bool streamsInto(Image<uint8_t> dst, int64_t stepSum, int height) {
  constexpr int mostCachedBytes = 512 << 10;
  return simd::wide && hasAlignedRows(dst) && stepSum > mostCachedBytes / height;
}

}  // namespace orb::ORB_LEVEL::color
