// The residual of a 4x4 or 8x8 block in arithmetic that wraps, worked out in the block itself.
// 32-bit coefficients go four at a time where there are 16-byte vectors.
#pragma once

#include "h264/reconstruct/addition.h"
#include "h264/reconstruct/butterflies.h"
#include "h264/reconstruct/scaling.h"

namespace orb::ORB_LEVEL::h264::reconstruct {

// Chooses between vectors and plain loops for the search for AC coefficients, the dequantisation
// and the transform alike. Coefficients of 16 bits take the plain loops at every level.
template <class Coefficient>
inline constexpr bool wrapsInVectors = simd::wide && sizeof(Coefficient) == 4;

// Tells whether any coefficient but the first is non-zero. `Count` is the size of the whole block,
// the first coefficient included.
template <int Count, class Coefficient>
ORB_INLINE bool hasAc(const Coefficient* block) {
  if constexpr (wrapsInVectors<Coefficient>) {
    using Lanes = Vec<Coefficient>;
    // Shifting by one lane drops the first coefficient, which must not count. The other vectors
    // are merged whole, and a single test at the end covers them all.
    Lanes any = shiftLanesDown<1>(Lanes::load(block));
    for (int i = 4; i < Count; i += 4) any = any | Lanes::load(block + i);
    return !isAllZero(any);
  } else {
    for (int i = 1; i < Count; ++i)
      if (loadUnaligned(block + i) != 0) return true;
    return false;
  }
}

// `dc`, unless it is null, takes the place of the first coefficient.
template <int Count, class Coefficient>
ORB_INLINE void dequantiseInPlace(Coefficient* block, BlockScaling scaling, const Coefficient* dc) {
  const auto [factors, shifts] = scaling;
  if constexpr (wrapsInVectors<Coefficient>) {
    using Lanes = Vec<Coefficient>;
    for (int i = 0; i < Count; i += 4) {
      // The product keeps its low 32 bits.
      Lanes v = Lanes::load(block + i) * loadWidened(factors + i);
      v = shifts.right ? (v + Lanes::splat(shifts.rounding)) >> shifts.right : v << shifts.left;
      // A separate DC value is already scaled, so it goes in after the multiplication and shift.
      if (i == 0 && dc) v = withFirstLane(v, Lanes::template loadBytes<4>(dc));
      store(block + i, v);
    }
  } else {
    for (int i = 0; i < Count; ++i) {
      const int32_t value = shifts.scale(loadUnaligned(block + i), loadUnaligned(factors + i));
      // With 16-bit coefficients this cuts the value to its low 16 bits.
      storeUnaligned(block + i, Coefficient(value));
    }
    // This has to follow the loop, which would otherwise scale the DC value again.
    if (dc) storeUnaligned(block, loadUnaligned(dc));
  }
}

// Four rows at a time, then four columns at a time.
template <int Size, class Coefficient>
ORB_INLINE void transformInVectors(Coefficient* block) {
  using Lanes = Vec<Coefficient>;
  Lanes x[Size];
  for (Coefficient* rows = block; rows < block + Size * Size; rows += 4 * Size) {
    // Vector i holds four coefficients of row i % 4, from column i / 4 * 4 on. For size 8, vector
    // 5 starts at row 1, column 4, which is offset 12. Transposing each group of four then puts
    // coefficient i of all four rows into x[i], as the butterflies need it.
    for (int i = 0; i < Size; ++i) x[i] = Lanes::load(rows + i % 4 * Size + i / 4 * 4);
    transposeGroups(x);
    inverseButterflies(x);
    transposeGroups(x);
    for (int i = 0; i < Size; ++i) store(rows + i % 4 * Size + i / 4 * 4, x[i]);
  }
  for (Coefficient* columns = block; columns < block + Size; columns += 4) {
    // Columns need no transposing, as a vector loaded from row i already holds input i of four
    // neighbouring columns.
    for (int i = 0; i < Size; ++i) x[i] = Lanes::load(columns + i * Size);
    x[0] = x[0] + Lanes::splat(residualRounding);  // The first input reaches every output whole.
    inverseButterflies(x);
    for (int i = 0; i < Size; ++i) store(columns + i * Size, x[i] >> residualShift);
  }
}

// With 16-bit coefficients the row results wrap, and so does the first stage of a 4-point column.
template <int Size, class Coefficient>
void transformInPlainCode(Coefficient* block) {
  for (int y = 0; y < Size; ++y)
    transformLine<Size>(block + y * Size, 1, [](auto& row) { inverseButterflies(row); });
  for (int x = 0; x < Size; ++x)
    transformLine<Size>(block + x, Size, [](auto& column) {
      if constexpr (Size == 4) {
        firstStage(column);
        // The values are int32_t, so the wrap has to be made by hand between the stages. With
        // 16-bit coefficients, 40000 becomes -25536 here. With 32-bit ones nothing changes.
        for (int32_t& value : column) value = Coefficient(value);
        lastStage(column);
      } else {
        inverseButterflies(column);
      }
      for (int32_t& value : column) value = roundResidual(value);
    });
}

// Dequantises, transforms and adds one block at a time, using the levels' own memory as workspace.
// After a full transform that memory holds the residual, so the levels cannot be used again. The
// shortcuts leave it earlier, either untouched or merely dequantised.
template <Form form>
class WrappingResidual {
  using Sample = SampleOfForm<form>;
  using Coefficient = CoefficientOf<Sample>;
  static constexpr int size = form.blockSize, count = size * size;

 public:
  static constexpr bool takesPairs = false;

  ORB_INLINE explicit WrappingResidual(BlockScaling scaling) : scaling_(scaling) {}

  ORB_INLINE void orbiAddResidual_H264(Area<Sample> block, Coefficient* levels,
                                       const Coefficient* dc) const {
    if (form.shortcut == Shortcut::allZero && loadUnaligned(levels) == 0 && !hasAc<count>(levels))
      return;
    // This looks at the levels as they were coded, so it has to come before they are overwritten
    // by dequantisation.
    bool onlyDc = form.shortcut == Shortcut::noAcLevels && !hasAc<count>(levels);
    dequantiseInPlace<count>(levels, scaling_, dc);
    // Here the scaled values decide, so levels that round away do not count. With a right shift of
    // 4 and a rounding of 8, level 1 times factor 7 gives 15 >> 4 = 0.
    if (form.shortcut == Shortcut::noAcSurvives) onlyDc = !hasAc<count>(levels);
    // A lone DC coefficient transforms to the same value at every sample, so one rounded number
    // serves the whole block. It is read from the block, where a separate DC value has already
    // been put.
    if (onlyDc) return orbiAddDC_H264<size>(block, roundResidual(loadUnaligned(levels)));

    if constexpr (wrapsInVectors<Coefficient>) transformInVectors<size>(levels);
    else transformInPlainCode<size>(levels);
    orbiAddBlock_H264<size>(block, levels);
  }

  // For blocks without coded levels. The DC value is already scaled, so neither the scaling nor
  // any levels are needed.
  ORB_INLINE static void addDc(Area<Sample> block, const Coefficient* dc) {
    orbiAddDC_H264<size>(block, roundResidual(loadUnaligned(dc)));
  }

 private:
  BlockScaling scaling_;
};

}  // namespace orb::ORB_LEVEL::h264::reconstruct
