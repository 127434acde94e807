// The reader of the progressive AC scans, which cannot start a block again. It leaves up to 64 bits
// in the state, and lets the byte-wise fill deal with 0xFF and the end of the data. Like that
// reader, it returns a negative status in place of a symbol or bits.
#pragma once

#include "jpeg/entropy/bit_window.h"

namespace orb::jpeg {

class WideReader {
 public:
  ORB_INLINE explicit WideReader(const Stream& stream) : stream_(stream) { load(); }
  WideReader(const WideReader&) = delete;
  WideReader& operator=(const WideReader&) = delete;
  ORB_INLINE ~WideReader() { save(); }

  ORB_INLINE int symbol(const HuffmanSpec& spec) {
    if (window_.held < lookupBits) [[unlikely]] {
      if (const OrbStatus status = refill(0)) return status;
      if (window_.held < lookupBits) return search(spec, 1);
    }
    int symbol;
    if (window_.lookUp(spec, symbol)) [[likely]] {
      return symbol;
    }
    return search(spec, lookupBits + 1);
  }

  // `count` is at least 1.
  ORB_INLINE int take(int count) {
    if (window_.held < count) [[unlikely]] {
      if (const OrbStatus status = refill(count)) return status;
    }
    const int bits = window_.take(count);
    if (bits < 0) __builtin_unreachable();  // Spares the callers their test.
    return bits;
  }

  ORB_INLINE bool wasStoppedByMarker() const { return wasStoppedByMarker_; }

 private:
  ORB_INLINE void load() {
    const int held = stream_.state->bitCount;
    const uint64_t bits = stream_.state->bitBuffer << (-held & 63);
    window_ = {held == 0 ? 0 : bits, held, *stream_.position};
  }

  ORB_INLINE void save() const {
    stream_.state->bitBuffer = window_.held == 0 ? 0 : window_.bits >> (-window_.held & 63);
    stream_.state->bitCount = window_.held;
    *stream_.position = window_.position;
  }

  ORB_INLINE OrbStatus refill(int need) {
    if (*stream_.marker != 0) {
      wasStoppedByMarker_ = true;
    } else if (window_.position <= stream_.length - BitWindow::wordBytes) {
      if (window_.appendWord(stream_.source)) return orbStatusNoError;
    }
    save();
    const OrbStatus status = orbiHuffmanFillBits_JPEG(stream_, need);
    load();
    return status;
  }

  // A search that fails uses up the same bits as searchCode's.
  ORB_INLINE int search(const HuffmanSpec& spec, int firstLength) {
    for (int length = firstLength;; ++length) {
      if (const OrbStatus status = window_.held < length ? refill(length) : 0) {
        if (length > firstLength) window_.skip(length - 1);
        return status;
      }
      const int symbol = symbolOfCode(spec, window_.peek(length), length);
      if (symbol < 0 && length <= longestCode) continue;
      window_.skip(length);
      return length <= longestCode ? symbol : orbStatusJpegCoeffError;
    }
  }

  const Stream& stream_;
  BitWindow window_;
  bool wasStoppedByMarker_ = false;
};

}  // namespace orb::jpeg
