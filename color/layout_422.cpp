// From 4:2:2 to other layouts of 4:2:2 and to 4:2:0, which keeps the chroma of the even rows.
#include "color/byte_rows.h"

namespace orb::ORB_LEVEL::color {
namespace {

// `bytes` must be even, since the closing step handles src[x] and src[x + 1] together. `Put`
// decides how whole vectors are written and plays no part in the single pairs.
template <class Put>
void swapPairs(const uint8_t* src, uint8_t* dst, ptrdiff_t bytes) {
  const auto group = [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    const U16 pairs = U16::load(src + x);
    // Each 16-bit lane drops what is shifted past its ends, so no mask is needed. The bytes 10 20
    // (hex) load as 2010, the shifts give 1000 and 0020, and 1020 is stored as 20 10.
    Put()(dst + x, pairs << 8 | pairs >> 8);
  };
  walkRow<2>(bytes, group, [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    const uint8_t first = src[x], second = src[x + 1];
    dst[x] = second;
    dst[x + 1] = first;
  });
}

// Exchanging the two bytes of each pixel serves both directions.
OrbStatus orbiYCbCr422ToCbYCr422Body_8u_C2R(Image<const uint8_t> src, Image<uint8_t> dst,
                                            OrbiRoiSize size, bool mayStream) {
  if (anyNull(src.first, dst.first)) return orbStatusNullPointer;
  if (isBelow(size, 2, 1)) return orbStatusSizeError;

  // The steps are added in 64 bits because the sum of two large int steps could overflow an int.
  const bool streams = mayStream && streamsInto(dst, int64_t(src.step) + dst.step, size.height);
  const auto swapRow = streams ? swapPairs<StreamingStore> : swapPairs<CachedStore>;
  // An odd last pixel is left out and its place in the target stays unwritten: a width of 5 gives
  // 4 pixels, 8 bytes a row.
  for (int y = 0; y < size.height; ++y)
    swapRow(src.row(y), dst.row(y), 2 * ptrdiff_t(size.width & ~1));
  // Streaming stores are weakly ordered, so the fence has to follow the last row; without it
  // another thread could see later writes before the pixels.
  if (streams) fenceStreams();
  return orbStatusNoError;
}

// A height below 1 is no error here.
OrbStatus checkUnpacking(const uint8_t* src, uint8_t* const* planes, const int* steps, int width) {
  // A null pointer is reported even when the width is too small as well. With a height of 0 or
  // less the row loop never runs and the callers report success.
  if (!src || lacksPlanes(planes, steps)) return orbStatusNullPointer;
  return width < 2 ? orbStatusSizeError : orbStatusNoError;
}

template <PackedOrder order>
void orbiCbYCr422ToYCbCr422Body_8u_C2P3R(Image<const uint8_t> src, TargetPlanes dst,
                                         OrbiRoiSize size) {
  for (int y = 0; y < size.height; ++y)
    unpack422<order>(src.row(y), dst.y.row(y), dst.cb.row(y), dst.cr.row(y), size.width & ~1);
}

// Takes the rows in twos: the first is split into luma and chroma, the second gives its luma only,
// so its chroma is dropped, not averaged in.
template <PackedOrder order>
OrbStatus orbiYCbCr422ToYCbCr420Body_8u_C2P2R(Image<const uint8_t> src, Image<uint8_t> luma,
                                              Image<uint8_t> chroma, OrbiRoiSize size) {
  if (anyNull(src.first, luma.first, chroma.first)) return orbStatusNullPointer;
  if (isBelow(size, 2, 2)) return orbStatusSizeError;

  // Both sides must be even from here on, as the loop reads row y + 1 and writes chroma row y / 2.
  // A 7 by 5 picture is handled as 6 by 4 and yields two chroma rows.
  const auto [width, height] = evenPart(size);
  for (int y = 0; y < height; y += 2) {
    // Indexed by a byte's place in the pixel, so one splitPairs call serves both orders. With
    // yCbCr rows[0] is the luma row, with cbYCr it is the chroma row.
    uint8_t* rows[2];
    rows[order.luma] = luma.row(y);
    rows[order.chroma] = chroma.row(y / 2);
    splitPairs(src.row(y), rows[0], rows[1], width);
    pickFromPairs<order.luma>(src.row(y + 1), luma.row(y + 1), width);
  }
  return orbStatusNoError;
}

template <PackedOrder order>
OrbStatus orbiYCbCr422ToYCrCb420Body_8u_C2P3R(Image<const uint8_t> src, uint8_t* const* planes,
                                              const int* steps, OrbiRoiSize size) {
  if (!src.first || lacksPlanes(planes, steps)) return orbStatusNullPointer;
  if (isBelow(size, 2, 2)) return orbStatusSizeError;

  // planes[1] becomes `cr` and planes[2] becomes `cb`, each with its own step. Both arrays are
  // read here, so the null checks have to come first.
  const TargetPlanes dst = yCrCbPlanes(planes, steps);
  const auto [width, height] = evenPart(size);
  for (int y = 0; y < height; y += 2) {
    unpack422<order>(src.row(y), dst.y.row(y), dst.cb.row(y / 2), dst.cr.row(y / 2), width);
    pickFromPairs<order.luma>(src.row(y + 1), dst.y.row(y + 1), width);
  }
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiCbYCr422ToYCbCr422_8u_C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                        int dstStep, OrbiRoiSize roiSize) {
  return orbiYCbCr422ToCbYCr422Body_8u_C2R({pSrc, srcStep}, {pDst, dstStep}, roiSize,
                                           /*mayStream=*/false);
}

OrbStatus orbiYCbCr422ToCbYCr422_8u_C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                        int dstStep, OrbiRoiSize roiSize) {
  return orbiYCbCr422ToCbYCr422Body_8u_C2R({pSrc, srcStep}, {pDst, dstStep}, roiSize,
                                           /*mayStream=*/true);
}

OrbStatus orbiCbYCr422ToYCbCr422_8u_C2P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                          const int dstStep[3], OrbiRoiSize roiSize) {
  if (const OrbStatus status = checkUnpacking(pSrc, pDst, dstStep, roiSize.width)) return status;
  orbiCbYCr422ToYCbCr422Body_8u_C2P3R<cbYCr>({pSrc, srcStep}, yCbCrPlanes(pDst, dstStep), roiSize);
  return orbStatusNoError;
}

