// Between 8-bit and 16-bit samples.
#include "image/convert.h"

#include "core/checks.h"
#include "core/scalar.h"
#include "image/rows.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::image {
namespace {

// Converts regions between 8-bit and 16-bit samples, saturating where the range narrows. The
// exported functions all call convert, which checks the arguments, decides from the size and the
// gaps between rows whether to stream, and passes each run to convertRun.
constexpr int wideRow = 512;

// Both stream once source and destination together would fill a typical cache of the level.
bool narrowingStreams(OrbiRoiSize size, bool gapless) {
  // Level 1 streams at any size; levels 0 and 2 never do.
  if constexpr (level <= 2) return level == 1;
  // A sample takes 3 bytes, 2 read and 1 written, so wide rows stream from 699051 samples.
  // Narrower rows need to be gapless and to have over 2 mebi samples.
  if (size.width >= wideRow) return 3 * areaOf(size) > 2 * mebibyte;
  return gapless && areaOf(size) > 2 * mebibyte;
}

bool wideningStreams(OrbiRoiSize size, bool gapless) {
  if constexpr (level <= 1) return level == 1;
  constexpr uint64_t samplesInCache = (level >= 4 ? 4 : 2) * mebibyte / 3;
  // The limit is 1398101 samples from level 4 and 699050 below it. Rows with gaps must exceed
  // twice that, and be wider than 512.
  if (gapless) return areaOf(size) > samplesInCache;
  return size.width > wideRow && areaOf(size) > 2 * samplesInCache;
}

// The pack takes its lanes as signed, so unsigned ones are brought into range first.
template <class T>
ORB_INLINE auto loadForNarrowing(const T* src) {
  // Taken as signed, 40000 would be -25536 and pack to 0; the minimum makes it 255 first.
  if constexpr (std::is_signed_v<T>) return Vec<T>::load(src);
  else return as<int16_t>(min(Vec<T>::load(src), Vec<T>::splat(UINT8_MAX)));
}

template <class From, class To>
ORB_INLINE void convertRun(const From* src, To* dst, size_t length, bool streaming) {
  writeRun(
      dst, length, streaming,
      [=](size_t x)
          ORB_INLINE_LAMBDA { storeUnaligned(dst + x, saturate<To>(int(loadUnaligned(src + x)))); },
      [=](size_t x, auto put) ORB_INLINE_LAMBDA {
        if constexpr (sizeof(From) == 1) {
          put(dst + x, loadWidened(src + x));
        } else {
          // Halving the sample size means that two source vectors fill one destination vector.
          put(dst + x,
              narrow<To>(loadForNarrowing(src + x), loadForNarrowing(src + x + I16::lanes)));
        }
      });
}

template <class From, class To>
OrbStatus convert(Image<const From> src, Image<To> dst, OrbiRoiSize size) {
  if (anyNull(src.first, dst.first)) return orbStatusNullPointer;
  if (isEmpty(size)) return orbStatusSizeError;
  if (src.step < 1 || dst.step < 1) return orbStatusStepError;

  // Both images must be gapless, since one run length serves for the two.
  const bool gapless =
      isGapless(src.step, size.width, sizeof(From)) && isGapless(dst.step, size.width, sizeof(To));
  const bool streaming =
      sizeof(From) == 1 ? wideningStreams(size, gapless) : narrowingStreams(size, gapless);
  const Runs runs = runsOf(size, gapless);
  for (int y = 0; y < runs.count; ++y) convertRun(src.row(y), dst.row(y), runs.length, streaming);
  // Streamed stores are weakly ordered, so one fence after the last run orders them before the
  // caller's later stores.
  if (streaming) fenceStreams();
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiConvert_16s8u_C1R(const int16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                OrbiRoiSize roiSize) {
  return convert(Image{pSrc, srcStep}, Image{pDst, dstStep}, roiSize);
}

OrbStatus orbiConvert_16u8u_C1R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                OrbiRoiSize roiSize) {
  return convert(Image{pSrc, srcStep}, Image{pDst, dstStep}, roiSize);
}

OrbStatus orbiConvert_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep,
                                OrbiRoiSize roiSize) {
  // Widened values lie in 0..255, whose bits are the same signed or unsigned, so the uint16_t
  // conversion serves here too.
  return convert(Image{pSrc, srcStep}, Image{reinterpret_cast<uint16_t*>(pDst), dstStep}, roiSize);
}

OrbStatus orbiConvert_8u16u_C1R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep,
                                OrbiRoiSize roiSize) {
  return convert(Image{pSrc, srcStep}, Image{pDst, dstStep}, roiSize);
}

}  // namespace orb::ORB_LEVEL::image
