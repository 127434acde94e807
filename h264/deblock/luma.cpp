// The luma edges of a macroblock of 8-bit samples.
#include "h264/deblock/walk.h"

namespace orb::ORB_LEVEL::h264 {
namespace {

using namespace deblock;

// `level` is a compile-time constant, so each build of this file has one fixed set of rules. Above
// level 0, inner edges get `Strong::never`.
constexpr Strong innerStrong = level == 0 ? Strong::bySegment : Strong::never;
constexpr Rules horizontalRules = {.outer = level >= 2 ? Strong::byEdge : Strong::bySegment,
                                   .inner = innerStrong};
// Unlike the horizontal rules, these use `byHalf` for the outer edge from level 2 on, and turn on
// `skipsFrom128` there.
constexpr Rules verticalRules = {.outer = level >= 2 ? Strong::byHalf : Strong::bySegment,
                                 .inner = innerStrong,
                                 .skipsFrom128 = level >= 2};

}  // namespace

OrbStatus orbiFilterDeblockingLuma_HorEdge_H264_8u_C1IR(uint8_t* pSrcDst, int step,
                                                        const uint8_t* pAlpha, const uint8_t* pBeta,
                                                        const uint8_t* pTc0, const uint8_t* pBS) {
  // No largest sample is passed, so the default of 255 holds. With inner edges in the set, element
  // 0 of `pAlpha` and `pBeta` serves the outer edge and element 1 the inner ones.
  return checkAndFilter<lumaHorizontal, horizontalRules>(pSrcDst, step, pAlpha, pBeta, pTc0, pBS);
}

OrbStatus orbiFilterDeblockingLuma_VerEdge_H264_8u_C1IR(uint8_t* pSrcDst, int step,
                                                        const uint8_t* pAlpha, const uint8_t* pBeta,
                                                        const uint8_t* pTc0, const uint8_t* pBS) {
  return checkAndFilter<lumaVertical, verticalRules>(pSrcDst, step, pAlpha, pBeta, pTc0, pBS);
}

}  // namespace orb::ORB_LEVEL::h264
