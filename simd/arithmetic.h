// Lane-by-lane arithmetic, logic and comparisons. Operators wrap; what saturates says so.
#pragma once

#include "simd/vector.h"

namespace orb::ORB_LEVEL::simd {

// Matches exact types: int16_t is not uint16_t. Operations that depend on the sign choose their
// instruction with it, where sizeof could not tell the two apart.
template <class T, class... Types>
inline constexpr bool isOneOf = (std::is_same_v<T, Types> || ...);

// N is the size in bytes. Vectors of 8 live in MMX registers, which share their state with x87
// floating point, so code that uses them has to call emptyVectorState before any such arithmetic.
template <class T, int N>
ORB_INLINE Vec<T, N> operator&(Vec<T, N> a, Vec<T, N> b) {
  if constexpr (N == 8) return {_mm_and_si64(a.raw, b.raw)};
  else return {_mm_and_si128(a.raw, b.raw)};
}

template <class T, int N>
ORB_INLINE Vec<T, N> operator|(Vec<T, N> a, Vec<T, N> b) {
  if constexpr (N == 8) return {_mm_or_si64(a.raw, b.raw)};
  else return {_mm_or_si128(a.raw, b.raw)};
}

template <class T, int N>
ORB_INLINE Vec<T, N> operator^(Vec<T, N> a, Vec<T, N> b) {
  if constexpr (N == 8) return {_mm_xor_si64(a.raw, b.raw)};
  else return {_mm_xor_si128(a.raw, b.raw)};
}

// a & ~b.
template <class T, int N>
ORB_INLINE Vec<T, N> andNot(Vec<T, N> a, Vec<T, N> b) {
  // The instruction inverts its first operand, hence the swapped order.
  if constexpr (N == 8) return {_mm_andnot_si64(b.raw, a.raw)};
  else return {_mm_andnot_si128(b.raw, a.raw)};
}

// Signed and unsigned lanes share the instructions, since the wrapped bits are the same. In
// uint8_t lanes 200 + 100 gives 44.
template <class T, int N>
ORB_INLINE Vec<T, N> operator+(Vec<T, N> a, Vec<T, N> b) {
  // Lanes of 64 bits would fall into the last branch and lose the carry between their halves.
  static_assert(sizeof(T) <= 4);
  if constexpr (N == 8) {
    if constexpr (sizeof(T) == 1) return {_mm_add_pi8(a.raw, b.raw)};
    else if constexpr (sizeof(T) == 2) return {_mm_add_pi16(a.raw, b.raw)};
    else return {_mm_add_pi32(a.raw, b.raw)};
  } else {
    if constexpr (sizeof(T) == 1) return {_mm_add_epi8(a.raw, b.raw)};
    else if constexpr (sizeof(T) == 2) return {_mm_add_epi16(a.raw, b.raw)};
    else return {_mm_add_epi32(a.raw, b.raw)};
  }
}

template <class T, int N>
ORB_INLINE Vec<T, N> operator-(Vec<T, N> a, Vec<T, N> b) {
  // As for addition, a 64-bit lane would lose the borrow between its halves.
  static_assert(sizeof(T) <= 4);
  if constexpr (N == 8) {
    if constexpr (sizeof(T) == 1) return {_mm_sub_pi8(a.raw, b.raw)};
    else if constexpr (sizeof(T) == 2) return {_mm_sub_pi16(a.raw, b.raw)};
    else return {_mm_sub_pi32(a.raw, b.raw)};
  } else {
    if constexpr (sizeof(T) == 1) return {_mm_sub_epi8(a.raw, b.raw)};
    else if constexpr (sizeof(T) == 2) return {_mm_sub_epi16(a.raw, b.raw)};
    else return {_mm_sub_epi32(a.raw, b.raw)};
  }
}

template <class T, int N>
ORB_INLINE Vec<T, N> operator-(Vec<T, N> a) {
  // The lowest value wraps back to itself: -(-128) is -128 in int8_t lanes.
  return Vec<T, N>::zero() - a;
}

// The limits are those of the lane type: 200 + 100 gives 255 in uint8_t lanes, 100 + 100 gives 127
// in int8_t ones.
template <class T, int N>
ORB_INLINE Vec<T, N> addSaturated(Vec<T, N> a, Vec<T, N> b) {
  // Wider lanes would otherwise reach the last branch and be added as int16_t.
  static_assert(sizeof(T) <= 2);
  if constexpr (N == 8) {
    if constexpr (isOneOf<T, uint8_t>) return {_mm_adds_pu8(a.raw, b.raw)};
    else if constexpr (isOneOf<T, int8_t>) return {_mm_adds_pi8(a.raw, b.raw)};
    else if constexpr (isOneOf<T, uint16_t>) return {_mm_adds_pu16(a.raw, b.raw)};
    else return {_mm_adds_pi16(a.raw, b.raw)};
  } else {
    if constexpr (isOneOf<T, uint8_t>) return {_mm_adds_epu8(a.raw, b.raw)};
    else if constexpr (isOneOf<T, int8_t>) return {_mm_adds_epi8(a.raw, b.raw)};
    else if constexpr (isOneOf<T, uint16_t>) return {_mm_adds_epu16(a.raw, b.raw)};
    else return {_mm_adds_epi16(a.raw, b.raw)};
  }
}

// Unsigned differences stop at 0, so 5 - 9 gives 0. The unsigned operator<=, absDiff, and the
// 16-bit min and max of lower levels rest on this.
template <class T, int N>
ORB_INLINE Vec<T, N> subSaturated(Vec<T, N> a, Vec<T, N> b) {
  static_assert(sizeof(T) <= 2);
  if constexpr (N == 8) {
    if constexpr (isOneOf<T, uint8_t>) return {_mm_subs_pu8(a.raw, b.raw)};
    else if constexpr (isOneOf<T, int8_t>) return {_mm_subs_pi8(a.raw, b.raw)};
    else if constexpr (isOneOf<T, uint16_t>) return {_mm_subs_pu16(a.raw, b.raw)};
    else return {_mm_subs_pi16(a.raw, b.raw)};
  } else {
    if constexpr (isOneOf<T, uint8_t>) return {_mm_subs_epu8(a.raw, b.raw)};
    else if constexpr (isOneOf<T, int8_t>) return {_mm_subs_epi8(a.raw, b.raw)};
    else if constexpr (isOneOf<T, uint16_t>) return {_mm_subs_epu16(a.raw, b.raw)};
    else return {_mm_subs_epi16(a.raw, b.raw)};
  }
}

// (a + b + 1) >> 1.
template <class T, int N>
ORB_INLINE Vec<T, N> average(Vec<T, N> a, Vec<T, N> b) {
  // The instructions exist for these two types only. They keep the carry of the sum, so 255 and
  // 254 give 255.
  static_assert(isOneOf<T, uint8_t, uint16_t>);
  if constexpr (N == 8) {
    if constexpr (sizeof(T) == 1) return {_mm_avg_pu8(a.raw, b.raw)};
    else return {_mm_avg_pu16(a.raw, b.raw)};
  } else {
    if constexpr (sizeof(T) == 1) return {_mm_avg_epu8(a.raw, b.raw)};
    else return {_mm_avg_epu16(a.raw, b.raw)};
  }
}

// A count of the lane's width or more shifts everything out.
template <class T, int N>
ORB_INLINE Vec<T, N> operator<<(Vec<T, N> v, int count) {
  // There is no instruction that shifts single bytes.
  static_assert(sizeof(T) >= 2);
  if constexpr (N == 8) {
    if constexpr (sizeof(T) == 2) return {_mm_slli_pi16(v.raw, count)};
    else if constexpr (sizeof(T) == 4) return {_mm_slli_pi32(v.raw, count)};
    else return {_mm_slli_si64(v.raw, count)};
  } else {
    if constexpr (sizeof(T) == 2) return {_mm_slli_epi16(v.raw, count)};
    else if constexpr (sizeof(T) == 4) return {_mm_slli_epi32(v.raw, count)};
    else return {_mm_slli_epi64(v.raw, count)};
  }
}

// Arithmetic for signed lanes, logical for unsigned ones.
template <class T, int N>
ORB_INLINE Vec<T, N> operator>>(Vec<T, N> v, int count) {
  // int64_t is left out because SSE has no arithmetic right shift for 64-bit lanes.
  static_assert(isOneOf<T, int16_t, uint16_t, int32_t, uint32_t, uint64_t>);
  if constexpr (N == 8) {
    // Signed lanes round towards minus infinity, so -5 >> 1 is -3. A count of the width or more
    // leaves only copies of the sign, 0 or -1.
    if constexpr (isOneOf<T, int16_t>) return {_mm_srai_pi16(v.raw, count)};
    else if constexpr (isOneOf<T, uint16_t>) return {_mm_srli_pi16(v.raw, count)};
    else if constexpr (isOneOf<T, int32_t>) return {_mm_srai_pi32(v.raw, count)};
    else if constexpr (isOneOf<T, uint32_t>) return {_mm_srli_pi32(v.raw, count)};
    else return {_mm_srli_si64(v.raw, count)};
  } else {
    if constexpr (isOneOf<T, int16_t>) return {_mm_srai_epi16(v.raw, count)};
    else if constexpr (isOneOf<T, uint16_t>) return {_mm_srli_epi16(v.raw, count)};
    else if constexpr (isOneOf<T, int32_t>) return {_mm_srai_epi32(v.raw, count)};
    else if constexpr (isOneOf<T, uint32_t>) return {_mm_srli_epi32(v.raw, count)};
    else return {_mm_srli_epi64(v.raw, count)};
  }
}

// The low half of each product.
template <class T, int N>
ORB_INLINE Vec<T, N> operator*(Vec<T, N> a, Vec<T, N> b) {
  // MMX multiplies 16-bit lanes only, so 32-bit lanes need the full 16 bytes.
  static_assert(sizeof(T) == 2 || (sizeof(T) == 4 && N == 16));
  if constexpr (N == 8) {
    return {_mm_mullo_pi16(a.raw, b.raw)};
  } else if constexpr (sizeof(T) == 2) {
    return {_mm_mullo_epi16(a.raw, b.raw)};
  } else if constexpr (level >= 5) {
    // This instruction belongs to SSE4.1. Lower levels put the same result together from two
    // widening multiplications.
    return {_mm_mullo_epi32(a.raw, b.raw)};
  } else {
    // _mm_mul_epu32 multiplies lanes 0 and 2 into 64-bit products; the shifts by 32 bring lanes 1
    // and 3 into their place. The low 32 bits of a product do not depend on the sign, so this
    // serves int32_t as well.
    const __m128i even = _mm_mul_epu32(a.raw, b.raw);
    const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(a.raw, 32), _mm_srli_epi64(b.raw, 32));
    // The shuffle constant 8 moves lanes 0 and 2, the low halves of the two products, to lanes 0
    // and 1. Interleaving even with odd then restores the order 0, 1, 2, 3.
    return {_mm_unpacklo_epi32(_mm_shuffle_epi32(even, 8), _mm_shuffle_epi32(odd, 8))};
  }
}

