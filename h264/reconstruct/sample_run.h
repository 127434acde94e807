// A few consecutive samples as one value, so that each intra predictor is written once for every
// sample type and level. A run is held in a vector if the level has one that is wide enough.
#pragma once

#include "core/addressing.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::h264::reconstruct {

template <class Sample, int Size>
struct PlainRun {
  Sample samples[Size];

  template <class SampleAt>
  static PlainRun of(SampleAt sampleAt) {
    PlainRun run;
    for (int i = 0; i < Size; ++i) run.samples[i] = Sample(sampleAt(i));
    return run;
  }

  static PlainRun splat(Sample value) {
    return of([=](int) { return value; });
  }
  // Samples `step` apart. The first `Skipped` are not read.
  template <int Skipped = 0>
  static PlainRun gather(const Sample* first, ptrdiff_t step) {
    return of([=](int i) { return i < Skipped ? 0 : loadUnaligned(first + i * step); });
  }
  static PlainRun load(const Sample* first) { return gather(first, 1); }
  void store(Sample* to) const {
    for (int i = 0; i < Size; ++i) storeUnaligned(to + i, samples[i]);
  }

  // The run that starts at sample `First` of this one followed by `next`.
  template <int First>
  PlainRun slide(const PlainRun& next) const {
    return of(
        [&](int i) { return (First + i < Size ? samples : next.samples)[(First + i) % Size]; });
  }

  // Half `Half` of the samples of this run and `other` in turn.
  template <int Half>
  PlainRun interleave(const PlainRun& other) const {
    return of([&](int i) { return (i % 2 ? other.samples : samples)[(Half * Size + i) / 2]; });
  }

  template <int Index>
  PlainRun repeat() const {
    return splat(samples[Index]);
  }

  int sum() const {
    int total = 0;
    for (const Sample sample : samples) total += sample;
    return total;
  }

  // (this + other + 1) >> 1.
  PlainRun average(const PlainRun& other) const {
    return of([&](int i) { return (samples[i] + other.samples[i] + 1) >> 1; });
  }

  // (before + 2 * this + after + 2) >> 2.
  PlainRun smooth(const PlainRun& before, const PlainRun& after) const {
    return of(
        [&](int i) { return (before.samples[i] + 2 * samples[i] + after.samples[i] + 2) >> 2; });
  }
};

// The same operations on the lowest lanes of a vector. The other lanes may hold anything.
template <class Sample, int Size>
struct VectorRun {
  using Lanes = Vec<Sample>;
  static constexpr int bytes = Size * sizeof(Sample);
  static constexpr bool fillsVector = bytes == Lanes::bytes;

  Lanes lanes;

  ORB_INLINE static VectorRun splat(Sample value) { return {Lanes::splat(value)}; }
  template <int Skipped = 0>
  ORB_INLINE static VectorRun gather(const Sample* first, ptrdiff_t step) {
    if constexpr (bytes == 4) {
      uint32_t word = 0;
      for (int i = Skipped; i < Size; ++i)
        word |= uint32_t(loadUnaligned(first + i * step)) << 8 * sizeof(Sample) * i;
      return {Lanes::fromWord(word)};
    } else {
      using Half = VectorRun<Sample, Size / 2>;
      return {Half::template gather<Skipped>(first, step)
                  .join(Half::gather(first + Size / 2 * step, step))};
    }
  }
  ORB_INLINE static VectorRun load(const Sample* first) {
    return {Lanes::template loadBytes<bytes>(first)};
  }
  ORB_INLINE void store(Sample* to) const { storeBytes<bytes>(to, lanes); }

  // This run and `next` in one vector.
  ORB_INLINE Lanes join(VectorRun next) const {
    using Whole = std::conditional_t<bytes == 4, uint32_t, uint64_t>;
    return interleaveLowBy<Whole>(lanes, next.lanes);
  }

  template <int First>
  ORB_INLINE VectorRun slide(VectorRun next) const {
    if constexpr (First == 0) return *this;
    else if constexpr (First == Size) return next;
    else if constexpr (fillsVector) return {simd::slide<First>(lanes, next.lanes)};
    else return {shiftLanesDown<First>(join(next))};
  }

  template <int Half>
  ORB_INLINE VectorRun interleave(VectorRun other) const {
    if constexpr (Half == 0) return {interleaveLow(lanes, other.lanes)};
    else if constexpr (fillsVector) return {interleaveHigh(lanes, other.lanes)};
    else return {shiftLanesDown<Size>(interleaveLow(lanes, other.lanes))};
  }

  template <int Index>
  ORB_INLINE VectorRun repeat() const {
    if constexpr (simd::hasByteShuffle) {
      constexpr int first = Index * sizeof(Sample), last = first + sizeof(Sample) - 1;
      return {shuffleBytes(lanes, I8x16::pairs(first, last))};
    } else {
      Lanes v = shiftLanesDown<Index>(lanes);
      if constexpr (sizeof(Sample) == 1) v = interleaveLow(v, v);
      v = shuffleLow16<0, 0, 0, 0>(v);
      return {bytes == 16 ? lowHalves(v, v) : v};
    }
  }

  ORB_INLINE int sum() const {
    if constexpr (sizeof(Sample) == 1) {
      const auto sums = sumAbsDiff(shiftLanesUp<(bytes == 4 ? 4 : 0)>(lanes), Lanes::zero());
      return int(lowWord(bytes == 16 ? sums + highHalves(sums, sums) : sums));
    } else {
      PlainRun<Sample, Size> plain;
      store(plain.samples);
      return plain.sum();
    }
  }

  ORB_INLINE VectorRun average(VectorRun other) const {
    return {simd::average(lanes, other.lanes)};
  }

  ORB_INLINE VectorRun smooth(VectorRun before, VectorRun after) const {
    return {simd::average(lanes, averageDown(before.lanes, after.lanes))};
  }
};

template <class Sample, int Size>
using SampleRun = std::conditional_t<simd::available && Size * sizeof(Sample) <= vectorBytes,
                                     VectorRun<Sample, Size>, PlainRun<Sample, Size>>;

}  // namespace orb::ORB_LEVEL::h264::reconstruct
