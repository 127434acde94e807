// Copying regions.
#include "image/copy.h"

#include <cstring>

#include "core/bytes.h"
#include "core/checks.h"
#include "core/processor.h"
#include "image/rows.h"

namespace orb::ORB_LEVEL::image {
namespace {

// Copies regions and single rows, either through the cache or with streaming stores. The exported
// region copies differ only in the bytes per pixel they give orbiCopyPlane_8u, which chooses one
// way for the whole region by its total size. orbiCopyRowStream_8u leaves that choice, and the
// fence after streaming, to its caller.
bool copyStreams(uint64_t bytes) {
  if constexpr (level <= 1) return level == 1;
  if constexpr (level <= 3) return bytes > mebibyte;
  if (bytes > INT32_MAX) return true;
  // With an 8 MiB cache, streaming starts at 4 MiB; with a 2 MiB one, the floor of 2 MiB holds. A
  // cache size of 0 rules it out up to INT32_MAX bytes.
  return bytes >= 2 * mebibyte && largestCacheSize > 0 && bytes >= uint64_t(largestCacheSize / 2);
}

// The rows of a block are too short to repay a call of the platform's copy.
ORB_INLINE void copyCached(const uint8_t* src, uint8_t* dst, size_t count) {
  if constexpr (simd::available) {
    constexpr size_t shortRow = 64, half = U8::bytes / 2;
    if (count >= U8::bytes && count <= shortRow) {
      // The last vector ends exactly at the row's end and may overlap the one before. With 16-byte
      // vectors, 40 bytes are copied from offsets 0, 16 and 24.
      const size_t last = count - U8::bytes;
      for (size_t x = 0; x < last; x += U8::bytes) store(dst + x, U8::load(src + x));
      return store(dst + last, U8::load(src + last));
    }
    // Two half vectors meet or overlap: with 16-byte vectors, 11 bytes are copied as 0..7 and
    // 3..10.
    if (count >= half && count < U8::bytes)
      return storeHalves(dst, dst + count - half, U8::loadHalves(src, src + count - half));
  }
  std::memmove(dst, src, count);
}

OrbStatus orbiCopyPlane_8u(const void* src, int srcStep, void* dst, int dstStep, OrbiRoiSize size,
                           int pixelBytes) {
  if (anyNull(src, dst)) return orbStatusNullPointer;
  if (isEmpty(size)) return orbStatusSizeError;

  const Image from{static_cast<const uint8_t*>(src), srcStep};
  const Image to{static_cast<uint8_t*>(dst), dstStep};
  // Rows are joined only if the steps are equal and leave no gap, as one run then covers the same
  // pixels in both images.
  const Runs runs = runsOf(size, srcStep == dstStep && isGapless(srcStep, size.width, pixelBytes));
  const size_t runBytes = runs.length * pixelBytes;
  if (copyStreams(areaOf(size) * pixelBytes)) {
    for (int y = 0; y < runs.count; ++y) core::copyStreaming(from.row(y), to.row(y), runBytes);
    fenceStreams();
  } else {
    for (int y = 0; y < runs.count; ++y) copyCached(from.row(y), to.row(y), runBytes);
  }
  return orbStatusNoError;
}

}  // namespace

void orbiCopyRowStream_8u(const void* src, void* dst, size_t count, bool streaming) {
  const auto* from = static_cast<const uint8_t*>(src);
  auto* to = static_cast<uint8_t*>(dst);
  if (streaming) core::copyStreaming(from, to, count);
  else copyCached(from, to, count);
}

OrbStatus orbiCopy_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                          OrbiRoiSize roiSize) {
  return orbiCopyPlane_8u(pSrc, srcStep, pDst, dstStep, roiSize, 1);
}

OrbStatus orbiCopy_8u_C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                          OrbiRoiSize roiSize) {
  return orbiCopyPlane_8u(pSrc, srcStep, pDst, dstStep, roiSize, 3);
}

OrbStatus orbiCopy_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst, int dstStep,
                           OrbiRoiSize roiSize) {
  return orbiCopyPlane_8u(pSrc, srcStep, pDst, dstStep, roiSize, sizeof(int16_t));
}

}  // namespace orb::ORB_LEVEL::image
