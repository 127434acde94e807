// The nearest neighbour: pixels are copied, bit for bit.
#include "core/addressing.h"
#include "resize/kernels.h"

namespace orb::ORB_LEVEL::resize {
namespace {

// `index` counts pixels, hence the multiplication by `stride`. If `stride` exceeds `Channels`, the
// samples between are not written and keep what the destination held.
template <class Sample, int Channels>
void pickPixels(const Sample* src, const int32_t* index, int width, ptrdiff_t stride, Sample* dst) {
#pragma GCC unroll 4
  for (int x = 0; x < width; ++x)
    std::memcpy(static_cast<void*>(dst + x * stride),
                static_cast<const void*>(src + index[x] * stride), Channels * sizeof(Sample));
}

}  // namespace

template <class Sample, int Channels>
void orbiResizeNearest(const KernelArguments& job) {
  // Only three channels can come in pixels of another size, three or four samples, which is known
  // at run time.
  const int stride = Channels == 3 ? job.channelsPerPixel : Channels;
  const void* above = nullptr;
  for (int y = 0; y < job.y.count; ++y) {
    const auto* src = rowAt(static_cast<const Sample*>(job.pSrcRoi), job.srcStep, job.y.index[y]);
    auto* dst = rowAt(static_cast<Sample*>(job.pDst), job.dstStep, y);
    // A source row that repeats is copied from the destination row just finished: indices 0, 0, 1,
    // 1 pick pixels for rows 0 and 2 only. Pixels with a skipped fourth sample are excluded,
    // because a block copy would overwrite it. Testing y first guards both index[y - 1] and the
    // null `above`.
    if (y > 0 && job.y.index[y] == job.y.index[y - 1] && stride == Channels)
      std::memmove(static_cast<void*>(dst), above, sizeof(Sample) * Channels * job.x.count);
    else pickPixels<Sample, Channels>(src, job.x.index, job.x.count, stride, dst);
    above = dst;
  }
}

template Kernel orbiResizeNearest<uint8_t, 1>;
template Kernel orbiResizeNearest<uint8_t, 3>;
template Kernel orbiResizeNearest<uint8_t, 4>;
template Kernel orbiResizeNearest<uint16_t, 1>;
template Kernel orbiResizeNearest<uint16_t, 3>;
template Kernel orbiResizeNearest<uint16_t, 4>;
template Kernel orbiResizeNearest<float, 1>;
template Kernel orbiResizeNearest<float, 3>;
template Kernel orbiResizeNearest<float, 4>;

}  // namespace orb::ORB_LEVEL::resize
