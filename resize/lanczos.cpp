// Six taps in each direction, with or without regard for the image's borders. Levels 0 and 1
// compute in double, the others in single precision.
#include <optional>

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

// The columns that filterOneChannel takes four at a time: the first is at the start of a vector of
// weights, and what they leave at either end is an odd column or a pair.
Range inFours(const float* weights, Range range) {
  ptrdiff_t x = range.begin, end = range.end;
  if ((end - x) % 2 == 1) --end;
  if (x < end && !isAligned(weights + lanczosTaps * x, 16)) ++x;
  return {x, x + (end - x) / F32x4::lanes * F32x4::lanes};
}

// fourColumns(x) gives columns x to x + 3.
template <class Sample, class FourColumns>
void filterOneChannel(const Sample* src, const int32_t* index, const float* weights, Range range,
                      float* out, FourColumns fourColumns) {
  const auto startsVector = [=](ptrdiff_t x) { return isAligned(weights + lanczosTaps * x, 16); };
  const auto filterAlone = [=](ptrdiff_t x, bool atStart) {
    using One = PixelLayout<1, 1>;
    if (atStart)
      filterInOrder<float, Order::startOfVector, One>(src, index, weights, {x, x + 1}, out);
    else filterInOrder<float, Order::middleOfVector, One>(src, index, weights, {x, x + 1}, out);
  };
  // The last of an odd number of columns is summed as if it started a vector, wherever it lies.
  const Range fours = inFours(weights, range);
  if ((range.end - range.begin) % 2 == 1) filterAlone(range.end - 1, true);
  if (fours.begin > range.begin) filterAlone(range.begin, false);
  for (ptrdiff_t x = fours.begin; x < fours.end; x += F32x4::lanes) store(out + x, fourColumns(x));
  for (ptrdiff_t x = fours.end; x < range.end - (range.end - range.begin) % 2; ++x)
    filterAlone(x, startsVector(x));
}

template <class Sample>
void filterOneChannel(const Sample* src, const int32_t* index, const float* weights, Range range,
                      float* out) {
  filterOneChannel(src, index, weights, range, out, [=](ptrdiff_t x) ORB_INLINE_LAMBDA {
    const float* w = weights + lanczosTaps * x;
    return addPairs(sumTwoColumns(src, index + x, w),
                    sumTwoColumns(src, index + x + 2, w + 2 * lanczosTaps));
  });
}

// One channel of bytes, where a byte shuffle is at hand: four inner columns take their 24 taps from
// one load of 16 bytes that stays inside the image. Each vector holds one tap of the four columns,
// with its weight, in the order in which that column's sums add them.
class ShuffledColumns {
 public:
  static constexpr bool possible = simd::hasByteShuffle;
  static constexpr int recordFloats = 2 * lanczosTaps * F32x4::lanes;

  // `tables` has room for recordFloats for every four columns.
  ShuffledColumns(const AxisTables& columns, Range inner, float* tables)
      : tables_(tables), fours_(inFours(columns.lanczos, inner)), lastLoad_(columns.last + 1 - 16) {
    usable_ = lastLoad_ >= columns.first;
    for (ptrdiff_t x = fours_.begin; usable_ && x < fours_.end; x += F32x4::lanes) {
      const ptrdiff_t at = loadAt(columns.index[x]);
      auto* const shuffles = reinterpret_cast<int8_t*>(recordAt(x));
      float* const weights = recordAt(x) + lanczosTaps * F32x4::lanes;
      for (int i = 0; i < F32x4::lanes; ++i) {
        const float* const w = columns.lanczos + lanczosTaps * (x + i);
        for (int slot = 0; slot < lanczosTaps; ++slot) {
          const int tap = tapIn(slot, isAligned(w, 16));
          const ptrdiff_t offset = columns.index[x + i] - before + tap - at;
          usable_ = usable_ && offset >= 0 && offset < 16;
          int8_t* const lane = shuffles + 16 * slot + 4 * i;
          lane[0] = int8_t(offset);
          lane[1] = lane[2] = lane[3] = -1;
          weights[4 * slot + i] = w[tap];
        }
      }
    }
  }

  // Whether every four columns fit one load.
  explicit operator bool() const { return usable_; }

