// Both chroma planes of a 4:2:0 or 4:2:2 macroblock.
#include "h264/reconstruct/dc_transforms.h"
#include "h264/reconstruct/prediction.h"
#include "h264/reconstruct/residual.h"

namespace orb::ORB_LEVEL::h264 {
namespace {

using namespace reconstruct;

// Rebuilds the U and V planes of a macroblock by predicting both and then adding the residual that
// the coded-block bits announce. The entry points differ in how they describe the planes, in the
// kind of prediction and in a compile-time form that selects the arithmetic; they all end in one
// routine. That routine checks planes and prediction before it writes a sample. The coefficients
// come from streams whose pointers move on as blocks are taken, and the two planes may share one,
// so the order of the steps matters.
constexpr Form flat420 = {.flat = true, .saturatesFrom = 1};
// Not flat, so the DC factor is read from the first entry of the plane's scale table instead of
// the built-in weights.
constexpr Form scaled420 = {};
// Whatever the form, the DC blocks of 4:2:2 go through dequantChromaDc2x4, which wraps.
constexpr Form scaled422 = {.followsWrappingCode = true};

// The height of a plane.
constexpr int rows420 = 8, rows422 = 16;

template <class Sample>
struct ChromaPlanes {
  CodedPlane<Sample> u, v;
};

template <Form form>
using PlanesOfForm = ChromaPlanes<SampleOfForm<form>>;

// The U record's bit depth holds for both.
template <class Record>
ORB_INLINE ChromaPlanes<SampleOfRecord<Record>> planesOf(const Record* const* records) {
  // A null list is treated like a list of two null records, so that planeOf alone deals with
  // missing ones.
  auto u = planeOf(records ? records[0] : nullptr), v = planeOf(records ? records[1] : nullptr);
  v.samples.range = u.samples.range;
  return {u, v};
}

// One plane's share of a macroblock's coded-block bits, laid out as in a record.
ORB_INLINE uint32_t planeBits(uint32_t cbp, int plane) {
  // Bits 17 and 18 are the DC bits of U and V, 19 to 22 the blocks of U, 23 to 26 those of V. The
  // result has DC in bit 0 and the blocks in bits 1 to 4. With bits 18 and 24 set, plane 1 gets 1
  // | 2 << 1 = 5: DC and its second block.
  constexpr int firstDcBit = 17, firstAcBit = 19, blocks = 4;
  return lowBits(cbp >> (firstDcBit + plane), 1) |
         lowBits(cbp >> (firstAcBit + blocks * plane), blocks) << 1;
}

// Both planes hold the same `stream` pointer, so what is taken for U moves the position for V as
// well. The tables may stay null for the flat form, whose DC factor does not come from them.
ORB_INLINE ChromaPlanes<uint8_t> planesOf(int16_t** stream, uint8_t* u, uint8_t* v, int step,
                                          uint32_t cbp, int qpU, int qpV,
                                          const int16_t* tableU = nullptr,
                                          const int16_t* tableV = nullptr,
                                          bool bypassFlag = false) {
  return {{stream, {u, step}, planeBits(cbp, 0), qpU, tableU, bypassFlag},
          {stream, {v, step}, planeBits(cbp, 1), qpV, tableV, bypassFlag}};
}

// The kinds of prediction: the caller's own, intra, and DC with a left neighbour for each half.
struct Inter {
  OrbStatus check() const { return orbStatusNoError; }

  // Leaves the samples alone: the planes already hold the prediction, and the residual is added on
  // top.
  template <int Height, class Sample>
  void predict(Area<Sample>) const {}
};

struct Intra {
  int mode, edgeFlags;

  // Translates the caller's numbering: 0 is DC, 1 horizontal, 2 vertical and 3 plane. `mode`
  // indexes the table unchecked, so check() has to succeed first.
  PlaneMode planeMode() const {
    using enum PlaneMode;
    static constexpr PlaneMode chromaModes[planeModeCount] = {dc, horizontal, vertical, plane};
    return chromaModes[mode];
  }

