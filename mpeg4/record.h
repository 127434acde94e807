// What the specification records have in common: their place in the caller's buffer, and the magic
// word that tells their kind.
#pragma once

#include <cstdint>

#include "core/addressing.h"

namespace orb::mpeg4 {

inline constexpr size_t recordAlignment = 16;

// The word whose bytes in memory spell `text`.
consteval uint32_t magicWord(const char (&text)[5]) {
  return text[0] | text[1] << 8 | text[2] << 16 | text[3] << 24;
}

// The smallest buffer that holds a record wherever it starts.
template <class Record>
inline constexpr int bufferSizeFor = sizeof(Record) + recordAlignment - 1;

template <class Record, class Buffer>
ORB_INLINE Record& recordIn(Buffer* buffer) {
  using Byte = std::conditional_t<std::is_const_v<Buffer>, const char, char>;
  Byte* start = reinterpret_cast<Byte*>(buffer) + bytesToAlignment(buffer, recordAlignment);
  return *reinterpret_cast<Record*>(start);
}

}  // namespace orb::mpeg4
