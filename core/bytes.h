// Copying and filling runs of bytes, for the other families. Nothing here checks its arguments.
#pragma once

#include <cstddef>
#include <cstdint>

#include "simd/level.h"

namespace orb::ORB_LEVEL::core {

// Both choose streaming stores for a run that would only flush the caches, and return `dst`.
void* orbsCopyBytes(const void* src, void* dst, size_t count);
void* orbsZeroBytes(void* dst, size_t count);

// Both always stream, so they need simd::available and a simd::fenceStreams afterwards. The fill
// repeats the two bytes of `pattern`, the low one first.
void copyStreaming(const uint8_t* src, uint8_t* dst, size_t count);
void fillStreaming(uint16_t pattern, uint8_t* dst, size_t count);

}  // namespace orb::ORB_LEVEL::core
