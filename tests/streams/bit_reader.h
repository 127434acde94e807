// The bits of a NAL unit, in the form that the library's entropy decoders read.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/streams/library.h"

namespace orb::streams {

class BitReader {
 public:
  // `nalUnit` is as it stands between two start codes.
  explicit BitReader(std::string_view nalUnit);
  BitReader(const BitReader&) = delete;

  // Calls one of the library's decoders at the current position. The padding is enough for any one
  // call that starts inside the data, so a check after each keeps all of them safe.
  void decode(auto* function, auto... arguments) {
    call(function, &word_, &offset_, arguments...);
    checkPosition();
  }

  // `count` is 0 to 31.
  int read(int count) {
    const uint64_t window = uint64_t(word_[0]) << 32 | word_[1];
    const int value = int(window << (31 - offset_) >> 32 >> (32 - count));
    offset_ -= count;
    if (offset_ < 0) offset_ += 32, ++word_;
    checkPosition();
    return value;
  }

  bool flag() { return read(1); }
  void alignToByte() { read((offset_ + 1) % 8); }

  // The Exp-Golomb codes. `name` is for the message if the value is out of range.
  int ue(const char* name, int highest = INT32_MAX) { return expGolomb(name, 0, highest, false); }
  int se(const char* name, int lowest, int highest) {
    return expGolomb(name, lowest, highest, true);
  }
  int te(const char* name, int highest) { return highest == 1 ? !flag() : ue(name, highest); }

  bool hasMoreData() const { return position() < stopBit_; }

 private:
  int expGolomb(const char* name, int lowest, int highest, bool isSigned) {
    int32_t value;
    decode(orbiDecodeExpGolombOne_H264_1u32s, &value, isSigned);
    if (value < lowest || value > highest) outOfRange(name);
    return value;
  }

  int64_t position() const { return int64_t(word_ - words_.data()) * 32 + 31 - offset_; }

  void checkPosition() const {
    if (position() > stopBit_) damaged("a NAL unit ends too early");
  }

  [[noreturn]] static void outOfRange(const char* name);

  std::vector<uint32_t> words_;
  uint32_t* word_;
  int offset_ = 31;
  int64_t stopBit_;
};

}  // namespace orb::streams
