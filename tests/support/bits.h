// What the tests' encoders write: bits as a text of '0' and '1', in the order of the stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orb::test {

// The low `width` bits of `value`, the highest first.
inline std::string field(uint64_t value, int width) {
  std::string bits;
  while (width-- > 0) bits += value >> width & 1 ? '1' : '0';
  return bits;
}

// Each word takes its first bit at the top. `filler` completes the last word, and makes up the
// `padding` words after it. Spaces are for the reader.
template <class Word>
std::vector<Word> packBits(std::string bits, char filler, size_t padding = 0) {
  constexpr size_t wordBits = 8 * sizeof(Word);
  std::erase(bits, ' ');
  std::vector<Word> words((bits.size() + wordBits - 1) / wordBits + padding);
  bits.resize(words.size() * wordBits, filler);
  for (size_t i = 0; i < bits.size(); ++i)
    words[i / wordBits] = Word(words[i / wordBits] << 1 | (bits[i] == '1'));
  return words;
}

}  // namespace orb::test
