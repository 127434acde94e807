// Copying and moving vectors.
#include <algorithm>
#include <cstring>

#include "core/addressing.h"
#include "core/bytes.h"
#include "core/checks.h"
#include "core/processor.h"
#include "simd/vector.h"

namespace orb::ORB_LEVEL::core {
namespace {

// Level 1 streams whatever exceeds its small first cache. The others stream a large copy that would
// fill half of the largest cache.
bool copyStreams(size_t count) {
  // Level 0 has no streaming path, and level 1 decides by size alone without asking for the cache
  // size.
  if constexpr (level <= 1) return level == 1 && count >= 8192;
  constexpr size_t large = level == 2 ? (128 << 10) + 1 : level == 3 ? 512 << 10 : 1 << 20;
  // An unknown cache size is -1, and half of it rounds to 0, which any count would reach, so the
  // test for a positive size must stay. At level 3 a 2 MB cache gives streaming from 1 MB on.
  return count >= large && largestCacheSize > 0 && count >= size_t(largestCacheSize / 2);
}

template <class T>
OrbStatus copyVector(const T* src, T* dst, int length) {
  if (anyNull(src, dst)) return orbStatusNullPointer;
  if (length < 1) return orbStatusSizeError;
  // Equal pointers already hold the result, and memcpy must not be given overlapping ranges.
  if (src != dst) orbsCopyBytes(src, dst, length * sizeof(T));
  return orbStatusNoError;
}

}  // namespace

void copyStreaming(const uint8_t* src, uint8_t* dst, size_t count) {
  size_t done = 0;
  if constexpr (simd::available) {
    constexpr size_t readAhead = 512;
    // The head brings dst, not src, to a vector boundary for the streaming stores. With 16-byte
    // vectors and dst 5 bytes past a boundary it is 11 bytes, or the whole run if that is shorter.
    done = std::min(count, bytesToAlignment(dst, U8::bytes));
    std::memcpy(dst, src, done);
    for (; done + U8::bytes <= count; done += U8::bytes) {
      if (done + readAhead < count) __builtin_prefetch(src + done + readAhead, 0, 0);
      storeStreaming(dst + done, U8::load(src + done));
    }
  }
  // Copies the tail, or everything where no vectors are available, since done is then still 0.
  std::memcpy(dst + done, src + done, count - done);
}

void* orbsCopyBytes(const void* src, void* dst, size_t count) {
  if (!copyStreams(count)) return std::memcpy(dst, src, count);
  copyStreaming(static_cast<const uint8_t*>(src), static_cast<uint8_t*>(dst), count);
  // Streaming stores are weakly ordered, so the fence must come before the caller can publish the
  // data.
  fenceStreams();
  return dst;
}

OrbStatus orbsCopy_8u(const uint8_t* pSrc, uint8_t* pDst, int length) {
  return copyVector(pSrc, pDst, length);
}

OrbStatus orbsCopy_16s(const int16_t* pSrc, int16_t* pDst, int length) {
  return copyVector(pSrc, pDst, length);
}

OrbStatus orbsMove_8u(const uint8_t* pSrc, uint8_t* pDst, int length) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (length < 1) return orbStatusSizeError;
  // Overlapping ranges are allowed here, so this stays with memmove and never takes the streaming
  // path.
  std::memmove(pDst, pSrc, length);
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::core
