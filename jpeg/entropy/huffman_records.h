// The two records that callers hold for the Huffman decoders. They are the same at every level.
#pragma once

#include "orb/jpeg.h"

namespace orb::jpeg {

using HuffmanSpec = OrbiDecodeHuffmanSpec;
using HuffmanState = OrbiDecodeHuffmanState;

inline constexpr int longestCode = 16, mostCodes = 256;
// fastLookup is indexed by this many bits, and has a code's length this far up in an entry.
inline constexpr int lookupBits = 8, lookupLengthShift = 16;

OrbStatus reportSpecSize(int* pSize);
OrbStatus reportStateSize(int* pSize);
OrbStatus buildSpec(const uint8_t* pCounts, const uint8_t* pValues, HuffmanSpec* pSpec);
OrbStatus resetState(HuffmanState* pState);

}  // namespace orb::jpeg
