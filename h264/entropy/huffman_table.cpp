// Building a lookup table from the caller's list of codes: one pass to size it, one to fill it.
#include "h264/entropy/huffman_table.h"

#include <algorithm>
#include <optional>
#include <span>

#include "core/allocator.h"
#include "core/checks.h"

namespace orb::h264::huffman {
namespace {

constexpr int32_t widestLevel = 28;  // The bytes of a wider one do not fit an int.
constexpr int64_t highestLink = INT32_MAX >> valueShift;

enum class Form { plain, runLevel };

// Each entry of a level and the width before them.
int64_t wordsOfLevel(int32_t width) { return (int64_t(1) << width) + 1; }

uint32_t lowBits(uint32_t bits, int64_t count) {
  return count < 32 ? bits & ((1u << count) - 1) : bits;
}

struct Code {
  uint32_t bits;
  int64_t length;
  int32_t value;

  uint32_t prefix(int64_t count) const {
    return length - count < 32 ? bits >> (length - count) : 0;
  }
};

// The caller's list, read in place.
class CodeList {
 public:
  CodeList(const int32_t* words, Form form)
      : widths_(words + 2, std::max(words[1], 0)), form_(form) {
    for (const int32_t width : widths_) longestLength_ += width;
  }

  std::span<const int32_t> widths() const { return widths_; }

  bool empty() const {
    const int32_t* count = firstCount();
    while (*count == 0) ++count;
    return *count < 0;
  }

  // Calls visit(code, its index) for each code that the levels reach, the shortest first, for as
  // long as that returns true.
  bool all(auto visit) const {
    const int entryWords = form_ == Form::plain ? 2 : 3;
    const int32_t* word = firstCount();
    int64_t index = 0;
    for (int64_t length = 1; length <= longestLength_ && *word >= 0; ++length)
      for (int32_t count = *word++; count > 0; --count, word += entryWords) {
        const int32_t value = form_ == Form::plain ? word[1] : word[2] << 8 | uint8_t(word[1]);
        if (!visit(Code{lowBits(word[0], length), length, value}, index++)) return false;
      }
    return true;
  }

  int32_t firstWidth() const { return widths_.empty() ? 0 : widths_[0]; }

 private:
  const int32_t* firstCount() const { return widths_.data() + widths_.size(); }

  std::span<const int32_t> widths_;
  Form form_;
  int64_t longestLength_ = 0;
};

// No earlier code goes on beyond the same first `boundary` bits, so this one opens their sub-table.
bool opensSubTable(const CodeList& list, Code code, int64_t index, int64_t boundary) {
  return list.all([&](Code other, int64_t otherIndex) {
    return otherIndex >= index || other.length <= boundary ||
           other.prefix(boundary) != code.prefix(boundary);
  });
}

// Nothing if a level cannot be allocated or a link cannot reach it.
std::optional<int64_t> countWords(const CodeList& list) {
  const auto fits = [](int32_t width) { return width >= 0 && width <= widestLevel; };
  if (!fits(list.firstWidth())) return {};
  int64_t words = wordsOfLevel(list.firstWidth());
  const bool allFit = list.all([&](Code code, int64_t index) {
    int64_t boundary = list.firstWidth();
    for (const int32_t width : list.widths().subspan(1)) {
      if (boundary >= code.length) break;
      if (opensSubTable(list, code, index, boundary)) {
        if (!fits(width) || words > highestLink) return false;
        words += wordsOfLevel(width);
      }
      boundary += width;
    }
    return true;
  });
  return allFit ? std::optional(words) : std::nullopt;
}

class TableWriter {
 public:
  TableWriter(int32_t* table, int64_t words, const CodeList& list)
      : table_(table), widths_(list.widths()) {
    std::fill_n(table, words, emptyEntry);
    appendLevel(list.firstWidth());
  }

  void place(Code code) {
    int32_t* current = table_;
    int64_t boundary = 0;
    for (size_t depth = 0;; ++depth) {
      const int32_t width = *current;
      boundary += width;
      if (boundary >= code.length) return placeLeaves(current, code, int(boundary - code.length));
      int32_t& entry = current[1 + lowBits(code.prefix(boundary), width)];
      if (entry == emptyEntry) entry = appendLevel(widths_[depth + 1]) << valueShift | linkFlag;
      if (!(entry & linkFlag)) return;  // A shorter code is a prefix of this one.
      current = table_ + (entry >> valueShift);
    }
  }

 private:
  int32_t appendLevel(int32_t width) {
    const int32_t index = firstFree_;
    table_[index] = width;
    firstFree_ += int32_t(wordsOfLevel(width));
    return index;
  }

  // The code ends `spareBits` before its level does, and any bits may follow it.
  static void placeLeaves(int32_t* level, Code code, int spareBits) {
    const uint32_t first = lowBits(code.bits << spareBits, *level);
    std::fill_n(level + 1 + first, 1 << spareBits, code.value << valueShift | spareBits);
  }

  int32_t* table_;
  std::span<const int32_t> widths_;
  int32_t firstFree_ = 0;
};

OrbStatus buildTable(const int32_t* words, Form form, OrbiHuffmanTable_32s** result) {
  if (anyNull(words, result)) return orbStatusNullPointer;
  const CodeList list(words, form);
  const std::optional<int64_t> size = list.empty() ? std::nullopt : countWords(list);
  int32_t* table = size ? orbMallocCount32(*size) : nullptr;
  if (!table) return orbStatusMemoryError;

  TableWriter writer(table, *size, list);
  list.all([&](Code code, int64_t) {
    writer.place(code);
    return true;
  });
  *result = table;
  return orbStatusNoError;
}

}  // namespace

OrbStatus buildPlainTable(const int32_t* pSrcTable, OrbiHuffmanTable_32s** ppDstTable) {
  return buildTable(pSrcTable, Form::plain, ppDstTable);
}

OrbStatus buildRunLevelTable(const int32_t* pSrcTable, OrbiHuffmanTable_32s** ppDstTable) {
  return buildTable(pSrcTable, Form::runLevel, ppDstTable);
}

OrbStatus freeTable(OrbiHuffmanTable_32s* pTable) {
  if (!pTable) return orbStatusNullPointer;
  orbFree(pTable);
  return orbStatusNoError;
}

}  // namespace orb::h264::huffman
