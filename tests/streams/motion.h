// The partitions, references and vectors of an inter macroblock (H.264 7.3.5.1, 7.3.5.2, 8.4.1).
#pragma once

#include "tests/streams/macroblock.h"

namespace orb::streams {

// The number of values of mb_type that stand for inter macroblocks. The intra types follow them.
constexpr int interTypeCount(SliceType slice) {
  return slice == SliceType::p ? 5 : slice == SliceType::b ? 23 : 0;
}

// Both leave the motion in the macroblock's record.
Partitions parseMotion(BitReader& bits, Macroblock& macroblock, int type);
Partitions inferSkippedMotion(Macroblock& macroblock);

}  // namespace orb::streams
