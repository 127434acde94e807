// Derives the lookup tables from the code lists, at compile time.
#include "mpeg4/texture/code_tables.h"

#include <algorithm>

#include "core/zigzag.h"
#include "mpeg4/texture/code_lists.h"

namespace orb::mpeg4 {
namespace {

// Calls `visit` with each pattern of `width` bits that begins with `code`, at the top of a word.
constexpr void forEachContinuation(std::string_view code, size_t width, auto visit) {
  uint32_t bits = 0;
  // The first character lands in bit 31, so "011" becomes 0x60000000.
  for (size_t i = 0; i < code.size(); ++i) bits |= uint32_t(code[i] == '1') << (31 - i);
  // `rest` counts through the bits between the code's end and `width`: 3 bits at a width of 12
  // have 512 continuations. A code longer than `width` would wrap the shift count, which stops the
  // compilation.
  for (uint32_t rest = 0; rest < 1u << (width - code.size()); ++rest)
    visit(bits | rest << (32 - width));
}

constexpr Codeword codewordOf(std::string_view code, Meaning meaning) {
  return {uint8_t(code.size()), meaning.last, meaning.run, meaning.level};
}

consteval void add(TcoefTable& table, std::string_view code, Meaning meaning) {
  // Short codes are spread over 12 bits too. For a pattern that does not begin with four zeros,
  // `indexOf` drops the last 3 bits, so eight patterns write the same value to one entry.
  forEachContinuation(code, table.longestCode, [&](uint32_t bits) {
    table.entries[table.indexOf(bits)] = codewordOf(code, meaning);
  });
}

consteval TcoefTable tcoefTable(Column column) {
  // Patterns that no code covers keep a length of 0, at which the decoding loop gives up with an
  // error.
  TcoefTable table = {};
  // The empty meaning puts a level of 0 beside a real length, and by that the decoding loop knows
  // the escape.
  add(table, tcoefEscape, {});
  for (const auto& code : tcoefCodes) add(table, code.bits, code.meanings[column]);
  return table;
}

consteval LevelRunMax levelRunMax(Column column) {
  LevelRunMax table = {};
  for (const auto& code : tcoefCodes) {
    const auto [last, run, level] = code.meanings[column];
    table.levelMax[last][run] = std::max(table.levelMax[last][run], level);
    // One more than the longest run is kept, 27 for a run of 26, so that 0 is left for a level
    // that has no code.
    table.runLimit[last][level] = std::max(table.runLimit[last][level], uint8_t(run + 1));
  }
  return table;
}

consteval ReversibleTable reversibleTable(Column column) {
  ReversibleTable table = {};
  uint8_t number = 0, nextGroup = table.entryCount;  // Entry 0 is "no codeword".
  const auto add = [&](std::string_view code, Meaning meaning) {
    table.entries[++number] = codewordOf(code, meaning);
    const bool isLong = code.size() > table.prefixBits;
    forEachContinuation(code, isLong ? table.longestCode : table.prefixBits, [&](uint32_t bits) {
      uint8_t& slot = table.byPrefix[table.prefixOf(bits)];
      // The first long code with a given prefix opens a group, numbered from 171 on. Later ones
      // find the slot taken and share the group, so slot 171 leads to row 0 of `bySuffix`.
      if (slot == 0) slot = isLong ? nextGroup++ : number;
      if (isLong) table.bySuffix[slot - table.entryCount][table.suffixOf(bits)] = number;
    });
  };
  add(reversibleEscape, {});
  for (const auto& code : reversibleCodes) add(code.bits, code.meanings[column]);
  return table;
}

consteval Scan inZigzagOrder() {
  Scan scan = {};
  std::copy_n(zigzagScan().begin(), coefficientCount, scan.positions);
  return scan;
}

constexpr Scan alternateHorizontal = {
    {0,  1,  2,  3,  8,  9,  16, 17, 10, 11, 4,  5,  6,  7,  15, 14, 13, 12, 19, 18, 24, 25,
     32, 33, 26, 27, 20, 21, 22, 23, 28, 29, 30, 31, 34, 35, 40, 41, 48, 49, 42, 43, 36, 37,
     38, 39, 44, 45, 46, 47, 50, 51, 56, 57, 58, 59, 52, 53, 54, 55, 60, 61, 62, 63}};

consteval Scan transposed(Scan scan) {
  // Swaps row and column: position 3, in row 0, becomes 24, in column 0. The scan thus starts 0,
  // 8, 16, 24, 1.
  for (uint8_t& position : scan.positions) position = uint8_t(position % 8 * 8 + position / 8);
  return scan;
}

consteval Scan inRasterOrder() {
  Scan scan = {};
  for (uint8_t i = 0; i < coefficientCount; ++i) scan.positions[i] = i;
  return scan;
}

}  // namespace

// The order is that of the selectors, with `rasterScan` as the last index. The header's extern
// declarations give this and the tables below external linkage, which constexpr alone would not.
constexpr Scan orbiScanTables_MPEG4[] = {inZigzagOrder(), transposed(alternateHorizontal),
                                         alternateHorizontal, inRasterOrder()};

constexpr IntraAndInter<TcoefTable> orbiTcoefTables_MPEG4 = {tcoefTable(intraColumn),
                                                             tcoefTable(interColumn)};
constexpr IntraAndInter<LevelRunMax> orbiLevelRunMax_MPEG4 = {levelRunMax(intraColumn),
                                                              levelRunMax(interColumn)};
constexpr IntraAndInter<ReversibleTable> orbiRvlcTables_MPEG4 = {reversibleTable(intraColumn),
                                                                 reversibleTable(interColumn)};
constexpr TcoefTable orbiAdvIntraTcoefTable_H263 = tcoefTable(advancedIntraColumn);

}  // namespace orb::mpeg4
