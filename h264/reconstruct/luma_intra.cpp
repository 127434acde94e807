// Intra 4x4 and 8x8 luma macroblocks and their halves. Each block is predicted from the finished
// blocks before it, so prediction and residual take turns.
#include "h264/reconstruct/prediction.h"
#include "h264/reconstruct/residual.h"

namespace orb::ORB_LEVEL::h264 {
namespace {

using namespace reconstruct;

constexpr Form flat4x4 = {
    .flat = true, .saturatesFrom = 1, .keepsLevelsFrom = 2, .shortcut = Shortcut::noAcLevels};
// Unlike the whole macroblock, this one still wraps at level 1, since saturatesFrom keeps its
// default of 2.
constexpr Form flatHalf4x4 = {.flat = true, .keepsLevelsFrom = 2, .shortcut = Shortcut::noAcLevels};
// Here a block whose AC levels all become zero in dequantisation also takes the shortcut, even if
// they were not zero in the stream.
constexpr Form scaled4x4 = {.shortcut = Shortcut::noAcSurvives};
constexpr Form scaledHalf4x4 = {.shortcut = Shortcut::allZero};
// Serves whole and half macroblocks alike; only the height passed with it differs.
constexpr Form scaled8x8 = {.blockSize = 8, .keepsLevelsFrom = 2, .shortcut = Shortcut::noAcLevels};

// Heights, in rows.
constexpr int wholeMacroblock = 16, halfMacroblock = 8;

// The neighbours whose absence a 4x4 block reports, by mode.
constexpr uint8_t aroundCorner = hasTop | hasLeft | hasTopLeft;
// DC adapts to whatever sides exist, so it reports nothing. The two modes that read the top right
// report only the top, because a missing top right is replaced by repeating the last top sample.
constexpr uint8_t reportedIfMissing[blockModeCount] = {
    hasTop, hasLeft, 0, hasTop, aroundCorner, aroundCorner, aroundCorner, hasTop, hasLeft};

// A bad mode ends the walk where it is found, and leaves the stream pointer as it was.
template <int Size, class Kernel, class Sample, class Mode>
ORB_INLINE OrbStatus walkBlocks(const Kernel& kernel, const CodedPlane<Sample>& plane, int blocks,
                                uint32_t coded, const Mode* modes, int edgeFlags) {
  constexpr int blocksPerRow = 16 / Size;
  // Which neighbours a block has depends only on its place and the macroblock's flags, so one
  // lookup serves the whole walk.
  const BlockNeighbours& edges = orbiBlockEdges_H264.byPackedFlags[packEdgeFlags(edgeFlags)];
  const auto samples = plane.samples;
  // A local position, stored back only after the last block. Blocks finished before a bad mode
  // keep their new samples.
  auto* levels = *plane.stream;
  OrbiIntraAvail_H264 missed = 0;

  for (int k = 0; k < blocks; ++k) {
    // The modes may sit at any address. Reading them as unsigned makes a negative 8x8 mode large,
    // so the next comparison catches it too.
    const uint32_t mode = loadUnaligned(modes + k);
    if (mode >= blockModeCount) return orbStatusOutOfRange;
    // k counts in decoding order, in which the third 4x4 block lies below the first. The modes,
    // the neighbours and the coded bits are all indexed by k; only the position needs the raster
    // index.
    const auto block = blockAt<Size, blocksPerRow>(samples, rasterIndex(blocksPerRow, k));
    if constexpr (Size == 4) {
      orbiPredictIntra4x4_H264(block, BlockMode(mode), edges.of4x4[k]);
      // Collects the sides that the mode wants and the block lacks. With top and left present but
      // no corner, verticalRight leaves hasTopLeft. The block has been predicted all the same,
      // from substitutes.
      missed |= reportedIfMissing[mode] & ~edges.of4x4[k];
    } else {
      // Missing neighbours are not recorded for this size, so an 8x8 walk never ends in the
      // warning.
      orbiPredictIntra8x8_H264(block, BlockMode(mode), edges.of8x8[k]);
    }
    // The stream holds coded blocks only, so an uncoded one must not advance it. With coded =
    // 0b101, block 2 uses the second block of the stream.
    if (!(coded >> k & 1)) continue;
    // This has to finish before the next turn of the loop, whose prediction may read these samples
    // as its border.
    kernel.orbiAddResidual_H264(block, levels, nullptr);
    levels += Size * Size;
  }
  *plane.stream = levels;
  // The warning comes with complete output: every block is written and the stream has moved on.
  return missed ? orbStatusFloorWarning : orbStatusNoError;
}

// Works out the block count and the coded mask, then picks the residual kernel that the walk will
// use. Mode is a parameter because 4x4 modes arrive unsigned and 8x8 modes signed.
template <Form form, class Mode>
OrbStatus reconstructIntra(const PlaneOfForm<form>& plane, int height, const Mode* modes,
                           int edgeFlags, Steps steps = usualSteps<form>) {
  if (!modes) return orbStatusNullPointer;
  if (const OrbStatus status = checkPlanes<form>(steps, highestLumaQp, plane)) return status;

  constexpr int size = form.blockSize;
  // A whole macroblock has 256 / 16 = 16 blocks of 4x4 or 256 / 64 = 4 of 8x8; a half has 8 or 2.
  const int blocks = 16 * height / (size * size);
  const uint32_t coded = lowBits(plane.cbp >> firstCodedBit(blocks), blocks);
  // With nothing coded, the walk only predicts and never calls the kernel it is given, so the
  // bypass kernel will do. Flat forms have no table to avoid and no bypass.
  if constexpr (!form.flat) {
    // Neither case has a use for the scaling table, which the other kernel reads at once.
    if (!coded || plane.bypassed())
      return walkBlocks<size>(BypassedResidual<form>(), plane, blocks, coded, modes, edgeFlags);
  }
  // One QP applies to all the blocks, so the scaling is set up once, outside the walk.
  const TransformedResidual<form> kernel(scalingOf<form>(plane));
  return walkBlocks<size>(kernel, plane, blocks, coded, modes, edgeFlags);
}

}  // namespace

OrbStatus orbiReconstructLumaIntraMB_H264_16s8u_C1R(int16_t** ppSrcCoeff, uint8_t* pSrcDst,
                                                    int srcDstStep,
                                                    const uint32_t* pIntra4x4PredModes,
                                                    uint32_t cbp, int QP,
                                                    OrbiEdgeFlags_H264 edgeFlags) {
  return reconstructIntra<flat4x4>({ppSrcCoeff, {pSrcDst, srcDstStep}, cbp, QP}, wholeMacroblock,
                                   pIntra4x4PredModes, edgeFlags);
}

// Asks for a positive step explicitly, which the other 8-bit functions here do not: a step of zero
// or less returns orbStatusStepError.
OrbStatus orbiReconstructLumaIntraHalfMB_H264_16s8u_C1R(int16_t** ppSrcCoeff, uint8_t* pSrcDst,
                                                        int srcDstStep,
                                                        const uint32_t* pIntra4x4PredModes,
                                                        uint32_t cbp, int QP,
                                                        OrbiEdgeFlags_H264 edgeFlags) {
  return reconstructIntra<flatHalf4x4>({ppSrcCoeff, {pSrcDst, srcDstStep}, cbp, QP}, halfMacroblock,
                                       pIntra4x4PredModes, edgeFlags, Steps::positive);
}

OrbStatus orbiReconstructLumaIntra4x4MB_H264_16s8u_C1R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDst, int srcDstStep, const uint32_t* pIntra4x4PredModes,
    uint32_t cbp, int QP, OrbiEdgeFlags_H264 edgeFlags, const int16_t* pScaleTable,
    uint8_t bypassFlag) {
  return reconstructIntra<scaled4x4>(
      {ppSrcCoeff, {pSrcDst, srcDstStep}, cbp, QP, pScaleTable, bypassFlag != 0}, wholeMacroblock,
      pIntra4x4PredModes, edgeFlags);
}

