#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "examples/jpeg/error.h"

namespace example {

// The second bytes of the markers, as T.81 names them.
enum Marker {
  sof0 = 0xC0,
  sof1 = 0xC1,
  sof2 = 0xC2,
  dht = 0xC4,
  sof15 = 0xCF,
  rst0 = 0xD0,
  soi = 0xD8,
  eoi = 0xD9,
  sos = 0xDA,
  dqt = 0xDB,
  dri = 0xDD,
  app14 = 0xEE,
};

// Reads the file, or one of its segments, and never beyond it.
class Cursor {
 public:
  explicit Cursor(std::span<const uint8_t> bytes) : rest_(bytes) {}

  std::span<const uint8_t> rest() const { return rest_; }
  bool atEnd() const { return rest_.empty(); }

  const uint8_t* take(size_t count) {
    if (count > rest_.size()) damaged("it, or one of its segments, ends too early");
    const uint8_t* first = rest_.data();
    rest_ = rest_.subspan(count);
    return first;
  }

  int byte() { return *take(1); }

  int word() {
    const uint8_t* bytes = take(2);
    return bytes[0] << 8 | bytes[1];
  }

  // The high and the low half of a byte.
  std::pair<int, int> nibbles() {
    const int both = byte();
    return {both >> 4, both & 15};
  }

  int marker() {
    const int first = byte();
    int code = first;
    while (code == 0xFF) code = byte();
    if (first != 0xFF || code == 0) damaged("a marker is missing");
    return code;
  }

  // What follows a marker: a length that counts itself, then the contents.
  Cursor segment() {
    const int length = word() - 2;
    if (length < 0) damaged("a segment has an impossible length");
    return Cursor({take(length), size_t(length)});
  }

 private:
  std::span<const uint8_t> rest_;
};

}  // namespace example
