/*
 * Decodes the macroblocks of a slice in raster order, predicting, parsing and reconstructing each
 * before the next one begins. A decoder object holds the position and the running QP, while the
 * records of recent rows are shared with the decoders of earlier and later slices. Each macroblock
 * starts by resetting its record and finding its neighbours, and ends with a step forward that may
 * filter a finished row. Samples are written straight into the frame, where later intra prediction
 * reads them.
 */
#include "tests/streams/slice_data.h"

#include <algorithm>

#include "tests/streams/deblocking.h"
#include "tests/streams/inter_prediction.h"
#include "tests/streams/intra_modes.h"
#include "tests/streams/motion.h"
#include "tests/streams/reconstruction.h"

namespace orb::streams {
namespace {

// Table 9-4: coded_block_pattern by its code, for intra and for inter macroblocks.
constexpr uint8_t codedBlockPatterns[2][48] = {
    {47, 31, 15, 0,  23, 27, 29, 30, 7, 11, 13, 14, 39, 43, 45, 46, 16, 3,  5,  10, 12, 19, 21, 26,
     28, 35, 37, 42, 44, 1,  2,  4,  8, 17, 18, 20, 24, 6,  9,  22, 25, 32, 33, 34, 36, 40, 38, 41},
    {0,  16, 1,  2,  4,  8,  32, 3,  5,  10, 12, 15, 47, 7,  11, 13,
     14, 6,  9,  31, 35, 37, 42, 44, 33, 34, 36, 40, 39, 43, 45, 46,
     17, 18, 20, 24, 19, 21, 26, 28, 23, 27, 29, 30, 22, 25, 38, 41}};

// Table 8-15.
int chromaQp(int index) {
  // Covers indices 30 to 51. Lower ones, including the negative ones of deep samples, map to
  // themselves.
  constexpr int8_t from30[] = {29, 30, 31, 32, 32, 33, 34, 34, 35, 35, 36,
                               36, 37, 37, 37, 38, 38, 38, 39, 39, 39, 39};
  return index < 30 ? index : from30[index - 30];
}

void recordQp(Macroblock& macroblock, int qp) {
  macroblock.record.qp[0] = int8_t(qp);
  for (const int plane : {1, 2}) {
    // The offset is applied and clamped before the mapping. A luma QP of 40 with an offset of 2
    // gives index 42, and so a chroma QP of 37.
    const int index = qp + macroblock.slice.parameters.chromaQpOffsets[plane - 1];
    macroblock.record.qp[plane] =
        int8_t(chromaQp(std::clamp(index, -macroblock.format().qpOffset(), maxQp)));
  }
}

void parseCodedBlockPattern(BitReader& bits, Macroblock& macroblock) {
  constexpr int oddLines = 0b1010;
  MacroblockRecord& record = macroblock.record;
  // Intra code 0 stands for 47, which splits into luma pattern 15 and chroma pattern 2; inter code
  // 0 stands for 0, with no coefficients.
  const int pattern = codedBlockPatterns[record.isInter()][bits.ue("coded_block_pattern", 47)];
  macroblock.lumaPattern = pattern % 16;
  macroblock.chromaPattern = pattern / 16;
  if (record.isInter() && macroblock.lumaPattern &&
      macroblock.slice.parameters.allowsTransform8x8) {
    const bool hasSmallPartitions = (record.partitionColumns | record.partitionRows) & oddLines;
    record.transform8x8 = !hasSmallPartitions && bits.flag();
  }
}

template <class Sample>
class SliceDecoder {
 public:
  SliceDecoder(BitReader& bits, const Slice& slice, RecentRows& rows)
      : bits_(bits), slice_(slice), rows_(rows) {}

  int run() {
    do {
      const int skipped = slice_.type == SliceType::i ? 0 : bits_.ue("mb_skip_run");
      for (int i = 0; i < skipped; ++i) {
        decodeSkipped(begin());
        advance();
      }
      // A slice may end with skipped macroblocks, so the check for more data is needed before a
      // coded one is expected. After a run of 0 a coded macroblock must follow.
      if (skipped > 0 && !bits_.hasMoreData()) break;
      decodeCoded(begin());
      advance();
    } while (bits_.hasMoreData());
    return address();
  }

 private:
  int address() const { return row_ * format_.columns + column_; }

  Macroblock begin() {
    // Runs before the record is touched, which also stops a skip run that is longer than the rest
    // of the picture.
    if (row_ == format_.rows) damaged("a slice runs beyond the picture");
    // The record is reused from three rows before, so what parsing might leave untouched is reset.
    // Filter settings and slice are kept with the macroblock because a row may be filtered by the
    // decoder of a later slice.
    MacroblockRecord& record = rows_[row_][column_];
    record.transform8x8 = false;
    record.filter = slice_.filter;
    record.slice = slice_.firstMacroblock;
    record.nonZeroBlocks = 0;
    record.totalCoeffs = {};
    return {slice_,           record,           16 * column_,      16 * row_,
            neighbour(-1, 0), neighbour(0, -1), neighbour(-1, -1), neighbour(1, -1)};
  }

