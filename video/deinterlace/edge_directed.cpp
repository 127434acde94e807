// Rebuilding a missing field along the edges of the one that is present.
#include <algorithm>
#include <cstdlib>

#include "video/deinterlace/rows.h"

namespace orb::ORB_LEVEL::video {
namespace {

// Averages along whichever of three lines through the missing sample has the closest ends. A tie
// goes to the vertical first, and then to the rising diagonal.
struct AlongEdge {
  ORB_INLINE uint8_t onSamples(int upLeft, int up, int upRight, int downLeft, int down,
                               int downRight) const {
    const int falling = std::abs(upLeft - downRight), rising = std::abs(upRight - downLeft);
    const int diagonalSum = choose(rising <= falling, upRight + downLeft, upLeft + downRight);
    const int sum =
        choose(std::abs(up - down) <= std::min(rising, falling), up + down, diagonalSum);
    return uint8_t((sum + 1) >> 1);
  }

  ORB_INLINE U8 onVectors(U8 upLeft, U8 up, U8 upRight, U8 downLeft, U8 down, U8 downRight) const {
    const U8 falling = absDiff(upLeft, downRight), rising = absDiff(upRight, downLeft);
    const U8 diagonal = min(rising, falling);
    const U8 diagonalMean =
        select(rising == diagonal, average(upRight, downLeft), average(upLeft, downRight));
    return select(absDiff(up, down) <= diagonal, average(up, down), diagonalMean);
  }
};

// All columns but the first and the last.
void interpolateRow(const uint8_t* above, const uint8_t* below, uint8_t* dst, int width) {
  filterRow(AlongEdge(), dst + 1, width - 2, above, above + 1, above + 2, below, below + 1,
            below + 2);
}

}  // namespace

OrbStatus orbiDeinterlaceEdgeDetect_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                           int dstStep, OrbiRoiSize roiSize, int fieldNumber,
                                           int copyBorder) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (isEmpty(roiSize)) return orbStatusSizeError;

  const Image src{pSrc, srcStep};
  const Image dst{pDst, dstStep};
  const int width = roiSize.width, field = fieldNumber != 0;
  const int borderRow = field == 0 ? 0 : roiSize.height - 1;
  for (int y = 0; y < roiSize.height; ++y) {
    if (width <= 2 || (copyBorder && y == borderRow)) {
      copyRow(src.row(y), dst.row(y), width);
    } else {
      interpolateRow(src.row(y + field - 1), src.row(y + field), dst.row(y), width);
      dst.row(y)[0] = src.row(y)[0];
      dst.row(y)[width - 1] = src.row(y)[width - 1];
    }
  }
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::video
