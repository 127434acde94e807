// Between 4:1:1 and 4:2:0.
#include "color/byte_rows.h"
#include "image/copy.h"

namespace orb::ORB_LEVEL::color {
namespace {

// Puts the samples of two rows of chroma pairs side by side, in rows of `count` bytes.
void mergeChromaRows(const uint8_t* upper, const uint8_t* lower, uint8_t* cb, uint8_t* cr,
                     int count) {
  // Even bytes are Cb and odd bytes Cr. Upper Cb samples 1, 2 and lower ones 5, 6 come out as 1,
  // 5, 2, 6, as in the loop for the rest.
  const auto group = [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    const U8 a = U8::load(upper + x), b = U8::load(lower + x);
    store(cb + x, pairsOfBytes(widenEven(a), widenEven(b)));
    store(cr + x, pairsOfBytes(widenOdd(a), widenOdd(b)));
  };
  // Takes two bytes a step, so `count` must be even or the last step would pass the end of the
  // rows.
  walkRow<2>(count, group, [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    cb[x] = upper[x];
    cb[x + 1] = lower[x];
    cr[x] = upper[x + 1];
    cr[x + 1] = lower[x + 1];
  });
}

// Keeps the even columns, and follows each row with its mean with the next.
void orbiYCbCr420To411Plane_8u(Image<const uint8_t> src, Image<uint8_t> dst, OrbiRoiSize size) {
  const int rows = size.height / 2;
  for (int y = 0; y < rows; ++y) {
    // The last row has no successor and is averaged with itself, which repeats it and avoids a
    // read past the plane.
    const uint8_t *row = src.row(y), *next = src.row(y + 1 < rows ? y + 1 : y);
    uint8_t *kept = dst.row(2 * y), *between = dst.row(2 * y + 1);
    const auto group = [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
      const U8 a = loadByteOfPairs(row + 2 * x, 0), b = loadByteOfPairs(next + 2 * x, 0);
      store(kept + x, a);
      // The mean is rounded down in both paths: 10 and 13 give 11.
      store(between + x, averageDown(a, b));
    };
    // A 4:2:0 chroma row has width / 2 samples, and half of them are kept. A width of 16 has 8 and
    // keeps columns 0, 2, 4 and 6.
    walkRow(size.width / 4, group, [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
      kept[x] = row[2 * x];
      between[x] = uint8_t(averageDown(row[2 * x], next[2 * x]));
    });
  }
}

}  // namespace

OrbStatus orbiYCbCr411ToYCbCr420_8u_P2P3R(const uint8_t* pSrcY, int srcYStep,
                                          const uint8_t* pSrcCbCr, int srcCbCrStep,
                                          uint8_t* const pDst[3], const int dstStep[3],
                                          OrbiRoiSize roiSize) {
  if (anyNull(pSrcY, pSrcCbCr) || lacksPlanes(pDst, dstStep)) return orbStatusNullPointer;
  if (isBelow(roiSize, 4, 2)) return orbStatusSizeError;

  const Image chroma{pSrcCbCr, srcCbCrStep};
  const TargetPlanes dst = yCbCrPlanes(pDst, dstStep);
  // Four pixels share a chroma pair and two chroma rows are merged into one, so 11 x 5 is cut to 8
  // x 4. The rest is left unwritten and the status stays without error. The cut also makes the
  // byte count of a chroma row even.
  const OrbiRoiSize size{roiSize.width & ~3, roiSize.height & ~1};
  copyPlane({pSrcY, srcYStep}, dst.y, size);
  // For a width of 8, two source rows of 2 pairs become 4 Cb and 4 Cr samples. Samples that lay
  // one above the other end up side by side.
  for (int y = 0; y < size.height / 2; ++y)
    mergeChromaRows(chroma.row(2 * y), chroma.row(2 * y + 1), dst.cb.row(y), dst.cr.row(y),
                    size.width / 2);
  return orbStatusNoError;
}

OrbStatus orbiYCbCr420To411_8u_P3R(const uint8_t* const pSrc[3], const int srcStep[3],
                                   uint8_t* const pDst[3], const int dstStep[3],
                                   OrbiRoiSize roiSize) {
  if (lacksPlanes(pSrc, srcStep) || lacksPlanes(pDst, dstStep)) return orbStatusNullPointer;
  // This direction refuses a size that does not divide evenly instead of cutting it: 10 x 4 is an
  // error.
  if (isBelow(roiSize, 4, 2) || roiSize.width % 4 || roiSize.height % 2) return orbStatusSizeError;

  image::orbiCopy_8u_C1R(pSrc[0], srcStep[0], pDst[0], dstStep[0], roiSize);
  // Both chroma planes get the same treatment, so their order does not matter as long as source
  // and target agree.
  for (int plane = 1; plane < 3; ++plane)
    orbiYCbCr420To411Plane_8u({pSrc[plane], srcStep[plane]}, {pDst[plane], dstStep[plane]},
                              roiSize);
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::color
