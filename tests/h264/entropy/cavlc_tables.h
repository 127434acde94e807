// The CAVLC codes of ITU-T H.264 (Tables 9-5 and 9-7 to 9-10), and the library's tables for them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "orb.h"

namespace orb::test {

// Each text lists the code words of one code in the order of their values.
namespace codewords {

// For nC from 0, from 2, from 4, of -1 and of -2. By TotalCoeff, then by TrailingOnes.
// clang-format off
inline constexpr const char* coeffToken[] = {
    "1 000101 01 00000111 000100 001 000000111 00000110 0000101 00011 0000000111 000000110 "
    "00000101 000011 00000000111 0000000110 000000101 0000100 0000000001111 00000000110 "
    "0000000101 00000100 0000000001011 0000000001110 00000000101 000000100 0000000001000 "
    "0000000001010 0000000001101 0000000100 00000000001111 00000000001110 0000000001001 "
    "00000000100 00000000001011 00000000001010 00000000001101 0000000001100 000000000001111 "
    "000000000001110 00000000001001 00000000001100 000000000001011 000000000001010 "
    "000000000001101 00000000001000 0000000000001111 000000000000001 000000000001001 "
    "000000000001100 0000000000001011 0000000000001110 0000000000001101 000000000001000 "
    "0000000000000111 0000000000001010 0000000000001001 0000000000001100 0000000000000100 "
    "0000000000000110 0000000000000101 0000000000001000",

    "11 001011 10 000111 00111 011 0000111 001010 001001 0101 00000111 000110 000101 0100 "
    "00000100 0000110 0000101 00110 000000111 00000110 00000101 001000 00000001111 000000110 "
    "000000101 000100 00000001011 00000001110 00000001101 0000100 000000001111 00000001010 "
    "00000001001 000000100 000000001011 000000001110 000000001101 00000001100 000000001000 "
    "000000001010 000000001001 00000001000 0000000001111 0000000001110 0000000001101 "
    "000000001100 0000000001011 0000000001010 0000000001001 0000000001100 0000000000111 "
    "00000000001011 0000000000110 0000000001000 00000000001001 00000000001000 00000000001010 "
    "0000000000001 00000000000111 00000000000110 00000000000101 00000000000100",

    "1111 001111 1110 001011 01111 1101 001000 01100 01110 1100 0001111 01010 01011 1011 "
    "0001011 01000 01001 1010 0001001 001110 001101 1001 0001000 001010 001001 1000 00001111 "
    "0001110 0001101 01101 00001011 00001110 0001010 001100 000001111 00001010 00001101 0001100 "
    "000001011 000001110 00001001 00001100 000001000 000001010 000001101 00001000 0000001101 "
    "000000111 000001001 000001100 0000001001 0000001100 0000001011 0000001010 0000000101 "
    "0000001000 0000000111 0000000110 0000000001 0000000100 0000000011 0000000010",

    "01 000111 1 000100 000110 001 000011 0000011 0000010 000101 000010 00000011 00000010 "
    "0000000",

    "1 0001111 01 0001110 0001101 001 000000111 0001100 0001011 00001 000000110 000000101 "
    "0001010 000001 0000000111 0000000110 000000100 0001001 00000000111 00000000110 0000000101 "
    "0001000 000000000111 000000000110 00000000101 0000000100 0000000000111 000000000101 "
    "000000000100 00000000100",
};

// For TotalCoeff from 1 on.
inline constexpr const char* totalZeros[] = {
    ("1 011 010 0011 0010 00011 00010 000011 000010 0000011 0000010 00000011 00000010 000000011 "
     "000000010 000000001"),
    "111 110 101 100 011 0101 0100 0011 0010 00011 00010 000011 000010 000001 000000",
    "0101 111 110 101 0100 0011 100 011 0010 00011 00010 000001 00001 000000",
    "00011 111 0101 0100 110 101 100 0011 011 0010 00010 00001 00000",
    "0101 0100 0011 111 110 101 100 011 0010 00001 0001 00000",
    "000001 00001 111 110 101 100 011 010 0001 001 000000",
    "000001 00001 101 100 011 11 010 0001 001 000000",
    "000001 0001 00001 011 11 10 010 001 000000",
    "000001 000000 0001 11 10 001 01 00001",
    "00001 00000 001 11 10 01 0001",
    "0000 0001 001 010 1 011",
    "0000 0001 01 1 001",
    "000 001 1 01",
    "00 01 1",
    "0 1",
};
// By TotalCoeff less 1, with the number of zeros as the position in the text. A full block of four
// has no zeros to count, so there are three entries: one coefficient with two zeros before it is
// 001.
inline constexpr const char* totalZerosDc420[] = {
    "1 01 001 000",
    "1 01 00",
    "1 0",
};
// Arranged in the same way for blocks of eight. Each further coefficient leaves room for one zero
// fewer, so the texts shrink from eight words to two.
inline constexpr const char* totalZerosDc422[] = {
    "1 010 011 0010 0011 0001 00001 00000",
    "000 01 001 100 101 110 111",
    "000 001 01 10 110 111",
    "110 00 01 10 111",
    "00 01 10 11",
    "00 01 1",
    "0 1",
};

// For zerosLeft from 1 on; the last serves for all above 6.
inline constexpr const char* runBefore[] = {
    "1 0",
    "1 01 00",
    "11 10 01 00",
    "11 10 01 001 000",
    "11 10 011 010 001 000",
    "11 000 001 011 010 101 100",
    ("111 110 101 100 011 010 001 0001 00001 000001 0000001 00000001 000000001 0000000001 "
     "00000000001"),
};
// clang-format on

}  // namespace codewords

// The length is needed beside the bits because leading zeros count: 01 and 001 both have `bits` of
// 1.
struct Code {
  uint32_t bits;
  int length;
  int value;
};
using Codes = std::vector<Code>;

// The values count up from 0.
inline Codes parseCodes(const char* text) {
  Codes codes;
  std::istringstream words(text);
  // Words are split at white space, so adjoining string literals must keep the space between them
  // or two codes would merge. The size before the push is the value: "1 01 00" gives values 0, 1
  // and 2 with lengths 1, 2 and 2.
  for (std::string word; words >> word;)
    codes.push_back({uint32_t(std::stoul(word, nullptr, 2)), int(word.size()), int(codes.size())});
  return codes;
}

// The encoder looks codes up by this same packing, so both sides must use this function. Five
// coefficients with three trailing ones give 0x503.
constexpr int tokenValue(int totalCoeff, int trailingOnes) {
  return totalCoeff << 8 | trailingOnes;
}

// `nC` is -2 to 7.
inline Codes coeffTokenCodes(int nC) {
  // An nC of 0 or 1 takes text 0, 2 or 3 takes text 1, and 4 to 7 take text 2. The negative ones,
  // -1 and -2, lead to texts 3 and 4.
  Codes codes = parseCodes(codewords::coeffToken[nC < 0 ? 2 - nC : std::min(nC / 2, 2)]);
  int totalCoeff = 0, trailingOnes = 0;
  for (Code& code : codes) {
    code.value = tokenValue(totalCoeff, trailingOnes);
    // Replaces the running values with pairs in the order of the text: (0, 0), (1, 0), (1, 1), (2,
    // 0) and so on. Trailing ones stop at the number of coefficients or at 3, so from three
    // coefficients on there are four words for each.
    if (++trailingOnes > std::min(totalCoeff, 3)) ++totalCoeff, trailingOnes = 0;
  }
  return codes;
}

// `blockSize` is 16, or 4 or 8 for chroma DC.
inline Codes totalZerosCodes(int blockSize, int totalCoeff) {
  // `totalCoeff` must be from 1 to one less than the block size, since an empty or full block has
  // no such code.
  if (blockSize == 4) return parseCodes(codewords::totalZerosDc420[totalCoeff - 1]);
  if (blockSize == 8) return parseCodes(codewords::totalZerosDc422[totalCoeff - 1]);
  return parseCodes(codewords::totalZeros[totalCoeff - 1]);
}

inline Codes runBeforeCodes(int zerosLeft) {
  // `zerosLeft` must be at least 1. From 7 on the last text is used, which has words for runs of
  // up to 14.
  return parseCodes(codewords::runBefore[std::min(zerosLeft, 7) - 1]);
}

inline int longestLength(const Codes& codes) {
  // The list must not be empty, as there would be no maximum.
  return std::ranges::max(codes, {}, &Code::length).length;
}

// The list that orbiHuffmanTableInitAlloc_32s takes.
inline std::vector<int32_t> codeList(const Codes& codes, const std::vector<int>& widths) {
  // The list holds a 0, the number of levels and their widths, then for each length a count
  // followed by pairs of bits and value, and -1 at the end. The codes "1 01 00" with one level of
  // width 2 give 0, 1, 2, then 1, 1, 0, then 2, 1, 1, 0, 2, then -1.
  std::vector<int32_t> list = {0, int32_t(widths.size())};
  for (const int width : widths) list.push_back(width);
  for (int length = 1; length <= longestLength(codes); ++length) {
    // A length without codes still gets its count of 0, because only the position in the list
    // tells which length a group is for.
    list.push_back(int32_t(std::ranges::count(codes, length, &Code::length)));
    for (const Code& code : codes) {
      if (code.length != length) continue;
      list.push_back(int32_t(code.bits));
      list.push_back(code.value);
    }
  }
  list.push_back(-1);
  return list;
}

// Lets a unique_ptr release the table through the library, which also allocated it.
struct FreeTable {
  void operator()(OrbiHuffmanTable_32s* table) const { orbiHuffmanTableFree_32s(table); }
};
using OwnedTable = std::unique_ptr<OrbiHuffmanTable_32s, FreeTable>;

// With as many levels as the codes need, none wider than `levelWidth`.
inline OwnedTable buildTable(const Codes& codes, int levelWidth) {
  std::vector<int> widths;
  // The widths add up to the longest code: 16 bits at a width of 8 give 8 and 8, and 9 bits give 8
  // and 1. `levelWidth` must be positive or the loop would not end.
  for (int left = longestLength(codes); left > 0; left -= levelWidth)
    widths.push_back(std::min(left, levelWidth));
  OrbiHuffmanTable_32s* table = nullptr;
  // The temporary list lives until the end of this statement, so its data stays valid throughout
  // the call.
  const OrbStatus status = orbiHuffmanTableInitAlloc_32s(codeList(codes, widths).data(), &table);
  if (status != orbStatusNoError) throw std::runtime_error(orbGetStatusString(status));
  return OwnedTable(table);
}

// All the tables of a decoder, arranged as the library's functions take them.
class CavlcTables {
 public:
  using Table = const OrbiHuffmanTable_32s*;

