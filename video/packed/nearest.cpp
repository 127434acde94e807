// The nearest neighbour: each luma sample comes from a pixel, and each U and V from a pair.
#include "core/allocator.h"
#include "video/packed/methods.h"

namespace orb::ORB_LEVEL::video {
namespace {

void pickPairs(const uint8_t* src, const int32_t* lumaIndex, const int32_t* chromaIndex,
               ptrdiff_t pairs, uint8_t* dst) {
  // Loaded as a little-endian word, Y0 U Y1 V has U in bits 8 to 15 and V in bits 24 to 31. The
  // mask keeps these and clears both luma bytes, so y0 and y1 << 16 can be ORed in.
  constexpr uint32_t chromaBytes = 0xFF00FF00;
#pragma GCC unroll 2
  for (ptrdiff_t i = 0; i < pairs; ++i) {
    const uint32_t y0 = src[lumaIndex[2 * i] * pixelBytes];
    const uint32_t y1 = src[lumaIndex[2 * i + 1] * pixelBytes];
    uint32_t pair;
    std::memcpy(&pair, src + chromaIndex[i] * pairBytes, sizeof pair);
    pair = (pair & chromaBytes) | y0 | y1 << 16;
    std::memcpy(dst + i * pairBytes, &pair, sizeof pair);
  }
}

}  // namespace

OrbStatus orbiResizeYUV422Nearest(const PackedJob& job) {
  const Scratch<int32_t> luma(job.pixels.count), chroma(job.pairs.count), rows(job.rows.count);
  if (!luma || !chroma || !rows) return orbStatusMemoryError;
  buildNearestTable(job.pixels, luma.data());
  buildNearestTable(job.pairs, chroma.data());
  buildNearestTable(job.rows, rows.data());

  for (int y = 0; y < job.rows.count; ++y) {
    // Rows that share a source row are equal, so the one just written is copied instead of being
    // picked again. This needs y to ascend, and y > 0 keeps rows[y - 1] inside the table.
    if (y > 0 && rows[y] == rows[y - 1])
      std::memmove(job.dst.row(y), job.dst.row(y - 1), job.pairs.count * pairBytes);
    else
      pickPairs(job.src.row(rows[y]), luma.data(), chroma.data(), job.pairs.count, job.dst.row(y));
  }
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::video
