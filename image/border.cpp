// Copying a region into a larger one, with its edge samples repeated around it.
#include "core/checks.h"
#include "image/copy.h"
#include "image/fill.h"
#include "image/rows.h"

namespace orb::ORB_LEVEL::image {
namespace {

// Places a source region inside a larger destination and fills the surroundings from its edges.
// Each source row is written with its first and last samples repeated to either side, and the
// finished outer rows are then copied below and above.
void copyRun(const int16_t* src, int16_t* dst, size_t length) {
  orbiCopyRowStream_8u(src, dst, length * sizeof(int16_t), false);
}

}  // namespace

OrbStatus orbiCopyReplicateBorder_16s_C1R(const int16_t* pSrc, int srcStep, OrbiRoiSize srcSize,
                                          int16_t* pDst, int dstStep, OrbiRoiSize dstSize, int top,
                                          int left) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (srcStep < 1 || dstStep < 1) return orbStatusStepError;
  if (isEmpty(srcSize) || isEmpty(dstSize) || top < 0 || left < 0) return orbStatusSizeError;
  // Subtracting the sizes avoids the overflow that left + width could have. A 10-wide source in a
  // 16-wide destination allows a left of up to 6.
  if (left > dstSize.width - srcSize.width || top > dstSize.height - srcSize.height)
    return orbStatusSizeError;

  const Image src{pSrc, srcStep};
  const Image dst{pDst, dstStep};
  const int right = left + srcSize.width, bottom = top + srcSize.height;
  for (int y = top; y < bottom; ++y) {
    const int16_t* from = src.row(y - top);
    fillRun(loadUnaligned(from), dst.row(y), left);
    copyRun(from, dst.row(y) + left, srcSize.width);
    fillRun(loadUnaligned(from + srcSize.width - 1), dst.row(y) + right, dstSize.width - right);
  }
  // These copies take whole rows, corners included, so they must follow the loop that writes the
  // sides.
  for (int y = bottom; y < dstSize.height; ++y)
    copyRun(dst.row(bottom - 1), dst.row(y), dstSize.width);
  for (int y = 0; y < top; ++y) copyRun(dst.row(top), dst.row(y), dstSize.width);
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::image
