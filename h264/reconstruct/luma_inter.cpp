// Inter luma macroblocks: the residual, added to a prediction that the caller has made.
#include "h264/reconstruct/residual.h"

namespace orb::ORB_LEVEL::h264 {
namespace {

using namespace reconstruct;

// At level 1 the sums already saturate, but a consumed block still receives its residual. From
// level 2 it keeps its levels.
constexpr Form flat4x4 = {.flat = true, .saturatesFrom = 1, .keepsLevelsFrom = 2};
constexpr Form scaled4x4 = {};
// Shared with the high-depth function below, where saturatesFrom has no effect because that
// arithmetic wraps at every level.
constexpr Form scaled8x8 = {.blockSize = 8, .keepsLevelsFrom = 2};

template <Form form>
ORB_INLINE OrbStatus reconstructInter(const PlaneOfForm<form>& plane) {
  if (const OrbStatus status = checkPlanes<form>(usualSteps<form>, highestLumaQp, plane))
    return status;

  // Blocks of 4 give 4 per row and 16 in all; blocks of 8 give 2 per row and 4 in all.
  constexpr int blocksPerRow = 16 / form.blockSize, blocks = blocksPerRow * blocksPerRow;
  // Where the coded bits start depends on the number of blocks, and bits beyond the grid are
  // masked off. An empty mask is a success that changes neither the samples nor the stream.
  if (const uint32_t coded = lowBits(plane.cbp >> firstCodedBit(blocks), blocks))
    addPlaneResidual<form, BlockGrid{blocksPerRow, blocks}>(plane, coded);
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiReconstructLumaInterMB_H264_16s8u_C1R(int16_t** ppSrcCoeff, uint8_t* pSrcDst,
                                                    int srcDstStep, uint32_t cbp, int QP) {
  return reconstructInter<flat4x4>({ppSrcCoeff, {pSrcDst, srcDstStep}, cbp, QP});
}

// The scaling table must not be null even when the transform is bypassed, because the pointer
// check does not look at the bypass flag.
OrbStatus orbiReconstructLumaInter4x4MB_H264_16s8u_C1R(int16_t** ppSrcCoeff, uint8_t* pSrcDst,
                                                       int srcDstStep, uint32_t cbp, int QP,
                                                       const int16_t* pScaleTable,
                                                       uint8_t bypassFlag) {
  return reconstructInter<scaled4x4>(
      {ppSrcCoeff, {pSrcDst, srcDstStep}, cbp, QP, pScaleTable, bypassFlag != 0});
}

OrbStatus orbiReconstructLumaInter8x8MB_H264_16s8u_C1R(int16_t** ppSrcCoeff, uint8_t* pSrcDst,
                                                       int srcDstStep, uint32_t cbp, int QP,
                                                       const int16_t* pScaleTable,
                                                       uint8_t bypassFlag) {
  return reconstructInter<scaled8x8>(
      {ppSrcCoeff, {pSrcDst, srcDstStep}, cbp, QP, pScaleTable, bypassFlag != 0});
}

// The QP limit follows the record's bit depth: at 10 bits it is 6 * 2 = 12 above the 8-bit limit.
OrbStatus orbiReconstructLumaInter4x4_H264High_32s16u_IP1R(const OrbiResidualPlane_32s16u* pPlane) {
  return reconstructInter<atHighDepth(scaled4x4)>(planeOf(pPlane));
}

OrbStatus orbiReconstructLumaInter8x8_H264High_32s16u_IP1R(const OrbiResidualPlane_32s16u* pPlane) {
  return reconstructInter<atHighDepth(scaled8x8)>(planeOf(pPlane));
}

}  // namespace orb::ORB_LEVEL::h264
