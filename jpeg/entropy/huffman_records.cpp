/*
 * Prepares the two records that the Huffman decoders work from: the code tables and the bits
 * carried from call to call. buildSpec clears the tables, then derives two views of the same
 * codes: the range of codes for each length, and a direct lookup for codes of up to 8 bits.
 * Callers own the memory, so they ask for the sizes first, and must build and reset the records
 * before decoding.
 */
#include "jpeg/entropy/huffman_records.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include "core/checks.h"

namespace orb::jpeg {
namespace {

OrbStatus report(int size, int* pSize) {
  if (!pSize) return orbStatusNullPointer;
  *pSize = size;
  return orbStatusNoError;
}

// The canonical codes of T.81 annex C.
void assignCodes(const uint8_t* counts, HuffmanSpec& spec) {
  int code = 0, index = 0;
  for (int length = 1; length <= longestCode; ++length) {
    const int count = counts[length - 1];
    spec.maxCode[length] = int16_t(count > 0 ? code + count - 1 : -1);
    if (count > 0) {
      spec.minCode[length] = uint16_t(code);
      spec.valueIndex[length] = uint16_t(index);
    }
    // With counts 0, 1, 5 the one code of length 2 is 0, and those of length 3 run from 2 * (0 +
    // 1) = 2 to 6.
    code = 2 * (code + count);
    index += count;
  }
  spec.maxCode[longestCode + 1] = -1;
}

// Canonical codes take up the entries one after the other. False if they need more than there are.
bool fillLookup(const uint8_t* counts, HuffmanSpec& spec) {
  uint32_t* entry = spec.fastLookup;
  const uint16_t* value = spec.values;
  for (int length = 1; length <= lookupBits; ++length)
    for (int i = 0; i < counts[length - 1]; ++i) {
      if (entry == std::end(spec.fastLookup)) return false;
      // A code of length 3 fills 32 entries, one for each value of the 5 bits after it. Entries
      // left at 0 mark longer codes.
      entry =
          std::fill_n(entry, 1 << (lookupBits - length), length << lookupLengthShift | *value++);
    }
  return true;
}

}  // namespace

OrbStatus reportSpecSize(int* pSize) { return report(sizeof(HuffmanSpec), pSize); }

OrbStatus reportStateSize(int* pSize) { return report(sizeof(HuffmanState), pSize); }

OrbStatus buildSpec(const uint8_t* pCounts, const uint8_t* pValues, HuffmanSpec* pSpec) {
  if (anyNull(pCounts, pValues, pSpec)) return orbStatusNullPointer;

  *pSpec = {};
  const int codes = std::accumulate(pCounts, pCounts + longestCode, 0);
  if (codes > mostCodes) return orbStatusJpegHuffTableError;
  std::copy_n(pValues, codes, pSpec->values);
  assignCodes(pCounts, *pSpec);
  return fillLookup(pCounts, *pSpec) ? orbStatusNoError : orbStatusJpegHuffTableError;
}

OrbStatus resetState(HuffmanState* pState) {
  if (!pState) return orbStatusNullPointer;

  pState->bitBuffer = 0;
  pState->bitCount = pState->eobRun = pState->zigzagEnd = 0;
  return orbStatusNoError;
}

}  // namespace orb::jpeg