  ORB_INLINE F32x4 sumAt(const uint8_t* src, const int32_t* index, ptrdiff_t x) const {
    const U8x16 bytes = U8x16::load(src + loadAt(index[x]));
    const float* const record = recordAt(x);
    F32x4 products[lanczosTaps];
    for (int slot = 0; slot < lanczosTaps; ++slot) {
      const U8x16 taps = shuffleBytes(bytes, I8x16::loadAligned(record + 4 * slot));
      products[slot] = toFloat(as<int32_t>(taps)) *
                       F32x4::loadAligned(record + (lanczosTaps + slot) * F32x4::lanes);
    }
    return (products[0] + products[1] + products[2]) + (products[3] + products[4] + products[5]);
  }

 private:
  // The taps of the even and then the odd sum (Order::startOfVector and Order::middleOfVector).
  static int tapIn(int slot, bool startsVector) {
    constexpr int atStart[lanczosTaps] = {0, 4, 2, 1, 5, 3},
                  inMiddle[lanczosTaps] = {0, 2, 4, 1, 3, 5};
    return startsVector ? atStart[slot] : inMiddle[slot];
  }

  ORB_INLINE ptrdiff_t loadAt(int32_t index) const {
    const ptrdiff_t at = ptrdiff_t(index) - before;
    return at < lastLoad_ ? at : lastLoad_;
  }

  ORB_INLINE float* recordAt(ptrdiff_t x) const {
    return tables_ + size_t(x - fours_.begin) / F32x4::lanes * recordFloats;
  }

  float* tables_;
  Range fours_;
  ptrdiff_t lastLoad_;
  bool usable_;
};

// Columns all of whose taps can be read. Only levels 0 and 1 follow `plainOrder`.
template <class Layout, Order plainOrder, class Sample>
[[gnu::noinline]] void orbiLanczosHorz(const Sample* src, const int32_t* index,
                                       const float* weights, Range range, float* out) {
  if constexpr (!simd::wide)
    filterInOrder<double, plainOrder, Layout>(src, index, weights, range, out);
  else if constexpr (Layout::channels == 1) filterOneChannel(src, index, weights, range, out);
  else filterInOrder<F32x4, Order::pairwise, Layout>(src, index, weights, range, out);
}

template <class Sample>
[[gnu::noinline]] void orbiLanczosHorzShuffled(const Sample* src, const AxisTables& columns,
                                               Range inner, float* out, ShuffledColumns shuffled) {
  filterOneChannel(src, columns.index, columns.lanczos, inner, out,
                   [&, index = columns.index](ptrdiff_t x)
                       ORB_INLINE_LAMBDA { return shuffled.sumAt(src, index, x); });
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
void orbiLanczosHorzRow(const Sample* src, const AxisTables& columns, Range inner, float* out,
                        const ShuffledColumns* shuffled) {
  for (ptrdiff_t x = 0; x < inner.begin; ++x)
    filterEdgeColumn(src, columns, x, Layout::stride, Layout::channels, out);
  if constexpr (ShuffledColumns::possible && sizeof(Sample) == 1 && Layout::channels == 1) {
    if (shuffled) orbiLanczosHorzShuffled(src, columns, inner, out, *shuffled);
    else orbiLanczosHorz<Layout, Order::ascending>(src, columns.index, columns.lanczos, inner, out);
  } else {
    orbiLanczosHorz<Layout, Order::ascending>(src, columns.index, columns.lanczos, inner, out);
  }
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
  [[maybe_unused]] std::optional<ShuffledColumns> tables;
  const ShuffledColumns* shuffled = nullptr;
  if constexpr (ShuffledColumns::possible && sizeof(Sample) == 1 && Group == C1) {
    tables.emplace(job.x, inner, static_cast<float*>(job.rowBuffers) + lanczosTaps * job.rowLength);
    if (*tables) shuffled = &*tables;
  }
  withLayout<Group>(job, [&]<class Layout>(Layout) {
    // Rows beyond the image repeat its edge, which is filtered only once.
    const float* newest = nullptr;
    int64_t newestRow = 0;
    resampleSixTaps<Sample, Layout>(job, [&](int64_t row, float* out) {
      row = row < job.y.first ? job.y.first : row > job.y.last ? job.y.last : row;
      if (newest && row == newestRow) orbsCopyRow_32f(newest, out, job.x.count * Layout::channels);
      else orbiLanczosHorzRow<Layout>(sourceRow<Sample>(job, row), job.x, inner, out, shuffled);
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
