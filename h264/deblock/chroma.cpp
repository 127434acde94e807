// The edges of one 4:2:0 or 4:2:2 chroma block of 8-bit samples.
#include "h264/deblock/walk.h"
#include "orb/h264_deblock.h"

namespace orb::ORB_LEVEL::h264 {
namespace {

using namespace deblock;

// Strengths of 4, 3, 3, 3 on the outer edge show the difference: level 0 filters all of it
// strongly, while higher levels use the normal filter throughout. On the inner edge, a 4 selects
// the normal filter.
constexpr Rules horizontal420Rules = {
    .outer = level == 0 ? Strong::byFirstSegment : Strong::byEdge,
    .inner = Strong::never,
    .skipsFrom128 = level >= 1,
    .deltaRange = level >= 4 ? DeltaRange::signedByte : DeltaRange::full};
// Below level 2 each segment decides for itself, on both edges, so 4, 3, 3, 3 filters only the
// first one strongly.
constexpr Rules vertical420Rules = {
    .outer = level >= 2 ? Strong::byEdge : Strong::bySegment,
    .inner = level >= 2 ? Strong::never : Strong::bySegment,
    .skipsFrom128 = level >= 2,
    .deltaRange = level == 1 ? DeltaRange::within127 : DeltaRange::full};

// The first segment decides for inner edges as well: 4, 0, 0, 0 filters the whole edge strongly,
// and 3, 4, 4, 4 none of it.
constexpr Rules horizontal422Rules = {
    .outer = Strong::byFirstSegment, .inner = Strong::byFirstSegment, .wrapsTc = level < 4};
// The defaults hold otherwise, so each segment chooses its own filter.
constexpr Rules vertical422Rules = {.wrapsTc = level < 4};

template <EdgeSet set, Rules rules>
OrbStatus filterRecord(const OrbiDeblockEdge_8u* info) {
  // The fields are read before checkAndFilter runs, so the record itself has to be tested here.
  if (!info) return orbStatusNullPointer;
  return checkAndFilter<set, rules>(info->pSrcDst, info->step, info->pAlpha, info->pBeta,
                                    info->pTc0, info->pBS);
}

}  // namespace

// Of these two edges, the inner one has its strengths in bytes 8 to 11, as in the luma layout, but
// its tc0 in 4 to 7.
OrbStatus orbiFilterDeblockingChroma_HorEdge_H264_8u_C1IR(uint8_t* pSrcDst, int step,
                                                          const uint8_t* pAlpha,
                                                          const uint8_t* pBeta, const uint8_t* pTc0,
                                                          const uint8_t* pBS) {
  return checkAndFilter<chroma420Horizontal, horizontal420Rules>(pSrcDst, step, pAlpha, pBeta, pTc0,
                                                                 pBS);
}

OrbStatus orbiFilterDeblockingChroma_VerEdge_H264_8u_C1IR(uint8_t* pSrcDst, int step,
                                                          const uint8_t* pAlpha,
                                                          const uint8_t* pBeta, const uint8_t* pTc0,
                                                          const uint8_t* pBS) {
  return checkAndFilter<chroma420Vertical, vertical420Rules>(pSrcDst, step, pAlpha, pBeta, pTc0,
                                                             pBS);
}

// With four edges, strengths and tc0 share one layout: four bytes for each edge in turn.
OrbStatus orbiFilterDeblockingChroma422HorEdge_H264_8u_C1IR(
    const OrbiDeblockEdge_8u* pDeblockInfo) {
  return filterRecord<chroma422Horizontal, horizontal422Rules>(pDeblockInfo);
}

// Each edge has 16 lines, so a segment covers four of them instead of the two in 4:2:0.
OrbStatus orbiFilterDeblockingChroma422VerEdge_H264_8u_C1IR(
    const OrbiDeblockEdge_8u* pDeblockInfo) {
  return filterRecord<chroma422Vertical, vertical422Rules>(pDeblockInfo);
}

}  // namespace orb::ORB_LEVEL::h264