OrbStatus orbiReconstructLumaIntraHalf4x4MB_H264_16s8u_C1R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDst, int srcDstStep, const uint32_t* pIntra4x4PredModes,
    uint32_t cbp, int QP, OrbiEdgeFlags_H264 edgeFlags, const int16_t* pScaleTable,
    uint8_t bypassFlag) {
  return reconstructIntra<scaledHalf4x4>(
      {ppSrcCoeff, {pSrcDst, srcDstStep}, cbp, QP, pScaleTable, bypassFlag != 0}, halfMacroblock,
      pIntra4x4PredModes, edgeFlags);
}

OrbStatus orbiReconstructLumaIntra8x8MB_H264_16s8u_C1R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDst, int srcDstStep, const int32_t* pIntra8x8PredModes,
    uint32_t cbp, int QP, OrbiEdgeFlags_H264 edgeFlags, const int16_t* pScaleTable,
    uint8_t bypassFlag) {
  return reconstructIntra<scaled8x8>(
      {ppSrcCoeff, {pSrcDst, srcDstStep}, cbp, QP, pScaleTable, bypassFlag != 0}, wholeMacroblock,
      pIntra8x8PredModes, edgeFlags);
}

// Only two coded bits matter, and at most 2 * 64 = 128 coefficients are consumed.
OrbStatus orbiReconstructLumaIntraHalf8x8MB_H264_16s8u_C1R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDst, int srcDstStep, const int32_t* pIntra8x8PredModes,
    uint32_t cbp, int QP, OrbiEdgeFlags_H264 edgeFlags, const int16_t* pScaleTable,
    uint8_t bypassFlag) {
  return reconstructIntra<scaled8x8>(
      {ppSrcCoeff, {pSrcDst, srcDstStep}, cbp, QP, pScaleTable, bypassFlag != 0}, halfMacroblock,
      pIntra8x8PredModes, edgeFlags);
}

