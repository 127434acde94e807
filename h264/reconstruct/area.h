// The samples that a reconstruction works on, and their range.
#pragma once

#include "core/addressing.h"
#include "core/scalar.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL::h264::reconstruct {

template <class Sample>
using CoefficientOf = std::conditional_t<sizeof(Sample) == 1, int16_t, int32_t>;

// Callers may name any depth from 0 up, so shift counts are taken modulo 32.
template <class Sample>
struct SampleRange {
  int bitDepth;

  ORB_INLINE int32_t highest() const { return int32_t((1u << (bitDepth & 31)) - 1); }
  ORB_INLINE Sample middle() const { return Sample(1u << ((bitDepth - 1) & 31)); }
  // Vector code clamps in signed 16-bit lanes.
  ORB_INLINE bool fitsLanes() const { return bitDepth < 16; }

  ORB_INLINE Sample clamp(int32_t value) const {
    return Sample(value < 0 ? 0 : value > highest() ? highest() : value);
  }

  // The residual is limited first, which shows where a sample is above the range to begin with.
  ORB_INLINE Sample add(Sample sample, int32_t residual) const {
    const int32_t limit = highest();
    const int32_t limited = residual < -limit ? -limit : residual > limit ? limit : residual;
    return clamp(addWrapping(sample, limited));
  }
};

template <>
struct SampleRange<uint8_t> {
  static constexpr int bitDepth = 8;

  ORB_INLINE static uint8_t middle() { return 128; }
  ORB_INLINE static bool fitsLanes() { return true; }
  ORB_INLINE static uint8_t clamp(int32_t value) { return saturate<uint8_t>(value); }
  ORB_INLINE static uint8_t add(uint8_t sample, int residual) { return clamp(sample + residual); }
};

// A block of a picture, by its top left sample. Its neighbours have negative coordinates.
template <class Sample>
struct Area {
  Sample* first;
  ptrdiff_t step;  // In samples.
  [[no_unique_address]] SampleRange<Sample> range = {};

  ORB_INLINE Sample* address(ptrdiff_t x, ptrdiff_t y) const { return first + (y * step + x); }
  ORB_INLINE Area from(ptrdiff_t x, ptrdiff_t y) const { return {address(x, y), step, range}; }

  ORB_INLINE Sample at(int x, int y) const { return loadUnaligned(address(x, y)); }
  ORB_INLINE void set(int x, int y, Sample value) const { storeUnaligned(address(x, y), value); }
  ORB_INLINE void add(int x, int y, int32_t residual) const {
    set(x, y, range.add(at(x, y), residual));
  }
};

// The block with a given raster index.
template <int Size, int BlocksPerRow, class Sample>
ORB_INLINE Area<Sample> blockAt(Area<Sample> plane, unsigned index) {
  return plane.from(index % BlocksPerRow * Size, index / BlocksPerRow * Size);
}

}  // namespace orb::ORB_LEVEL::h264::reconstruct
