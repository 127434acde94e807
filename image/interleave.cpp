// From separate planes to interleaved pixels.
#include "core/checks.h"
#include "image/rows.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::image {
namespace {

// Level 1 streams pixels of three 16-bit samples only.
template <int Channels, class T>
bool interleaveStreams(OrbiRoiSize size) {
  constexpr bool everStreams = simd::wide || (simd::available && Channels == 3 && sizeof(T) == 2);
  // Counts the bytes written, without row gaps. 640 x 480 pixels of three bytes are 921,600, below
  // even the lower limit of 1 MiB, so they take ordinary stores.
  return everStreams && areaOf(size) * Channels * sizeof(T) > (level >= 4 ? 2 : 1) * mebibyte;
}

template <class T, class... Planes>
ORB_INLINE void interleaveRun(T* dst, size_t length, bool streaming, Planes... planes) {
  constexpr int channels = sizeof...(planes), lanes = Vec<T>::lanes;
  writeRun<channels>(
      dst, length, streaming,
      [=](size_t x) ORB_INLINE_LAMBDA {
        // The fold goes through the planes from left to right, so `sample` passes the channels of
        // pixel x in order.
        T* sample = dst + channels * x;
        (storeUnaligned(sample++, loadUnaligned(planes + x)), ...);
      },
      [=](size_t x, auto put) ORB_INLINE_LAMBDA {
        T pixels[channels * lanes];  // They stay in registers.
        // One vector from each plane makes as many vectors of whole pixels as there are channels.
        // With 16 lanes and three planes, 16 pixels become 48 samples, stored at offsets 0, 16 and
        // 32 from sample 3 * x.
        storeInterleaved(pixels, Vec<T>::load(planes + x)...);
#pragma GCC unroll 4
        for (int i = 0; i < channels; ++i)
          put(dst + channels * x + i * lanes, Vec<T>::load(pixels + i * lanes));
      });
}

// `Channel` is the list 0, 1, ... whose length gives the channel count and whose entries pick the
// planes where the call below expands them.
template <int... Channel, class T>
OrbStatus interleave(const T* const* planes, int srcStep, Image<T> dst, OrbiRoiSize size) {
  constexpr int channels = sizeof...(Channel);
  if (anyPlaneNull(planes, channels) || !dst.first) return orbStatusNullPointer;
  if (isEmpty(size)) return orbStatusSizeError;

  // One row index serves the planes and the destination, so rows can be joined into one run only
  // if neither side has gaps.
  const Runs runs = runsOf(size, isGapless(srcStep, size.width, sizeof(T)) &&
                                     isGapless(dst.step, size.width, channels * sizeof(T)));
  const bool streaming = interleaveStreams<channels, T>(size);
  for (int y = 0; y < runs.count; ++y)
    interleaveRun(dst.row(y), runs.length, streaming, rowAt(planes[Channel], srcStep, y)...);
  // One fence after the last run covers the whole region.
  if (streaming) fenceStreams();
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiCopy_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                            OrbiRoiSize roiSize) {
  return interleave<0, 1, 2>(pSrc, srcStep, Image{pDst, dstStep}, roiSize);
}

OrbStatus orbiCopy_8u_P4C4R(const uint8_t* const pSrc[4], int srcStep, uint8_t* pDst, int dstStep,
                            OrbiRoiSize roiSize) {
  return interleave<0, 1, 2, 3>(pSrc, srcStep, Image{pDst, dstStep}, roiSize);
}

OrbStatus orbiCopy_16s_P3C3R(const int16_t* const pSrc[3], int srcStep, int16_t* pDst, int dstStep,
                             OrbiRoiSize roiSize) {
  return interleave<0, 1, 2>(pSrc, srcStep, Image{pDst, dstStep}, roiSize);
}

OrbStatus orbiCopy_16s_P4C4R(const int16_t* const pSrc[4], int srcStep, int16_t* pDst, int dstStep,
                             OrbiRoiSize roiSize) {
  return interleave<0, 1, 2, 3>(pSrc, srcStep, Image{pDst, dstStep}, roiSize);
}

}  // namespace orb::ORB_LEVEL::image