OrbStatus orbiReconstructLumaIntra4x4_H264High_32s16u_IP1R(const OrbiResidualPlane_32s16u* pPlane,
                                                           const uint32_t* pIntra4x4PredModes,
                                                           int edgeFlags) {
  return reconstructIntra<atHighDepth(scaled4x4)>(planeOf(pPlane), wholeMacroblock,
                                                  pIntra4x4PredModes, edgeFlags);
}

// Takes its bit depth from the record, which sets both the QP limit and the middle value that
// replaces missing neighbours.
OrbStatus orbiReconstructLumaIntraHalf4x4_H264High_32s16u_IP1R(
    const OrbiResidualPlane_32s16u* pPlane, const uint32_t* pIntra4x4PredModes, int edgeFlags) {
  return reconstructIntra<atHighDepth(scaledHalf4x4)>(planeOf(pPlane), halfMacroblock,
                                                      pIntra4x4PredModes, edgeFlags);
}

OrbStatus orbiReconstructLumaIntra8x8_H264High_32s16u_IP1R(const OrbiResidualPlane_32s16u* pPlane,
                                                           const int32_t* pIntra8x8PredModes,
                                                           int edgeFlags) {
  return reconstructIntra<atHighDepth(scaled8x8)>(planeOf(pPlane), wholeMacroblock,
                                                  pIntra8x8PredModes, edgeFlags);
}

// The modes are tested for null before the plane is looked at, so that error wins over a bad step
// or QP.
OrbStatus orbiReconstructLumaIntraHalf8x8_H264High_32s16u_IP1R(
    const OrbiResidualPlane_32s16u* pPlane, const int32_t* pIntra8x8PredModes, int edgeFlags) {
  return reconstructIntra<atHighDepth(scaled8x8)>(planeOf(pPlane), halfMacroblock,
                                                  pIntra8x8PredModes, edgeFlags);
}

}  // namespace orb::ORB_LEVEL::h264
