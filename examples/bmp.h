/*
 * Declares the function that writes a Picture to a stream as BMP.
 */
#pragma once

#include <ostream>

#include "examples/picture.h"

namespace example {

void writeBmp(const Picture& picture, std::ostream& out);

}  // namespace example
