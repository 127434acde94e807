// What the two resize cores are asked to do. They serve more forms than the exports offer.
#pragma once

#include "orb/resize.h"

namespace orb::resize {

// The arguments of an export, but for the method.
struct Request {
  const void* pSrc;
  OrbiRoiSize srcSize;
  int srcStep;
  OrbiRoiRect srcRoi;
  void* pDst;
  int dstStep;
  OrbiRoiSize dstRoiSize;
  double xFactor, yFactor;
};

enum DataType { data8u, data16u, data32f, data16s };

struct PixelFormat {
  DataType dataType;
  // 1 and 1, 3 and 3, 4 and 4, or 4 and 3, which leaves each pixel's fourth sample as it is.
  int channelsPerPixel, channelsToResize;
  // pSrc and pDst are arrays of plane pointers: four if so many channels are resized, else three.
  bool planar = false;
};

enum class FactorMode {
  sourceSteps,  // A factor is the source distance between two destination samples.
  ratios        // A factor is destination size over source size.
};

struct Sampling {
  int interpolation;
  double xShift = 0, yShift = 0;  // Added to every source position.
  FactorMode factorMode = FactorMode::ratios;
};

using ResizeCore = OrbStatus(const Request&, const PixelFormat&, const Sampling&);
using SuperCore = OrbStatus(const Request&, const PixelFormat&);

}  // namespace orb::resize
