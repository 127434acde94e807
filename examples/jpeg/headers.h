// The segments that describe a frame, its tables and its scans (T.81 annex B).
#pragma once

#include "examples/jpeg/cursor.h"
#include "examples/jpeg/frame.h"

namespace example {

// What the file has defined so far.
struct Tables {
  static constexpr int slots = 4;

  std::optional<QuantTable> quant[slots];
  std::optional<OrbiDecodeHuffmanSpec> dc[slots], ac[slots];
  int restartInterval = 0;  // In MCUs; 0 for none.
};

struct Scan {
  struct Member {
    Component* component;
    const OrbiDecodeHuffmanSpec *dc, *ac;  // Null where the scan needs none.
  };

  std::vector<Member> members;
  int first = 0, last = 0;  // The band of zigzag indexes.
  int shift = 0;
  bool refines = false;
};

// The components' storage is left empty.
Frame parseFrameHeader(Cursor segment, bool isProgressive);
void parseQuantTables(Cursor segment, Tables& tables);
void parseHuffmanTables(Cursor segment, Tables& tables);
// Also gives a component its quantisation table, the first time it is met.
Scan parseScanHeader(Cursor segment, const Tables& tables, Frame& frame);
// Whether an APP14 segment says that the components are not YCbCr.
bool deniesYCbCr(Cursor segment);

}  // namespace example