  explicit CavlcTables(int levelWidth = 8) {
    // Keeps ownership in `owned_` and hands out the plain pointer. Growth of the vector moves only
    // the owners, not the tables, so earlier pointers remain valid.
    const auto add = [&](const Codes& codes) {
      return owned_.emplace_back(buildTable(codes, levelWidth)).get();
    };
    coeffToken = {add(coeffTokenCodes(0)), add(coeffTokenCodes(2)), add(coeffTokenCodes(4))};
    coeffTokenDc420 = add(coeffTokenCodes(-1));
    coeffTokenDc422 = add(coeffTokenCodes(-2));
    // The arrays are indexed by TotalCoeff itself, unlike the texts, so entry 0 stays null. The
    // same holds for both chroma DC arrays.
    for (int i = 1; i < 16; ++i) totalZeros[i] = add(totalZerosCodes(16, i));
    for (int i = 1; i < 4; ++i) totalZerosDc420[i] = add(totalZerosCodes(4, i));
    for (int i = 1; i < 8; ++i) totalZerosDc422[i] = add(totalZerosCodes(8, i));
    // Indexed by the zeros left. Entries 8 to 14 share the table of entry 7, which works because
    // the loop reaches 7 first.
    for (int i = 1; i < 15; ++i) runBefore[i] = i <= 7 ? add(runBeforeCodes(i)) : runBefore[7];
  }

  std::array<Table, 3> coeffToken{};
  Table coeffTokenDc420{}, coeffTokenDc422{};
  std::array<Table, 16> totalZeros{};
  std::array<Table, 4> totalZerosDc420{};
  std::array<Table, 8> totalZerosDc422{};
  std::array<Table, 15> runBefore{};

 private:
  // Frees the tables with the object, so the pointers above must not be used after it is gone. It
  // also makes the class impossible to copy, which keeps two objects from freeing the same table.
  std::vector<OwnedTable> owned_;
};

// The raster index of each scan position in a 4x4 block of a frame.
inline constexpr int32_t zigzagScan4x4[16] = {0, 1, 4, 8, 5, 2, 3, 6, 9, 12, 13, 10, 7, 11, 14, 15};

}  // namespace orb::test
