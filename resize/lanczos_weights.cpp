// From a fraction to the six Lanczos weights.
#include "resize/float_samples.h"
#include "resize/kernels.h"
#include "resize/lanczos_table.h"

namespace orb::ORB_LEVEL::resize {
namespace {

// Interpolated in the table.
Real lanczosAt(Real x) {
  const Real distance = x < 0 ? -x : x;
  const Real place = (distance < lanczosRadius ? distance : lanczosRadius) * lanczosEntriesPerUnit;
  const int entry = int(place);
  const Real below = orbLanczos3Table_32f[entry], above = orbLanczos3Table_32f[entry + 1];
  return below + (place - Real(entry)) * (above - below);
}

}  // namespace

void orbiLanczos3Weights_32f(const float* fractions, int count, float* weights) {
  const DoublePrecision precision;
  for (int i = 0; i < count; ++i, weights += lanczosTaps) {
    // Levels 0 and 1 step from tap to tap; the others measure each from the first.
    const Real first = -2 - Real(fractions[i]);
    Real w[lanczosTaps], x = first;
    for (int k = 0; k < lanczosTaps; ++k) {
      w[k] = lanczosAt(x);
      x = simd::wide ? first + Real(k + 1) : x + 1;
    }
    const Real sum =
        (simd::wide ? w[0] + w[1] + w[3] + w[2] : w[0] + w[1] + w[2] + w[3]) + w[4] + w[5];
    for (int k = 0; k < lanczosTaps; ++k) weights[k] = roundedToFloat(roundedToFloat(w[k]) / sum);
  }
}

}  // namespace orb::ORB_LEVEL::resize
