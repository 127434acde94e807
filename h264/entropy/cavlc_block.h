// The syntax of a CAVLC residual block (ITU-T H.264, 9.2), for every block size and element type.
#pragma once

#include "core/addressing.h"
#include "h264/entropy/bit_reader.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::h264::entropy {

inline constexpr uint32_t maxTrailingOnes = 3;
inline constexpr uint32_t maxSuffixLength = 6;

// What becomes of a level too large for 16 bits.
enum class HugeLevels { kept, codeWraps, magnitudeWraps };

template <class Element, int Size, HugeLevels Huge, bool ErrorsMovePosition,
          class ZeroCount = uint32_t>
struct BlockKind {
  using Coeff = Element;
  using Zeros = ZeroCount;  // A total_zeros or run_before value is cut to this type.
  static constexpr int size = Size;
  static constexpr HugeLevels hugeLevels = Huge;
  static constexpr bool errorsMovePosition = ErrorsMovePosition;
};

struct CoeffToken {
  uint32_t totalCoeff, trailingOnes;

  // The value of an illegal code has too many trailing ones as well.
  ORB_INLINE bool isLegal() const { return trailingOnes <= maxTrailingOnes; }
  static_assert(uint8_t(huffman::illegalValue) > maxTrailingOnes);
};

// How the coefficients of a block are positioned.
struct BlockLayout {
  uint32_t maxNumCoeff;
  const int32_t* scan;  // The element of each of those coefficients.
  const OrbiHuffmanTable_32s* const* totalZerosTables;
  const OrbiHuffmanTable_32s* const* runBeforeTables;
};

ORB_INLINE CoeffToken lookUpToken(BitReader& bits, const OrbiHuffmanTable_32s* table) {
  const int32_t value = orbiHuffmanLookup_32s(bits, table);
  return {uint8_t(value >> 8), uint8_t(value)};
}

ORB_INLINE CoeffToken readFixedLengthToken(BitReader& bits) {
  constexpr uint32_t emptyBlock = 0b000011;
  const uint32_t code = bits.orbiGetBits_H264(6);
  return code == emptyBlock ? CoeffToken{0, 0} : CoeffToken{code / 4 + 1, code % 4};
}

// Reads level_prefix and level_suffix. `next` is what bits.peek() gives, and is not 0.
ORB_INLINE uint32_t readLevelCode(BitReader& bits, uint32_t next, uint32_t suffixLength) {
  const uint32_t prefix = __builtin_clz(next);
  if (prefix < 14 || (prefix == 14 && suffixLength > 0)) [[likely]] {
    // The bits read are the suffix with the prefix's closing 1 above it.
    const uint32_t length = prefix + 1 + suffixLength;
    bits.skip(length);
    return ((prefix - 1) << suffixLength) + (next >> (32 - length));
  }
  bits.skip(prefix + 1);
  if (prefix == 14) return 14 + bits.orbiGetBits_H264(4);
  const uint32_t firstEscaped = suffixLength == 0 ? 30 : 15 << suffixLength;
  return firstEscaped + (1 << (prefix - 3)) - 4096 + bits.orbiGetBits_H264(prefix - 3);
}

// Reads the levels, the highest frequency first. False for a level_prefix of 32 zeros.
template <HugeLevels Huge>
ORB_INLINE bool readLevels(BitReader& bits, CoeffToken token, int32_t* levels) {
  const uint32_t signs = bits.peek();
  for (uint32_t i = 0; i < maxTrailingOnes; ++i) levels[i] = int32_t(signs << i) >> 31 | 1;
  bits.skip(token.trailingOnes);

  // After fewer than three trailing ones the next level cannot be 1 or -1, and skips their codes.
  const bool skipsOnes = token.trailingOnes < maxTrailingOnes;
  uint32_t suffixLength = token.totalCoeff > 10 && skipsOnes;
  for (uint32_t i = token.trailingOnes; i < token.totalCoeff; ++i) {
    const uint32_t next = bits.peek();
    if (next == 0) [[unlikely]] {
      bits.skip(32);
      return false;
    }
    const bool isFirst = i == token.trailingOnes;
    uint32_t code = readLevelCode(bits, next, suffixLength) + (isFirst && skipsOnes ? 2 : 0);
    if constexpr (Huge == HugeLevels::codeWraps) code = uint16_t(code);
    uint32_t magnitude = code / 2 + 1;
    const uint32_t sign = -(code % 2);
    levels[i] = int32_t((magnitude ^ sign) - sign);

    if (isFirst) suffixLength = 1;
    else if constexpr (Huge == HugeLevels::magnitudeWraps) magnitude = uint16_t(magnitude);
    suffixLength += (suffixLength < maxSuffixLength) & (2 * magnitude > 3u << suffixLength);
  }
  return true;
}