// (a * b) >> 16.
template <class T, int N>
ORB_INLINE Vec<T, N> mulHigh(Vec<T, N> a, Vec<T, N> b) {
  static_assert(sizeof(T) == 2);
  // Unlike the low half, the high half depends on the sign: the bits 0xFFFF times 1 give -1 in
  // signed lanes and 0 in unsigned ones.
  if constexpr (N == 8) {
    if constexpr (std::is_signed_v<T>) return {_mm_mulhi_pi16(a.raw, b.raw)};
    else return {_mm_mulhi_pu16(a.raw, b.raw)};
  } else {
    if constexpr (std::is_signed_v<T>) return {_mm_mulhi_epi16(a.raw, b.raw)};
    else return {_mm_mulhi_epu16(a.raw, b.raw)};
  }
}

// (a * b + 0x4000) >> 15. Needs hasByteShuffle.
ORB_INLINE I16x8 mulHighRounded(I16x8 a, I16x8 b) { return {_mm_mulhrs_epi16(a.raw, b.raw)}; }

// a[2i] * b[2i] + a[2i + 1] * b[2i + 1].
template <int N>
ORB_INLINE Vec<int32_t, N> mulAddPairs(Vec<int16_t, N> a, Vec<int16_t, N> b) {
  // The 32-bit sum can wrap in one case only: when all four factors are -32768, 2^31 becomes
  // -2^31.
  if constexpr (N == 8) return {_mm_madd_pi16(a.raw, b.raw)};
  else return {_mm_madd_epi16(a.raw, b.raw)};
}

