// Writing the streams that the entropy decoders read, straight from ITU-T H.264, 9.1 and 9.2.
#pragma once

#include <bit>
#include <cstdlib>
#include <string_view>

#include "tests/h264/entropy/cavlc_tables.h"
#include "tests/support/bits.h"

namespace orb::test {

// Collects a stream as text, one character for each bit, and packs it into words only at the end.
// The `put` functions return the writer so that calls can be chained.
class BitWriter {
 public:
  // The low `count` bits.
  BitWriter& put(uint64_t bits, int count) {
    bits_ += field(bits, count);
    return *this;
  }

  // Zeros and ones; spaces are for the reader.
  BitWriter& put(std::string_view text) {
    for (const char c : text)
      if (c != ' ') put(c == '1', 1);
    return *this;
  }

  BitWriter& put(const Codes& codes, int value) {
    // A value without a code makes at() throw instead of writing wrong bits.
    const Code& code = codes.at(std::ranges::find(codes, value, &Code::value) - codes.begin());
    return put(code.bits, code.length);
  }

  BitWriter& putExpGolomb(uint32_t codeNum) {
    // The number plus 1 follows one zero fewer than it has bits: 3 gives 00100.
    const int length = std::bit_width(codeNum + 1);
    return put(0, length - 1).put(codeNum + 1, length);
  }

  int length() const { return int(bits_.size()); }

  // With the one word of padding that valid data needs.
  std::vector<uint32_t> words() const { return packBits<uint32_t>(bits_, '0', 1); }

 private:
  std::string bits_;
};

inline void putLevelCode(BitWriter& bits, int levelCode, int suffixLength) {
  const int firstEscaped = suffixLength == 0 ? 30 : 15 << suffixLength;
  if (levelCode >= firstEscaped) {
    // The added 4096 makes the top bit mark the suffix size. The first escaped code gives 15
    // zeros, a one and 12 suffix bits; the top bit itself is not written.
    const uint32_t escaped = levelCode - firstEscaped + 4096;
    const int suffixSize = std::bit_width(escaped) - 1;
    bits.put(1, suffixSize + 4).put(escaped, suffixSize);
  } else if (suffixLength == 0 && levelCode >= 14) {
    bits.put(1, 15).put(levelCode - 14, 4);
  } else {
    // A prefix of zeros ended by a one, then the low bits: code 5 with a suffix length of 1 gives
    // 001 and 1.
    bits.put(1, (levelCode >> suffixLength) + 1).put(levelCode, suffixLength);
  }
}

// `levels` starts with the highest frequency.
inline void putLevels(BitWriter& bits, const std::vector<int>& levels, int trailingOnes) {
  const int totalCoeff = int(levels.size());
  for (int i = 0; i < trailingOnes; ++i) bits.put(levels[i] < 0, 1);
  int suffixLength = totalCoeff > 10 && trailingOnes < 3;
  for (int i = trailingOnes; i < totalCoeff; ++i) {
    // Positive levels take even codes and negative ones odd: 1, -1, 2, -2 become 0, 1, 2, 3.
    int levelCode = levels[i] > 0 ? 2 * levels[i] - 2 : -2 * levels[i] - 1;
    // After fewer than three trailing ones the next level cannot be 1 or -1, so the codes start at
    // 2.
    if (i == trailingOnes && trailingOnes < 3) levelCode -= 2;
    putLevelCode(bits, levelCode, suffixLength);
    // This must precede the next test, so that a first level above 3 takes the length from 0
    // straight to 2.
    if (suffixLength == 0) suffixLength = 1;
    if (std::abs(levels[i]) > 3 << (suffixLength - 1) && suffixLength < 6) ++suffixLength;
  }
}

// `coeffs` holds the 4, 8, 15 or 16 coefficients in scan order. Chroma DC has an `nC` of -1 or -2.
inline void putBlock(BitWriter& bits, int nC, const std::vector<int>& coeffs) {
  const int maxNumCoeff = int(coeffs.size());
  std::vector<int> levels, positions;
  for (int i = maxNumCoeff - 1; i >= 0; --i)
    if (coeffs[i] != 0) levels.push_back(coeffs[i]), positions.push_back(i);
  const int totalCoeff = int(levels.size());
  int trailingOnes = 0;
  while (trailingOnes < std::min(totalCoeff, 3) && std::abs(levels[trailingOnes]) == 1)
    ++trailingOnes;

  if (nC < 8) bits.put(coeffTokenCodes(nC), tokenValue(totalCoeff, trailingOnes));
  else bits.put(totalCoeff == 0 ? 3 : 4 * (totalCoeff - 1) + trailingOnes, 6);
  if (totalCoeff == 0) return;
  putLevels(bits, levels, trailingOnes);

  // The zeros below the highest coefficient: with coefficients at 5, 2 and 0 it is 5 + 1 - 3 = 3.
  int zerosLeft = positions[0] + 1 - totalCoeff;
  if (totalCoeff < maxNumCoeff)
    bits.put(totalZerosCodes(nC < 0 ? maxNumCoeff : 16, totalCoeff), zerosLeft);
  // The lowest coefficient's run gets no code, as it is whatever zeros are left.
  for (int i = 1; i < totalCoeff && zerosLeft > 0; ++i) {
    const int run = positions[i - 1] - positions[i] - 1;
    bits.put(runBeforeCodes(zerosLeft), run);
    zerosLeft -= run;
  }
}

}  // namespace orb::test
