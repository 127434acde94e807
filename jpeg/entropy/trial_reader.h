// The reader of the paths that decode a whole block or row. Whatever is unusual makes this reader
// give up, and the stream knows nothing of its work until `commit`.
#pragma once

#include "jpeg/entropy/bit_window.h"

namespace orb::jpeg {

class TrialReader {
 public:
  ORB_INLINE explicit TrialReader(const Stream& stream)
      : source_(stream.source), lastWord_(stream.length - BitWindow::wordBytes) {
    const int held = stream.state->bitCount;
    window_ = {uint64_t(stream.shortBuffer()) << 32 << ((32 - held) & 63), held, *stream.position};
  }

  ORB_INLINE bool readSymbol(const HuffmanSpec& spec, int& symbol) {
    if (!hold(lookupBits)) return false;
    if (window_.lookUp(spec, symbol)) [[likely]] {
      return true;
    }
    if (!hold(longestCode)) return false;
    for (int length = lookupBits + 1; length <= longestCode; ++length) {
      symbol = symbolOfCode(spec, window_.peek(length), length);
      if (symbol < 0) continue;
      window_.skip(length);
      return true;
    }
    return false;
  }

  // `size` is at least 1.
  ORB_INLINE bool readNumber(int size, int& number) {
    if (!hold(size)) return false;
    number = extend(window_.take(size), size);
    return true;
  }

  // The same for a size that is 0 too often for a branch.
  ORB_INLINE bool readNumberOrZero(int size, int& number) {
    if (!hold(size)) return false;
    number = extend(window_.peek(size + 1) >> 1, size);
    window_.skip(size);
    return true;
  }

  // Hands back whole bytes until the rest fits 32 bits. Only appendWord gets that far ahead, so
  // none of these bytes was stuffed.
  ORB_INLINE void commit(const Stream& stream) const {
    const int excess = window_.held - filledBits;
    const int spareBytes = (excess < 0 ? 0 : excess) >> 3;
    const int held = window_.held - 8 * spareBytes;
    *stream.position = window_.position - spareBytes;
    stream.setShortBuffer(uint32_t(window_.bits >> 32 >> (32 - held)), held);
  }

 private:
  ORB_INLINE bool hold(int count) {
    if (window_.held >= count) [[likely]] {
      return true;
    }
    return orbiHuffmanFillWide_JPEG();
  }

  ORB_INLINE bool orbiHuffmanFillWide_JPEG() {
    if (window_.position > lastWord_) return false;
    if (window_.appendWord(source_)) return true;
    // At most four bytes, so even with stuffing they lie within the eight.
    for (; window_.held < filledBits; window_.held += 8) {
      const uint8_t byte = source_[window_.position++];
      if (byte == markerPrefix && source_[window_.position++] != 0) return false;
      window_.bits |= uint64_t(byte) << (56 - window_.held);
    }
    return true;
  }

  const uint8_t* source_;
  int lastWord_;
  BitWindow window_;
};

}  // namespace orb::jpeg