  const MacroblockRecord* neighbour(int dx, int dy) const {
    const int column = column_ + dx, row = row_ + dy;
    // Available means inside the picture's columns and not before this slice. With 10 columns and
    // a slice starting at 13, macroblock 22 has no upper neighbour, as 12 is too early, but 24 has
    // 14. Above the picture the address is negative and fails the same test.
    const bool isAvailable = column >= 0 && column < format_.columns &&
                             row * format_.columns + column >= slice_.firstMacroblock;
    return isAvailable ? &rows_[row][column] : nullptr;
  }

  // Intra prediction needs the row above unfiltered, so the filter stays a row behind.
  void advance() {
    if (++column_ < format_.columns) return;
    // The row above is filtered only when this whole row is decoded. The last row has none after
    // it to wait for, so it is filtered at once, after the row above it.
    if (row_ > 0) deblock(row_ - 1);
    if (row_ == format_.rows - 1) deblock(row_);
    column_ = 0;
    ++row_;
  }

  void deblock(int row) { deblockRow<Sample>(slice_.frame, row, rows_[row], rows_[row - 1]); }

  void decodeSkipped(Macroblock macroblock) {
    // A skipped macroblock has no residual, so the prediction is the final result. It still
    // records the running QP.
    predictInter<Sample>(macroblock, inferSkippedMotion(macroblock));
    recordQp(macroblock, qp_);
  }

  void decodeCoded(Macroblock macroblock) {
    const int interTypes = interTypeCount(slice_.type);
    // In the numbering of mb_type, inter types come first and intra types follow. With 5 inter
    // types, a value of 7 is intra type 2.
    const int type = bits_.ue("mb_type", interTypes + pcmType);
    if (type == interTypes + pcmType) return decodePcm(macroblock);
    if (type < interTypes) predictInter<Sample>(macroblock, parseMotion(bits_, macroblock, type));
    else parseIntraModes(bits_, macroblock, type - interTypes);

    const bool isIntra16x16 = macroblock.record.type == MacroblockType::intra16x16;
    // For intra 16x16 the patterns are part of mb_type, so no coded_block_pattern is sent.
    if (!isIntra16x16) parseCodedBlockPattern(bits_, macroblock);
    Residual<Sample> residual;
    // Without coefficients neither a QP delta nor a residual is in the stream, except that intra
    // 16x16 always has both. Otherwise the cbp words stay 0 and reconstruction at most predicts.
    if (isIntra16x16 || macroblock.lumaPattern || macroblock.chromaPattern) {
      parseQpDelta();
      parseResidual(bits_, macroblock, residual);
    }
    // Must follow the delta, which changes qp_, and precede reconstruction, which reads the QPs
    // from the record.
    recordQp(macroblock, qp_);
    reconstruct(macroblock, residual);
  }

  void parseQpDelta() {
    const int offset = format_.qpOffset(), count = offset + maxQp + 1;
    const int delta = bits_.se("mb_qp_delta", -count / 2, count / 2 - 1);
    // Wraps the QP within -offset to maxQp. With offset 0 and 52 values, 50 + 5 becomes 107 % 52 =
    // 3. Adding `count` keeps the left operand from being negative.
    qp_ = (qp_ + offset + delta + count) % count - offset;
  }

  void decodePcm(Macroblock& macroblock) {
    macroblock.record.type = MacroblockType::pcm;
    // The filter takes a QP of 0 here. Above 8 bits, x264 and FFmpeg mean the QP with its offset.
    recordQp(macroblock, -format_.qpOffset());
    bits_.alignToByte();
    for (const int plane : {0, 1, 2}) {
      // Neighbours predict their coefficient counts from these totals, and a PCM macroblock counts
      // as having 16 in each block. The running qp_ is left alone, so the next delta still builds
      // on the QP from before.
      macroblock.record.totalCoeffs[plane].fill(16);
      for (int y = 0; y < 16 >> format_.shiftY(plane); ++y)
        std::generate_n(macroblock.samples<Sample>(plane) + y * slice_.frame.step(plane),
                        16 >> format_.shiftX(plane),
                        [&] { return Sample(bits_.read(format_.bitDepth)); });
    }
  }

  BitReader& bits_;
  const Slice& slice_;
  RecentRows& rows_;
  // Declared ahead of column_ and row_, whose initialisers divide by its column count.
  const Format& format_ = slice_.frame.format;
  int column_ = slice_.firstMacroblock % format_.columns;
  int row_ = slice_.firstMacroblock / format_.columns;
  int qp_ = slice_.qp;
};

}  // namespace

int decodeSliceData(BitReader& bits, const Slice& slice, RecentRows& rows) {
  if (slice.frame.format.bitDepth > 8) return SliceDecoder<uint16_t>(bits, slice, rows).run();
  return SliceDecoder<uint8_t>(bits, slice, rows).run();
}

}  // namespace orb::streams