  OrbStatus check() const {
    // The cast turns negative modes into large values, so one comparison covers both ends. It must
    // precede planeMode().
    if (unsigned(mode) >= planeModeCount) return orbStatusOutOfRange;
    return canPredict(planeMode(), edgeFlags) ? orbStatusNoError : orbStatusPredictionError;
  }

  template <int Height, class Sample>
  void predict(Area<Sample> plane) const {
    // Both halves of the plane get the same edge flags.
    orbiPredictChroma_H264<Height>(plane, planeMode(), edgeFlags, edgeFlags);
  }
};

struct IntraHalves {
  int mode, upperEdgeFlags, lowerEdgeFlags;

  // Flags for each half are meaningful for DC alone, so every other mode, even one out of range,
  // is a prediction error.
  OrbStatus check() const { return mode == 0 ? orbStatusNoError : orbStatusPredictionError; }

  template <int Height, class Sample>
  void predict(Area<Sample> plane) const {
    orbiPredictChroma_H264<Height>(plane, PlaneMode::dc, upperEdgeFlags, lowerEdgeFlags);
  }
};

// 4:2:2 takes the factors of its DC blocks from the caller.
struct DcScales {
  int u = 0, v = 0;
};

// A plane has one DC value for each 4x4 block: 8 / 2 = 4 for 4:2:0 and 16 / 2 = 8 for 4:2:2. The
// values are dequantised in place in the stream, and the result points there, or to zeros if the
// plane has no DC block. The lambda is not run for a bypassed plane. For 4:2:0, `dcScale` is
// ignored.
template <Form form, int Height>
ORB_INLINE auto takeChromaDc(const PlaneOfForm<form>& plane, int dcScale) {
  return takeDcValues<Height / 2>(plane, [&](auto* levels) {
    if constexpr (Height == rows420) orbiDequantChromaDC2x2_H264<form>(levels, plane);
    else dequantChromaDc2x4(levels, plane.qp, dcScale);
  });
}

template <Form form, int Height>
void addChromaBlocks(const PlaneOfForm<form>& plane, const CoefficientOf<SampleOfForm<form>>* dc) {
  constexpr BlockGrid grid = {.blocksPerRow = 2, .count = Height / 2, .separateDc = true};
  // The shift drops the DC bit, so that bit 0 stands for the first block. The test uses the
  // unshifted bits: with `cbp` equal to 1 no block has coefficients of its own, but the DC values
  // still have to be added.
  if (plane.cbp) addPlaneResidual<form, grid>(plane, plane.cbp >> 1, dc);
}

// The planes may share a stream, in which both DC blocks come first.
template <Form form, int Height>
void addChromaResidual(const PlanesOfForm<form>& planes, DcScales dcScales) {
  // A shared stream holds DC of U, DC of V, blocks of U, blocks of V. Each call moves the stream
  // on, so finishing U before taking the DC of V would read the wrong coefficients.
  const auto* dcU = takeChromaDc<form, Height>(planes.u, dcScales.u);
  const auto* dcV = takeChromaDc<form, Height>(planes.v, dcScales.v);
  addChromaBlocks<form, Height>(planes.u, dcU);
  addChromaBlocks<form, Height>(planes.v, dcV);
}

// The form fixes the sample type, and with it the type of planes that a caller can pass. `Height`
// chooses between 4:2:0 and 4:2:2.
template <Form form, int Height = rows420, class Prediction>
ORB_INLINE OrbStatus reconstructChroma(const PlanesOfForm<form>& planes, Prediction prediction,
                                       DcScales dcScales = {}, Steps steps = usualSteps<form>) {
  // An error in the planes takes precedence over one in the prediction, and either returns with
  // the picture untouched.
  if (const OrbStatus status = checkPlanes<form>(steps, highestChromaQp, planes.u, planes.v))
    return status;
  if (const OrbStatus status = prediction.check()) return status;

  // Prediction overwrites the samples and the residual is added to them, so this must come first.
  prediction.template predict<Height>(planes.u.samples);
  prediction.template predict<Height>(planes.v.samples);
  // One coded plane is enough to enter, since the DC and block bits are tested again for each
  // plane.
  if (planes.u.cbp || planes.v.cbp) addChromaResidual<form, Height>(planes, dcScales);
  return orbStatusNoError;
}

}  // namespace

// One QP serves both planes, and no scale tables are passed.
OrbStatus orbiReconstructChromaInterMB_H264_16s8u_P2R(int16_t** ppSrcCoeff, uint8_t* pSrcDstU,
                                                      uint8_t* pSrcDstV, int srcDstStep,
                                                      uint32_t cbp, int QP) {
  return reconstructChroma<flat420>(
      planesOf(ppSrcCoeff, pSrcDstU, pSrcDstV, srcDstStep, cbp, QP, QP), Inter());
}

OrbStatus orbiReconstructChromaIntraMB_H264_16s8u_P2R(int16_t** ppSrcCoeff, uint8_t* pSrcDstU,
                                                      uint8_t* pSrcDstV, int srcDstStep,
                                                      int intraChromaPredMode, uint32_t cbp, int QP,
                                                      OrbiEdgeFlags_H264 edgeFlags) {
  return reconstructChroma<flat420>(
      planesOf(ppSrcCoeff, pSrcDstU, pSrcDstV, srcDstStep, cbp, QP, QP),
      Intra{intraChromaPredMode, edgeFlags});
}

// Here `upperEdgeFlags` and `lowerEdgeFlags` may differ, and only mode 0 is accepted.
OrbStatus orbiReconstructChromaIntraHalfsMB_H264_16s8u_P2R(int16_t** ppSrcCoeff, uint8_t* pSrcDstU,
                                                           uint8_t* pSrcDstV, int srcDstStep,
                                                           int intraChromaPredMode, uint32_t cbp,
                                                           int QP,
                                                           OrbiEdgeFlags_H264 upperEdgeFlags,
                                                           OrbiEdgeFlags_H264 lowerEdgeFlags) {
  return reconstructChroma<flat420>(
      planesOf(ppSrcCoeff, pSrcDstU, pSrcDstV, srcDstStep, cbp, QP, QP),
      IntraHalves{intraChromaPredMode, upperEdgeFlags, lowerEdgeFlags});
}

// U and V have their own QP and scale table, while `bypassFlag` applies to both; any nonzero value
// sets it.
OrbStatus orbiReconstructChromaInter4x4MB_H264_16s8u_P2R(int16_t** ppSrcCoeff, uint8_t* pSrcDstU,
                                                         uint8_t* pSrcDstV, int srcDstStep,
                                                         uint32_t cbp, int QPU, int QPV,
                                                         const int16_t* pScaleTableU,
                                                         const int16_t* pScaleTableV,
                                                         uint8_t bypassFlag) {
  return reconstructChroma<scaled420>(planesOf(ppSrcCoeff, pSrcDstU, pSrcDstV, srcDstStep, cbp, QPU,
                                               QPV, pScaleTableU, pScaleTableV, bypassFlag),
                                      Inter());
}

OrbStatus orbiReconstructChromaIntra4x4MB_H264_16s8u_P2R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDstU, uint8_t* pSrcDstV, int srcDstStep,
    int intraChromaPredMode, uint32_t cbp, int QPU, int QPV, OrbiEdgeFlags_H264 edgeFlags,
    const int16_t* pScaleTableU, const int16_t* pScaleTableV, uint8_t bypassFlag) {
  return reconstructChroma<scaled420>(planesOf(ppSrcCoeff, pSrcDstU, pSrcDstV, srcDstStep, cbp, QPU,
                                               QPV, pScaleTableU, pScaleTableV, bypassFlag),
                                      Intra{intraChromaPredMode, edgeFlags});
}

