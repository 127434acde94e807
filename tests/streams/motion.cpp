/*
 * Works out the motion of an inter macroblock and leaves it in the macroblock's record.
 * parseMotion reads the division into regions and partitions first, then the reference indices of
 * both lists, then the vectors, which is their order in the stream. A skipped macroblock reads
 * nothing and gets a single partition with an inferred vector. For each list a MotionField
 * predicts a vector from neighbouring blocks and is then told the final one, so partitions must be
 * set in decoding order.
 */
#include "tests/streams/motion.h"

#include <algorithm>

namespace orb::streams {
namespace {

constexpr Partition wholeMacroblock = {0, 0, 4, 4};

// ---- Prediction of vectors ----

int16_t median(int16_t a, int16_t b, int16_t c) {
  // For 5, 1 and 3 this is max(1, min(5, 3)) = 3.
  return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// The motion of one list in and around a macroblock, as its partitions become known.
class MotionField {
 public:
  MotionField(Macroblock& macroblock, int list) : macroblock_(macroblock), list_(list) {}

  // `refIdx` is -1 for a partition that does not use the list.
  void set(Partition partition, int refIdx, MotionVector vector) {
    // A partition that does not use the list still stores this empty motion. It overwrites what
    // the record held and lets later blocks see an available neighbour without a reference.
    Motion motion;
    if (refIdx >= 0) {
      const ReferenceList& references = macroblock_.slice.references[list_];
      // The index was read against the count in the slice header, and the list itself can be
      // shorter.
      if (refIdx >= std::ssize(references)) damaged("a reference picture is missing");
      motion = {vector, int16_t(refIdx), int16_t(references[refIdx]->id)};
    }
    for (int y = partition.y; y < partition.y + partition.height; ++y) {
      std::fill_n(&macroblock_.record.motion[list_][4 * y + partition.x], partition.width, motion);
      // One bit for each block of the row. For a partition at x = 2 with width 2, row 1 sets 3 <<
      // 6, which is bits 6 and 7.
      known_ |= ((1 << partition.width) - 1) << (4 * y + partition.x);
    }
  }

  MotionVector predict(Partition partition, int refIdx) const {
    const auto [x, y, width, height] = partition;
    // The neighbours are the blocks to the left, above, and above to the right.
    const Motion *a = at(x - 1, y), *b = at(x, y - 1), *c = at(x + width, y - 1);
    // The block above to the left stands in where the one to the right is not available, often
    // because it is decoded later.
    if (!c) c = at(x - 1, y - 1);
    // With nothing available above, the left neighbour counts three times and the median is its
    // vector. This must come before the nulls are replaced, since an available block without
    // motion does not count as missing.
    if (!b && !c) b = c = a;
    if (!a) a = &none;
    if (!b) b = &none;
    if (!c) c = &none;

    // Each half of a macroblock has a favourite neighbour.
    const Motion* favourite = nullptr;
    // The upper half prefers the block above and the lower half the left one. Of two halves side
    // by side, the left prefers its left neighbour and the right the one above to the right.
    if (width == 4 && height == 2) favourite = y == 0 ? b : a;
    if (width == 2 && height == 4) favourite = x == 0 ? a : c;
    if (favourite && favourite->refIdx == refIdx) return favourite->vector;

    // A single neighbour with the same reference decides alone. Otherwise all three enter the
    // median, whatever their references, with a zero vector for those that do not use the list.
    if ((a->refIdx == refIdx) + (b->refIdx == refIdx) + (c->refIdx == refIdx) == 1)
      return (a->refIdx == refIdx ? a : b->refIdx == refIdx ? b : c)->vector;
    return {median(a->vector.x, b->vector.x, c->vector.x),
            median(a->vector.y, b->vector.y, c->vector.y)};
  }

  MotionVector predictSkipped() const {
    // The vector is zero if either neighbour is unavailable, or if either rests on reference 0
    // with a zero vector.
    for (const Motion* neighbour : {at(-1, 0), at(0, -1)})
      if (!neighbour || (neighbour->refIdx == 0 && neighbour->vector == MotionVector())) return {};
    return predict(wholeMacroblock, 0);
  }

 private:
  static constexpr Motion none = {};

  // Null for a block that is not available. `x` is -1 to 4 and `y` -1 to 3.
  const Motion* at(int x, int y) const {
    const MacroblockRecord* owner = ownerOf(x, y);
    if (!owner) return nullptr;
    // Masking maps -1 to 3 and 4 to 0, the facing edge of the neighbouring macroblock. An intra
    // neighbour is available but has no motion, which predict treats differently from null.
    return owner->isInter() ? &owner->motion[list_][4 * (y & 3) + (x & 3)] : &none;
  }

  const MacroblockRecord* ownerOf(int x, int y) const {
    if (y < 0) return x < 0 ? macroblock_.topLeft : x < 4 ? macroblock_.top : macroblock_.topRight;
    if (x < 0) return macroblock_.left;
    // Within the macroblock a block counts only once set has covered it. At x = 4 the block lies
    // in the next macroblock, which is not decoded yet.
    return x < 4 && known_ >> (4 * y + x) & 1 ? &macroblock_.record : nullptr;
  }

  Macroblock& macroblock_;
  int list_;
  int known_ = 0;  // A bit for each position.
};

// ---- Syntax ----

enum Lists : uint8_t { l0 = 1, l1 = 2, both = 3 };

// How a macroblock or a quarter of one is divided, and the lists of its first and second piece.
struct Division {
  uint8_t width, height;
  Lists lists[2];
};

// Tables 7-13 and 7-14, up to the types with four quarters. B's type 0 is direct prediction.
constexpr Division pTypes[] = {{4, 4, {l0}}, {4, 2, {l0, l0}}, {2, 4, {l0, l0}}};
constexpr Division bTypesFrom1[] = {{4, 4, {l0}},       {4, 4, {l1}},         {4, 4, {both}},
                                    {4, 2, {l0, l0}},   {2, 4, {l0, l0}},     {4, 2, {l1, l1}},
                                    {2, 4, {l1, l1}},   {4, 2, {l0, l1}},     {2, 4, {l0, l1}},
                                    {4, 2, {l1, l0}},   {2, 4, {l1, l0}},     {4, 2, {l0, both}},
                                    {2, 4, {l0, both}}, {4, 2, {l1, both}},   {2, 4, {l1, both}},
                                    {4, 2, {both, l0}}, {2, 4, {both, l0}},   {4, 2, {both, l1}},
                                    {2, 4, {both, l1}}, {4, 2, {both, both}}, {2, 4, {both, both}}};
constexpr int pTypeWithoutRefIdx = 4;

// Tables 7-17 and 7-18. All pieces of a quarter use the same lists.
constexpr Division pSubTypes[] = {{2, 2, {l0}}, {2, 1, {l0}}, {1, 2, {l0}}, {1, 1, {l0}}};
constexpr Division bSubTypesFrom1[] = {
    {2, 2, {l0}}, {2, 2, {l1}},   {2, 2, {both}}, {2, 1, {l0}}, {1, 2, {l0}}, {2, 1, {l1}},
    {1, 2, {l1}}, {2, 1, {both}}, {1, 2, {both}}, {1, 1, {l0}}, {1, 1, {l1}}, {1, 1, {both}}};

// Goes row by row, so a whole macroblock in 2 by 2 pieces gives (0, 0), (2, 0), (0, 2) and (2, 2).
void divide(Partition area, const Division& division, auto take) {
  for (uint8_t y = area.y; y < area.y + area.height; y += division.height)
    for (uint8_t x = area.x; x < area.x + area.width; x += division.width)
      take(Partition{x, y, division.width, division.height});
}

// The index of a B type in a table that leaves out direct prediction.
int withoutDirect(int type) {
  if (type == 0) unsupported("direct prediction");
  return type - 1;
}

const Division& parseSubType(BitReader& bits, SliceType slice) {
  if (slice == SliceType::p) return pSubTypes[bits.ue("sub_mb_type", std::size(pSubTypes) - 1)];
  // The highest value is the table's size, not one less, because type 0 has no entry.
  return bSubTypesFrom1[withoutDirect(bits.ue("sub_mb_type", std::size(bSubTypesFrom1)))];
}

// A macroblock has up to four regions, each with its own references and one or more partitions.
struct Layout {
  Partitions partitions;
  int regionCount = 0;
  Lists lists[4];
  int partitionCounts[4];

  void addRegion(Partition area, const Division& division, Lists regionLists) {
    const Partition* first = partitions.end();
    divide(area, division, [&](Partition partition) { partitions.add(partition); });
    lists[regionCount] = regionLists;
    partitionCounts[regionCount++] = int(partitions.end() - first);
  }
};

Layout parseLayout(BitReader& bits, SliceType slice, int type) {
  const auto types = slice == SliceType::p ? std::span<const Division>(pTypes) : bTypesFrom1;
  const int index = slice == SliceType::p ? type : withoutDirect(type);
  Layout layout;
  // Types beyond the table have four quarters, each with a type of its own. These are 3 and 4 in P
  // slices and 22 in B slices.
  if (index < std::ssize(types)) {
    divide(wholeMacroblock, types[index], [&](Partition area) {
      // regionCount is read before addRegion raises it, so the first piece takes lists[0] and the
      // second lists[1].
      layout.addRegion(area, types[index], types[index].lists[layout.regionCount]);
    });
  } else {
    divide(wholeMacroblock, {2, 2, {}}, [&](Partition quarter) {
      const Division& division = parseSubType(bits, slice);
      layout.addRegion(quarter, division, division.lists[0]);
    });
  }
  return layout;
}

MotionVector parseVector(BitReader& bits, MotionVector predicted) {
  // The cast wraps the sum to 16 bits, so 32767 plus 1 becomes -32768.
  return {int16_t(predicted.x + bits.se("mvd", INT16_MIN, INT16_MAX)),
          int16_t(predicted.y + bits.se("mvd", INT16_MIN, INT16_MAX))};
}

// The field is a copy with its own set of known blocks, but it writes through to the macroblock's
// record.
void parseVectors(BitReader& bits, MotionField field, const Layout& layout, const int* refIdxs) {
  const Partition* partition = layout.partitions.begin();
  for (int region = 0; region < layout.regionCount; ++region) {
    const int refIdx = refIdxs[region];
    for (int i = 0; i < layout.partitionCounts[region]; ++i, ++partition)
      field.set(*partition, refIdx,
                refIdx < 0 ? MotionVector() : parseVector(bits, field.predict(*partition, refIdx)));
  }
}

void recordPartitions(MacroblockRecord& record, const Partitions& partitions) {
  record.type = MacroblockType::inter;
  record.partitionColumns = record.partitionRows = 0;
  for (const Partition& partition : partitions) {
    // Two partitions of 16 by 8 samples give columns 0b0001 and rows 0b0101.
    record.partitionColumns |= uint8_t(1 << partition.x);
    record.partitionRows |= uint8_t(1 << partition.y);
  }
}

}  // namespace

Partitions parseMotion(BitReader& bits, Macroblock& macroblock, int type) {
  const Slice& slice = macroblock.slice;
  const Layout layout = parseLayout(bits, slice.type, type);
  // Has to precede the vectors, because MotionField ignores the motion of a record that is not
  // marked inter, this one included.
  recordPartitions(macroblock.record, layout.partitions);

  // This type has four quarters that all use reference 0, so no indices are coded.
  const bool hasRefIdxs = !(slice.type == SliceType::p && type == pTypeWithoutRefIdx);
  int refIdxs[2][4];
  for (const int list : {0, 1}) {
    const int highest = hasRefIdxs ? slice.referenceCounts[list] - 1 : 0;
    for (int region = 0; region < layout.regionCount; ++region) {
      // With only one reference to choose from, nothing is read and the index is 0.
      const bool usesList = layout.lists[region] >> list & 1;
      refIdxs[list][region] = !usesList ? -1 : highest > 0 ? bits.te("ref_idx", highest) : 0;
    }
  }
  for (const int list : {0, 1}) parseVectors(bits, {macroblock, list}, layout, refIdxs[list]);
  return layout.partitions;
}

Partitions inferSkippedMotion(Macroblock& macroblock) {
  if (macroblock.slice.type == SliceType::b) unsupported("direct prediction");
  Partitions partitions;
  partitions.add(wholeMacroblock);
  recordPartitions(macroblock.record, partitions);
  MotionField list0(macroblock, 0), list1(macroblock, 1);
  list0.set(wholeMacroblock, 0, list0.predictSkipped());
  // Clears list 1, so that neither prediction nor later neighbours pick up stale motion.
  list1.set(wholeMacroblock, -1, {});
  return partitions;
}

}  // namespace orb::streams