// The same for bytes, with the sum saturated. Needs hasByteShuffle.
ORB_INLINE I16x8 mulAddPairs(U8x16 a, I8x16 b) { return {_mm_maddubs_epi16(a.raw, b.raw)}; }

// The sum of |a - b| over each group of eight bytes, in the lowest lane of the group.
template <int N>
ORB_INLINE Vec<uint16_t, N> sumAbsDiff(Vec<uint8_t, N> a, Vec<uint8_t, N> b) {
  // A sum is at most 8 * 255 = 2040, so it fits its lane. The other lanes of the group are 0.
  if constexpr (N == 8) return {_mm_sad_pu8(a.raw, b.raw)};
  else return {_mm_sad_epu8(a.raw, b.raw)};
}

// Comparisons give a mask: all ones in the lanes where they hold, zeros in the others.
template <class T, int N>
ORB_INLINE Vec<T, N> operator==(Vec<T, N> a, Vec<T, N> b) {
  // Equality does not depend on the sign, so the lane's size is enough to choose by.
  static_assert(sizeof(T) <= 4);
  if constexpr (N == 8) {
    if constexpr (sizeof(T) == 1) return {_mm_cmpeq_pi8(a.raw, b.raw)};
    else if constexpr (sizeof(T) == 2) return {_mm_cmpeq_pi16(a.raw, b.raw)};
    else return {_mm_cmpeq_pi32(a.raw, b.raw)};
  } else {
    if constexpr (sizeof(T) == 1) return {_mm_cmpeq_epi8(a.raw, b.raw)};
    else if constexpr (sizeof(T) == 2) return {_mm_cmpeq_epi16(a.raw, b.raw)};
    else return {_mm_cmpeq_epi32(a.raw, b.raw)};
  }
}

