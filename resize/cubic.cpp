// Cubic interpolation.
//
// Level 0 computes in double. The other levels compute whole vectors in single precision and in an
// order of their own, and the rest of a row in the plain order, which level 1 does in double.
#include "resize/cubic_formula.h"

namespace orb::ORB_LEVEL::resize {
namespace {

template <Pass pass>
ORB_INLINE Real plainCubic(const Real (&taps)[4], Factors<Real> factors) {
  const Real a = taps[0], b = taps[1], c = taps[2], d = taps[3];
  const Real d1 = b - a, d2 = c - b - d1;
  const Real d3 = (pass == horizontal ? b - c - c + d : d - c - c + b) - d2;
  return a + factors.third * d3 + factors.second * d2 + factors.first * d1;
}

// vectorCubic for four columns of bytes, whose differences are exact however they are formed.
// Needs simd::hasByteShuffle.
[[maybe_unused]] ORB_INLINE F32x4 cubicOfBytes(U32x4 taps, const Factors<F32x4>& factors) {
  const auto combine = [&](int a, int b, int c, int d) ORB_INLINE_LAMBDA {
    const I8x16 multiples = I8x16::of(a, b, c, d, a, b, c, d, a, b, c, d, a, b, c, d);
    return toFloat(mulAddPairs(mulAddPairs(as<uint8_t>(taps), multiples), I16x8::splat(1)));
  };
  return addDifferences(toFloat(as<int32_t>(taps & U32x4::splat(0xFF))), combine(-1, 1, 0, 0),
                        combine(1, -2, 1, 0), combine(-1, 3, -3, 1), factors);
}

// What every filtered row computes alike: the vector factors of each value, and for one channel of
// bytes, where each vector of four columns finds its taps in one load of 16 bytes.
template <class Layout, class Sample>
class ColumnTables {
 public:
  static constexpr bool mayShuffle =
      simd::hasByteShuffle && sizeof(Sample) == 1 && Layout::channels == 1;

  explicit ColumnTables(const KernelArguments& job)
      : first_(static_cast<float*>(job.rowBuffers) + (4 + Layout::skipsFourth) * job.rowLength),
        second_(first_ + job.rowLength),
        third_(second_ + job.rowLength),
        shuffles_(reinterpret_cast<int8_t*>(third_ + job.rowLength)),
        rowLength_(job.rowLength),
        lastLoad_(job.x.last + 1 - 16) {
    constexpr bool thirdOfSecond = level == 1 || (isFloat<Sample> && Layout::channels == 1);
    if constexpr (simd::available) {
      for (ptrdiff_t x = 0; x < job.x.count; ++x) {
        const auto factors = vectorFactors<thirdOfSecond>(F32x4::splat(job.x.fractions[x]));
        store(first_ + x * Layout::channels, factors.first);
        store(second_ + x * Layout::channels, factors.second);
        store(third_ + x * Layout::channels, factors.third);
      }
    }
    if constexpr (mayShuffle) shuffles = lastLoad_ >= job.x.first && planShuffles(job.x);
  }

  // Of the four values that begin with column `x`.
  ORB_INLINE Factors<F32x4> at(ptrdiff_t x) const {
    const ptrdiff_t i = x * Layout::channels;
    return {F32x4::load(first_ + i), F32x4::load(second_ + i), F32x4::load(third_ + i)};
  }

  // Lane i holds the four taps of column x + i, as gatherBytes gives them. Needs `shuffles`.
  ORB_INLINE U32x4 tapsAt(const uint8_t* src, const int32_t* index, ptrdiff_t x) const {
    const U8x16 bytes = U8x16::load(src + loadAt(index[x]));
    return as<uint32_t>(shuffleBytes(bytes, I8x16::loadAligned(shuffles_ + 4 * x)));
  }

  // Whether tapsAt serves every whole vector of the row.
  bool shuffles = false;

  // The scratch after these tables.
  float* end() const { return reinterpret_cast<float*>(shuffles_) + rowLength_; }

