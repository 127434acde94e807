/*
 * Checks the tables that the library builds from code lists, word by word, and the lists it must
 * refuse. expectTable() builds from a list, compares the result and frees it; the other tests
 * inspect links between sub-tables and the state after errors.
 */
#include "tests/h264/entropy/cavlc_tables.h"
#include "tests/support/harness.h"

namespace orb::test {
namespace {

using Words = std::vector<int32_t>;

// Fills the entries that no code reaches.
constexpr int32_t empty = 0xF0F101;

void expectTable(const Words& list, const Words& expected, auto build) {
  const Buffer<int32_t> source(list);
  const HeapWatch heap;
  OrbiHuffmanTable_32s* table = nullptr;
  ASSERT_EQ(build(source.data(), &table), orbStatusNoError);
  // Checked first, so that the comparison below stays inside the allocation.
  EXPECT_GE(heap.bytesGranted, expected.size() * sizeof(int32_t));
  EXPECT_EQ(Words(table, table + expected.size()), expected);
  EXPECT_EQ(orbiHuffmanTableFree_32s(table), orbStatusNoError);
}

LEVEL_TEST(HuffmanTable, HasTheDocumentedLayout) {
  // A list holds a leading 0, the number of levels, their widths, then for each code length a
  // count with pairs of code and value, and -1. A table starts with its width. An entry is value
  // << 8 plus the bits left unused: 5 with a 1-bit code in a 2-bit table gives 0x501 twice. A low
  // byte of 0x80 marks a link, so 0x580 leads to the sub-table at index 5.
  const struct {
    const char* what;
    Words list, table;
  } cases[] = {
      {"two levels",
       {0, 2, 2, 2, 1, 1, 5, 1, 1, 7, 1, 1, 9, 2, 1, 11, 0, 13, -1},
       {2, 0x580, 0x700, 0x501, 0x501, 2, 0xD00, 0xB00, 0x901, 0x901}},
      {"sub-tables in the order of the list",
       {0, 2, 1, 1, 0, 3, 3, 1, 0, 2, 2, 3, -1},
       {1, 0x680, 0x380, 1, 0x300, 0x100, 1, 0x200, empty}},
      {"gaps and a negative value", {0, 1, 2, 1, 0, -2, -1}, {2, -0x1FF, -0x1FF, empty, empty}},
      {"a code beyond all widths", {0, 2, 1, 1, 1, 1, 5, 0, 1, 0, 6, -1}, {1, empty, 0x500}},
      {"a code that starts with another", {0, 2, 1, 4, 1, 1, 5, 1, 3, 6, -1}, {1, empty, 0x500}},
      {"bits above a code's length", {0, 1, 1, 1, -1, 5, -1}, {1, empty, 0x500}},
      {"a huge level that no code reaches", {0, 2, 1, 99, 1, 0, 5, -1}, {1, 0x500, empty}},
  };
  for (const auto& [what, list, table] : cases) {
    SCOPED_TRACE(what);
    expectTable(list, table, orbiHuffmanTableInitAlloc_32s);
  }
  // Run-level entries hold the level from bit 16, the run in one byte, then the unused bits: a run
  // of 0x1FF is cut to 0xFF.
  expectTable({0, 1, 2, 1, 1, 3, -2, 1, 1, 0x1FF, 7, -1},
              {2, empty, 0x0007FF00, int32_t(0xFFFE0301), int32_t(0xFFFE0301)},
              orbiHuffmanRunLevelTableInitAlloc_32s);
}

LEVEL_TEST(HuffmanTable, LinksToAMultipleOf256) {
  // The first level fills indices 0 to 256, and each of its 16 sub-tables takes 17 words. The last
  // starts at 257 + 15 * 17 = 512, whose low byte is zero, so the link must keep the whole index.
  Codes codes;
  for (int i = 0; i < 256; ++i) codes.push_back({uint32_t(i), 12, i});
  const OwnedTable table = buildTable(codes, 8);
  EXPECT_EQ(table.get()[1 + 15], 512 << 8 | 0x80);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(table.get()[513 + i], (240 + i) << 8);
}

LEVEL_TEST(HuffmanTable, ErrorsLeaveNothingBehind) {
  const Codes oneCode = {{0, 1, 5}}, longCode = {{0, 24, 5}};
  const Words impossible[] = {
      {0, 1, 2, -1},  // No codes.
      {0, 1, 2, 0, 0, -1},
      codeList(oneCode, {29}),  // The bytes would wrap.
      codeList(oneCode, {30}),
      codeList(oneCode, {32}),
      codeList(oneCode, {-1}),
      codeList(longCode, {1, 30}),
      codeList(longCode, {23, 1}),  // A link cannot reach beyond the first level.
  };
  // The pointer must still lead here at the end: a failed call may not overwrite it, not even with
  // null.
  OrbiHuffmanTable_32s sentinel = 0;
  OrbiHuffmanTable_32s* table = &sentinel;
  for (const Words& list : impossible) {
    const HeapWatch heap;
    EXPECT_EQ(orbiHuffmanTableInitAlloc_32s(list.data(), &table), orbStatusMemoryError);
  }
  // This list is valid, so the memory error can only come from the refused allocation.
  const Words list = codeList(oneCode, {1});
  const HeapWatch refusing(0);
  EXPECT_EQ(orbiHuffmanTableInitAlloc_32s(list.data(), &table), orbStatusMemoryError);
  EXPECT_EQ(orbiHuffmanTableInitAlloc_32s(nullptr, &table), orbStatusNullPointer);
  EXPECT_EQ(orbiHuffmanRunLevelTableInitAlloc_32s(list.data(), nullptr), orbStatusNullPointer);
  EXPECT_EQ(orbiHuffmanTableFree_32s(nullptr), orbStatusNullPointer);
  EXPECT_EQ(table, &sentinel);
}

}  // namespace
}  // namespace orb::test
