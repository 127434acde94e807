// Intra prediction, in place. Nothing here checks its arguments or reads a missing neighbour.
#pragma once

#include "h264/reconstruct/area.h"
#include "h264/reconstruct/tables.h"

namespace orb::ORB_LEVEL::h264::reconstruct {

using namespace orb::h264::reconstruct;

// The nine modes of 4x4 and 8x8 luma blocks, as H.264 numbers them.
enum class BlockMode {
  vertical,
  horizontal,
  dc,
  diagonalDownLeft,
  diagonalDownRight,
  verticalRight,
  horizontalDown,
  verticalLeft,
  horizontalUp
};
inline constexpr unsigned blockModeCount = 9;

// The middle of the sample range stands in for missing neighbours.
template <class Sample>
void orbiPredictIntra4x4_H264(const Area<Sample>& block, BlockMode mode,
                              OrbiIntraAvail_H264 neighbours);
template <class Sample>
void orbiPredictIntra8x8_H264(const Area<Sample>& block, BlockMode mode,
                              OrbiIntraAvail_H264 neighbours);

// The four modes of a whole plane, as H.264 numbers them for luma.
enum class PlaneMode { vertical, horizontal, dc, plane };
inline constexpr unsigned planeModeCount = 4;

// Only the DC mode can do without its neighbours.
ORB_INLINE bool canPredict(PlaneMode mode, int edgeFlags) {
  switch (mode) {
    case PlaneMode::vertical: return !(edgeFlags & orbEdgeNoTop);
    case PlaneMode::horizontal: return !(edgeFlags & orbEdgeNoLeft);
    case PlaneMode::plane: return !(edgeFlags & (orbEdgeNoTop | orbEdgeNoLeft | orbEdgeNoTopLeft));
    default: return true;
  }
}

template <class Sample>
void orbiPredictIntra16x16_H264(const Area<Sample>& plane, PlaneMode mode, int edgeFlags);

// A plane 8 samples wide. `lowerEdgeFlags` governs the left neighbours from row 4 on.
template <int Height, class Sample>
void orbiPredictChroma_H264(const Area<Sample>& plane, PlaneMode mode, int edgeFlags,
                            int lowerEdgeFlags);

// The DC prediction from the sums of `Count` samples on either side, as far as they are there.
template <int Count, class Sample>
ORB_INLINE Sample meanOfSides(bool top, int topSum, bool left, int leftSum, Sample neither) {
  constexpr int shift = __builtin_ctz(Count);
  if (top && left) return Sample((topSum + leftSum + Count) >> (shift + 1));
  if (top || left) return Sample(((top ? topSum : leftSum) + Count / 2) >> shift);
  return neither;
}

template <int Count, class Sample>
ORB_INLINE int sumOfLeftColumn(Area<Sample> block) {
  int sum = 0;
  for (int y = 0; y < Count; ++y) sum += block.at(-1, y);
  return sum;
}

}  // namespace orb::ORB_LEVEL::h264::reconstruct