template <class T, int N>
ORB_INLINE Vec<T, N> operator>(Vec<T, N> a, Vec<T, N> b) {
  // The instructions compare as signed, and would take the byte 200 for -56. Unsigned lanes can
  // use operator<= or go through flipTopBits first.
  static_assert(isOneOf<T, int8_t, int16_t, int32_t>);
  if constexpr (N == 8) {
    if constexpr (sizeof(T) == 1) return {_mm_cmpgt_pi8(a.raw, b.raw)};
    else if constexpr (sizeof(T) == 2) return {_mm_cmpgt_pi16(a.raw, b.raw)};
    else return {_mm_cmpgt_pi32(a.raw, b.raw)};
  } else {
    if constexpr (sizeof(T) == 1) return {_mm_cmpgt_epi8(a.raw, b.raw)};
    else if constexpr (sizeof(T) == 2) return {_mm_cmpgt_epi16(a.raw, b.raw)};
    else return {_mm_cmpgt_epi32(a.raw, b.raw)};
  }
}

template <class T, int N>
ORB_INLINE Vec<T, N> operator<(Vec<T, N> a, Vec<T, N> b) {
  return b > a;
}

// Unsigned lanes have this comparison instead.
template <class T, int N>
ORB_INLINE Vec<T, N> operator<=(Vec<T, N> a, Vec<T, N> b) {
  static_assert(std::is_unsigned_v<T>);
  // The saturated difference is 0 exactly when a <= b: 3 and 5 give 0, 5 and 3 give 2. Through
  // subSaturated this is limited to lanes of 8 and 16 bits.
  return subSaturated(a, b) == Vec<T, N>::zero();
}

