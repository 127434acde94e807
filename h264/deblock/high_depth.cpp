// The edges of blocks of 16-bit samples. Every level follows the rules of the 8-bit level 0.
#include "h264/deblock/walk.h"
#include "orb/h264_deblock.h"

namespace orb::ORB_LEVEL::h264 {
namespace {

using namespace deblock;

// The two horizontal chroma layouts differ in their inner edges alone: `never` here,
// `byFirstSegment` for 4:2:2. The other functions below pass the default Rules.
constexpr Rules horizontal420Rules = {.outer = Strong::byFirstSegment, .inner = Strong::never};
constexpr Rules horizontal422Rules = {.outer = Strong::byFirstSegment,
                                      .inner = Strong::byFirstSegment};

// A depth of 10 gives 1023. Depths outside 1 to 15, 0 and negative ones included, give 65535, and
// testing the range first keeps such a value out of the shift.
int maxSampleOf(int bitDepth) {
  return bitDepth >= 1 && bitDepth < 16 ? (1 << bitDepth) - 1 : UINT16_MAX;
}

// Only the record pointer is tested here, since it must be read first; `checkAndFilter` tests the
// five pointers inside and reports a null one with the same status.
template <EdgeSet set, Rules rules = Rules{}>
OrbStatus filterRecord(const OrbiDeblockEdge_16u* info) {
  if (!info) return orbStatusNullPointer;
  // The depth goes on solely as the largest sample value. `thresholdsOf` is not given it, so alpha
  // and beta are not scaled by depth.
  return checkAndFilter<set, rules>(info->pSrcDst, info->step, info->pAlpha, info->pBeta,
                                    info->pTc0, info->pBS, maxSampleOf(info->bitDepth));
}

}  // namespace

OrbStatus orbiFilterDeblockingLumaHorEdge_H264_16u_C1IR(const OrbiDeblockEdge_16u* pDeblockInfo) {
  return filterRecord<lumaHorizontal>(pDeblockInfo);
}

OrbStatus orbiFilterDeblockingLumaVerEdge_H264_16u_C1IR(const OrbiDeblockEdge_16u* pDeblockInfo) {
  return filterRecord<lumaVertical>(pDeblockInfo);
}

OrbStatus orbiFilterDeblockingChromaHorEdge_H264_16u_C1IR(const OrbiDeblockEdge_16u* pDeblockInfo) {
  return filterRecord<chroma420Horizontal, horizontal420Rules>(pDeblockInfo);
}

OrbStatus orbiFilterDeblockingChromaVerEdge_H264_16u_C1IR(const OrbiDeblockEdge_16u* pDeblockInfo) {
  return filterRecord<chroma420Vertical>(pDeblockInfo);
}

OrbStatus orbiFilterDeblockingLumaVerEdgeMBAFF_H264_16u_C1IR(
    const OrbiDeblockEdge_16u* pDeblockInfo) {
  return filterRecord<lumaMbaff>(pDeblockInfo);
}

OrbStatus orbiFilterDeblockingChromaVerEdgeMBAFF_H264_16u_C1IR(
    const OrbiDeblockEdge_16u* pDeblockInfo) {
  return filterRecord<chromaMbaff>(pDeblockInfo);
}

OrbStatus orbiFilterDeblockingChroma422HorEdge_H264_16u_C1IR(
    const OrbiDeblockEdge_16u* pDeblockInfo) {
  return filterRecord<chroma422Horizontal, horizontal422Rules>(pDeblockInfo);
}

OrbStatus orbiFilterDeblockingChroma422VerEdge_H264_16u_C1IR(
    const OrbiDeblockEdge_16u* pDeblockInfo) {
  return filterRecord<chroma422Vertical>(pDeblockInfo);
}

}  // namespace orb::ORB_LEVEL::h264
