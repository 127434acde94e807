// From 4:2:0 to other layouts of 4:2:0 and to 4:2:2, where each chroma row is used twice.
#include "color/byte_rows.h"

namespace orb::ORB_LEVEL::color {
namespace {

template <PackedOrder order>
OrbStatus orbiYCbCr420ToYCbCr422Body_8u_P2C2R(Image<const uint8_t> luma,
                                              Image<const uint8_t> chroma, Image<uint8_t> dst,
                                              OrbiRoiSize size) {
  if (anyNull(luma.first, chroma.first, dst.first)) return orbStatusNullPointer;
  // One chroma pair covers 2 x 2 pixels, so a smaller size holds none.
  if (isBelow(size, 2, 2)) return orbStatusSizeError;

  // An odd last column or row is left out without a warning: 7 x 5 is converted as 6 x 4.
  const auto [width, height] = evenPart(size);
  for (int y = 0; y < height; ++y) {
    const uint8_t* rows[2];
    // The order's two members are indices, 0 and 1, of the row that gives the first or the second
    // byte of each pixel. The join then needs no branch on the order.
    rows[order.luma] = luma.row(y);
    // Halving the row number uses a chroma row twice: luma rows 0 and 1 take chroma row 0, rows 2
    // and 3 take row 1. Its bytes already alternate between the two chroma samples, so one chroma
    // byte goes with one luma byte.
    rows[order.chroma] = chroma.row(y / 2);
    joinPairs(rows[0], rows[1], dst.row(y), width);
  }
  return orbStatusNoError;
}

// The YCbCr order streams only from aligned planes, and counts an odd last row.
template <PackedOrder order>
bool streamsPacked(const SourcePlanes& src, Image<uint8_t> dst, int height) {
  // Widening the first step makes the whole sum 64-bit. Four large `int` steps could overflow
  // otherwise.
  const int64_t stepSum = int64_t(src.y.step) + src.cb.step + src.cr.step + dst.step;
  if constexpr (order.luma == 0) return hasAlignedRows(src) && streamsInto(dst, stepSum, height);
  else return streamsInto(dst, stepSum, height & ~1);
}

template <PackedOrder order>
OrbStatus orbiYCrCb420ToYCbCr422Body_8u_P3C2R(const uint8_t* const* planes, const int* steps,
                                              Image<uint8_t> dst, OrbiRoiSize size) {
  if (lacksPlanes(planes, steps) || !dst.first) return orbStatusNullPointer;
  if (isBelow(size, 2, 2)) return orbStatusSizeError;

  // Sorting the planes by meaning here lets the packing below name Cb and Cr without regard to the
  // order in which the caller passed them.
  const SourcePlanes src = yCrCbPlanes(planes, steps);
  // Takes the height before it is cut to even, because one of the orders counts the odd row in its
  // decision. A height of 5 counts as 5 for YCbCr and as 4 for CbYCr.
  const bool streams = streamsPacked<order>(src, dst, size.height);
  // The kind of store is chosen once for the whole image, so the rows are not mixed and a single
  // fence at the end is enough.
  const auto packRow = streams ? pack422<order, StreamingStore> : pack422<order>;
  const auto [width, height] = evenPart(size);
  for (int y = 0; y < height; ++y)
    packRow(src.y.row(y), src.cb.row(y / 2), src.cr.row(y / 2), dst.row(y), width);
  // Streaming stores are weakly ordered. The fence orders them before whatever the caller stores
  // next, such as a flag that the image is ready, so it must follow the last row.
  if (streams) fenceStreams();
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiYCbCr420_8u_P2P3R(const uint8_t* pSrcY, int srcYStep, const uint8_t* pSrcCbCr,
                                int srcCbCrStep, uint8_t* const pDst[3], const int dstStep[3],
                                OrbiRoiSize roiSize) {
  if (lacksPlanes(pDst, dstStep) || anyNull(pSrcY, pSrcCbCr)) return orbStatusNullPointer;
  if (isBelow(roiSize, 2, 2)) return orbStatusSizeError;

  const TargetPlanes dst = yCbCrPlanes(pDst, dstStep);
  // Luma is cut to even so that it covers the same pixels as the chroma below. A width of 7 copies
  // 6 luma bytes and splits 3 pairs.
  copyPlane({pSrcY, srcYStep}, dst.y, evenPart(roiSize));
  for (int y = 0; y < roiSize.height / 2; ++y)
    splitPairs(rowAt(pSrcCbCr, srcCbCrStep, y), dst.cb.row(y), dst.cr.row(y), roiSize.width / 2);
  return orbStatusNoError;
}

OrbStatus orbiYCrCb420ToYCbCr420_8u_P3P2R(const uint8_t* const pSrc[3], const int srcStep[3],
                                          uint8_t* pDstY, int dstYStep, uint8_t* pDstCbCr,
                                          int dstCbCrStep, OrbiRoiSize roiSize) {
  if (lacksPlanes(pSrc, srcStep) || anyNull(pDstY, pDstCbCr)) return orbStatusNullPointer;
  if (isBelow(roiSize, 2, 2)) return orbStatusSizeError;

  // The source has Cr ahead of Cb. Naming the planes here makes the join below write Cb first, so
  // the swap needs no step of its own.
  const SourcePlanes src = yCrCbPlanes(pSrc, srcStep);
  copyPlane(src.y, {pDstY, dstYStep}, evenPart(roiSize));
  for (int y = 0; y < roiSize.height / 2; ++y)
    joinPairs(src.cb.row(y), src.cr.row(y), rowAt(pDstCbCr, dstCbCrStep, y), roiSize.width / 2);
  return orbStatusNoError;
}

OrbStatus orbiYCbCr420ToYCbCr422_8u_P2C2R(const uint8_t* pSrcY, int srcYStep,
                                          const uint8_t* pSrcCbCr, int srcCbCrStep, uint8_t* pDst,
                                          int dstStep, OrbiRoiSize roiSize) {
  return orbiYCbCr420ToYCbCr422Body_8u_P2C2R<yCbCr>({pSrcY, srcYStep}, {pSrcCbCr, srcCbCrStep},
                                                    {pDst, dstStep}, roiSize);
}

OrbStatus orbiYCrCb420ToYCbCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int srcStep[3],
                                          uint8_t* pDst, int dstStep, OrbiRoiSize roiSize) {
  // Null planes and sizes are checked in the shared body, so nothing may be read from the arrays
  // here.
  return orbiYCrCb420ToYCbCr422Body_8u_P3C2R<yCbCr>(pSrc, srcStep, {pDst, dstStep}, roiSize);
}

OrbStatus orbiYCbCr420ToCbYCr422_8u_P2C2R(const uint8_t* pSrcY, int srcYStep,
                                          const uint8_t* pSrcCbCr, int srcCbCrStep, uint8_t* pDst,
                                          int dstStep, OrbiRoiSize roiSize) {
  return orbiYCbCr420ToYCbCr422Body_8u_P2C2R<cbYCr>({pSrcY, srcYStep}, {pSrcCbCr, srcCbCrStep},
                                                    {pDst, dstStep}, roiSize);
}

OrbStatus orbiYCrCb420ToCbYCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int srcStep[3],
                                          uint8_t* pDst, int dstStep, OrbiRoiSize roiSize) {
  // The order passed here also selects the rule for streaming, not just the places of the bytes.
  return orbiYCrCb420ToYCbCr422Body_8u_P3C2R<cbYCr>(pSrc, srcStep, {pDst, dstStep}, roiSize);
}

OrbStatus orbiYCbCr420ToYCbCr422_8u_P3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                        uint8_t* const pDst[3], const int dstStep[3],
                                        OrbiRoiSize roiSize) {
  if (lacksPlanes(pSrc, srcStep) || lacksPlanes(pDst, dstStep)) return orbStatusNullPointer;
  if (isBelow(roiSize, 2, 2)) return orbStatusSizeError;

  const SourcePlanes src = yCbCrPlanes(pSrc, srcStep);
  const TargetPlanes dst = yCbCrPlanes(pDst, dstStep);
  const OrbiRoiSize size = evenPart(roiSize);
  copyPlane(src.y, dst.y, size);
  // Runs over the luma rows, since 4:2:2 has a chroma row for each of them. Both formats have
  // width / 2 chroma samples in a row, so rows are repeated as they are, with no blending between
  // neighbours.
  for (int y = 0; y < size.height; ++y) {
    orbiCopyRow_8u(src.cb.row(y / 2), dst.cb.row(y), size.width / 2);
    orbiCopyRow_8u(src.cr.row(y / 2), dst.cr.row(y), size.width / 2);
  }
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::color
