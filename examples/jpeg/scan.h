#pragma once

#include "examples/jpeg/headers.h"

namespace example {

// Decodes the coded data that follow a scan's header, and leaves `file` at the next marker.
void decodeScan(Cursor& file, const Frame& frame, const Scan& scan, int restartInterval);

}  // namespace example