OrbStatus orbiReconstructChromaIntraHalfs4x4MB_H264_16s8u_P2R(
    int16_t** ppSrcCoeff, uint8_t* pSrcDstU, uint8_t* pSrcDstV, int srcDstStep,
    int intraChromaPredMode, uint32_t cbp, int QPU, int QPV, OrbiEdgeFlags_H264 upperEdgeFlags,
    OrbiEdgeFlags_H264 lowerEdgeFlags, const int16_t* pScaleTableU, const int16_t* pScaleTableV,
    uint8_t bypassFlag) {
  return reconstructChroma<scaled420>(
      planesOf(ppSrcCoeff, pSrcDstU, pSrcDstV, srcDstStep, cbp, QPU, QPV, pScaleTableU,
               pScaleTableV, bypassFlag),
      IntraHalves{intraChromaPredMode, upperEdgeFlags, lowerEdgeFlags});
}

// Streams, QPs and coded-block bits come from the two records, U first. The form has to be the
// high-depth one to match their 16-bit samples.
OrbStatus orbiReconstructChromaInter4x4_H264High_32s16u_IP2R(
    const OrbiResidualPlane_32s16u* const* ppPlanes) {
  return reconstructChroma<atHighDepth(scaled420)>(planesOf(ppPlanes), Inter());
}

