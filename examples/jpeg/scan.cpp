/*
 * Decodes the entropy-coded data of one scan into coefficients or, where a sequential frame keeps
 * none, straight into samples. decodeScan picks the block decoder, decodeMcus walks the MCUs and
 * the restart markers, and decodeMcu finds the blocks of each MCU. The block decoders share an
 * Interval, whose position, bit state, marker and DC predictors carry over from block to block
 * until a restart replaces them all.
 */
#include "examples/jpeg/scan.h"

#include <algorithm>
#include <climits>

#include "examples/jpeg/pixels.h"

namespace example {
namespace {

// The coded data between two markers, and everything that starts afresh with them.
struct Interval {
  explicit Interval(const Cursor& file)
      : data(file.rest().data()), length(int(std::min<size_t>(file.rest().size(), INT_MAX))) {
    // With no data left, this throws the same error as data that end too early.
    if (length == 0) check(orbStatusOutOfBuffer);
    check(orbiDecodeHuffmanStateInit_JPEG_8u(&state));
  }

  // Moves `file` to the marker that ends the data, which the decoder may or may not have read.
  void finish(Cursor& file) const {
    // Fewer than 8 unused bits are padding; a whole byte is data that no block has claimed.
    if (state.bitCount >= 8) damaged("a scan has more data than blocks");
    // Once the decoder has read the marker, `position` is past its two bytes. Stepping back lets
    // file.marker() read it again.
    file.take(marker != 0 ? position - 2 : position);
  }

  const uint8_t* data;
  int length, position = 0, marker = 0;
  OrbiDecodeHuffmanState state;
  // One for each member of the scan; a frame has at most three components.
  int16_t predictors[3] = {};
};

struct Block {
  const Scan::Member& member;
  int16_t* predictor;
  int column, row;

  int16_t* coefficients() const { return member.component->coefficientsAt(column, row); }
};

void decodeSequential(Interval& in, const Scan&, Block block) {
  Component& component = *block.member.component;
  const bool isKept = !component.coefficients.empty();
  alignas(16) int16_t scratch[blockSize];
  check(orbiDecodeHuffman8x8_JPEG_1u16s_C1(
      in.data, in.length, &in.position, isKept ? block.coefficients() : scratch, block.predictor,
      &in.marker, block.member.dc, block.member.ac, &in.state));
  // The end of the nonzero coefficients lets transformBlock choose its shorter form.
  if (!isKept) transformBlock(scratch, in.state.zigzagEnd, component, block.column, block.row);
}

void decodeDcFirst(Interval& in, const Scan& scan, Block block) {
  check(orbiDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(
      in.data, in.length, &in.position, block.coefficients(), block.predictor, &in.marker,
      scan.shift, block.member.dc, &in.state));
}

void refineDc(Interval& in, const Scan& scan, Block block) {
  check(orbiDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(
      in.data, in.length, &in.position, block.coefficients(), &in.marker, scan.shift, &in.state));
}

void decodeAc(Interval& in, const Scan& scan, Block block) {
  const auto decode = scan.refines ? orbiDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1
                                   : orbiDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1;
  check(decode(in.data, in.length, &in.position, block.coefficients(), &in.marker, scan.first,
               scan.last, scan.shift, block.member.ac, &in.state));
}

template <auto decodeBlock>
void decodeMcu(Interval& in, const Scan& scan, int mcuX, int mcuY) {
  int16_t* predictor = in.predictors;
  // A lone component ignores its sampling factors: the MCU's position is the block's own.
  if (scan.members.size() == 1)
    return decodeBlock(in, scan, {scan.members[0], predictor, mcuX, mcuY});
  for (const Scan::Member& member : scan.members) {
    const int columns = member.component->mcuColumns, rows = member.component->mcuRows;
    // With two columns, MCU 3 covers the block columns 6 and 7.
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < columns; ++x)
        decodeBlock(in, scan, {member, predictor, mcuX * columns + x, mcuY * rows + y});
    ++predictor;
  }
}

// The MCUs across and down. In a scan of one component, each is one block that holds samples.
std::pair<int, int> mcuCounts(const Scan& scan) {
  // For 4:2:0 and a width of 100, an interleaved scan has 14 / 2 = 7 MCUs across, while Y alone
  // has 13 blocks, not the 14 that are stored.
  const Component& first = *scan.members[0].component;
  if (scan.members.size() == 1)
    return {divideUp(first.width, blockSide), divideUp(first.height, blockSide)};
  return {first.blockColumns / first.mcuColumns, first.blockRows / first.mcuRows};
}

template <auto decodeBlock>
void decodeMcus(Cursor& file, const Scan& scan, int restartInterval) {
  const auto [across, down] = mcuCounts(scan);
  Interval in(file);
  // Without restarts the count runs out only after the last MCU, when the loop no longer looks at
  // it.
  int untilRestart = restartInterval > 0 ? restartInterval : across * down, restarts = 0;
  for (int y = 0; y < down; ++y)
    for (int x = 0; x < across; ++x, --untilRestart) {
      if (untilRestart == 0) {
        in.finish(file);
        // Restart markers count from 0 to 7 and begin again.
        if (file.marker() != rst0 + restarts++ % 8) damaged("a restart marker is missing");
        in = Interval(file);
        untilRestart = restartInterval;
      }
      decodeMcu<decodeBlock>(in, scan, x, y);
    }
  in.finish(file);
}

}  // namespace

void decodeScan(Cursor& file, const Frame& frame, const Scan& scan, int restartInterval) {
  // Sequential frames are tested first, because their scans also start at 0 and would pass for DC
  // scans.
  if (!frame.isProgressive) decodeMcus<decodeSequential>(file, scan, restartInterval);
  else if (scan.first > 0) decodeMcus<decodeAc>(file, scan, restartInterval);
  else if (scan.refines) decodeMcus<refineDc>(file, scan, restartInterval);
  else decodeMcus<decodeDcFirst>(file, scan, restartInterval);
}

}  // namespace example