// `mask` has to come from a comparison or be made like one. The blend looks at the top bit of each
// byte and the other form at every bit, so they agree only if each byte is all ones or all zeros.
template <class T, int N>
ORB_INLINE Vec<T, N> select(Vec<T, N> mask, Vec<T, N> ifSet, Vec<T, N> ifClear) {
  if constexpr (level >= 5) return {_mm_blendv_epi8(ifClear.raw, ifSet.raw, mask.raw)};
  else return (ifSet & mask) | andNot(ifClear, mask);
}

// The top bit of every byte, the lowest byte's in bit 0.
template <class T, int N>
ORB_INLINE unsigned byteMask(Vec<T, N> v) {
  // The result has N bits, one for each byte and not for each lane: a set 16-bit lane gives two.
  if constexpr (N == 8) return unsigned(_mm_movemask_pi8(v.raw));
  else return unsigned(_mm_movemask_epi8(v.raw));
}

// Whether a comparison held in any lane.
template <class T, int N>
ORB_INLINE bool anyLane(Vec<T, N> mask) {
  // Needs a full mask. A plain value such as 1 has no top bit set and would go unnoticed.
  return byteMask(mask) != 0;
}

template <class T, int N>
ORB_INLINE bool isAllZero(Vec<T, N> v) {
  // byteMask sees only top bits, so the lanes are compared with zero first. All N bits must then
  // be set, 0xFFFF for 16 bytes.
  return byteMask(v == v.zero()) == (1u << N) - 1;
}

template <class T, int N>
ORB_INLINE Vec<T, N> min(Vec<T, N> a, Vec<T, N> b) {
  // Without the 16-bit unsigned instruction, a loses whatever it has beyond b: 9 and 4 give 9 - 5
  // = 4, 4 and 9 give 4 - 0 = 4. Types that reach select need operator>, so uint32_t does not
  // compile.
  if constexpr (isOneOf<T, uint8_t> && N == 8) return {_mm_min_pu8(a.raw, b.raw)};
  else if constexpr (isOneOf<T, uint8_t>) return {_mm_min_epu8(a.raw, b.raw)};
  else if constexpr (isOneOf<T, int16_t> && N == 8) return {_mm_min_pi16(a.raw, b.raw)};
  else if constexpr (isOneOf<T, int16_t>) return {_mm_min_epi16(a.raw, b.raw)};
  else if constexpr (isOneOf<T, uint16_t> && level >= 5) return {_mm_min_epu16(a.raw, b.raw)};
  else if constexpr (isOneOf<T, uint16_t>) return a - subSaturated(a, b);
  else if constexpr (isOneOf<T, int32_t> && level >= 5) return {_mm_min_epi32(a.raw, b.raw)};
  else return select(a > b, b, a);
}

template <class T, int N>
ORB_INLINE Vec<T, N> max(Vec<T, N> a, Vec<T, N> b) {
  // The mirror image of min: b gains what a has beyond it, so 9 and 4 give 4 + 5 = 9. The sum is
  // the larger of the two and cannot wrap.
  if constexpr (isOneOf<T, uint8_t> && N == 8) return {_mm_max_pu8(a.raw, b.raw)};
  else if constexpr (isOneOf<T, uint8_t>) return {_mm_max_epu8(a.raw, b.raw)};
  else if constexpr (isOneOf<T, int16_t> && N == 8) return {_mm_max_pi16(a.raw, b.raw)};
  else if constexpr (isOneOf<T, int16_t>) return {_mm_max_epi16(a.raw, b.raw)};
  else if constexpr (isOneOf<T, uint16_t> && level >= 5) return {_mm_max_epu16(a.raw, b.raw)};
  else if constexpr (isOneOf<T, uint16_t>) return b + subSaturated(a, b);
  else if constexpr (isOneOf<T, int32_t> && level >= 5) return {_mm_max_epi32(a.raw, b.raw)};
  else return select(a > b, a, b);
}

