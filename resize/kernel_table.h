// The kernels that resize by a coordinate table, and what they are given.
#pragma once

#include <cstddef>
#include <cstdint>

#include "resize/interpolation.h"
#include "simd/inline.h"

namespace orb::resize {

// The weights of the samples index - 1 to index + 2.
struct OrbiResizeCubicCoef {
  float w0, w1, w2, w3;
};

// The weights of the samples index - 2 to index + 3.
inline constexpr int lanczosTaps = 6;

// The rows or the columns: an entry for each of the destination's.
struct AxisTables {
  int count;
  const int32_t* index;  // Source rows or pixels, counted from `pSrcRoi`. They never decrease.

  // A kernel reads one of these.
  const WeightPair* weights = nullptr;                // Linear, of integers.
  const float* fractions = nullptr;                   // Linear, of floats, and cubic.
  const OrbiResizeCubicCoef* coefficients = nullptr;  // Cubic with the caller's coefficients.
  const float* lanczos = nullptr;                     // Six an entry, at a multiple of 8 bytes.

  // The image's first and last sample, counted as `index` is. Lanczos repeats them beyond.
  int first = 0, last = 0;
};

struct KernelArguments {
  const void* pSrcRoi;
  void* pDst;
  int srcStep, dstStep;  // In bytes.
  int channelsPerPixel, channelsToResize;
  AxisTables x, y;

  // A row for each tap, one more if the channel counts differ, and then the tables that a kernel
  // builds: cubicTableRows more for the cubic method, and lanczosTableRows for Lanczos on one
  // channel. They lie `rowLength` values apart and start at multiples of 16 bytes. A
  // value is an int16_t for the linear method on integers, and otherwise a float.
  void* rowBuffers = nullptr;
  ptrdiff_t rowLength = 0;
};

inline constexpr int cubicTableRows = 7, lanczosTableRows = 12;

// With room for a vector of four values to be stored at the last one.
ORB_INLINE constexpr int64_t rowBufferLength(int dstWidth, int channels) {
  return (int64_t(dstWidth) * channels + 3 + 15) / 16 * 16;
}

using Kernel = void(const KernelArguments&);

// Each group is indexed by DataType. Cn is three or four channels. The core chooses neither the
// kernels that take coefficients nor those that ignore the image's borders.
struct KernelTable {
  Kernel *nearestC3[4], *nearestC1[4], *nearestC4[4];
  Kernel *linearCn[4], *linearC1[4];
  Kernel *cubicCn[3], *cubicC1[3];
  Kernel *cubicCoefCn[4], *cubicCoefC1[4];
  Kernel *lanczosCn[3], *lanczosC1[3];
  Kernel *lanczosNoBorderCn[4], *lanczosNoBorderC1[4];
};

}  // namespace orb::resize