 private:
  // The load stays inside the image.
  ORB_INLINE ptrdiff_t loadAt(int32_t index) const {
    const ptrdiff_t at = ptrdiff_t(index) - 1;
    return at < lastLoad_ ? at : lastLoad_;
  }

  bool planShuffles(const AxisTables& columns) {
    for (ptrdiff_t x = 0; x < inWholeVectors(columns.count); x += F32x4::lanes) {
      const ptrdiff_t at = loadAt(columns.index[x]);
      for (int i = 0; i < 16; ++i) {
        const ptrdiff_t offset = columns.index[x + i / 4] - 1 + i % 4 - at;
        if (offset < 0 || offset > 15) return false;
        shuffles_[4 * x + i] = int8_t(offset);
      }
    }
    return true;
  }

  float *first_, *second_, *third_;
  int8_t* shuffles_;
  ptrdiff_t rowLength_, lastLoad_;
};

template <class Layout, class Sample>
[[gnu::noinline]] void orbiCubicHorz(const Sample* src, int width, const int32_t* index,
                                     const float* fractions, ColumnTables<Layout, Sample> columns,
                                     float* out) {
  int vectors = 0;
  if constexpr (simd::available) {
    vectors = simd::wide && Layout::channels > 1 ? width : inWholeVectors(width);
    const auto cubic = [=](const auto& taps, ptrdiff_t x) ORB_INLINE_LAMBDA {
      return vectorCubic<horizontal>(taps, columns.at(x));
    };
    if constexpr (Layout::channels > 1) {
      filterColumns<F32x4, Layout, 4>(src, index, {0, vectors}, out, cubic);
    } else if constexpr (decltype(columns)::mayShuffle) {
      if (columns.shuffles) {
        for (ptrdiff_t x = 0; x < vectors; x += F32x4::lanes)
          store(out + x, cubicOfBytes(columns.tapsAt(src, index, x), columns.at(x)));
      } else {
        for (ptrdiff_t x = 0; x < vectors; x += F32x4::lanes)
          store(out + x, cubicOfBytes(gatherBytes(src - 1, index + x), columns.at(x)));
      }
    } else {
      filterColumnGroups<4>(src, index, vectors, out, cubic);
    }
  }
  const auto plain = [=](const auto& taps, ptrdiff_t x) ORB_INLINE_LAMBDA {
    return plainCubic<horizontal>(taps, plainFactors(fractions[x]));
  };
  filterColumns<Real, Layout, 4>(src, index, {vectors, width}, out, plain);
}

// Three of four float channels have one order for the whole row, and the plain factors.
void orbiCubicVert_32f_AC4(float* dst, int count, float fraction, const float* const* rows) {
  const Factors<Real> factors = rowFactors(fraction);
  blendWholeRow<4>(rows, count, dst, [=]<class Number>(const Number(&taps)[4]) ORB_INLINE_LAMBDA {
    const Number a = taps[0], b = taps[1], c = taps[2], d = taps[3];
    const Number d1 = b - a, d2 = c - d1 - b, d3 = d - d2 - c - c + b;
    return a + (numberOf<Number>(factors.third) * d3 + numberOf<Number>(factors.second) * d2 +
                numberOf<Number>(factors.first) * d1);
  });
}

// The differences of the window's rows do not depend on the fraction: where destination rows share
// a window, the first keeps them here as it blends, for the values that make whole vectors, and the
// others take them from here.
class RowDifferences {
 public:
  RowDifferences(float* rows, ptrdiff_t rowLength) {
    for (int k = 0; k < 3; ++k) rows_[k] = rows + k * rowLength;
  }

  // Starts destination row y.
  void moveTo(const AxisTables& rows, int y) {
    const bool sameWindow = y > 0 && rows.index[y] == rows.index[y - 1];
    kept_ = sameWindow && (kept_ || keeps_);
    keeps_ = !kept_ && y + 1 < rows.count && rows.index[y + 1] == rows.index[y];
  }

  // Whether the row keeps the differences, or takes them.
  bool keeps() const { return keeps_; }
  bool kept() const { return kept_; }

