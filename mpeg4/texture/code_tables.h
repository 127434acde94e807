// The lookup tables of the coefficient codes, and the scans.
#pragma once

#include <cstdint>

#include "simd/inline.h"

namespace orb::mpeg4 {

inline constexpr int coefficientCount = 64, lastCoefficient = coefficientCount - 1;

// The raster position of each coefficient in the order of the stream.
struct Scan {
  uint8_t positions[coefficientCount];
};

// By the public selectors, and then the scan that reorders nothing.
inline constexpr int rasterScan = 3;
extern const Scan orbiScanTables_MPEG4[rasterScan + 1];

// The escape has a level of 0, and what is no codeword also a length of 0.
struct alignas(4) Codeword {
  uint8_t length;  // Without the sign bit.
  uint8_t last, run, level;
};

// Every codeword of more than 9 bits begins with four zeros. So the table has a part that is
// indexed by 12 bits for those, and one indexed by 9 bits for the rest, and stays small.
struct TcoefTable {
  static constexpr int longestCode = 12, shortBits = 9;
  static constexpr uint32_t longCount = 1 << (longestCode - 4);

  // `bits` has the next bit of the stream at the top.
  ORB_INLINE static constexpr uint32_t indexOf(uint32_t bits) {
    const uint32_t longIndex = bits >> (32 - longestCode);
    return longIndex < longCount ? longIndex : longCount + (bits >> (32 - shortBits));
  }

  ORB_INLINE const Codeword& operator[](uint32_t bits) const { return entries[indexOf(bits)]; }

  Codeword entries[longCount + (1 << shortBits)];
};

// What the escapes of MPEG-4 add to a codeword's level or run. Both go by `last` first.
struct LevelRunMax {
  uint8_t levelMax[2][coefficientCount];  // LMAX, by run.
  uint8_t runLimit[2][32];                // RMAX + 1, by level.
};

// The first 8 bits find a short codeword, or the group in which the next 7 find a long one.
struct ReversibleTable {
  static constexpr int prefixBits = 8, suffixBits = 7, longestCode = prefixBits + suffixBits;
  static constexpr int entryCount = 171, groupCount = 16;

  ORB_INLINE static constexpr uint32_t prefixOf(uint32_t bits) { return bits >> (32 - prefixBits); }
  ORB_INLINE static constexpr uint32_t suffixOf(uint32_t bits) {
    return bits << prefixBits >> (32 - suffixBits);
  }

  ORB_INLINE const Codeword& operator[](uint32_t bits) const {
    const int number = byPrefix[prefixOf(bits)];
    return entries[number < entryCount ? number : bySuffix[number - entryCount][suffixOf(bits)]];
  }

  Codeword entries[entryCount];
  uint8_t byPrefix[1 << prefixBits];  // An entry's number, or entryCount + a group's.
  uint8_t bySuffix[groupCount][1 << suffixBits];
};

template <class Table>
struct IntraAndInter {
  Table intra, inter;
};

extern const IntraAndInter<TcoefTable> orbiTcoefTables_MPEG4;
extern const IntraAndInter<LevelRunMax> orbiLevelRunMax_MPEG4;
extern const IntraAndInter<ReversibleTable> orbiRvlcTables_MPEG4;
extern const TcoefTable orbiAdvIntraTcoefTable_H263;

}  // namespace orb::mpeg4
