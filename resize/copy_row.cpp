// Copying a filtered row, which is how Lanczos repeats the image's first and last rows.
#include "core/bytes.h"
#include "core/checks.h"
#include "resize/kernels.h"
#include "simd/vector.h"

namespace orb::ORB_LEVEL::resize {

OrbStatus orbsCopyRow_32f(const float* pSrc, float* pDst, int count) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (count < 1) return orbStatusSizeError;

  core::orbsCopyBytes(pSrc, pDst, count * sizeof(float));
  emptyVectorState();  // Its callers go on in floating point.
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::resize
