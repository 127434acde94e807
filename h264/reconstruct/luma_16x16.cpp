// Intra 16x16 luma macroblocks: one prediction, a block of DC values and sixteen AC blocks.
#include "h264/reconstruct/dc_transforms.h"
#include "h264/reconstruct/prediction.h"
#include "h264/reconstruct/residual.h"

namespace orb::ORB_LEVEL::h264 {
namespace {

using namespace reconstruct;

// Saturation and untouched input blocks both begin at level 1, so at level 0 a consumed block is
// overwritten by its residual unless it takes the shortcut.
constexpr Form flat = {
    .flat = true, .saturatesFrom = 1, .keepsLevelsFrom = 1, .shortcut = Shortcut::noAcLevels};
constexpr Form scaled = {.shortcut = Shortcut::noAcLevels};

// The DC values travel apart from the sixteen AC blocks, so a cbp here has 17 meaningful bits.
constexpr BlockGrid grid = {.blocksPerRow = 4, .count = 16, .separateDc = true};

// Every check comes before the first write, so a call that fails leaves samples and stream alone.
template <Form form>
ORB_INLINE OrbStatus reconstruct16x16(const PlaneOfForm<form>& plane, int mode, int edgeFlags) {
  if (const OrbStatus status = checkPlanes<form>(usualSteps<form>, highestLumaQp, plane))
    return status;
  // The cast turns a negative mode into a huge one, so a single comparison rejects both ends. It
  // has to precede the conversions to PlaneMode below.
  if (unsigned(mode) >= planeModeCount) return orbStatusOutOfRange;
  if (!canPredict(PlaneMode(mode), edgeFlags)) return orbStatusPredictionError;

  orbiPredictIntra16x16_H264(plane.samples, PlaneMode(mode), edgeFlags);
  // Bit 0 stands for the DC block and bits 1 to 16 for the AC blocks. If none is set, the
  // prediction is already the result.
  if (lowBits(plane.cbp, 1 + grid.count) == 0) return orbStatusNoError;
  const auto* dc = takeDcValues<grid.count>(
      plane, [&](auto* levels) { orbiDequantLumaDC4x4_H264<form>(levels, plane); });
  // The shift drops the DC bit: cbp 0b101 becomes 0b10, which is AC block 1. With cbp 1 the mask
  // is zero, yet the call is still needed to add the DC values.
  addPlaneResidual<form, grid>(plane, plane.cbp >> 1, dc);
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiReconstructLumaIntra16x16MB_H264_16s8u_C1R(int16_t** ppSrcCoeff, uint8_t* pSrcDst,
                                                         int srcDstStep, int intra16x16PredMode,
                                                         uint32_t cbp, int QP,
                                                         OrbiEdgeFlags_H264 edgeFlags) {
  return reconstruct16x16<flat>({ppSrcCoeff, {pSrcDst, srcDstStep}, cbp, QP}, intra16x16PredMode,
                                edgeFlags);
}

// Any nonzero bypassFlag counts as set, but it takes effect only at QP 0.
OrbStatus orbiReconstructLumaIntra_16x16MB_H264_16s8u_C1R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDst, int srcDstStep, int intra16x16PredMode, uint32_t cbp,
    int QP, OrbiEdgeFlags_H264 edgeFlags, const int16_t* pScaleTable, uint8_t bypassFlag) {
  return reconstruct16x16<scaled>(
      {ppSrcCoeff, {pSrcDst, srcDstStep}, cbp, QP, pScaleTable, bypassFlag != 0},
      intra16x16PredMode, edgeFlags);
}

// A null record is reported as a null pointer, and a step below 1 as a step error.
OrbStatus orbiReconstructLumaIntra16x16_H264High_32s16u_IP1R(const OrbiResidualPlane_32s16u* pPlane,
                                                             int intra16x16PredMode,
                                                             int edgeFlags) {
  return reconstruct16x16<atHighDepth(scaled)>(planeOf(pPlane), intra16x16PredMode, edgeFlags);
}

}  // namespace orb::ORB_LEVEL::h264