OrbStatus orbiReconstructChromaIntra4x4_H264High_32s16u_IP2R(
    const OrbiResidualPlane_32s16u* const* ppPlanes, int intraChromaPredMode, int edgeFlags) {
  return reconstructChroma<atHighDepth(scaled420)>(planesOf(ppPlanes),
                                                   Intra{intraChromaPredMode, edgeFlags});
}

OrbStatus orbiReconstructChromaIntraHalf4x4_H264High_32s16u_IP2R(
    const OrbiResidualPlane_32s16u* const* ppPlanes, int intraChromaPredMode, int upperEdgeFlags,
    int lowerEdgeFlags) {
  return reconstructChroma<atHighDepth(scaled420)>(
      planesOf(ppPlanes), IntraHalves{intraChromaPredMode, upperEdgeFlags, lowerEdgeFlags});
}

// The caller supplies the DC factors, as dequantChromaDc2x4 does not look at the scale tables. It
// adds 3 to the plane's QP itself, so the records carry the QP without that.
OrbStatus orbiReconstructChroma422Inter4x4_H264High_16s8u_IP2R(
    const OrbiResidualPlane_16s8u* const* ppPlanes, int dcScaleU, int dcScaleV) {
  return reconstructChroma<scaled422, rows422>(planesOf(ppPlanes), Inter(), {dcScaleU, dcScaleV},
                                               Steps::positive);
}

OrbStatus orbiReconstructChroma422Intra4x4_H264High_16s8u_IP2R(
    const OrbiResidualPlane_16s8u* const* ppPlanes, int intraChromaPredMode, int edgeFlags,
    int dcScaleU, int dcScaleV) {
  return reconstructChroma<scaled422, rows422>(planesOf(ppPlanes),
                                               Intra{intraChromaPredMode, edgeFlags},
                                               {dcScaleU, dcScaleV}, Steps::positive);
}

// Differs from the 8-bit variant in the sample type and in the rule for steps, which is
// `Steps::any` instead of `Steps::positive`.
OrbStatus orbiReconstructChroma422Inter4x4_H264High_32s16u_IP2R(
    const OrbiResidualPlane_32s16u* const* ppPlanes, int dcScaleU, int dcScaleV) {
  return reconstructChroma<atHighDepth(scaled422), rows422>(planesOf(ppPlanes), Inter(),
                                                            {dcScaleU, dcScaleV}, Steps::any);
}

// The same edge flags serve the whole height of 16 rows; 4:2:2 has no variant with flags for each
// half.
OrbStatus orbiReconstructChroma422Intra4x4_H264High_32s16u_IP2R(
    const OrbiResidualPlane_32s16u* const* ppPlanes, int intraChromaPredMode, int edgeFlags,
    int dcScaleU, int dcScaleV) {
  return reconstructChroma<atHighDepth(scaled422), rows422>(
      planesOf(ppPlanes), Intra{intraChromaPredMode, edgeFlags}, {dcScaleU, dcScaleV}, Steps::any);
}

}  // namespace orb::ORB_LEVEL::h264
