// From the differences of a lossless scan to its samples (T.81 annex H).
#include "core/addressing.h"
#include "core/checks.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::jpeg {
namespace {

// From the samples to the left, above, and above to the left.
template <int predictor>
ORB_INLINE int predict(int a, int b, int c) {
  const int predictions[] = {a,           b, c, a + b - c, a + ((b - c) >> 1), b + ((a - c) >> 1),
                             (a + b) >> 1};
  return predictions[predictor - 1];
}

// Predictors 1 to 5 are a term from the row above, perhaps plus the sample to the left. That makes
// them a plain or a running sum, which vectors can do.
constexpr bool isLinear(int predictor) { return predictor <= 5; }
constexpr bool addsLeft(int predictor) { return predictor != 2 && predictor != 3; }

template <int predictor>
ORB_INLINE I16 termFromAbove(const int16_t* above) {
  if constexpr (predictor == 1) return I16::zero();
  const I16 b = I16::load(above), c = I16::load(above - 1);
  if constexpr (predictor == 2) return b;
  else if constexpr (predictor == 3) return c;
  else if constexpr (predictor == 4) return b - c;
  else return halvedDifference(b, c);
}

// Predictor 1 makes no use of `above`, which need only be as long as the row.
template <int predictor>
void reconstructRow(const int16_t* diff, const int16_t* above, int16_t* dst, ptrdiff_t width,
                    int firstPrediction) {
  storeUnaligned(dst, int16_t(loadUnaligned(diff) + firstPrediction));
  ptrdiff_t i = 1;
  if constexpr (simd::available && isLinear(predictor)) {
    I16 left = I16::splat(loadUnaligned(dst));
    for (; i <= width - I16::lanes; i += I16::lanes) {
      I16 samples = I16::load(diff + i) + termFromAbove<predictor>(above + i);
      if constexpr (addsLeft(predictor)) {
        const I16 sums = runningSums(samples);
        samples = left + sums;
        left = left + splatLastLane(sums);
      }
      store(dst + i, samples);
    }
  }
  for (int16_t sample = loadUnaligned(dst + i - 1); i < width; ++i) {
    const int prediction =
        predict<predictor>(sample, loadUnaligned(above + i), loadUnaligned(above + i - 1));
    sample = int16_t(loadUnaligned(diff + i) + prediction);
    storeUnaligned(dst + i, sample);
  }
}

}  // namespace

OrbStatus orbiReconstructPredFirstRow_JPEG_16s_C1(const int16_t* pDiff, int16_t* pDst, int width,
                                                  int P, int Pt) {
  if (anyNull(pDiff, pDst)) return orbStatusNullPointer;
  if (width < 1) return orbStatusSizeError;
  if (P < 2 || P > 16 || Pt < 0) return orbStatusBadArgument;

  reconstructRow<1>(pDiff, pDiff, pDst, width, Pt < P ? 1 << (P - Pt - 1) : 0);
  return orbStatusNoError;
}

OrbStatus orbiReconstructPredRow_JPEG_16s_C1(const int16_t* pDiff, const int16_t* pPrevRow,
                                             int16_t* pDst, int width, int predictor) {
  if (anyNull(pDiff, pPrevRow, pDst)) return orbStatusNullPointer;
  if (width < 1) return orbStatusSizeError;
  if (predictor < 1 || predictor > 7) return orbStatusBadArgument;

  static constexpr decltype(&reconstructRow<1>) kernels[] = {
      reconstructRow<1>, reconstructRow<2>, reconstructRow<3>, reconstructRow<4>,
      reconstructRow<5>, reconstructRow<6>, reconstructRow<7>};
  kernels[predictor - 1](pDiff, pPrevRow, pDst, width, loadUnaligned(pPrevRow));
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::jpeg
