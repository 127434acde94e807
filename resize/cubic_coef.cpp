// Four taps whose weights the caller supplies. They are applied as they are.
#include "resize/float_passes.h"

namespace orb::ORB_LEVEL::resize {
namespace {

// Resizes with four taps in each direction, weighted by coefficients that the caller gives for
// every destination column and row. The filter step turns a source row into a row of floats, and
// the blend step combines four such rows into a destination row; resample drives both. Both form
// their products through weigh but add them in orders of their own, which also depend on
// simd::wide, and changing an order can change the rounded results.
template <class Number>
struct Products {
  Number p0, p1, p2, p3;
};

// Leaves the products unsummed so that each caller can choose its order of addition.
template <class Number>
ORB_INLINE Products<Number> weigh(const Number (&taps)[4], const OrbiResizeCubicCoef& weights) {
  return {taps[0] * numberOf<Number>(weights.w0), taps[1] * numberOf<Number>(weights.w1),
          taps[2] * numberOf<Number>(weights.w2), taps[3] * numberOf<Number>(weights.w3)};
}

template <class Layout, class Sample>
void orbiCubicCoefHorz(const Sample* src, int width, const int32_t* index,
                       const OrbiResizeCubicCoef* colCoef, float* out) {
  const auto column = [=](const auto& taps, ptrdiff_t x) ORB_INLINE_LAMBDA {
    const auto [p0, p1, p2, p3] = weigh(taps, colCoef[x]);
    // The order matters in single precision: for products 1e8, 1, -1e8 and 0, the one-channel
    // order gives 1 and the last one gives 0.
    if constexpr (!simd::wide) return p3 + p2 + p1 + p0;
    else if constexpr (Layout::channels == 1) return (p0 + p2) + (p1 + p3);
    else return (p0 + p3) + (p1 + p2);
  };
  if constexpr (simd::wide && Layout::channels == 1) {
    // All four products of one column at once. The taps start one sample before the index, so
    // index 7 reads samples 6 to 9.
    const auto products = [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
      return loadFloats(src + index[x] - 1) * F32x4::load(&colCoef[x].w0);
    };
    const int vectors = inWholeVectors(width);
    // Two rounds of addPairs reduce the 16 products of four columns to four sums. The columns left
    // over go through filterColumns.
    for (ptrdiff_t x = 0; x < vectors; x += F32x4::lanes)
      store(out + x, addPairs(addPairs(products(x), products(x + 1)),
                              addPairs(products(x + 2), products(x + 3))));
    filterColumns<float, Layout, 4>(src, index, {vectors, width}, out, column);
  } else {
    using Number = std::conditional_t<simd::wide, F32x4, double>;
    filterColumns<Number, Layout, 4>(src, index, {0, width}, out, column);
  }
}

template <class Sample>
[[gnu::noinline]] void orbiCubicCoefVert(Sample* dst, int count, OrbiResizeCubicCoef weights,
                                         const float* const* rows) {
  // One set of weights serves the whole row, since every value in it has the same vertical
  // position.
  blendWholeRow<4>(rows, count, dst, [=](const auto& taps) ORB_INLINE_LAMBDA {
    const auto [p0, p1, p2, p3] = weigh(taps, weights);
    return simd::wide ? (p0 + p1) + (p2 + p3) : p0 + p1 + p2 + p3;
  });
}

}  // namespace

template <class Sample, ChannelGroup Group>
void orbiResizeCubicCoef(const KernelArguments& job) {
  withLayout<Group>(job, [&]<class Layout>(Layout) {
    const auto filter = [&](int64_t row, float* out) {
      orbiCubicCoefHorz<Layout>(sourceRow<Sample>(job, row), job.x.count, job.x.index,
                                job.x.coefficients, out);
    };
    const auto blend = [&](Sample* dst, int count, int y, const float* const* rows) {
      orbiCubicCoefVert(dst, count, job.y.coefficients[y], rows);
    };
    // The rows between the passes are float for every sample type, so nothing is rounded to the
    // sample type until the blend.
    resample<Sample, Layout, float, 4>(job, filter, blend);
  });
}

// The template is defined here, so each combination that a kernel table refers to needs its line.
// Signed 16-bit samples are among them, unlike in the plain cubic kernels.
template Kernel orbiResizeCubicCoef<uint8_t, C1>;
template Kernel orbiResizeCubicCoef<uint8_t, Cn>;
template Kernel orbiResizeCubicCoef<uint16_t, C1>;
template Kernel orbiResizeCubicCoef<uint16_t, Cn>;
template Kernel orbiResizeCubicCoef<float, C1>;
template Kernel orbiResizeCubicCoef<float, Cn>;
template Kernel orbiResizeCubicCoef<int16_t, C1>;
template Kernel orbiResizeCubicCoef<int16_t, Cn>;

}  // namespace orb::ORB_LEVEL::resize
