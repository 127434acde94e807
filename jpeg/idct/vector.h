// The inverse DCT of levels 1 to 5: rows first, by multiply-adds into 32 bits, then columns.
#pragma once

#include <array>

#include "jpeg/idct/columns.h"

namespace orb::jpeg {

// What the first pass multiplies one row by.
struct alignas(16) RowWeights {
  // For the frequency pairs (0, 2), (1, 3), (4, 6) and (5, 7): their weights in results 0 to 3.
  int16_t ofPair[4][8];
  int32_t bias[4];
};

inline constexpr int rowShift = 11, columnShift = 6;

inline constexpr auto rowWeights = [] {
  // 2^15 cos(g pi / 16) cos(k pi / 16) for k = 1..7, where g is 4, 1, 2 or 3.
  constexpr int16_t cosines[4][7] = {{22725, 21407, 19266, 16384, 12873, 8867, 4520},
                                     {31521, 29692, 26722, 22725, 17855, 12299, 6270},
                                     {29692, 27969, 25172, 21407, 16819, 11585, 5906},
                                     {26722, 25172, 22654, 19266, 15137, 10426, 5315}};
  constexpr int cosinesOfRow[8] = {0, 1, 2, 3, 0, 3, 2, 1};
  // Row 0's rounds the last shift; the others offset the second pass's rounding down.
  constexpr int32_t biases[8] = {65536, 2901, 2260, 1704, 1024, 455, 512, 373};

  std::array<RowWeights, 8> rows{};
  for (int row = 0; row < 8; ++row)
    for (int x = 0; x < 4; ++x) {
      rows[row].bias[x] = biases[row];
      for (int u = 0; u < 8; ++u) {
        int angle = u == 0 ? 4 : (2 * x + 1) * u % 32;
        if (angle > 16) angle = 32 - angle;
        const int16_t* cosine = cosines[cosinesOfRow[row]];
        rows[row].ofPair[u / 4 * 2 + u % 2][2 * x + u / 2 % 2] =
            angle < 8 ? cosine[angle - 1] : int16_t(-cosine[15 - angle]);
      }
    }
  return rows;
}();

}  // namespace orb::jpeg

