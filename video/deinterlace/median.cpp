// Replacing the samples of one field that stand out from the other field's above and below.
#include <algorithm>
#include <cstdlib>

#include "video/deinterlace/rows.h"

namespace orb::ORB_LEVEL::video {
namespace {

struct MedianIfFar {
  int tolerated;  // The largest distance from the median at which a sample stays: 0 to 255.

  ORB_INLINE uint8_t onSamples(int up, int centre, int down) const {
    const int low = std::min(up, down), high = up + down - low;
    const int median = std::min(std::max(centre, low), high);
    return uint8_t(choose(std::abs(median - centre) <= tolerated, centre, median));
  }

  ORB_INLINE U8 onVectors(U8 up, U8 centre, U8 down) const {
    const U8 median = clamp(down, min(up, centre), max(up, centre));
    return select(absDiff(median, centre) <= U8::splat(tolerated), centre, median);
  }
};

}  // namespace

OrbStatus orbiDeinterlaceMedianThreshold_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                                int dstStep, OrbiRoiSize roiSize, int threshold,
                                                int fieldNumber, int copyBorder) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (isBelow(roiSize, 1, 2)) return orbStatusSizeError;

  const Image src{pSrc, srcStep};
  const Image dst{pDst, dstStep};
  // Thresholds up to 1 are all alike: at a distance of 0 the sample is the median.
  const MedianIfFar filter{std::clamp(threshold, 1, 256) - 1};
  const int field = fieldNumber != 0;
  for (int y = 0; y < roiSize.height; ++y) {
    const bool isBorder = y == 0 || y == roiSize.height - 1;
    if (y % 2 != field || (copyBorder && isBorder)) copyRow(src.row(y), dst.row(y), roiSize.width);
    else filterRow(filter, dst.row(y), roiSize.width, src.row(y - 1), src.row(y), src.row(y + 1));
  }
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::video
