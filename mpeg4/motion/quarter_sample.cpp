// Prediction at quarter-sample positions: a pass along the rows, then one down the columns of its
// 8-bit results. Each pass filters the half sample with the taps -1 3 -6 20 20 -6 3 -1, and at a
// fraction of 1 or 3 quarters averages that with the nearer whole sample.
#include <utility>

#include "core/checks.h"
#include "mpeg4/motion/half_sample.h"

namespace orb::ORB_LEVEL::mpeg4 {
namespace {

constexpr int tapCount = 8, tapsBefore = 3, tapShift = 5;
constexpr int maxSize = 16;

// Taps beyond the reference block, whose last index is `last`, are mirrored back into it.
constexpr int mirroredAtStart(int index) { return index < 0 ? -1 - index : index; }
constexpr int mirroredAtEnd(int index, int last) {
  return index > last ? 2 * last + 1 - index : index;
}

template <int Rounding, class V>
ORB_INLINE V descaled(V sum) {
  if constexpr (simd::available && Rounding == 0) return shiftRounded<tapShift>(sum);
  else return (sum + V::splat((1 << tapShift) / 2 - Rounding)) >> tapShift;
}

// The passes on widened samples.
template <int Width, int Fraction, int Rounding>
struct WidenedPasses {
  ORB_INLINE static Samples interpolate(const Samples (&p)[tapCount]) {
    const Samples half = descaled<Rounding>(
        (p[3] + p[4]) * Samples::splat(20) +
        (p[1] + p[6] - ((p[2] + p[5]) << 1)) * Samples::splat(3) - (p[0] + p[7]));
    if constexpr (Fraction == 2) return half;
    const Samples clipped = clamp(half, Samples::zero(), Samples::splat(255));
    return (clipped + p[tapsBefore + Fraction / 2] + Samples::splat(1 - Rounding)) >> 1;
  }

  static void alongRows(Source src, Target dst, int rows) {
    // All rows are extended first: a load would stall on the small stores just before it.
    uint8_t extended[maxSize + 1][Width + tapCount];
    for (int y = 0; y < rows; ++y) {
      uint8_t* line = extended[y] + tapsBefore;
      std::memcpy(line, src.row(y), Width + 1);
      for (int i = 0; i < tapsBefore; ++i) {
        line[-1 - i] = src.row(y)[i];
        line[Width + 1 + i] = src.row(y)[Width - i];
      }
    }
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < Width; x += Samples::lanes) {
        Samples p[tapCount];
#pragma GCC unroll 8
        for (int i = 0; i < tapCount; ++i) p[i] = loadSamples(&extended[y][x + i]);
        storeSamples(dst.row(y) + x, interpolate(p));
      }
  }

  static void downColumns(Source src, Target dst, int rows) {
    for (int x = 0; x < Width; x += Samples::lanes) {
      Samples p[tapCount];
#pragma GCC unroll 8
      for (int i = 1; i < tapCount; ++i)
        p[i] = loadSamples(src.row(mirroredAtStart(i - 1 - tapsBefore)) + x);
      for (int y = 0; y < rows; ++y) {
#pragma GCC unroll 8
        for (int i = 1; i < tapCount; ++i) p[i - 1] = p[i];
        p[tapCount - 1] = loadSamples(src.row(mirroredAtEnd(y + tapCount / 2, rows)) + x);
        storeSamples(dst.row(y) + x, interpolate(p));
      }
    }
  }
};

// The passes for the levels that multiply pairs of bytes by pairs of taps.
template <int Width, int Fraction, int Rounding>
struct PairedPasses {
  ORB_INLINE static U8x16 load(const uint8_t* row) { return U8x16::loadBytes<Width>(row); }

  // From the tap sums of the left and the right eight columns, and the nearer whole samples.
  ORB_INLINE static void finish(uint8_t* row, I16x8 left, I16x8 right, U8x16 nearer) {
    const U8x16 half = narrow<uint8_t>(descaled<Rounding>(left), descaled<Rounding>(right));
    storeBytes<Width>(row, Fraction == 2 ? half : averageOfTwo<Rounding>(half, nearer));
  }

  // Where a column is in the vector that serves the eight outputs from `first` on; see alongRows.
  static constexpr int byteOfColumn(int column, int first) {
    column = mirroredAtEnd(mirroredAtStart(column), Width);
    return column == Width ? 15 : first == 0 ? column : column - 1;
  }

  // The samples at offsets `A` and `B` from each of those eight outputs.
  template <int First, int A, int B, int... Byte>
  ORB_INLINE static U8x16 pairsAt(U8x16 row, std::integer_sequence<int, Byte...>) {
    return shuffleBytes(row,
                        I8x16::of(byteOfColumn(First + Byte / 2 + (Byte % 2 ? B : A), First)...));
  }

  template <int First>
  ORB_INLINE static I16x8 sumAlongRow(U8x16 row) {
    constexpr auto bytes = std::make_integer_sequence<int, U8x16::lanes>();
    const I8x16 outer = I8x16::pairs(-1, 3), inner = I8x16::pairs(-6, 20);
    return mulAddPairs(pairsAt<First, -3, -2>(row, bytes), outer) +
           mulAddPairs(pairsAt<First, -1, 0>(row, bytes), inner) +
           mulAddPairs(pairsAt<First, 2, 1>(row, bytes), inner) +
           mulAddPairs(pairsAt<First, 4, 3>(row, bytes), outer);
  }