namespace orb::ORB_LEVEL::jpeg {

using namespace orb::jpeg;

// Eight values: one vector, or two at level 1.
inline constexpr int vectorsPerRow = 8 / I16::lanes;
using VectorRow = I16[vectorsPerRow];
using VectorBlock = VectorRow[8];

// Fills each of `pairs` with one pair of frequencies from a row, in the order of RowWeights.
template <int Corner, class V>
ORB_INLINE void spreadPairs(const auto& source, int row, V (&pairs)[4]) {
  if constexpr (simd::wide) {
    V x = source.template load<Corner>(8 * row);
    if constexpr (Corner == 8 && simd::hasByteShuffle) {
      x = shuffleBytes(x, I8x16::of(0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15));
    } else {
      x = shuffleLow16<0, 2, 1, 3>(x);
      if constexpr (Corner == 8) x = shuffleHigh16<0, 2, 1, 3>(x);
    }
    pairs[0] = shuffle32<0, 0, 0, 0>(x);
    pairs[1] = shuffle32<1, 1, 1, 1>(x);
    pairs[2] = shuffle32<2, 2, 2, 2>(x);
    pairs[3] = shuffle32<3, 3, 3, 3>(x);
  } else {
#pragma GCC unroll 2
    for (int u = 0; u < Corner; u += 4) {
      const V x = source.template load<(Corner < 4 ? Corner : 4)>(8 * row + u);
      pairs[u / 2] = shuffleLow16<0, 2, 0, 2>(x);
      pairs[u / 2 + 1] = shuffleLow16<1, 3, 1, 3>(x);
    }
  }
}

template <int Corner, class V>
ORB_INLINE void transformRow(const auto& source, int row, V (&result)[vectorsPerRow]) {
  using Sums = Vec<int32_t, V::bytes>;
  const RowWeights& weights = rowWeights[row];
  V pairs[4];
  spreadPairs<Corner>(source, row, pairs);

  Sums left[vectorsPerRow], mirrored[vectorsPerRow];
#pragma GCC unroll 2
  for (int i = 0; i < vectorsPerRow; ++i) {
    const auto weighted = [&](int pair) ORB_INLINE_LAMBDA {
      return mulAddPairs(pairs[pair], V::loadAligned(weights.ofPair[pair] + i * V::lanes));
    };
    Sums even = weighted(0) + Sums::loadAligned(weights.bias), odd = weighted(1);
    if constexpr (Corner == 8) {
      even = even + weighted(2);
      odd = odd + weighted(3);
    }
    left[i] = (even + odd) >> rowShift;
    mirrored[i] = (even - odd) >> rowShift;
  }
  if constexpr (simd::wide) {
    result[0] = shuffleHigh16<3, 2, 1, 0>(narrow<int16_t>(left[0], mirrored[0]));
  } else {
    result[0] = narrow<int16_t>(left[0], left[1]);
    result[1] = shuffleLow16<3, 2, 1, 0>(narrow<int16_t>(mirrored[0], mirrored[1]));
  }
}

// The columns in vector `i` of each row.
template <int Corner>
ORB_INLINE void transformColumns(VectorBlock& block, int i) {
  // Of a row without coefficients the first pass would leave the bias: 1 in row 2, 0 from row 3 on.
  const auto upper = [&](int row) ORB_INLINE_LAMBDA {
    return Lanes{row < Corner ? block[row][i] : I16::splat(rowWeights[row].bias[0] >> rowShift)};
  };
  const auto lower = [&]([[maybe_unused]] int row) ORB_INLINE_LAMBDA {
    if constexpr (Corner == 8) return Lanes{block[row][i]};
    else return Zero{};
  };
  const OddTerms odd = oddTerms(upper(1), upper(3), lower(5), lower(7));
  const Lanes e = times<tan2>(lower(6)) + upper(2), f = times<tan2>(upper(2)) - lower(6);
  const Lanes g = upper(0) + lower(4), h = upper(0) - lower(4);

  const auto finish = [&](int y, Lanes evenTerm, Lanes oddTerm) ORB_INLINE_LAMBDA {
    block[y][i] = (evenTerm + oddTerm).values >> columnShift;
    block[7 - y][i] = (evenTerm - oddTerm).values >> columnShift;
  };
  finish(0, g + e, odd.outer);
  finish(1, h + f, odd.second());
  finish(2, h - f, odd.third());
  finish(3, g - e, odd.inner);
}

// Transforms the Corner x Corner lowest frequencies, which it gets from source.load<Count>(index).
// The results lie within -512..511.
template <int Corner>
ORB_INLINE void transformVectors(const auto& source, VectorBlock& block) {
#pragma GCC unroll 8
  for (int row = 0; row < Corner; ++row) transformRow<Corner>(source, row, block[row]);
#pragma GCC unroll 2
  for (int i = 0; i < vectorsPerRow; ++i) transformColumns<Corner>(block, i);
}

// Saturates the rows to `Byte`s and stores them from the top down. A signed byte gets 128 added.
template <class Byte>
ORB_INLINE void storeAsBytes(const VectorBlock& block, uint8_t* dst, ptrdiff_t step) {
  const auto narrowed = [](I16 a, I16 b) ORB_INLINE_LAMBDA {
    const auto bytes = narrow<Byte>(a, b);
    if constexpr (std::is_signed_v<Byte>) return flipTopBits(bytes);
    else return bytes;
  };
#pragma GCC unroll 8
  for (int y = 0; y < 8; y += U8::lanes / 8) {
    uint8_t* const row = dst + y * step;
    if constexpr (simd::wide) storeHalves(row, row + step, narrowed(block[y][0], block[y + 1][0]));
    else store(row, narrowed(block[y][0], block[y][vectorsPerRow - 1]));
  }
}

}  // namespace orb::ORB_LEVEL::jpeg
