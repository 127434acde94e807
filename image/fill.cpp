// Filling regions with one value.
#include "image/fill.h"

#include <cstring>

#include "core/bytes.h"
#include "core/checks.h"
#include "image/rows.h"

namespace orb::ORB_LEVEL::image {
namespace {

// Level 0 keeps to ordinary stores, and level 1 streams whatever the size. From level 2 on a fill
// must exceed 2 MiB, and from level 4 on 4 MiB: 2048 x 1024 bytes are exactly 2 MiB and do not
// stream.
bool fillStreams(uint64_t bytes) {
  if constexpr (level <= 1) return level == 1;
  return bytes > (level >= 4 ? 4 : 2) * mebibyte;
}

template <class T>
OrbStatus fill(T value, Image<T> dst, OrbiRoiSize size) {
  if (!dst.first) return orbStatusNullPointer;
  if (isEmpty(size)) return orbStatusSizeError;

  const Runs runs = runsOf(size, isGapless(dst.step, size.width, sizeof(T)));
  if (fillStreams(areaOf(size) * sizeof(T))) {
    // The streaming fill takes a 16-bit pattern, so a byte is put in both halves: 0xAB * 0x101 =
    // 0xABAB.
    const uint16_t pattern = sizeof(T) == 1 ? value * 0x101 : value;
    for (int y = 0; y < runs.count; ++y)
      core::fillStreaming(pattern, reinterpret_cast<uint8_t*>(dst.row(y)), runs.length * sizeof(T));
    // Streaming stores are weakly ordered; the fence puts them ahead of the stores that follow the
    // return.
    fenceStreams();
  } else {
    for (int y = 0; y < runs.count; ++y) {
      if constexpr (sizeof(T) == 1) std::memset(dst.row(y), value, runs.length);
      else fillRun(value, dst.row(y), runs.length);
    }
  }
  return orbStatusNoError;
}

}  // namespace

void fillRun(int16_t value, int16_t* dst, size_t length) {
  // Without streaming no fence is due, so a caller needs nothing after this.
  writeRun(
      dst, length, false, [=](size_t x) ORB_INLINE_LAMBDA { storeUnaligned(dst + x, value); },
      [=](size_t x, auto put) ORB_INLINE_LAMBDA { put(dst + x, I16::splat(value)); });
}

OrbStatus orbiSet_8u_C1R(uint8_t value, uint8_t* pDst, int dstStep, OrbiRoiSize roiSize) {
  return fill(value, Image{pDst, dstStep}, roiSize);
}

OrbStatus orbiSetRoi_16s_C1R(int16_t value, int16_t* pDst, int dstStep, OrbiRoiSize roiSize) {
  return fill(value, Image{pDst, dstStep}, roiSize);
}

}  // namespace orb::ORB_LEVEL::image
