// This level's kernels. The file of each method instantiates those that the table holds.
#pragma once

#include "orb/types.h"
#include "resize/kernel_table.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL::resize {

using namespace orb::resize;

enum ChannelGroup { C1, Cn };

template <class Sample, int Channels>
void orbiResizeNearest(const KernelArguments& job);

template <class Sample, ChannelGroup Group>
void orbiResizeLinear(const KernelArguments& job);
template <ChannelGroup Group>
void orbiResizeLinear_32f(const KernelArguments& job);

template <class Sample, ChannelGroup Group>
void orbiResizeCubic(const KernelArguments& job);
template <class Sample, ChannelGroup Group>
void orbiResizeCubicCoef(const KernelArguments& job);

template <class Sample, ChannelGroup Group>
void orbiResizeLanczos(const KernelArguments& job);
// The caller vouches for two rows and columns before every index, and three after it.
template <class Sample, ChannelGroup Group>
void orbiResizeLanczosNoBorder(const KernelArguments& job);

extern const KernelTable orbiResizeKernelTable;

// Six weights, which add up to 1, for each fraction.
void orbiLanczos3Weights_32f(const float* fractions, int count, float* weights);

OrbStatus orbsCopyRow_32f(const float* pSrc, float* pDst, int count);

}  // namespace orb::ORB_LEVEL::resize
