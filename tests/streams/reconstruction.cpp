/*
 * Turns a macroblock's parsed coefficients into samples by choosing one of the library's
 * reconstruction functions and arranging its arguments. The choice depends on sample depth, inter
 * or intra prediction, transform size, chroma format and whether the scale tables are flat. Luma
 * must go before chroma, because the planes share one coefficient pointer that the library
 * advances through the packed residual. 8-bit luma and 4:2:0 chroma are passed as separate
 * arguments, while deeper samples and 4:2:2 go through plane records.
 */
#include "tests/streams/reconstruction.h"

namespace orb::streams {
namespace {

constexpr uint8_t noBypass = 0;

template <class Sample>
using Plane = ByDepth<Sample, OrbiResidualPlane_16s8u, OrbiResidualPlane_32s16u>;

const ScaleTables& scaleTables(const Macroblock& macroblock) {
  return macroblock.slice.parameters.scaleTables;
}

// The functions for 8-bit luma and 4:2:0 chroma take the fields of this record one by one.
template <class Sample>
Plane<Sample> describePlane(const Macroblock& macroblock, int plane, Coefficient<Sample>** next,
                            uint32_t cbp) {
  const MacroblockRecord& record = macroblock.record;
  Plane<Sample> result;
  // A pointer to the caller's pointer, so that the blocks used for one plane are skipped when the
  // next plane is reconstructed.
  result.ppSrcCoeff = next;
  result.pSrcDst = macroblock.samples<Sample>(plane);
  result.srcDstStep = macroblock.slice.frame.step(plane);
  result.cbp = cbp;
  // The record keeps QP without the depth offset, so it can be negative for deep samples. Adding
  // the offset makes it start at 0: with an offset of 12, a QP of -12 becomes 0. The table lookups
  // below take it modulo 6 and so need it non-negative.
  result.QP = record.qp[plane] + macroblock.format().qpOffset();
  // Only luma can have the 8x8 transform here. Chroma planes take their 4x4 table even in a
  // macroblock with transform8x8 set.
  result.pScaleTable = plane == 0 && record.transform8x8
                           ? scaleTables(macroblock).of8x8(record.isInter(), result.QP)
                           : scaleTables(macroblock).of4x4(record.isInter(), plane, result.QP);
  result.bypassFlag = noBypass;
  if constexpr (isDeep<Sample>) result.bitDepth = macroblock.format().bitDepth;
  return result;
}

// Tells the library which neighbouring samples it must not predict from. A neighbour that cannot
// serve intra prediction contributes its flag, and one that can contributes 0.
OrbiEdgeFlags_H264 edgeFlags(const Macroblock& macroblock) {
  const auto ifMissing = [&](const MacroblockRecord* neighbour, int flag) {
    return macroblock.servesIntraPrediction(neighbour) ? 0 : flag;
  };
  return OrbiEdgeFlags_H264(ifMissing(macroblock.left, orbEdgeNoLeft) |
                            ifMissing(macroblock.top, orbEdgeNoTop) |
                            ifMissing(macroblock.topLeft, orbEdgeNoTopLeft) |
                            ifMissing(macroblock.topRight, orbEdgeNoTopRight));
}

// The record holds modes by raster position, but the library wants them in decoding order. With a
// count of 16, entry i is that of 4x4 block i. With 4, the indices are 0, 4, 8 and 12, so each 8x8
// block takes the mode stored for its first 4x4 block.
template <class Mode, int count>
std::array<Mode, count> modesInDecodingOrder(const Macroblock& macroblock) {
  std::array<Mode, count> modes;
  for (int i = 0; i < count; ++i)
    modes[i] = macroblock.record.intraModes[blockPositions[i * 16 / count]];
  return modes;
}

// ---- Luma ----

void interLuma(const Macroblock& macroblock, const Plane<uint8_t>& luma) {
  // The names bind by position, so they must follow the order of the fields in the library's
  // record.
  const auto [next, samples, step, cbp, qp, scale, bypass] = luma;
  // The transform size is tested first because the flat function takes no scale table and serves
  // the 4x4 transform only. An 8x8 macroblock passes its table even when the weights are flat.
  if (macroblock.record.transform8x8)
    call(orbiReconstructLumaInter8x8MB_H264_16s8u_C1R, next, samples, step, cbp, qp, scale, bypass);
  else if (scaleTables(macroblock).isFlat())
    call(orbiReconstructLumaInterMB_H264_16s8u_C1R, next, samples, step, cbp, qp);
  else
    call(orbiReconstructLumaInter4x4MB_H264_16s8u_C1R, next, samples, step, cbp, qp, scale, bypass);
}

void interLuma(const Macroblock& macroblock, const Plane<uint16_t>& luma) {
  call(macroblock.record.transform8x8 ? orbiReconstructLumaInter8x8_H264High_32s16u_IP1R
                                      : orbiReconstructLumaInter4x4_H264High_32s16u_IP1R,
       &luma);
}

void intraLuma(const Macroblock& macroblock, const Plane<uint8_t>& luma) {
  const auto [next, samples, step, cbp, qp, scale, bypass] = luma;
  const OrbiEdgeFlags_H264 edges = edgeFlags(macroblock);
  const bool isFlat = scaleTables(macroblock).isFlat();
  // Intra 16x16 has a single mode for the whole macroblock and is tested before the transform
  // size. The other two types need an array of modes, whose element type differs between the 8x8
  // and 4x4 functions.
  if (macroblock.record.type == MacroblockType::intra16x16) {
    const int mode = macroblock.intra16x16Mode;
    if (isFlat)
      call(orbiReconstructLumaIntra16x16MB_H264_16s8u_C1R, next, samples, step, mode, cbp, qp,
           edges);
    else
      call(orbiReconstructLumaIntra_16x16MB_H264_16s8u_C1R, next, samples, step, mode, cbp, qp,
           edges, scale, bypass);
  } else if (macroblock.record.transform8x8) {
    const auto modes = modesInDecodingOrder<int32_t, 4>(macroblock);
    call(orbiReconstructLumaIntra8x8MB_H264_16s8u_C1R, next, samples, step, modes.data(), cbp, qp,
         edges, scale, bypass);
  } else {
    const auto modes = modesInDecodingOrder<uint32_t, 16>(macroblock);
    if (isFlat)
      call(orbiReconstructLumaIntraMB_H264_16s8u_C1R, next, samples, step, modes.data(), cbp, qp,
           edges);
    else
      call(orbiReconstructLumaIntra4x4MB_H264_16s8u_C1R, next, samples, step, modes.data(), cbp, qp,
           edges, scale, bypass);
  }
}

void intraLuma(const Macroblock& macroblock, const Plane<uint16_t>& luma) {
  const OrbiEdgeFlags_H264 edges = edgeFlags(macroblock);
  // The mode arrays below are temporaries. They live until the end of the full expression, so the
  // pointers from data() hold for the duration of the call.
  if (macroblock.record.type == MacroblockType::intra16x16)
    call(orbiReconstructLumaIntra16x16_H264High_32s16u_IP1R, &luma, macroblock.intra16x16Mode,
         edges);
  else if (macroblock.record.transform8x8)
    call(orbiReconstructLumaIntra8x8_H264High_32s16u_IP1R, &luma,
         modesInDecodingOrder<int32_t, 4>(macroblock).data(), edges);
  else
    call(orbiReconstructLumaIntra4x4_H264High_32s16u_IP1R, &luma,
         modesInDecodingOrder<uint32_t, 16>(macroblock).data(), edges);
}

// ---- Chroma ----

void chroma420(const Macroblock& macroblock, const Plane<uint8_t>& u, const Plane<uint8_t>& v) {
  // One word for both planes: the two DC blocks from bit 17, U's blocks from 19 and V's from 23.
  const uint32_t cbp = (u.cbp & 1) << 17 | (v.cbp & 1) << 18 | u.cbp >> 1 << 19 | v.cbp >> 1 << 23;
  // The flat functions take one QP for both planes, so equal weights are not enough. If the two
  // chroma QP offsets give different QPs, the general function is used, with a QP and a table for
  // each plane.
  const bool isFlat = scaleTables(macroblock).isFlat() && u.QP == v.QP;
  // U's coefficient pointer and step stand for both planes: describePlane gave the two records the
  // same pointer, and the library has one step parameter here.
  const auto callWithPlanes = [&](auto* function, auto... rest) {
    call(function, u.ppSrcCoeff, u.pSrcDst, v.pSrcDst, u.srcDstStep, rest...);
  };
  if (macroblock.record.isInter()) {
    if (isFlat) callWithPlanes(orbiReconstructChromaInterMB_H264_16s8u_P2R, cbp, u.QP);
    else
      callWithPlanes(orbiReconstructChromaInter4x4MB_H264_16s8u_P2R, cbp, u.QP, v.QP, u.pScaleTable,
                     v.pScaleTable, noBypass);
  } else if (isFlat) {
    callWithPlanes(orbiReconstructChromaIntraMB_H264_16s8u_P2R, macroblock.intraChromaMode, cbp,
                   u.QP, edgeFlags(macroblock));
  } else {
    callWithPlanes(orbiReconstructChromaIntra4x4MB_H264_16s8u_P2R, macroblock.intraChromaMode, cbp,
                   u.QP, v.QP, edgeFlags(macroblock), u.pScaleTable, v.pScaleTable, noBypass);
  }
}

void chroma420(const Macroblock& macroblock, const Plane<uint16_t>& u, const Plane<uint16_t>& v) {
  // The deep functions take both planes as an array of pointers to records, U first, with the QP,
  // table and cbp of each plane inside its record.
  const Plane<uint16_t>* const planes[] = {&u, &v};
  if (macroblock.record.isInter()) call(orbiReconstructChromaInter4x4_H264High_32s16u_IP2R, planes);
  else
    call(orbiReconstructChromaIntra4x4_H264High_32s16u_IP2R, planes, macroblock.intraChromaMode,
         edgeFlags(macroblock));
}

template <class Sample>
void chroma422(const Macroblock& macroblock, const Plane<Sample>& u, const Plane<Sample>& v) {
  const Plane<Sample>* const planes[] = {&u, &v};
  const bool inter = macroblock.record.isInter();
  // In 4:2:2 the chroma DC coefficients are scaled with a QP that is 3 higher than that of the
  // plane, while the records keep the plain QP. Entry 0 is the DC position. For a U QP of 28, 31 %
  // 6 selects row 1, which with flat weights holds 16 * 11 = 176.
  const int dcScaleU = scaleTables(macroblock).of4x4(inter, 1, u.QP + 3)[0];
  const int dcScaleV = scaleTables(macroblock).of4x4(inter, 2, v.QP + 3)[0];
  if (inter)
    call(byDepth<Sample>(orbiReconstructChroma422Inter4x4_H264High_16s8u_IP2R,
                         orbiReconstructChroma422Inter4x4_H264High_32s16u_IP2R),
         planes, dcScaleU, dcScaleV);
  else
    call(byDepth<Sample>(orbiReconstructChroma422Intra4x4_H264High_16s8u_IP2R,
                         orbiReconstructChroma422Intra4x4_H264High_32s16u_IP2R),
         planes, macroblock.intraChromaMode, edgeFlags(macroblock), dcScaleU, dcScaleV);
}

}  // namespace

template <class Sample>
void reconstruct(const Macroblock& macroblock, Residual<Sample>& residual) {
  // Each call moves this past the blocks that it has used.
  Coefficient<Sample>* next = residual.coefficients;
  // Captures `next` by reference, so each record made here points to the same variable. Making a
  // record uses up no coefficients; only the library call moves the pointer.
  const auto plane = [&](int index) {
    return describePlane<Sample>(macroblock, index, &next, residual.cbp[index]);
  };
  const bool inter = macroblock.record.isInter();

  // Intra luma is reconstructed even with an empty cbp, because the call also makes the
  // prediction. An inter macroblock already has its prediction in the frame, so without luma
  // coefficients there is nothing to add.
  if (!inter) intraLuma(macroblock, plane(0));
  else if (residual.cbp[0]) interLuma(macroblock, plane(0));

  // The same holds for chroma, but the two planes go together: coefficients in just one of them
  // are enough to make the call for both.
  if (inter && !residual.cbp[1] && !residual.cbp[2]) return;
  if (macroblock.format().is422) chroma422<Sample>(macroblock, plane(1), plane(2));
  else chroma420(macroblock, plane(1), plane(2));
}

// The template is defined in this source file, so the two sample types that other files may link
// against are instantiated here.
template void reconstruct(const Macroblock&, Residual<uint8_t>&);
template void reconstruct(const Macroblock&, Residual<uint16_t>&);

}  // namespace orb::streams
