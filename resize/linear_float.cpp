// Linear interpolation of float samples.
#include "resize/float_passes.h"

namespace orb::ORB_LEVEL::resize {
namespace {

// Single precision, also where the scalar unit would keep more: level 1 uses it in the passes for
// which it has vectors.
class Single {
 public:
  // Leaves value_ unset, so an object made this way must be assigned before it is read.
  Single() = default;
  // Implicit on purpose: the operators below return plain float expressions, which pass through
  // here and so are rounded after every single operation.
  Single(float value) : value_(roundedToFloat(value)) {}

  // Explicit, since with implicit conversions both ways an expression mixing Single and float
  // would be ambiguous.
  explicit operator float() const { return value_; }
  Single operator+(Single other) const { return value_ + other.value_; }
  Single operator-(Single other) const { return value_ - other.value_; }
  Single operator*(Single other) const { return value_ * other.value_; }

 private:
  float value_;
};

// Taps 10 and 20 with fraction 0.25 give 10 + 10 x 0.25 = 12.5. The vertical pass weighs both taps
// instead, which can round differently, so the two formulas are not interchangeable.
template <class Number>
ORB_INLINE Number along(const Number (&taps)[2], Number fraction) {
  return taps[0] + (taps[1] - taps[0]) * fraction;
}

template <class Layout>
void orbiLinearHorz(const float* src, int width, const int32_t* index, const float* fractions,
                    float* out) {
  // One fraction serves the whole column; with F32x4 that means all channels of the pixel.
  const auto column = [=]<class Number>(const Number(&taps)[2], ptrdiff_t x)
                          ORB_INLINE_LAMBDA { return along(taps, numberOf<Number>(fractions[x])); };
  if constexpr (simd::available && Layout::channels == 1) {
    // Columns below `vectors` are computed in groups of four, each lane with its own fraction. The
    // rest go singly through Single, so that a column's precision does not depend on where the
    // vectors end.
    const int vectors = inWholeVectors(width);
    filterColumnGroups<2>(src, index, vectors, out,
                          [=](const auto& taps, ptrdiff_t x) ORB_INLINE_LAMBDA {
                            return along(taps, F32x4::load(fractions + x));
                          });
    filterColumns<Single, Layout, 2>(src, index, {vectors, width}, out, column);
  } else {
    using Number = std::conditional_t<simd::wide, F32x4, double>;
    // With wide vectors one F32x4 holds a whole pixel. Otherwise each channel is computed in
    // double, and no separate tail is needed.
    filterColumns<Number, Layout, 2>(src, index, {0, width}, out, column);
  }
}

template <bool SkipsFourth>
[[gnu::noinline]] void orbiLinearVert(float* dst, int count, float fraction,
                                      const float* const* rows) {
  const auto blend = [=]<class Number>(const Number(&taps)[2]) ORB_INLINE_LAMBDA {
    const Number weight = numberOf<Number>(fraction);
    // Rows of 10 and 20 with fraction 0.25 give 10 x 0.75 + 20 x 0.25 = 12.5. Rewriting this in
    // the form of along() could change the last bits of the result.
    return taps[0] * (numberOf<Number>(1.0f) - weight) + taps[1] * weight;
  };
  // Pixels whose fourth sample is skipped get vectors here only if these are wide; other layouts
  // use whatever vectors there are. The choice changes the precision, not just the speed.
  if constexpr (SkipsFourth ? simd::wide : simd::available) {
    blendRows<F32x4, 2>(rows, {0, inWholeVectors(count)}, dst, blend);
    blendRows<Single, 2>(rows, {inWholeVectors(count), count}, dst, blend);
  } else {
    blendRows<double, 2>(rows, {0, count}, dst, blend);
  }
}

}  // namespace

template <ChannelGroup Group>
void orbiResizeLinear_32f(const KernelArguments& job) {
  withLayout<Group>(job, [&]<class Layout>(Layout) {
    const auto filter = [&](int64_t row, float* out) {
      orbiLinearHorz<Layout>(sourceRow<float>(job, row), job.x.count, job.x.index, job.x.fractions,
                             out);
    };
    const auto blend = [&](float* dst, int count, int y, const float* const* rows) {
      // `count` is in samples, not pixels, and the whole row shares one fraction, so the blend
      // needs no knowledge of channels.
      orbiLinearVert<Layout::skipsFourth>(dst, count, job.y.fractions[y], rows);
    };
    resample<float, Layout, float, 2>(job, filter, blend);
  });
}

template Kernel orbiResizeLinear_32f<C1>;
template Kernel orbiResizeLinear_32f<Cn>;

}  // namespace orb::ORB_LEVEL::resize
