// The blocks of a progressive scan (T.81 annex G).
#include "core/addressing.h"
#include "core/checks.h"
#include "jpeg/entropy/wide_reader.h"
#include "jpeg/zigzag.h"
#include "simd/simd.h"

namespace orb::jpeg {

// A set of a block's coefficients: bit k stands for zigzag index k.
using IndexSet = uint64_t;

// The set of any coefficients of one row: by the row, then by a mask of their columns.
inline constexpr auto indexSetsOfRows = [] {
  std::array<std::array<IndexSet, 256>, 8> sets{};
  for (int row = 0; row < 8; ++row)
    for (unsigned columns = 1; columns < 256; ++columns) {
      // Clearing the lowest bit gives a smaller mask, whose entry is already filled because the
      // loop counts up. For row 0 and columns 0b110, position 1 adds index 1 to the entry for
      // 0b100, which holds index 5.
      const int index = orbNaturalToZigzag_32s[8 * row + __builtin_ctz(columns)];
      sets[row][columns] = sets[row][columns & (columns - 1)] | IndexSet(1) << index;
    }
  return sets;
}();

}  // namespace orb::jpeg

namespace orb::ORB_LEVEL::jpeg {
namespace {

using namespace orb::jpeg;

// Level 0 runs the same AC decoders as the other levels, with this in place of the WideReader.
struct BytewiseReader {
  const Stream& stream;

  int symbol(const HuffmanSpec& spec) { return orbiHuffmanDecodeSymbol_JPEG(stream, spec); }
  int take(int count) { return takeBits(stream, count); }
  bool wasStoppedByMarker() const { return false; }
};

using AcReader = std::conditional_t<level == 0, BytewiseReader, WideReader>;

bool isValidShift(int shift) { return shift >= 0 && shift <= 13; }

// A scan's Ss, Se and Al.
struct Band {
  int first, last, shift;

