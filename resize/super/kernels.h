// The super-sampling kernels, and what they are given.
#pragma once

#include "core/addressing.h"
#include "orb/types.h"
#include "resize/super/coverage.h"

namespace orb::ORB_LEVEL::resize {

struct SuperArguments {
  const void* pSrcRoi;
  void* pDst;
  int srcStep, dstStep;
  int srcCols;  // The pixels that are read of each row.
  int srcRows;  // Down to the image's last row, which stands in for any below it.
  int dstWidth, dstHeight;
  double xRatio, yRatio;  // Source over destination.
  double areaScale;       // Turns the sum over a footprint into its mean.
  int pixelChannels;
  OrbiSuperCoverage coverage;

  template <class Sample>
  const Sample* sourceRow(int64_t row) const {
    return rowAt(static_cast<const Sample*>(pSrcRoi), srcStep,
                 ptrdiff_t(row < srcRows ? row : srcRows - 1));
  }

  template <class Sample>
  Sample* destinationRow(int row) const {
    return rowAt(static_cast<Sample*>(pDst), dstStep, row);
  }
};

using SuperKernel = OrbStatus(const SuperArguments&);

template <class Sample, int Channels>
OrbStatus orbiResizeSuper(const SuperArguments& job);

// The commonest case, in one pass: bytes at exactly half the size, all footprints complete.
template <int Channels>
void halveBytes(const SuperArguments& job);

}  // namespace orb::ORB_LEVEL::resize
