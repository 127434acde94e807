// From a block of quantised coefficients to 4 x 4 or 2 x 2 samples.
#include "jpeg/idct/columns.h"
#include "jpeg/idct/plain.h"
#include "jpeg/idct/quantisation.h"

namespace orb::jpeg {

// What the first pass of the vector form multiplies one row by, to get `Size` results.
template <int Size>
struct alignas(16) ReducedWeights {
  // In turn t, 32-bit lane i weighs the coefficient pair i ^ t for result i % Size.
  int16_t ofTurn[Size][8];
  int32_t bias[4];

  // `half` has the weights of the first half of the results; the second half mirrors it.
  constexpr ReducedWeights(const int16_t (&half)[Size / 2][8], int32_t rounding)
      : ofTurn{}, bias{rounding, rounding, rounding, rounding} {
    for (int turn = 0; turn < Size; ++turn)
      for (int lane = 0; lane < 8; ++lane) {
        const int x = lane / 2 % Size, u = lane ^ 2 * turn;
        ofTurn[turn][lane] =
            x < Size / 2 ? half[x][u] : int16_t(half[Size - 1 - x][u] * (u % 2 ? -1 : 1));
      }
  }
};

template <int Size>
struct ReducedRows;

// Rows n and 8 - n share their weights. Row 0's bias also rounds the last shift.
// clang-format off
template <>
struct ReducedRows<4> {
  static constexpr int16_t weights[4][2][8] = {
      {{16384, 20995,  15137,   7373, 0, -4926, -6270, -4176},
       {16384,  8697, -15137, -17799, 0, 11893,  6270, -1730}},
      {{22725, 29121,  20995,  10226, 0, -6833, -8697, -5793},
       {22725, 12063, -20995, -24688, 0, 16496,  8697, -2399}},
      {{21407, 27432,  19777,   9633, 0, -6436, -8192, -5457},
       {21407, 11363, -19777, -23256, 0, 15539,  8192, -2260}},
      {{19266, 24688,  17799,   8669, 0, -5793, -7373, -4911},
       {19266, 10226, -17799, -20929, 0, 13985,  7373, -2034}}};
  static constexpr int32_t biases[8] = {66560, 5802, 4520, 3408, 0, 910, 1024, 746};
};

template <>
struct ReducedRows<2> {
  static constexpr int16_t weights[4][1][8] = {
      {{16384, 14846, 0, -5213, 0, 3483, 0, -2953}},
      {{22725, 20592, 0, -7231, 0, 4832, 0, -4096}},
      {},
      {{19266, 17457, 0, -6130, 0, 4096, 0, -3472}}};
  static constexpr int32_t biases[8] = {67072, 5802, 0, 3408, 0, 910, 0, 746};
};
// clang-format on

template <int Size, int row>
inline constexpr ReducedWeights<Size> reducedWeights(
    ReducedRows<Size>::weights[row < 4 ? row : 8 - row], ReducedRows<Size>::biases[row]);

}  // namespace orb::jpeg

namespace orb::ORB_LEVEL::jpeg {
namespace {

using namespace orb::jpeg;

// The first pass of levels 2 to 5. The results are in the lowest lanes.
template <int Size, int row>
ORB_INLINE Lanes reducedRow(const auto& products) {
  const ReducedWeights<Size>& weights = reducedWeights<Size, row>;
  const auto x = products.template load<8>(8 * row);
  const auto weighted = [&](auto pairs, int turn) ORB_INLINE_LAMBDA {
    return mulAddPairs(pairs, pairs.loadAligned(weights.ofTurn[turn]));
  };
  auto sums = weighted(x, 0) + weighted(shuffle32<1, 0, 3, 2>(x), 1);
  if constexpr (Size == 2) sums = sums + shuffle32<2, 3, 0, 1>(sums);
  else sums = sums + weighted(shuffle32<2, 3, 0, 1>(x), 2) + weighted(shuffle32<3, 2, 1, 0>(x), 3);
  sums = (sums + sums.loadAligned(weights.bias)) >> 12;
  return {narrow<int16_t>(sums, sums)};
}

template <int Size>
ORB_INLINE void reduceVectors(const auto& products, uint8_t* dst, int dstStep) {
  constexpr int shift = Size == 4 ? 6 : 7;
  const OddTerms odd = oddTerms(reducedRow<Size, 1>(products), reducedRow<Size, 3>(products),
                                reducedRow<Size, 5>(products), reducedRow<Size, 7>(products));
  const Lanes r0 = reducedRow<Size, 0>(products), twice = r0 + r0;

  // Each is the sum of 2 or 4 of the full transform's terms.
  Lanes evenSums[Size / 2], oddSums[Size / 2];
  if constexpr (Size == 4) {
    const Lanes r2 = reducedRow<Size, 2>(products), r6 = reducedRow<Size, 6>(products);
    const Lanes e = (times<tan2>(r2) - r6) + (times<tan2>(r6) + r2);
    evenSums[0] = twice + e;
    evenSums[1] = twice - e;
    oddSums[0] = odd.outer + odd.second();
    oddSums[1] = odd.inner + odd.third();
  } else {
    const Lanes between = times<cos4>(odd.outerDifference);
    evenSums[0] = twice + twice;
    oddSums[0] = (odd.outer + odd.inner) + (between + between);
  }
#pragma GCC unroll 4
  for (int y = 0; y < Size; ++y) {
    const int mirror = Size - 1 - y;
    const Lanes sums = y < mirror ? evenSums[y] + oddSums[y] : evenSums[mirror] - oddSums[mirror];
    storeLevelShifted<Size>(rowAt(dst, dstStep, y), sums.values >> shift);
  }
}

template <class Step>
ORB_INLINE OrbStatus orbiDCT8x8ToNxNKernel_16s(const int16_t* src, uint8_t* dst, int dstStep,
                                               const uint16_t* table) {
  if (const OrbStatus status = checkDequantising(src, dst, dstStep, table)) return status;

  if constexpr (simd::wide) {
    reduceVectors<Step::size>(Dequantised<Overflow::wraps>{src, table}, dst, dstStep);
  } else {
    alignas(16) int16_t block[64];
    orbiQuantInvMul8x8_JPEG_16s<8>(src, table, block);
    transformPlain<Step>(block, block);
    orbiLevelShiftStore_JPEG_16s8u<Step::size>(block, dst, dstStep);
  }
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                   const uint16_t* quantInvTable) {
  return orbiDCT8x8ToNxNKernel_16s<HalfSizeStep>(pSrc, pDst, dstStep, quantInvTable);
}

OrbStatus orbiDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                   const uint16_t* quantInvTable) {
  return orbiDCT8x8ToNxNKernel_16s<QuarterSizeStep>(pSrc, pDst, dstStep, quantInvTable);
}

}  // namespace orb::ORB_LEVEL::jpeg
