/*
 * Copies rows and planes of bytes, and splits or joins interleaved pairs. Copies may use streaming
 * stores, which are chosen row by row, while the fence is issued once for the whole plane.
 */
#include "color/byte_rows.h"

#include "image/copy.h"

namespace orb::ORB_LEVEL::color {
namespace {

// Streaming stores stall the loads that follow them closely at the same address modulo 64 KiB.
bool storesShadowLoads(const uint8_t* src, const uint8_t* dst) {
  // The cast keeps the distance modulo 65536. A target 100 bytes past the source gives 100 and
  // counts as shadowing; one 100 bytes before it gives 65436 and does not.
  const auto distance =
      uint16_t(reinterpret_cast<uintptr_t>(dst) - reinterpret_cast<uintptr_t>(src));
  return distance >= 16 && distance <= 320;
}

}  // namespace

void orbiCopyRow_8u(const uint8_t* src, uint8_t* dst, int length, bool nonTemporal) {
  constexpr int cacheLine = 64;
  const bool streams = nonTemporal && length >= cacheLine && !storesShadowLoads(src, dst);
  image::orbiCopyRowStream_8u(src, dst, length, streams);
}

void copyPlane(Image<const uint8_t> src, Image<uint8_t> dst, OrbiRoiSize size, bool streaming) {
  for (int y = 0; y < size.height; ++y)
    orbiCopyRow_8u(src.row(y), dst.row(y), size.width, streaming);
  // Streaming stores are weakly ordered, so the fence makes them visible before any later store.
  if (streaming) fenceStreams();
}

void splitPairs(const uint8_t* pairs, uint8_t* first, uint8_t* second, ptrdiff_t count) {
  const auto group = [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    U8 bytes[2];
    loadDeinterleaved(pairs + 2 * x, bytes);
    store(first + x, bytes[0]);
    store(second + x, bytes[1]);
  };
  // The same step for a single pair: 1 2 3 4 splits into 1 3 and 2 4.
  walkRow(count, group, [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    first[x] = pairs[2 * x];
    second[x] = pairs[2 * x + 1];
  });
}

void joinPairs(const uint8_t* first, const uint8_t* second, uint8_t* pairs, ptrdiff_t count) {
  const auto group = [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    storeInterleaved(pairs + 2 * x, U8::load(first + x), U8::load(second + x));
  };
  walkRow(count, group, [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    pairs[2 * x] = first[x];
    pairs[2 * x + 1] = second[x];
  });
}

}  // namespace orb::ORB_LEVEL::color