  static void alongRows(Source src, Target dst, int rows) {
    for (int y = 0; y < rows; ++y) {
      const U8x16 from0 = load(src.row(y)), from1 = load(src.row(y) + 1);
      const I16x8 left = sumAlongRow<0>(Width == 8 ? lowHalves(from0, from1) : from0);
      finish(dst.row(y), left, Width == 8 ? left : sumAlongRow<8>(from1),
             Fraction == 1 ? from0 : from1);
    }
  }

  // The four pairs of rows under the filter, for eight columns.
  struct Window {
    U8x16 pairs[4];

    ORB_INLINE void push(U8x16 next) { *this = {pairs[1], pairs[2], pairs[3], next}; }

    ORB_INLINE I16x8 sum() const {
      return mulAddPairs(pairs[0], I8x16::pairs(-1, 3)) +
             mulAddPairs(pairs[1], I8x16::pairs(-6, 20)) +
             mulAddPairs(pairs[2], I8x16::pairs(20, -6)) +
             mulAddPairs(pairs[3], I8x16::pairs(3, -1));
    }
  };

  // Every second row from `First` on: these share their pairs, so each needs only one new pair.
  template <int First>
  ORB_INLINE static void downAlternateRows(Source src, Target dst, int rows) {
    Window left = {}, right = {};
    const auto push = [&](int upperRow, int lowerRow) ORB_INLINE_LAMBDA {
      const U8x16 upper = load(src.row(upperRow)), lower = load(src.row(lowerRow));
      left.push(interleaveLow(upper, lower));
      right.push(interleaveHigh(upper, lower));
    };
    const auto emit = [&](int y) ORB_INLINE_LAMBDA {
      finish(dst.row(y), left.sum(), Width == 8 ? left.sum() : right.sum(),
             load(src.row(y + Fraction / 2)));
    };

    // Only the two ends need mirrored rows.
#pragma GCC unroll 3
    for (int y = First - 3; y < First + 3; y += 2) push(mirroredAtStart(y), mirroredAtStart(y + 1));
    for (int y = First; y < rows - 4; y += 2) {
      push(y + 3, y + 4);
      emit(y);
    }
#pragma GCC unroll 2
    for (int fromEnd = 4 - First; fromEnd > 0; fromEnd -= 2) {
      const int y = rows - fromEnd;
      push(mirroredAtEnd(y + 3, rows), mirroredAtEnd(y + 4, rows));
      emit(y);
    }
  }

  static void downColumns(Source src, Target dst, int rows) {
    downAlternateRows<0>(src, dst, rows);
    downAlternateRows<1>(src, dst, rows);
  }
};

struct Passes {
  // Both write `rows` rows. The second reads one more.
  void (*alongRows)(Source src, Target dst, int rows);
  void (*downColumns)(Source src, Target dst, int rows);
};

template <int Width, int Fraction, int Rounding>
constexpr Passes passesFor() {
  using Chosen = std::conditional_t<simd::hasByteShuffle, PairedPasses<Width, Fraction, Rounding>,
                                    WidenedPasses<Width, Fraction, Rounding>>;
  return {Chosen::alongRows, Chosen::downColumns};
}

// By rounding, then by the fraction less 1.
template <int Width>
constexpr Passes passes[2][3] = {
    {passesFor<Width, 1, 0>(), passesFor<Width, 2, 0>(), passesFor<Width, 3, 0>()},
    {passesFor<Width, 1, 1>(), passesFor<Width, 2, 1>(), passesFor<Width, 3, 1>()}};

template <int Width, int Height>
ORB_INLINE OrbStatus orbiInterpolateQP(Source src, Target dst, int acc, int rounding) {
  if (anyNull(src.first, dst.first)) return orbStatusNullPointer;

  const int dx = acc & 3, dy = acc >> 2 & 3;
  const Passes* byFraction = passes<Width>[rounding & 1];
  if (dx && dy) {
    alignas(16) uint8_t between[(Height + 1) * Width];
    byFraction[dx - 1].alongRows(src, {between, Width}, Height + 1);
    byFraction[dy - 1].downColumns({between, Width}, dst, Height);
  } else if (dx) {
    byFraction[dx - 1].alongRows(src, dst, Height);
  } else if (dy) {
    byFraction[dy - 1].downColumns(src, dst, Height);
  } else {
    orbiCopyBlock<Width, Height>(src, Storing{dst});
  }
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiCopy16x16QP_MPEG4_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                       int acc, int rounding) {
  return orbiInterpolateQP<16, 16>({pSrc, srcStep}, {pDst, dstStep}, acc, rounding);
}

OrbStatus orbiCopy16x8QP_MPEG4_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                      int acc, int rounding) {
  return orbiInterpolateQP<16, 8>({pSrc, srcStep}, {pDst, dstStep}, acc, rounding);
}

OrbStatus orbiCopy8x8QP_MPEG4_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                     int acc, int rounding) {
  return orbiInterpolateQP<8, 8>({pSrc, srcStep}, {pDst, dstStep}, acc, rounding);
}

}  // namespace orb::ORB_LEVEL::mpeg4
