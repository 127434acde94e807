// What the steps of decoding know about a macroblock.
//
// Positions inside a macroblock count 4x4 blocks, and arrays over them are indexed by 4 * y + x.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "tests/streams/frame_store.h"

namespace orb::streams {

struct Slice : SliceHeader {
  Frame& frame;
  ReferenceList references[2];
  // The weight of list 1, out of 64, by the index in list 0 and that in list 1.
  int16_t biWeights[maxReferences][maxReferences] = {};
};

// The position of each luma block, in decoding order.
inline constexpr uint8_t blockPositions[16] = {0, 1, 4,  5,  2,  3,  6,  7,
                                               8, 9, 12, 13, 10, 11, 14, 15};

struct Partition {
  uint8_t x, y, width, height;
};

struct MotionVector {
  int16_t x = 0, y = 0;

  bool operator==(const MotionVector&) const = default;
};

// A block's prediction from one list. By default it has none.
struct Motion {
  MotionVector vector = {};
  int16_t refIdx = -1;
  int16_t frameId = -1;
};

enum class MacroblockType : uint8_t { inter, intraNxN, intra16x16, pcm };

// What later macroblocks and the deblocking filter need.
struct MacroblockRecord {
  MacroblockType type;
  bool transform8x8;
  int8_t qp[3];  // By plane, without the offset for the bit depth.
  FilterSettings filter;
  int slice;                 // The address of the slice's first macroblock.
  uint16_t nonZeroBlocks;    // A bit for each luma position whose transform block has coefficients.
  uint8_t partitionColumns;  // A bit for each column in which a partition begins,
  uint8_t partitionRows;     // and for each row.
  std::array<std::array<uint8_t, 16>, 3> totalCoeffs;  // By plane.
  std::array<uint8_t, 16> intraModes;                  // Only for intraNxN.
  Motion motion[2][16];                                // By list. Only for inter.

  bool isInter() const { return type == MacroblockType::inter; }
};

// The macroblock that is being decoded.
struct Macroblock {
  const Slice& slice;
  MacroblockRecord& record;
  int x, y;  // In luma samples.
  // Null where the picture or the slice has none.
  const MacroblockRecord *left, *top, *topLeft, *topRight;

  int lumaPattern = 0;    // A bit for each 8x8 block with a residual.
  int chromaPattern = 0;  // 0 for no residual, 1 for DC alone, 2 for all.
  int intra16x16Mode = 0;
  int intraChromaMode = 0;

  const Format& format() const { return slice.frame.format; }

  template <class Sample>
  Sample* samples(int plane) const {
    return slice.frame.at<Sample>(plane, x, y);
  }

  bool servesIntraPrediction(const MacroblockRecord* neighbour) const {
    return neighbour && !(neighbour->isInter() && slice.parameters.constrainedIntra);
  }
};

// The partitions of an inter macroblock, in decoding order.
class Partitions {
 public:
  void add(Partition partition) { all_[count_++] = partition; }
  const Partition* begin() const { return all_; }
  const Partition* end() const { return all_ + count_; }

 private:
  Partition all_[16];
  int count_ = 0;
};

}  // namespace orb::streams