template <class T, int N>
ORB_INLINE Vec<T, N> clamp(Vec<T, N> v, Vec<T, N> low, Vec<T, N> high) {
  // `low` must not exceed `high`; if it does, `high` wins, as it is applied last.
  return min(max(v, low), high);
}

// -32768 stays as it is.
template <int N>
ORB_INLINE Vec<int16_t, N> abs(Vec<int16_t, N> v) {
  // Both forms agree on -32768, because -v wraps back to it and max then sees two equal values.
  if constexpr (level >= 4) return {_mm_abs_epi16(v.raw)};
  else return max(v, -v);
}

template <class T, int N>
ORB_INLINE Vec<T, N> absDiff(Vec<T, N> a, Vec<T, N> b) {
  static_assert(std::is_unsigned_v<T>);
  // At least one of the two differences is 0, so the OR yields the other: 3 and 10 give 0 | 7 = 7.
  return subSaturated(a, b) | subSaturated(b, a);
}

// (a + b) >> 1.
template <class T, int N>
ORB_INLINE Vec<T, N> averageDown(Vec<T, N> a, Vec<T, N> b) {
  // average rounds up, which is 1 too many exactly when the sum is odd, that is, when the lowest
  // bits differ: 3 and 4 give 4 - 1 = 3.
  return average(a, b) - ((a ^ b) & Vec<T, N>::splat(1));
}

// (a + b) >> 1 and (a - b) >> 1 of signed lanes, without the seventeenth bit on the way.
template <int N>
ORB_INLINE Vec<int16_t, N> halvedSum(Vec<int16_t, N> a, Vec<int16_t, N> b) {
  // a + b equals (a ^ b) + 2 * (a & b), so only the first term needs halving. For 7 and 4 that is
  // (3 >> 1) + 4 = 5.
  return ((a ^ b) >> 1) + (a & b);
}

template <int N>
ORB_INLINE Vec<int16_t, N> halvedDifference(Vec<int16_t, N> a, Vec<int16_t, N> b) {
  // a - b equals (a ^ b) - 2 * (b & ~a). For 4 and 7 that is (3 >> 1) - 3 = -2, which is -3 >> 1.
  return ((a ^ b) >> 1) - andNot(b, a);
}

// Divides by 2^Shift and rounds halves up. Each lane has room for the half that is added.
template <int Shift, int N>
ORB_INLINE Vec<int16_t, N> shiftRounded(Vec<int16_t, N> v) {
  // Multiplying by 2^(15 - Shift) makes the rounded shift by 15 one by Shift: for 10 and a Shift
  // of 2, (10 * 8192 + 0x4000) >> 15 is 3, as is (10 + 2) >> 2. Shift must be at least 1, or the
  // factor leaves the range of int16_t.
  if constexpr (hasByteShuffle) return mulHighRounded(v, v.splat(1 << (15 - Shift)));
  else return (v + v.splat(1 << (Shift - 1))) >> Shift;
}

// -v in the lanes where `mask` is set.
template <class V>
ORB_INLINE V negatedWhere(V mask, V v) {
  // With the mask at -1 the XOR gives ~v and the subtraction adds 1: 5 becomes -6, then -5. A mask
  // of 0 changes nothing. Any other mask gives neither v nor -v reliably.
  return (v ^ mask) - mask;
}

// Turns unsigned lanes into signed ones that are half their range lower, or back.
template <class T, int N>
ORB_INLINE Vec<T, N> flipTopBits(Vec<T, N> v) {
  static_assert(sizeof(T) <= 2);
  // For 16 bits, 0 becomes -32768 and 65535 becomes 32767. The order of values is kept, and a
  // second flip restores them.
  return v ^ v.splat(1 << (8 * sizeof(T) - 1));
}

}  // namespace orb::ORB_LEVEL::simd
