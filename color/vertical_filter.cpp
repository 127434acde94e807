// Two planes of 4:2:0 to three, smoothed vertically, a slice at a time.
#include "color/packed_422.h"
#include "color/planes.h"
#include "core/scalar.h"
#include "orb/color.h"

namespace orb::ORB_LEVEL::color {
namespace {

// How a mean is rounded. The last two chain the vectors' average, which rounds up, so they hold for
// whole groups only: the samples after those are rounded down.
enum class Rounding {
  down,
  downPlusOne,
  upByNeighbours,  // Averages the middle row with each of its neighbours first.
  upByOuterRows    // Averages the two outer rows first.
};

template <Rounding rounding, class T>
constexpr bool roundsUp = std::is_same_v<T, U8> && (rounding == Rounding::upByNeighbours ||
                                                    rounding == Rounding::upByOuterRows);

template <Rounding rounding, class T>
ORB_INLINE T meanOfTwo(T a, T b) {
  if constexpr (roundsUp<rounding, T>) return average(a, b);
  else if constexpr (rounding != Rounding::downPlusOne) return averageDown(a, b);
  else if constexpr (std::is_same_v<T, U8>) return addSaturated(averageDown(a, b), T::splat(1));
  else return saturate<uint8_t>(averageDown(a, b) + 1);
}

// With the weights 1, 2 and 1.
template <Rounding rounding, class T>
ORB_INLINE T meanOfThree(T above, T middle, T below) {
  if constexpr (!roundsUp<rounding, T>)
    return meanOfTwo<rounding>(middle, averageDown(above, below));
  else if constexpr (rounding == Rounding::upByOuterRows)
    return average(middle, average(above, below));
  else return average(average(above, middle), average(middle, below));
}

template <Rounding rounding>
void filterLumaRow(const uint8_t* above, const uint8_t* middle, const uint8_t* below, uint8_t* dst,
                   int width) {
  const auto group = [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    store(dst + x,
          meanOfThree<rounding>(U8::load(above + x), U8::load(middle + x), U8::load(below + x)));
  };
  walkRow(width, group, [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    dst[x] = uint8_t(meanOfThree<rounding, int>(above[x], middle[x], below[x]));
  });
}

template <Rounding rounding>
void filterChromaRow(const uint8_t* upper, const uint8_t* lower, uint8_t* cb, uint8_t* cr,
                     int pairs) {
  const auto group = [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    const ptrdiff_t first = 2 * x, second = first + U8::bytes;
    const U8 left = meanOfTwo<rounding>(U8::load(upper + first), U8::load(lower + first));
    const U8 right = meanOfTwo<rounding>(U8::load(upper + second), U8::load(lower + second));
    store(cb + x, narrow<uint8_t>(widenEven(left), widenEven(right)));
    store(cr + x, narrow<uint8_t>(widenOdd(left), widenOdd(right)));
  };
  walkRow(pairs, group, [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    cb[x] = uint8_t(meanOfTwo<rounding, int>(upper[2 * x], lower[2 * x]));
    cr[x] = uint8_t(meanOfTwo<rounding, int>(upper[2 * x + 1], lower[2 * x + 1]));
  });
}

struct Job {
  Image<const uint8_t> luma, chroma;
  TargetPlanes dst;
  int width, height;

  // Row `y`, from the source rows named. An edge row stands in for its missing neighbour.
  template <Rounding rounding>
  void lumaRow(int y, int above, int below) const {
    filterLumaRow<rounding>(luma.row(above), luma.row(y), luma.row(below), dst.y.row(y), width);
  }
  template <Rounding rounding>
  void chromaRow(int y, int upper, int lower) const {
    filterChromaRow<rounding>(chroma.row(upper), chroma.row(lower), dst.cb.row(y), dst.cr.row(y),
                              width / 2);
  }
};

// A slice leaves its last two luma rows and its last chroma row to the next, unless it is the last.
// `edge` rounds the picture's first and last luma row and its last chroma row.
template <Rounding inner, Rounding edge = inner>
void orbiYCbCr420Filter(const Job& job, int layout) {
  const bool first = layout & orbSliceTop, last = layout & orbSliceBottom;
  const int lastRow = job.height - 1, lastChromaRow = job.height / 2 - 1;

  if (first) job.lumaRow<edge>(0, 0, 1);
  for (int y = first ? 1 : -2; y < (last ? lastRow : lastRow - 1); ++y)
    job.lumaRow<inner>(y, y - 1, y + 1);
  if (last) job.lumaRow<edge>(lastRow, lastRow - 1, lastRow);

  for (int y = first ? 0 : -1; y < lastChromaRow; ++y) job.chromaRow<inner>(y, y, y + 1);
  if (!last) return;
  if (first && lastChromaRow == 0) job.chromaRow<Rounding::down>(0, 0, 0);
  else job.chromaRow<edge>(lastChromaRow, lastChromaRow - 1, lastChromaRow);
}

// From level 2 on, the first and the last slice are rounded differently if this holds.
bool isAlignedJob(const Job& job) {
  const auto isAlignedPlane = [](auto plane) {
    return hasAlignedRows(plane) && plane.step % 32 == 0;
  };
  return job.width % 64 == 0 && job.height % 16 == 0 && hasAlignedRows(job.luma) &&
         isAlignedPlane(job.chroma) && isAlignedPlane(job.dst.y) && isAlignedPlane(job.dst.cb) &&
         isAlignedPlane(job.dst.cr);
}

void filterSlice(const Job& job, int layout) {
  using enum Rounding;
  if (!simd::wide) orbiYCbCr420Filter<down>(job, layout);
  else if (layout == orbSliceMiddle || isAlignedJob(job))
    orbiYCbCr420Filter<upByNeighbours>(job, layout);
  else if (layout == orbSliceTop) orbiYCbCr420Filter<upByOuterRows>(job, layout);
  else orbiYCbCr420Filter<down>(job, layout);
}

void filterWhole(const Job& job) {
  using enum Rounding;
  if (simd::wide && job.height > 2) orbiYCbCr420Filter<upByNeighbours, down>(job, orbSliceWhole);
  else orbiYCbCr420Filter<downPlusOne>(job, orbSliceWhole);
}

}  // namespace

OrbStatus orbiYCbCr420ToYCrCb420_Filter_8u_P2P3R(const uint8_t* pSrcY, int srcYStep,
                                                 const uint8_t* pSrcCbCr, int srcCbCrStep,
                                                 uint8_t* const pDst[3], const int dstStep[3],
                                                 OrbiRoiSize roiSize, int layout) {
  if (!pSrcY) return orbStatusNullPointer;
  if (const OrbStatus status = checkSizeThenPlanes(pDst, dstStep, pSrcCbCr, roiSize)) return status;
  if (isBelow(roiSize, 2, 2)) return orbStatusSizeError;

  // In spite of the name, Cb goes to the second plane.
  const auto [width, height] = evenPart(roiSize);
  const Job job{
      {pSrcY, srcYStep}, {pSrcCbCr, srcCbCrStep}, yCbCrPlanes(pDst, dstStep), width, height};
  if (layout == orbSliceTop || layout == orbSliceMiddle || layout == orbSliceBottom)
    filterSlice(job, layout);
  else if ((layout & orbSliceWhole) == orbSliceWhole) filterWhole(job);
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::color
