#include "tests/streams/bit_reader.h"

#include <bit>
#include <cstring>

#include "tests/h264/entropy/cavlc_decoder.h"

namespace orb::streams {
namespace {

// An encoder puts a 3 after two zeros wherever its data could be taken for a start code.
std::string withoutEscapes(std::string_view nalUnit) {
  constexpr std::string_view escape("\0\0\3", 3);
  std::string bytes;
  for (size_t at; (at = nalUnit.find(escape)) != nalUnit.npos;) {
    bytes += nalUnit.substr(0, at + 2);
    nalUnit.remove_prefix(at + escape.size());
  }
  bytes += nalUnit;
  return bytes;
}

}  // namespace

BitReader::BitReader(std::string_view nalUnit) {
  const std::string bytes = withoutEscapes(nalUnit);

  // The last bit that is set marks the end of the data.
  const size_t last = bytes.find_last_not_of('\0');
  if (last == bytes.npos) damaged("an empty NAL unit");
  stopBit_ = int64_t(last) * 8 + 7 - std::countr_zero(uint8_t(bytes[last]));

  words_.resize(last / 4 + test::wordsForAnyBlock);
  std::memcpy(words_.data(), bytes.data(), last + 1);
  for (uint32_t& word : words_) word = __builtin_bswap32(word);
  word_ = words_.data();
}

void BitReader::outOfRange(const char* name) {
  damaged((std::string(name) + " is out of range").c_str());
}

}  // namespace orb::streams