// unpack422 takes the chroma of even pixels for Cb, while here it is Cr. As yCrCbPlanes makes
// pDst[2] the `cb` plane, that Cr lands in pDst[2] and Cb in pDst[1].
OrbStatus orbiYCrCb422ToYCbCr422_8u_C2P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                          const int dstStep[3], OrbiRoiSize roiSize) {
  if (const OrbStatus status = checkUnpacking(pSrc, pDst, dstStep, roiSize.width)) return status;
  // Exchanging the chroma planes undoes the exchange in the source.
  orbiCbYCr422ToYCbCr422Body_8u_C2P3R<yCbCr>({pSrc, srcStep}, yCrCbPlanes(pDst, dstStep), roiSize);
  return orbStatusNoError;
}

OrbStatus orbiYCbCr422_8u_P3C2R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                int dstStep, OrbiRoiSize roiSize) {
  if (lacksPlanes(pSrc, srcStep) || !pDst) return orbStatusNullPointer;
  // Unlike in the converters that unpack to three 4:2:2 planes, a height below 1 is an error here.
  if (isBelow(roiSize, 2, 1)) return orbStatusSizeError;

  const SourcePlanes src = yCbCrPlanes(pSrc, srcStep);
  const Image dst{pDst, dstStep};
  for (int y = 0; y < roiSize.height; ++y)
    pack422<yCbCr>(src.y.row(y), src.cb.row(y), src.cr.row(y), dst.row(y), roiSize.width & ~1);
  return orbStatusNoError;
}

OrbStatus orbiCbYCr422ToYCbCr420_8u_C2P2R(const uint8_t* pSrc, int srcStep, uint8_t* pDstY,
                                          int dstYStep, uint8_t* pDstCbCr, int dstCbCrStep,
                                          OrbiRoiSize roiSize) {
  return orbiYCbCr422ToYCbCr420Body_8u_C2P2R<cbYCr>({pSrc, srcStep}, {pDstY, dstYStep},
                                                    {pDstCbCr, dstCbCrStep}, roiSize);
}

OrbStatus orbiCbYCr422ToYCrCb420_8u_C2P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                          const int dstStep[3], OrbiRoiSize roiSize) {
  return orbiYCbCr422ToYCrCb420Body_8u_C2P3R<cbYCr>({pSrc, srcStep}, pDst, dstStep, roiSize);
}

OrbStatus orbiYCbCr422ToYCbCr420_8u_C2P2R(const uint8_t* pSrc, int srcStep, uint8_t* pDstY,
                                          int dstYStep, uint8_t* pDstCbCr, int dstCbCrStep,
                                          OrbiRoiSize roiSize) {
  return orbiYCbCr422ToYCbCr420Body_8u_C2P2R<yCbCr>({pSrc, srcStep}, {pDstY, dstYStep},
                                                    {pDstCbCr, dstCbCrStep}, roiSize);
}

OrbStatus orbiYCbCr422ToYCrCb420_8u_C2P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                          const int dstStep[3], OrbiRoiSize roiSize) {
  return orbiYCbCr422ToYCrCb420Body_8u_C2P3R<yCbCr>({pSrc, srcStep}, pDst, dstStep, roiSize);
}

OrbStatus orbiYCbCr422ToYCbCr420_8u_P3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                        uint8_t* const pDst[3], const int dstStep[3],
                                        OrbiRoiSize roiSize) {
  if (lacksPlanes(pSrc, srcStep) || lacksPlanes(pDst, dstStep)) return orbStatusNullPointer;
  if (isBelow(roiSize, 2, 2)) return orbStatusSizeError;

  // Compared with the luma samples, and only the copy of the luma plane depends on it. 640 by 480
  // is 307200 and stays cached; 800 by 600 is 480000 and streams if simd::wide holds.
  constexpr uint64_t mostCachedSamples = 348602;
  const OrbiRoiSize size = evenPart(roiSize);
  const bool streams = simd::wide && image::areaOf(size) > mostCachedSamples;
  copyPlane({pSrc[0], srcStep[0]}, {pDst[0], dstStep[0]}, size, streams);
  for (int plane = 1; plane < 3; ++plane) {
    const Image src{pSrc[plane], srcStep[plane]};
    const Image dst{pDst[plane], dstStep[plane]};
    // Source and target chroma are equally wide, so a row is copied as it is and every second one
    // is skipped. For a height of 6, source rows 0, 2 and 4 become rows 0, 1 and 2.
    for (int y = 0; y < size.height / 2; ++y)
      orbiCopyRow_8u(src.row(2 * y), dst.row(y), size.width / 2);
  }
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::color
