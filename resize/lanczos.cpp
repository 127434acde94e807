// Six taps in each direction, with or without regard for the image's borders. Levels 0 and 1
// compute in double, the others in single precision.
#include "resize/float_passes.h"

namespace orb::ORB_LEVEL::resize {
namespace {

constexpr int before = tapsBefore(lanczosTaps), after = lanczosTaps - 1 - before;

// The order in which one column's six products are added.
enum class Order {
  ascending,
  descending,
  pairwise,
  // One channel in vectors: the even taps, then the odd ones. The order within them follows from
  // whether the column's weights start a vector or start in the middle of one.
  startOfVector,
  middleOfVector
};

template <Order order, class Number>
ORB_INLINE Number weightedSum(const Number (&taps)[lanczosTaps], const float* weights) {
  Number p[lanczosTaps];
  for (int k = 0; k < lanczosTaps; ++k) p[k] = taps[k] * numberOf<Number>(weights[k]);
  if constexpr (order == Order::ascending) return p[0] + p[1] + p[2] + p[3] + p[4] + p[5];
  else if constexpr (order == Order::descending) return p[5] + p[4] + p[3] + p[2] + p[1] + p[0];
  else if constexpr (order == Order::pairwise) return (p[0] + p[1]) + (p[2] + p[3]) + (p[4] + p[5]);
  else if constexpr (order == Order::startOfVector)
    return (p[0] + p[4] + p[2]) + (p[1] + p[5] + p[3]);
  else return (p[0] + p[2] + p[4]) + (p[1] + p[3] + p[5]);
}

template <class Number, Order order, class Layout, class Sample>
ORB_INLINE void filterInOrder(const Sample* src, const int32_t* index, const float* weights,
                              Range range, float* out) {
  filterColumns<Number, Layout, lanczosTaps>(
      src, index, range, out, [=](const auto& taps, ptrdiff_t x) ORB_INLINE_LAMBDA {
        return weightedSum<order>(taps, weights + lanczosTaps * x);
      });
}

// Two columns of one channel, whose twelve weights are three aligned vectors. Gives the sums of the
// first one's even and odd taps, then those of the second.
template <class Sample>
ORB_INLINE F32x4 sumTwoColumns(const Sample* src, const int32_t* index, const float* weights) {
  using Samples = Vec<Sample, 16>;
  using TwoSamples =
      std::conditional_t<sizeof(Sample) == 1, uint16_t,
                         std::conditional_t<sizeof(Sample) == 2, uint32_t, uint64_t>>;
  const Sample *a = src + index[0] - before, *b = src + index[1] - before;
  const Samples shared =
      interleaveLowBy<TwoSamples>(Samples::template loadBytes<sizeof(TwoSamples)>(a + 4),
                                  Samples::template loadBytes<4 * sizeof(Sample)>(b));
  const F32x4 head = loadFloats(a) * F32x4::loadAligned(weights);
  const F32x4 middle = floatsOf(shared) * F32x4::loadAligned(weights + 4);
  const F32x4 tail = loadFloats(b + 2) * F32x4::loadAligned(weights + 8);
  return lowHalves(head, tail) + middle + highHalves(head, tail);
}

template <class Sample>
void filterOneChannel(const Sample* src, const int32_t* index, const float* weights, Range range,
                      float* out) {
  const auto startsVector = [=](ptrdiff_t x) { return isAligned(weights + lanczosTaps * x, 16); };
  const auto filterAlone = [=](ptrdiff_t x, bool atStart) {
    using One = PixelLayout<1, 1>;
    if (atStart)
      filterInOrder<float, Order::startOfVector, One>(src, index, weights, {x, x + 1}, out);
    else filterInOrder<float, Order::middleOfVector, One>(src, index, weights, {x, x + 1}, out);
  };
  // The last of an odd number of columns is summed as if it started a vector, wherever it lies.
  ptrdiff_t x = range.begin, end = range.end;
  if ((end - x) % 2 == 1) filterAlone(--end, true);
  if (x < end && !startsVector(x)) filterAlone(x++, false);
  for (; x <= end - F32x4::lanes; x += F32x4::lanes) {
    const float* w = weights + lanczosTaps * x;
    store(out + x, addPairs(sumTwoColumns(src, index + x, w),
                            sumTwoColumns(src, index + x + 2, w + 2 * lanczosTaps)));
  }
  for (; x < end; ++x) filterAlone(x, startsVector(x));
}

// Columns all of whose taps can be read. Only levels 0 and 1 follow `plainOrder`.
template <class Layout, Order plainOrder, class Sample>
[[gnu::noinline]] void orbiLanczosHorz(const Sample* src, const int32_t* index,
                                       const float* weights, Range range, float* out) {
  if constexpr (!simd::wide)
    filterInOrder<double, plainOrder, Layout>(src, index, weights, range, out);
  else if constexpr (Layout::channels == 1) filterOneChannel(src, index, weights, range, out);
  else filterInOrder<F32x4, Order::pairwise, Layout>(src, index, weights, range, out);
}

// Levels 2 to 5 take tap 5 before tap 4 in a column at an edge, but for two one-channel cases.
bool swapsLastTaps(const AxisTables& columns, int index, int channels) {
  const bool inOrder = (columns.first == 0 && index == 1) || index == columns.last - 1;
  return simd::wide && !(channels == 1 && inOrder);
}

// A column with taps beyond one of the image's edges. Their weights go to the pixel at that edge.
template <class Sample>
[[gnu::noinline]] void filterEdgeColumn(const Sample* src, const AxisTables& columns, ptrdiff_t x,
                                        ptrdiff_t stride, int channels, float* out) {
  const int index = columns.index[x];
  const bool atLeft = index < columns.first + before;
  const int edge = atLeft ? columns.first : columns.last;
  const int edgeTap = edge - index + before;
  const bool swaps = swapsLastTaps(columns, index, channels);
  const int order[lanczosTaps] = {0, 1, 2, 3, swaps ? 5 : 4, swaps ? 4 : 5};
  for (int c = 0; c < channels; ++c) {
    // Adding to -0 changes nothing, not even the sign of a zero.
    Real sum = -0.0f, edgeWeight = -0.0f;
    for (const int k : order) {
      const Real weight = columns.lanczos[lanczosTaps * x + k];
      if (atLeft ? k <= edgeTap : k >= edgeTap) edgeWeight += weight;
      else sum += weight * Real(loadUnaligned(src + (index - before + k) * stride + c));
    }
    out[x * channels + c] =
        roundedToFloat(sum + edgeWeight * Real(loadUnaligned(src + edge * stride + c)));
  }
}

// The columns whose taps all lie inside the image.
Range innerColumns(const AxisTables& columns) {
  Range inner = {0, columns.count};
  while (inner.begin < inner.end && columns.index[inner.begin] < columns.first + before)
    ++inner.begin;
  while (inner.end > inner.begin && columns.index[inner.end - 1] > columns.last - after)
    --inner.end;
  return inner;
}

template <class Layout, class Sample>
void orbiLanczosHorzRow(const Sample* src, const AxisTables& columns, Range inner, float* out) {
  for (ptrdiff_t x = 0; x < inner.begin; ++x)
    filterEdgeColumn(src, columns, x, Layout::stride, Layout::channels, out);
  orbiLanczosHorz<Layout, Order::ascending>(src, columns.index, columns.lanczos, inner, out);
  for (ptrdiff_t x = inner.end; x < columns.count; ++x)
    filterEdgeColumn(src, columns, x, Layout::stride, Layout::channels, out);
}

template <class Sample>
[[gnu::noinline]] void orbiLanczosVert(Sample* dst, int count, const float* rowWeights,
                                       const float* const* rows) {
  float weights[lanczosTaps];  // A copy that no store can change.
  std::memcpy(weights, rowWeights, sizeof weights);
  blendWholeRow<lanczosTaps>(
      rows, count, dst, [&]<class Number>(const Number(&taps)[lanczosTaps]) ORB_INLINE_LAMBDA {
        const Number sum = weightedSum<Order::ascending>(taps, weights);
        // Single-precision sums start from 0, so that they are never -0.
        return simd::wide && isFloat<Sample> ? sum + numberOf<Number>(0.0f) : sum;
      });
}

template <class Sample, class Layout, class Filter>
void resampleSixTaps(const KernelArguments& job, Filter filter) {
  const auto blend = [&](Sample* dst, int count, ptrdiff_t y, const float* const* rows) {
    orbiLanczosVert(dst, count, job.y.lanczos + lanczosTaps * y, rows);
  };
  resample<Sample, Layout, float, lanczosTaps>(job, filter, blend);
}

}  // namespace

template <class Sample, ChannelGroup Group>
void orbiResizeLanczos(const KernelArguments& job) {
  const Range inner = innerColumns(job.x);
  withLayout<Group>(job, [&]<class Layout>(Layout) {
    // Rows beyond the image repeat its edge, which is filtered only once.
    const float* newest = nullptr;
    int64_t newestRow = 0;
    resampleSixTaps<Sample, Layout>(job, [&](int64_t row, float* out) {
      row = row < job.y.first ? job.y.first : row > job.y.last ? job.y.last : row;
      if (newest && row == newestRow) orbsCopyRow_32f(newest, out, job.x.count * Layout::channels);
      else orbiLanczosHorzRow<Layout>(sourceRow<Sample>(job, row), job.x, inner, out);
      newest = out;
      newestRow = row;
    });
  });
}

template <class Sample, ChannelGroup Group>
void orbiResizeLanczosNoBorder(const KernelArguments& job) {
  // Where the order makes no difference, both kernels share one pass.
  constexpr Order order = simd::wide ? Order::ascending : Order::descending;
  withLayout<Group>(job, [&]<class Layout>(Layout) {
    resampleSixTaps<Sample, Layout>(job, [&](int64_t row, float* out) {
      orbiLanczosHorz<Layout, order>(sourceRow<Sample>(job, row), job.x.index, job.x.lanczos,
                                     {0, job.x.count}, out);
    });
  });
}

template Kernel orbiResizeLanczos<uint8_t, C1>;
template Kernel orbiResizeLanczos<uint8_t, Cn>;
template Kernel orbiResizeLanczos<uint16_t, C1>;
template Kernel orbiResizeLanczos<uint16_t, Cn>;
template Kernel orbiResizeLanczos<float, C1>;
template Kernel orbiResizeLanczos<float, Cn>;
template Kernel orbiResizeLanczosNoBorder<uint8_t, C1>;
template Kernel orbiResizeLanczosNoBorder<uint8_t, Cn>;
template Kernel orbiResizeLanczosNoBorder<uint16_t, C1>;
template Kernel orbiResizeLanczosNoBorder<uint16_t, Cn>;
template Kernel orbiResizeLanczosNoBorder<float, C1>;
template Kernel orbiResizeLanczosNoBorder<float, Cn>;
template Kernel orbiResizeLanczosNoBorder<int16_t, C1>;
template Kernel orbiResizeLanczosNoBorder<int16_t, Cn>;

}  // namespace orb::ORB_LEVEL::resize