// Reads total_zeros and the runs, and puts each level in its place.
template <class Zeros, class Coeff>
ORB_INLINE OrbStatus placeLevels(BitReader& bits, const BlockLayout& layout, const int32_t* levels,
                                 uint32_t coeffsLeft, Coeff* block) {
  uint32_t zerosLeft = 0;
  if (coeffsLeft < layout.maxNumCoeff) {
    const OrbiHuffmanTable_32s* table = layout.totalZerosTables[coeffsLeft];
    if (!table) return orbStatusNullPointer;
    zerosLeft = Zeros(orbiHuffmanLookup_32s(bits, table));
    // An illegal code's value does not fit either, nor does its low byte.
    if (zerosLeft > layout.maxNumCoeff - coeffsLeft) return orbStatusVlcCodeError;
  }
  const auto placeNext = [&]() ORB_INLINE_LAMBDA {
    --coeffsLeft;
    storeUnaligned(block + layout.scan[zerosLeft + coeffsLeft], Coeff(*levels++));
  };
  while (coeffsLeft > 1 && zerosLeft > 0) {
    const OrbiHuffmanTable_32s* table = layout.runBeforeTables[zerosLeft];
    if (!table) return orbStatusNullPointer;
    const int32_t value = orbiHuffmanLookup_32s(bits, table);
    if (value == huffman::illegalValue) return orbStatusVlcCodeError;
    placeNext();
    if (const uint32_t run = Zeros(value); run <= zerosLeft) [[likely]] {
      zerosLeft -= run;
    }
  }
  while (coeffsLeft > 0) placeNext();  // NOLINT(bugprone-infinite-loop): placeNext counts down.
  return orbStatusNoError;
}

template <class Kind>
ORB_INLINE OrbStatus readCoeffs(BitReader& bits, CoeffToken token, const BlockLayout& layout,
                                typename Kind::Coeff* block) {
  storeZeros<Kind::size>(block);
  int32_t levels[Kind::size];
  if (token.totalCoeff > layout.maxNumCoeff || !readLevels<Kind::hugeLevels>(bits, token, levels))
    return orbStatusVlcCodeError;
  return placeLevels<typename Kind::Zeros>(bits, layout, levels, token.totalCoeff, block);
}

// Decodes what follows the token, and hands the results and the position to the caller.
template <class Kind>
ORB_INLINE OrbStatus decodeBlock(BitReader& bits, CoeffToken token, const BlockLayout& layout,
                                 int16_t* pTotalCoeff, typename Kind::Coeff** ppDstCoeff) {
  if (!token.isLegal()) return orbStatusVlcCodeError;
  storeUnaligned(pTotalCoeff, int16_t(token.totalCoeff));
  if (token.totalCoeff == 0) {
    bits.skip(token.trailingOnes);
    bits.commit();
    return orbStatusNoError;
  }
  const OrbStatus status = readCoeffs<Kind>(bits, token, layout, *ppDstCoeff);
  if (status == orbStatusNoError) *ppDstCoeff += Kind::size;
  if (status == orbStatusNoError || Kind::errorsMovePosition) bits.commit();
  return status;
}

}  // namespace orb::ORB_LEVEL::h264::entropy