  bool isValid() const {
    return first >= 1 && first <= last && last <= lastIndex && isValidShift(shift);
  }
  // Valid only after isValid, as other bounds could give a shift count out of range. With first 1,
  // last 5 and a lastIndex of 63, the left side clears bit 0 and the right side keeps bits 0 to 5,
  // which leaves 0x3E.
  IndexSet indexes() const { return ~IndexSet(0) << first & ~IndexSet(0) >> (lastIndex - last); }
};

ORB_INLINE OrbStatus checkAcArguments(const Stream& stream, const int16_t* block, Band band,
                                      const HuffmanSpec* spec) {
  if (!stream.source) return orbStatusNullPointer;
  if (stream.length < 1) return orbStatusSizeError;
  if (anyNull(stream.position, block, stream.marker)) return orbStatusNullPointer;
  if (!band.isValid()) return orbStatusBadArgument;
  return anyNull(spec, stream.state) ? orbStatusNullPointer : orbStatusNoError;
}

// Reads the length of an end-of-band run, which includes the current block.
ORB_INLINE OrbStatus readEobRun(AcReader& reader, int bitCount, int32_t& eobRun) {
  // The run is 2^bitCount plus the bits read: 3 bits that hold 5 give 8 + 5 = 13 blocks. A count
  // of 0 reads nothing, as `take` needs at least 1, and gives a run of 1.
  eobRun = 1 << bitCount;
  const int bits = bitCount > 0 ? reader.take(bitCount) : 0;
  if (bits < 0) return bits;
  eobRun += bits;
  return orbStatusNoError;
}

// Not inlined: most calls of the export only count down an end-of-band run, and would still pay for
// saving the registers that this needs.
[[gnu::noinline]] OrbStatus orbiDecodeHuffmanACFirstWide_JPEG(const Stream& stream, int16_t* block,
                                                              Band band, const HuffmanSpec& spec) {
  // A WideReader works on its own copy of the bits and the position and writes them back when
  // destroyed, so failed returns also leave the stream where decoding stopped.
  AcReader reader{stream};
  for (int k = band.first; k <= band.last; ++k) {
    const int symbol = reader.symbol(spec);
    if (symbol < 0) return symbol;
    const int run = runOf(symbol), size = sizeOf(symbol);
    // A run of 15 with size 0 adds 15 here and the loop's own step adds one more, which makes 16
    // zeros. Skipped coefficients are not written, so they keep what the block held.
    k += run;
    if (size != 0) [[likely]] {
      const int bits = reader.take(size);
      if (bits < 0) return bits;
      // With size 3 and bits 2, extend gives 2 - 7 = -5, and a shift of 1 stores -10.
      storeUnaligned(block + orbZigzagToNatural_32s[k], int16_t(extend(bits, size) << band.shift));
    } else if (run != longestRun) {
      if (const OrbStatus status = readEobRun(reader, run, stream.state->eobRun)) return status;
      // The run counts this block too, so a run of 1 leaves 0 and the next call reads symbols
      // again.
      --stream.state->eobRun;
      break;
    }
  }
  return orbStatusNoError;
}

ORB_INLINE IndexSet zerosOf(const int16_t* block) {
  IndexSet zeros = 0;
  if constexpr (simd::available) {
#pragma GCC unroll 8
    for (int i = 0; i < blockSize; i += I8::lanes) {
      // Only zero may narrow to zero, as it does with saturation; dropping the high bytes would
      // make 256 a false zero.
      const I8 bytes = narrow<int8_t>(I16::load(block + i), I16::load(block + i + I16::lanes));
      const unsigned columns = byteMask(bytes == I8::zero());
      zeros |= indexSetsOfRows[i / 8][columns & 0xFF];
      if constexpr (simd::wide) zeros |= indexSetsOfRows[i / 8 + 1][columns >> 8];
    }
  } else {
    for (int k = lastIndex; k >= 0; --k)
      zeros = zeros << 1 | (loadUnaligned(block + orbZigzagToNatural_32s[k]) == 0);
  }
  return zeros;
}

// In halves on a 32-bit build, where the compiler would call a library function.
ORB_INLINE int firstOf(IndexSet set) {
  // The set must not be empty, as counting the trailing zeros of 0 is undefined.
  if constexpr (has64BitRegisters) return __builtin_ctzll(set);
  const auto low = uint32_t(set), high = uint32_t(set >> 32);
  return low != 0 ? __builtin_ctz(low) : 32 + __builtin_ctz(high);
}

// The empty set stays empty, so a run may be longer than the zeros that are left.
ORB_INLINE IndexSet withoutFirst(IndexSet set) { return set & (set - 1); }

// Gives each of the coefficients its next bit, which if set moves it `step` away from zero.
ORB_INLINE OrbStatus correct(AcReader& reader, int16_t* block, IndexSet coefficients, int step) {
  for (; coefficients != 0; coefficients = withoutFirst(coefficients)) {
    const int bit = reader.take(1);
    if (bit < 0) return bit;
    int16_t* const coefficient = block + orbZigzagToNatural_32s[firstOf(coefficients)];
    const int value = loadUnaligned(coefficient);
    // The change is `step` only if the bit is 1 and the coefficient does not have that bit yet;
    // the sign mask negates it for a negative value. With step 2, 4 becomes 6 and -4 becomes -6,
    // while 6 and -6 stay.
    const int change = -bit & step & ~value, sign = value >> 31;
    storeUnaligned(coefficient, int16_t(value + ((change ^ sign) - sign)));
  }
  return orbStatusNoError;
}

// Walks the band as two sets, the zeros that runs count and the coefficients that take a correction
// bit. Testing each coefficient on the way instead would be a branch that cannot be predicted.
ORB_INLINE OrbStatus orbiDecodeHuffmanACRefineWide_JPEG(AcReader& reader, int16_t* block, Band band,
                                                        const HuffmanSpec& spec, int32_t& eobRun) {
  const int step = 1 << band.shift;
  IndexSet zeros = zerosOf(block) & band.indexes(), known = zeros ^ band.indexes();
  // A run left from an earlier block skips the loop, so no symbol is read and only the corrections
  // after it remain.
  while (eobRun == 0) {
    if ((zeros | known) == 0) return orbStatusNoError;
    const int symbol = reader.symbol(spec);
    if (symbol < 0) return symbol;
    int newValue = 0;
    if (sizeOf(symbol) != 0) [[likely]] {
      // The sign comes before the correction bits in the stream, so it must be read first although
      // the value is stored after them.
      const int isPositive = reader.take(1);
      if (isPositive < 0) return isPositive;
      newValue = (2 * isPositive - 1) * step;
    } else if (runOf(symbol) != longestRun) {
      if (const OrbStatus status = readEobRun(reader, runOf(symbol), eobRun)) return status;
      break;
    }
    // For a run of 16 zeros, 15 go here and the sixteenth goes with `index`, where nothing is
    // stored because newValue is 0.
    for (int run = runOf(symbol); run > 0; --run) zeros = withoutFirst(zeros);
    const int index = zeros != 0 ? firstOf(zeros) : band.last + 1;
    // Subtracting 1 sets the bits below the first zero left. With zeros 0b10100 and known 0b01010,
    // the mask 0b10011 picks bit 1 and leaves bit 3 for later. With no zeros left the mask is all
    // ones, so all of `known` is passed.
    const IndexSet passed = known & (zeros - 1);  // Those before `index`.
    if (const OrbStatus status = correct(reader, block, passed, step)) return status;
    if (newValue != 0) storeUnaligned(block + orbZigzagToNatural_32s[index], int16_t(newValue));
    zeros = withoutFirst(zeros);
    known ^= passed;
  }
  if (const OrbStatus status = correct(reader, block, known, step)) return status;
  --eobRun;
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int length,
                                                     int* pPosition, int16_t* pDc,
                                                     int16_t* pPredictor, int* pMarker, int Al,
                                                     const OrbiDecodeHuffmanSpec* pSpec,
                                                     OrbiDecodeHuffmanState* pState) {
  if (!pSrc) return orbStatusNullPointer;
  if (length < 1) return orbStatusSizeError;
  if (anyNull(pPosition, pDc, pPredictor, pMarker)) return orbStatusNullPointer;
  if (!isValidShift(Al)) return orbStatusBadArgument;
  if (anyNull(pSpec, pState)) return orbStatusNullPointer;

  const Stream stream = {pSrc, length, pPosition, pMarker, pState};
  if (const OrbStatus status = decodeDcDifference(stream, *pSpec, pPredictor)) return status;
  // The predictor keeps the unshifted value for the next difference; only the stored coefficient
  // is scaled.
  storeUnaligned(pDc, int16_t(loadUnaligned(pPredictor) << Al));
  return orbStatusNoError;
}

OrbStatus orbiDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int length,
                                                      int* pPosition, int16_t* pDc, int* pMarker,
                                                      int Al, OrbiDecodeHuffmanState* pState) {
  if (!pSrc) return orbStatusNullPointer;
  if (length < 1) return orbStatusSizeError;
  if (anyNull(pPosition, pDc, pMarker)) return orbStatusNullPointer;
  if (!isValidShift(Al)) return orbStatusBadArgument;
  if (!pState) return orbStatusNullPointer;

  const int bit = takeBits({pSrc, length, pPosition, pMarker, pState}, 1);
  if (bit < 0) return bit;
  // The OR suits negative values too, in two's complement: with Al 1 and a set bit, -4 becomes -2.
  storeUnaligned(pDc, int16_t(loadUnaligned(pDc) | bit << Al));
  return orbStatusNoError;
}

OrbStatus orbiDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int length,
                                                     int* pPosition, int16_t* pBlock, int* pMarker,
                                                     int Ss, int Se, int Al,
                                                     const OrbiDecodeHuffmanSpec* pSpec,
                                                     OrbiDecodeHuffmanState* pState) {
  const Stream stream = {pSrc, length, pPosition, pMarker, pState};
  const Band band = {Ss, Se, Al};
  if (const OrbStatus status = checkAcArguments(stream, pBlock, band, pSpec)) return status;

  // Inside a run the block gets no coefficients from this scan, so counting it needs neither the
  // block nor any bits.
  if (pState->eobRun <= 0) return orbiDecodeHuffmanACFirstWide_JPEG(stream, pBlock, band, *pSpec);
  --pState->eobRun;
  return orbStatusNoError;
}

OrbStatus orbiDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int length,
                                                      int* pPosition, int16_t* pBlock, int* pMarker,
                                                      int Ss, int Se, int Al,
                                                      const OrbiDecodeHuffmanSpec* pSpec,
                                                      OrbiDecodeHuffmanState* pState) {
  const Stream stream = {pSrc, length, pPosition, pMarker, pState};
  const Band band = {Ss, Se, Al};
  if (const OrbStatus status = checkAcArguments(stream, pBlock, band, pSpec)) return status;
  // A negative count would skip the symbols and be lowered further, so such a call leaves block
  // and stream untouched.
  if (pState->eobRun < 0) return orbStatusNoError;

  AcReader reader{stream};
  if (const OrbStatus status =
          orbiDecodeHuffmanACRefineWide_JPEG(reader, pBlock, band, *pSpec, pState->eobRun))
    return status;
  // The warning means that a refill met a marker noted earlier, yet the bits held were enough for
  // the block. Level 0 does not give it.
  return reader.wasStoppedByMarker() ? orbStatusJpegMarkerWarning : orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::jpeg
