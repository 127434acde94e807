// Reordering the channels of four-byte pixels.
#include "core/checks.h"
#include "image/transform.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::image {
namespace {

constexpr int channels = 4;

// Takes a pixel as one 32-bit sample, channel 0 in its low byte.
struct Reorder {
  uint32_t order;  // A pixel, too: each byte names the channel that goes there.

  // For the channel order 2, 1, 0, 3 `order` is 0x03000102, so channel 0 is fetched from bit 16
  // on. The cast drops the bytes of the higher channels.
  ORB_INLINE int sourceShift(int channel) const { return 8 * uint8_t(order >> 8 * channel); }

  ORB_INLINE uint32_t onSamples(uint32_t pixel) const {
    uint32_t result = 0;
#pragma GCC unroll 4
    // With that order the pixel 0xAABBCCDD becomes 0xAADDCCBB.
    for (int c = 0; c < channels; ++c) result |= (pixel >> sourceShift(c) & 0xFF) << 8 * c;
    return result;
  }

  template <class V>
  ORB_INLINE V onVectors(V pixels) const {
    if constexpr (simd::hasByteShuffle) {
      // Adding where each pixel starts turns channel numbers into byte indices within the vector:
      // the second pixel gets 0x07040506. A channel is at most 3, so no sum passes 15 or carries
      // into the next byte.
      const V pixelStarts = V::of(0, 0x04040404, 0x08080808, 0x0C0C0C0C);
      return shuffleBytes(pixels, as<int8_t>(pixelStarts + V::splat(order)));
    } else {
      V result = V::zero();
#pragma GCC unroll 4
      for (int c = 0; c < channels; ++c)
        result = result | (pixels >> sourceShift(c) & V::splat(0xFF)) << 8 * c;
      return result;
    }
  }
};

}  // namespace

OrbStatus orbiSwapChannels_8u_C4IR(uint8_t* pSrcDst, int srcDstStep, OrbiRoiSize roiSize,
                                   const int order[4]) {
  if (anyNull(pSrcDst, order)) return orbStatusNullPointer;
  if (srcDstStep < 1) return orbStatusStepError;
  if (isEmpty(roiSize)) return orbStatusSizeError;
  Reorder reorder{};
  for (int c = 0; c < channels; ++c) {
    // This check keeps the shifts and byte indices of Reorder in range. A channel may be named
    // more than once.
    if (order[c] < 0 || order[c] >= channels) return orbStatusChannelOrderError;
    reorder.order |= order[c] << 8 * c;
  }

  const Image pixels{reinterpret_cast<uint32_t*>(pSrcDst), srcDstStep};
  transform(reorder, pixels, roiSize, pixels);
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::image
