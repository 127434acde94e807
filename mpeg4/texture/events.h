// The loop that all the coefficient decoders share.
//
// A block is a series of events: a run of zeros, a level, and whether that is the last. A `Syntax`
// has the lookup `table` of a code, and readEscape for what follows its escape codeword. A
// `Reconstruct` turns a level and its raster position into the value to store.
#pragma once

#include "mpeg4/texture/bit_reader.h"
#include "mpeg4/texture/quant_spec.h"
#include "simd/simd.h"

namespace orb::ORB_LEVEL::mpeg4 {

struct Event {
  bool last;
  int run;
  SignedMagnitude level;  // A magnitude of 0 marks what is no valid event.
};

inline constexpr Event invalidEvent = {};

// The event of the codeword that `bits` begin with. It consumes that and its sign.
ORB_INLINE Event takeEvent(BitReader& reader, Bits bits, const Codeword& code) {
  reader.skip(code.length + 1);
  return {code.last != 0, code.run, {code.level, int32_t(bits.word << code.length) >> 31}};
}

struct CoefficientBlock {
  int16_t* values;
  int* pLast;
};

// Clears the block and decodes into it, from scan position `first` on.
template <class Syntax, class Reconstruct>
ORB_INLINE OrbStatus orbiDecodeTcoef(OrbiBitstreamPos_MPEG4 stream, const Syntax syntax,
                                     const Scan& scan, int first, CoefficientBlock block,
                                     Reconstruct reconstruct) {
  BitReader reader(stream);
  storeZeros<coefficientCount>(block.values);
  int position = first - 1;
  // If a peek holds two codewords and a sign, the second is looked up in the bits that the first
  // leaves over. The lookup then does not wait for the next load.
  constexpr bool looksAhead =
      2 * std::decay_t<decltype(syntax.table)>::longestCode + 1 <= BitReader::peekedBits;
  uint32_t leftOver = reader.peek().word;
  for (;;) {
    const Bits bits = reader.peek();
    const Codeword& code = syntax.table[looksAhead ? leftOver : bits.word];
    Event event;
    if (code.level != 0) [[likely]] {
      event = takeEvent(reader, bits, code);
      leftOver = bits.word << code.length << 1;
    } else {
      if (code.length == 0) break;
      reader.skip(code.length);
      event = syntax.readEscape(reader);
      if (event.level.magnitude == 0) break;
      leftOver = reader.peek().word;
    }

    position += event.run + 1;
    if (position > lastCoefficient) [[unlikely]] {
      if (!Syntax::reportsOverrun) position -= event.run + 1;
      break;
    }
    const int raster = scan.positions[position];
    storeUnaligned(block.values + raster, int16_t(reconstruct(event.level, raster)));
    if (event.last) {
      *block.pLast = position;
      reader.commit(stream);
      return orbStatusNoError;
    }
  }
  *block.pLast = position;
  return orbStatusStreamCodeError;
}

}  // namespace orb::ORB_LEVEL::mpeg4
