/*
 * Parses marker segments into the frame, the tables and the scans, and refuses values by which
 * later stages could not size or index their storage. The frame header fixes each component's
 * geometry, and the table parsers fill numbered slots that a later definition overwrites.
 * parseScanHeader then resolves component ids and table numbers to pointers into the frame and the
 * tables, which must both outlive the Scan.
 */
#include "examples/jpeg/headers.h"

#include <cstring>
#include <numeric>
#include <tuple>

namespace example {
namespace {

constexpr int64_t mostPixels = 1 << 28;  // So that every size fits 32 bits.
constexpr int mostBlocksAlongMcu = 4, highestShift = 13;

// An index comes from a nibble or a whole byte of the file, so it can be as high as 255.
int slot(int index) {
  if (index >= Tables::slots) damaged("a table has an impossible number");
  return index;
}

template <class Table>
const Table& defined(const std::optional<Table> (&tables)[Tables::slots], int index) {
  if (!tables[slot(index)]) damaged("a scan needs a table that is not defined");
  return *tables[index];
}

// Takes the cursor by reference, so that successive calls read successive components.
Component parseComponent(Cursor& segment) {
  Component component;
  component.id = segment.byte();
  std::tie(component.mcuColumns, component.mcuRows) = segment.nibbles();
  component.quantIndex = segment.byte();
  for (const int blocks : {component.mcuColumns, component.mcuRows})
    if (blocks < 1 || blocks > mostBlocksAlongMcu) damaged("a sampling factor is impossible");
  return component;
}

// Measures each component against the first one's sampling factors. With 4:2:0 and a width of 100,
// Y has 2 x 2 blocks in an MCU and chroma 1 x 1: chroma is 50 samples wide, 7 MCUs of 16 samples
// cover the width, and so Y gets 14 block columns and chroma 7.
void layOut(Frame& frame) {
  const int columns = frame.components[0].mcuColumns, rows = frame.components[0].mcuRows;
  for (Component& component : frame.components) {
    const auto isReducedBy = [&](int across, int down) {
      return component.mcuColumns * across == columns && component.mcuRows * down == rows;
    };
    if (!isReducedBy(1, 1) && !isReducedBy(2, 1) && !isReducedBy(2, 2))
      unsupported("its sampling is not 4:4:4, 4:2:2 or 4:2:0");
    component.width = divideUp(frame.width * component.mcuColumns, columns);
    component.height = divideUp(frame.height * component.mcuRows, rows);
    component.blockColumns = divideUp(frame.width, blockSide * columns) * component.mcuColumns;
    component.blockRows = divideUp(frame.height, blockSide * rows) * component.mcuRows;
  }
}

void parseProgression(Cursor segment, Scan& scan, int memberCount) {
  scan.first = segment.byte();
  scan.last = segment.byte();
  const auto [previousShift, shift] = segment.nibbles();
  scan.shift = shift;
  // A previous shift of 0 marks the first pass over the band; any other adds bits to coefficients
  // that an earlier scan began.
  scan.refines = previousShift != 0;
  const bool isDc = scan.first == 0 && scan.last == 0;
  const bool isAc = scan.first > 0 && scan.first <= scan.last && scan.last < blockSize;
  // A scan holds either DC alone or a band within 1 to 63 of a single component, so a band from 0
  // to 5 is refused. decodeAc relies on this.
  if (!(isDc || (isAc && memberCount == 1)) || shift > highestShift)
    damaged("a progressive scan has impossible parameters");
}

Component& componentWithId(Frame& frame, int id) {
  for (Component& component : frame.components)
    if (component.id == id) return component;
  damaged("a scan names a component that the frame lacks");
}

}  // namespace

Frame parseFrameHeader(Cursor segment, bool isProgressive) {
  if (segment.byte() != 8) unsupported("its samples do not have 8 bits");
  Frame frame;
  frame.isProgressive = isProgressive;
  frame.height = segment.word();
  frame.width = segment.word();
  if (frame.width == 0 || frame.height == 0) unsupported("its header does not give its size");
  // Each side can be 65535, and the product of two such sides would overflow an int, hence the 64
  // bits.
  if (int64_t(frame.width) * frame.height > mostPixels) unsupported("it has too many pixels");

  const int count = segment.byte();
  if (count != 1 && count != 3) unsupported("it has neither one component nor three");
  for (int i = 0; i < count; ++i) frame.components.push_back(parseComponent(segment));
  layOut(frame);
  return frame;
}

void parseQuantTables(Cursor segment, Tables& tables) {
  // One segment may define several tables, one after the other.
  while (!segment.atEnd()) {
    const auto [hasWords, index] = segment.nibbles();
    QuantTable& table = tables.quant[slot(index)].emplace();
    if (hasWords) {
      int16_t words[blockSize];
      for (int16_t& word : words) word = int16_t(segment.word());
      // The library takes signed words. The conversions keep the bits, and an array of uint16_t
      // may be accessed as int16_t.
      check(orbiZigzagInv8x8_16s_C1(words, reinterpret_cast<int16_t*>(table.data())));
    } else {
      check(orbiQuantInvTableInit_JPEG_8u16u(segment.take(blockSize), table.data()));
    }
  }
}

void parseHuffmanTables(Cursor segment, Tables& tables) {
  constexpr int codeLengths = 16;
  while (!segment.atEnd()) {
    const auto [isAc, index] = segment.nibbles();
    const uint8_t* counts = segment.take(codeLengths);
    // The 16 counts add up to the number of values, at most 16 * 255 = 4080, and take() makes sure
    // that the segment holds them.
    const uint8_t* values = segment.take(std::accumulate(counts, counts + codeLengths, 0));
    auto& table = (isAc ? tables.ac : tables.dc)[slot(index)];
    check(orbiDecodeHuffmanSpecInit_JPEG_8u(counts, values, &table.emplace()));
  }
}

Scan parseScanHeader(Cursor segment, const Tables& tables, Frame& frame) {
  const int count = segment.byte();
  if (count < 1 || count > std::ssize(frame.components))
    damaged("a scan has an impossible number of components");
  // The members are set aside first, because the band that follows them decides which tables they
  // need.
  Cursor members({segment.take(2 * count), size_t(2 * count)});

  Scan scan;
  if (frame.isProgressive) parseProgression(segment, scan, count);
  else scan.last = blockSize - 1;

  // Refining DC reads bare bits, without a table. A sequential scan, from 0 to 63, needs both
  // tables; a band from 1 to 5 needs only AC. A table that is not needed may be undefined.
  const bool needsDc = scan.first == 0 && !scan.refines, needsAc = scan.last > 0;
  while (!members.atEnd()) {
    Component& component = componentWithId(frame, members.byte());
    // This is a copy, since a later segment may refill the slot before the component's blocks are
    // transformed.
    if (!component.quantTable) component.quantTable = defined(tables.quant, component.quantIndex);
    const auto [dc, ac] = members.nibbles();
    scan.members.push_back({&component, needsDc ? &defined(tables.dc, dc) : nullptr,
                            needsAc ? &defined(tables.ac, ac) : nullptr});
  }
  return scan;
}

// A segment too short to hold the transform byte denies nothing.
bool deniesYCbCr(Cursor segment) {
  constexpr size_t transformOffset = 11;
  const auto bytes = segment.rest();
  return bytes.size() > transformOffset && std::memcmp(bytes.data(), "Adobe", 5) == 0 &&
         bytes[transformOffset] == 0;
}

}  // namespace example
