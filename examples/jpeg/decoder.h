// A JPEG decoder on top of orb: 8-bit sequential and progressive files in grey, 4:4:4, 4:2:2 or
// 4:2:0. For any other file, and for a damaged one, these functions throw a JpegError.
#pragma once

#include <span>

#include "examples/jpeg/error.h"
#include "examples/jpeg/frame.h"
#include "examples/picture.h"

namespace example {

Picture decodeJpeg(std::span<const uint8_t> file);

// A progressive frame has to keep its coefficients; a sequential one is faster without.
enum class Coefficients { keepIfNeeded, keep };

// The first half of decodeJpeg: the components, as samples.
Frame decodeFrame(std::span<const uint8_t> file, Coefficients wanted = Coefficients::keepIfNeeded);

}  // namespace example
