// The record behind both quantiser specifications, and the two methods of inverse quantisation.
#pragma once

#include <algorithm>

#include "mpeg4/record.h"
#include "mpeg4/texture/code_tables.h"
#include "orb/mpeg4.h"
#include "simd/level.h"

namespace orb::ORB_LEVEL::mpeg4 {

using namespace orb::mpeg4;

inline constexpr uint32_t intraMagic = magicWord("RAMC"), interMagic = magicWord("SAMC");

struct QuantRecord {
  uint16_t weights[coefficientCount];
  int32_t bitsPerPixel;
  int32_t hasMatrix;
  uint32_t magic;

  int maxQp() const { return (1 << (bitsPerPixel - 3)) - 1; }
  // The lowest coefficient is one less than the negative of this.
  int maxCoefficient() const { return (1 << (bitsPerPixel + 3)) - 1; }
};

inline OrbStatus checkQuantiser(const void* pSpec, uint32_t magic, int qp) {
  if (!pSpec) return orbStatusNullPointer;
  const auto& record = recordIn<const QuantRecord>(pSpec);
  if (record.magic != magic) return orbStatusContextMismatch;
  return qp < 1 || qp > record.maxQp() ? orbStatusQuantError : orbStatusNoError;
}

// Both methods are symmetric, so they work on magnitudes.
struct SignedMagnitude {
  uint32_t magnitude;
  int sign;  // -1 or 0.

  ORB_INLINE static SignedMagnitude of(int value) {
    return {uint32_t(value < 0 ? -value : value), value >> 31};
  }

  ORB_INLINE int value() const { return (int(magnitude) ^ sign) - sign; }

  // To -max - 1..max.
  ORB_INLINE int clampedValue(int max) const {
    return SignedMagnitude{std::min(magnitude, uint32_t(max - sign)), sign}.value();
  }
};

// A method gives the coefficient for a level that is not 0, at a raster position.
template <bool Inter>
struct Method1 {
  static constexpr int shift = Inter ? 4 : 3;

  const uint16_t* weights;
  int qp, max;

  ORB_INLINE int operator()(SignedMagnitude level, int position) const {
    level.magnitude =
        (Inter ? 2 * level.magnitude + 1 : level.magnitude) * weights[position] * qp >> shift;
    return level.clampedValue(max);
  }
};

// This is also the method of H.263.
struct Method2 {
  int scale, offset, max;

  ORB_INLINE Method2(int qp, int maxCoefficient)
      : scale(2 * qp), offset((qp - 1) | 1), max(maxCoefficient) {}

  ORB_INLINE int operator()(SignedMagnitude level, int /*position*/) const {
    level.magnitude = level.magnitude * scale + offset;
    return level.clampedValue(max);
  }
};

// Mismatch control: makes the sum of a block's coefficients odd. Only bit 0 of `sum` counts.
ORB_INLINE void controlMismatch(int16_t* block, int sum) {
  int16_t* last = block + lastCoefficient;
  storeUnaligned(last, int16_t(loadUnaligned(last) ^ (~sum & 1)));
}

// Dequantises a whole inter block in place.
void orbiQuantInvInterBlock_MPEG4_16s(int16_t* block, const QuantRecord& record, int qp);

}  // namespace orb::ORB_LEVEL::mpeg4
