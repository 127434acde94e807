#pragma once

#include "examples/picture.h"

namespace example {

// Shrinks by averaging areas, and enlarges by Lanczos interpolation. Throws if the result would be
// empty or too large.
Picture scaled(const Picture& picture, double factor);

}  // namespace example
