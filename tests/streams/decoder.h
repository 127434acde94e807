// An H.264 decoder built on orb's public interface. README.md says what it covers.
#pragma once

#include <cstdint>
#include <span>

#include "tests/streams/errors.h"
#include "tests/streams/frame_store.h"

namespace orb::streams {

// Decodes a byte stream (H.264 Annex B) and gives `show` its frames in output order. Throws a
// StreamError at the first thing that is damaged or not supported.
void decodeStream(std::span<const uint8_t> stream, FrameSink show);

}  // namespace orb::streams
