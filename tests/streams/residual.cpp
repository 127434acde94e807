/*
 * Reads a macroblock's CAVLC coefficients into a packed buffer and marks in a bit pattern per
 * plane which blocks are there. Luma comes first, then the chroma DC blocks, then the remaining
 * chroma blocks, as in the stream. One write pointer runs through the buffer and moves on only
 * past coded blocks. The count of coefficients in each block goes into the macroblock's record,
 * from which the code tables for later blocks and macroblocks are chosen, so blocks cannot be
 * parsed out of order.
 */
#include "tests/streams/residual.h"

#include "tests/h264/entropy/cavlc_tables.h"

namespace orb::streams {
namespace {

const test::CavlcTables tables;

// An identity scan: the decoder leaves coefficients in the order of the stream, and parseLuma8x8
// then places them itself.
constexpr int32_t scanOrder[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

template <class Sample>
class ResidualParser {
 public:
  ResidualParser(BitReader& bits, Macroblock& macroblock, Residual<Sample>& residual)
      : bits_(bits), macroblock_(macroblock), cbp_(residual.cbp), next_(residual.coefficients) {}

  void parseLuma() {
    const bool hasDcBlock = record_.type == MacroblockType::intra16x16;
    // The DC block takes its prediction from position 0 but goes through parseBlock, which does
    // not store the total. The total kept for position 0 is that of the 4x4 block there, and the
    // DC count must not replace it.
    if (hasDcBlock && parseBlock(predictTotal(0, 0), 16, test::zigzagScan4x4, &next_)) cbp_[0] = 1;
    for (int quarter = 0; quarter < 4; ++quarter) {
      // A quarter without its pattern bit has nothing in the stream. Its totals stay at the 0 that
      // the record was reset to.
      if (!(macroblock_.lumaPattern >> quarter & 1)) continue;
      if (record_.transform8x8) parseLuma8x8(quarter);
      else parseLuma4x4s(quarter, hasDcBlock ? 15 : 16);
    }
  }

  void parseChroma() {
    if (macroblock_.chromaPattern == 0) return;
    // Both DC blocks come before the other chroma blocks of either plane. Pattern 1 means that
    // only DC is sent, and pattern 2 that the blocks of 15 coefficients follow.
    for (const int plane : {1, 2}) cbp_[plane] = parseChromaDc() > 0;
    if (macroblock_.chromaPattern == 1) return;
    // Chroma blocks lie two to a row, but totals are kept in rows of four. Block 5 is in row 2,
    // column 1, so its position is 2 * 4 + 1 = 9, and its cbp bit is 6, since bit 0 is for DC.
    for (const int plane : {1, 2})
      for (int block = 0; block < (is422_ ? 8 : 4); ++block)
        if (parseBlockAt(plane, block / 2 * 4 + block % 2, 15, test::zigzagScan4x4, &next_))
          cbp_[plane] |= 2 << block;
  }

 private:
  using Coeff = Coefficient<Sample>;

  void parseLuma4x4s(int quarter, int16_t maxNumCoeff) {
    for (int block = 4 * quarter; block < 4 * quarter + 4; ++block) {
      if (!parseBlockAt(0, blockPositions[block], maxNumCoeff, test::zigzagScan4x4, &next_))
        continue;
      // The two masks are numbered differently: cbp goes by decoding order with bit 0 left for the
      // DC block, nonZeroBlocks by raster position without such a shift.
      cbp_[0] |= 2 << block;
      record_.nonZeroBlocks |= uint16_t(1 << blockPositions[block]);
    }
  }

  // CAVLC sends an 8x8 block as four blocks, each with every fourth coefficient of the scan.
  void parseLuma8x8(int quarter) {
    // Bits 0, 1, 4 and 5 are the top left 2x2 blocks of a 4x4 raster. Shifted by a quarter's first
    // position, for example 2, they become bits 2, 3, 6 and 7.
    constexpr int firstQuarter = 0b0011'0011;
    // The buffer starts uninitialised, and a phase without coefficients writes nothing, so its
    // places must be zero beforehand.
    std::fill_n(next_, 64, 0);
    bool isCoded = false;
    for (int phase = 0; phase < 4; ++phase) {
      Coeff block[16];
      Coeff* destination = block;
      if (!parseBlockAt(0, blockPositions[4 * quarter + phase], 16, scanOrder, &destination))
        continue;
      // Coefficient i of a phase is number 4 * i + phase in the 8x8 scan. For phase 1 and i = 2
      // that is scan position 9, which is raster index 24.
      for (int i = 0; i < 16; ++i) next_[zigzagScan8x8[4 * i + phase]] = block[i];
      isCoded = true;
    }
    // Without coefficients the pointer stays put, and the next block reuses the 64 places just
    // cleared.
    if (!isCoded) return;
    next_ += 64;
    cbp_[0] |= 1 << quarter;
    record_.nonZeroBlocks |= uint16_t(firstQuarter << blockPositions[4 * quarter]);
  }

  // These three return TotalCoeff.
  int parseBlockAt(int plane, int position, int16_t maxNumCoeff, const int32_t* scan,
                   Coeff** destination) {
    const int total = parseBlock(predictTotal(plane, position), maxNumCoeff, scan, destination);
    // Must be stored before the next block is parsed, since predictTotal may read it as the left
    // or upper neighbour.
    record_.totalCoeffs[plane][position] = uint8_t(total);
    return total;
  }

  int parseBlock(int nC, int16_t maxNumCoeff, const int32_t* scan, Coeff** destination) {
    int16_t total;
    bits_.decode(
        byDepth<Sample>(orbiDecodeCAVLCCoeffs_H264_1u16s, orbiDecodeCAVLCCoeffs_H264_1u32s), &total,
        destination, nC, maxNumCoeff, tables.coeffToken.data(), tables.totalZeros.data(),
        tables.runBefore.data(), scan);
    return total;
  }

  int parseChromaDc() {
    // Chroma DC has code tables of its own for each format, so no nC is predicted, and its total
    // is not recorded.
    int16_t total;
    if (is422_)
      bits_.decode(byDepth<Sample>(orbiDecodeCAVLCChroma422DcCoeffs_H264_1u16s,
                                   orbiDecodeCAVLCChroma422DcCoeffs_H264_1u32s),
                   &total, &next_, tables.coeffTokenDc422, tables.totalZerosDc422.data(),
                   tables.runBefore.data());
    else
      bits_.decode(byDepth<Sample>(orbiDecodeCAVLCChromaDcCoeffs_H264_1u16s,
                                   orbiDecodeCAVLCChromaDcCoeffs_H264_1u32s),
                   &total, &next_, tables.coeffTokenDc420, tables.totalZerosDc420.data(),
                   tables.runBefore.data());
    return total;
  }

  // nC, from the blocks on the left and above (9.2.1).
  int predictTotal(int plane, int position) const {
    const int x = position % 4, y = position / 4;
    const int lastX = plane == 0 ? 3 : 1, lastY = plane == 0 || is422_ ? 3 : 1;
    // Inside the macroblock the neighbour is a block of this same record; at its edge it belongs
    // to the macroblock beside or above, which may be null.
    const MacroblockRecord* left = x > 0 ? &record_ : macroblock_.left;
    const MacroblockRecord* top = y > 0 ? &record_ : macroblock_.top;
    // The mask wraps -1 to the neighbour's last column or row and leaves other values alone: for
    // luma -1 & 3 is 3, for chroma columns -1 & 1 is 1.
    const int a = left ? left->totalCoeffs[plane][4 * y + ((x - 1) & lastX)] : 0;
    const int b = top ? top->totalCoeffs[plane][4 * ((y - 1) & lastY) + x] : 0;
    // Two neighbours give the rounded mean, so 5 and 2 give 4. With one missing its term is 0 and
    // the sum is the other's total; with both missing it is 0.
    return left && top ? (a + b + 1) >> 1 : a + b;
  }

  BitReader& bits_;
  const Macroblock& macroblock_;
  // Initialised from macroblock_, which must therefore be declared earlier, as must macroblock_
  // for is422_.
  MacroblockRecord& record_ = macroblock_.record;
  const bool is422_ = macroblock_.format().is422;
  uint32_t* cbp_;
  Coeff* next_;
};

}  // namespace

template <class Sample>
void parseResidual(BitReader& bits, Macroblock& macroblock, Residual<Sample>& residual) {
  ResidualParser<Sample> parser(bits, macroblock, residual);
  parser.parseLuma();
  parser.parseChroma();
}

template void parseResidual(BitReader&, Macroblock&, Residual<uint8_t>&);
template void parseResidual(BitReader&, Macroblock&, Residual<uint16_t>&);

}  // namespace orb::streams