  // Those of the values at i.
  ORB_INLINE void keep(ptrdiff_t i, F32x4 d1, F32x4 d2, F32x4 d3) const {
    store(rows_[0] + i, d1);
    store(rows_[1] + i, d2);
    store(rows_[2] + i, d3);
  }

  // The window's top row and then the differences.
  std::array<const float*, 4> with(const float* top) const {
    return {top, rows_[0], rows_[1], rows_[2]};
  }

 private:
  float* rows_[3];
  bool keeps_ = false, kept_ = false;
};

// `differences` is null where the row neither keeps nor takes them.
template <class Sample>
[[gnu::noinline]] void orbiCubicVert(Sample* dst, int count, float fraction,
                                     const float* const* rows, const RowDifferences* differences,
                                     bool skipsFourth) {
  if constexpr (isFloat<Sample>) {
    if (skipsFourth) return orbiCubicVert_32f_AC4(dst, count, fraction, rows);
  }
  const int vectors = simd::available ? inWholeVectors(count) : 0;
  if constexpr (simd::available) {
    const Factors<F32x4> factors = vectorFactors<false>(F32x4::splat(fraction));
    if (differences && differences->kept()) {
      const auto terms = differences->with(rows[0]);
      blendRows<F32x4, 4>(terms.data(), {0, vectors}, dst, [&](const auto& t) ORB_INLINE_LAMBDA {
        return addDifferences(t[0], t[1], t[2], t[3], factors);
      });
    } else if (differences) {
      const RowDifferences kept = *differences;
      blendRows<F32x4, 4>(rows, {0, vectors}, dst,
                          [&](const F32x4(&taps)[4], ptrdiff_t i) ORB_INLINE_LAMBDA {
                            const auto [a, d1, d2, d3] = vectorDifferences<vertical>(taps);
                            kept.keep(i, d1, d2, d3);
                            return addDifferences(a, d1, d2, d3, factors);
                          });
    } else {
      blendRows<F32x4, 4>(rows, {0, vectors}, dst, [&](const auto& taps) ORB_INLINE_LAMBDA {
        return vectorCubic<vertical>(taps, factors);
      });
    }
  }
  Factors<Real> factors = rowFactors(fraction);
  if (level == 1 && skipsFourth && vectors > 0) {  // There the vectors leave all three as floats.
    factors.first = roundedToFloat(factors.first);
    factors.second = roundedToFloat(factors.second);
  }
  // The rounding offset is added in double at every level.
  blendRows<Real, 4>(rows, {vectors, count}, dst, [=](const auto& taps) ORB_INLINE_LAMBDA {
    return double(plainCubic<vertical>(taps, factors));
  });
}

}  // namespace

template <class Sample, ChannelGroup Group>
void orbiResizeCubic(const KernelArguments& job) {
  withLayout<Group>(job, [&]<class Layout>(Layout) {
    const ColumnTables<Layout, Sample> columns(job);
    const bool sharesDifferences = !(isFloat<Sample> && Layout::skipsFourth);
    RowDifferences differences(columns.end(), job.rowLength);
    const auto filter = [&](int64_t row, float* out) {
      orbiCubicHorz(sourceRow<Sample>(job, row), job.x.count, job.x.index, job.x.fractions, columns,
                    out);
    };
    const auto blend = [&](Sample* dst, int count, int y, const float* const* rows) {
      differences.moveTo(job.y, y);
      const bool shares = sharesDifferences && (differences.keeps() || differences.kept());
      orbiCubicVert(dst, count, job.y.fractions[y], rows, shares ? &differences : nullptr,
                    Layout::skipsFourth);
    };
    resample<Sample, Layout, float, 4>(job, filter, blend);
  });
}

template Kernel orbiResizeCubic<uint8_t, C1>;
template Kernel orbiResizeCubic<uint8_t, Cn>;
template Kernel orbiResizeCubic<uint16_t, C1>;
template Kernel orbiResizeCubic<uint16_t, Cn>;
template Kernel orbiResizeCubic<float, C1>;
template Kernel orbiResizeCubic<float, Cn>;

}  // namespace orb::ORB_LEVEL::resize
