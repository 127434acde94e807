// Filling and zeroing vectors.
#include <algorithm>
#include <bit>
#include <cstring>

#include "core/addressing.h"
#include "core/bytes.h"
#include "core/processor.h"
#include "orb/types.h"
#include "simd/vector.h"

namespace orb::ORB_LEVEL::core {
namespace {

// From level 2 on a fill streams if it is above `large` bytes and would fill the largest cache.
bool fillStreams(size_t count, size_t large) {
  if constexpr (level <= 1) return level == 1 && count >= 20480;
  return count > large && largestCacheSize > 0 && count >= size_t(largestCacheSize);
}

void fillPlain(uint16_t pattern, uint8_t* dst, size_t count) {
  const uint32_t word = pattern * 0x10001u;
  size_t done = 0;
  for (; done + sizeof word <= count; done += sizeof word)
    std::memcpy(dst + done, &word, sizeof word);
  for (; done < count; ++done) dst[done] = uint8_t(pattern >> 8 * (done & 1));
}

template <bool Streaming>
void fillAligned(uint16_t pattern, uint8_t* dst, size_t count) {
  if constexpr (simd::available) {
    const size_t head = std::min(count, bytesToAlignment(dst, U8::bytes));
    fillPlain(pattern, dst, head);
    dst += head;
    count -= head;
    if (head & 1) pattern = std::rotl(pattern, 8);

    const U16 patterns = U16::splat(pattern);
    if constexpr (!Streaming) {
      // A line that is asked for ahead is owned by the time it is written; a fill larger than the
      // second cache otherwise waits for each line in turn. No line past the range is asked for.
      constexpr size_t line = 64, ahead = 1024;
      for (; count >= ahead + line; dst += line, count -= line) {
        __builtin_prefetch(dst + ahead, 1, 3);
#pragma GCC unroll 8
        for (size_t i = 0; i < line; i += U8::bytes) store(dst + i, patterns);
      }
    }
#pragma GCC unroll 4
    for (; count >= U8::bytes; dst += U8::bytes, count -= U8::bytes) {
      if constexpr (Streaming) storeStreaming(dst, patterns);
      else store(dst, patterns);
    }
  }
  fillPlain(pattern, dst, count);
}

// `elementBytes` is that of the value, which for zero is one byte whatever the vector holds.
void fill(uint16_t pattern, size_t elementBytes, void* dst, size_t count) {
  auto* bytes = static_cast<uint8_t*>(dst);
  if (fillStreams(count, elementBytes * (512 << 10))) {
    fillStreaming(pattern, bytes, count);
    fenceStreams();
  } else if (pattern >> 8 == (pattern & 0xFF)) {
    std::memset(bytes, pattern & 0xFF, count);
  } else {
    fillAligned<false>(pattern, bytes, count);
  }
}

template <class Value, class T>
OrbStatus setVector(Value value, T* dst, int length) {
  if (!dst) return orbStatusNullPointer;
  if (length < 1) return orbStatusSizeError;
  fill(sizeof(Value) == 1 ? value * 0x101 : value, sizeof(Value), dst, length * sizeof(T));
  return orbStatusNoError;
}

}  // namespace

void fillStreaming(uint16_t pattern, uint8_t* dst, size_t count) {
  fillAligned<true>(pattern, dst, count);
}

void* orbsZeroBytes(void* dst, size_t count) {
  fill(0, 1, dst, count);
  return dst;
}

OrbStatus orbsSet_8u(uint8_t value, uint8_t* pDst, int length) {
  return setVector(value, pDst, length);
}

OrbStatus orbsSet_16s(int16_t value, int16_t* pDst, int length) {
  return setVector(value, pDst, length);
}

OrbStatus orbsZero_8u(uint8_t* pDst, int length) { return setVector(uint8_t(0), pDst, length); }

OrbStatus orbsZero_16s(int16_t* pDst, int length) { return setVector(uint8_t(0), pDst, length); }

}  // namespace orb::ORB_LEVEL::core
