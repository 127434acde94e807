// Reading an entropy-coded segment eight bytes at a time, with the bits in a register.
//
// Callers can see when these readers refill and by how much, in the position and the marker word.
// So they refill only when the next step lacks bits, though doing it early would be a little
// faster.
#pragma once

#include "jpeg/entropy/segment_reader.h"

namespace orb::jpeg {

inline constexpr bool has64BitRegisters = sizeof(void*) == 8;

// Up to 64 bits, the next one highest. Below them are zeros, or some bits of the next byte.
struct BitWindow {
  static constexpr int wordBytes = 8;

  uint64_t bits;
  int held;
  int position;

  // Counts are below 32, and for peek at least 1. Saying so spares a 32-bit build much work.
  ORB_INLINE int peek(int count) const {
    return int(has64BitRegisters ? bits >> (64 - count) : uint32_t(bits >> 32) >> (32 - count));
  }
  ORB_INLINE void skip(int count) {
    if constexpr (has64BitRegisters) {
      bits <<= count;
    } else {
      const auto high = uint32_t(bits >> 32), low = uint32_t(bits);
      bits = uint64_t(high << count | low >> 1 >> (31 - count)) << 32 | low << count;
    }
    held -= count;
  }
  ORB_INLINE int take(int count) {
    const int taken = peek(count);
    skip(count);
    return taken;
  }

  // Decodes a code of up to 8 bits. For a longer one it takes nothing and returns false.
  ORB_INLINE bool lookUp(const HuffmanSpec& spec, int& symbol) {
    const uint32_t entry = spec.fastLookup[bits >> (64 - lookupBits)];
    symbol = uint8_t(entry);
    skip(int(entry >> lookupLengthShift));
    return entry != 0;
  }

  // Appends as many of the next 8 bytes as fit, unless one of them is 0xFF.
  ORB_INLINE bool appendWord(const uint8_t* source) {
    constexpr uint64_t lowestBits = 0x0101010101010101, highestBits = lowestBits << 7;
    uint64_t word;
    std::memcpy(&word, source + position, wordBytes);
    if ((~word - lowestBits) & word & highestBits) [[unlikely]]
      return false;
    const unsigned bytes = unsigned(64 - held) / 8;
    bits |= __builtin_bswap64(word) >> (held & 31);
    held += 8 * bytes;
    position += bytes;
    return true;
  }
};

// For the paths that decode a whole block or row. Whatever is unusual makes this reader give up,
// and the stream knows nothing of its work until `commit`.
class TrialReader {
 public:
  ORB_INLINE explicit TrialReader(const Stream& stream)
      : source_(stream.source), lastWord_(stream.length - BitWindow::wordBytes) {
    const int held = stream.state->bitCount;
    window_ = {uint64_t(stream.shortBuffer()) << 32 << ((32 - held) & 63), held, *stream.position};
  }

  ORB_INLINE bool readSymbol(const HuffmanSpec& spec, int& symbol) {
    if (!hold(lookupBits)) return false;
    if (window_.lookUp(spec, symbol)) [[likely]]
      return true;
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
    if (window_.held >= count) [[likely]]
      return true;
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

// For the progressive AC scans, which cannot start a block again. It leaves up to 64 bits in the
// state, and lets the byte-wise fill deal with 0xFF and the end of the data. Like that reader, it
// returns a negative status in place of a symbol or bits.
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
    if (window_.lookUp(spec, symbol)) [[likely]]
      return symbol;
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
