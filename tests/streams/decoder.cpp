/*
 * Cuts a byte stream at its start codes and decodes one NAL unit after another. Parameter sets are
 * kept for the slices that follow; each slice is decoded at once into the current frame, which the
 * frame store supplies and later shows. nextMacroblock_ links the slices of a picture, and 0 means
 * that the next slice begins a new one.
 */
#include "tests/streams/decoder.h"

#include <optional>
#include <string_view>

#include "tests/streams/inter_prediction.h"
#include "tests/streams/slice_data.h"

namespace orb::streams {
namespace {

enum NalUnitType { nonIdrSlice = 1, dataPartitionA = 2, idrSlice = 5, sequenceSet = 7, pictureSet };

class Decoder {
 public:
  explicit Decoder(FrameSink show) : store_(std::move(show)) {}

  void decodeNalUnit(std::string_view nalUnit) {
    if (nalUnit.empty() || nalUnit[0] & 0x80) damaged("a NAL unit has no valid header");
    // A first byte of 0x65, for example, has bits of 0x60 set, so it is a reference, and its type
    // is 5, an IDR slice.
    const bool isReference = nalUnit[0] & 0x60;
    const int type = nalUnit[0] & 0x1F;
    if (type == dataPartitionA) unsupported("data partitioning");
    // No other type changes a sample.
    if (type != nonIdrSlice && type != idrSlice && type != sequenceSet && type != pictureSet)
      return;

    BitReader bits(nalUnit.substr(1));
    if (type == sequenceSet) sets_.parseSequenceSet(bits);
    else if (type == pictureSet) sets_.parsePictureSet(bits);
    else decodeSlice(bits, parseSliceHeader(bits, sets_, type == idrSlice, isReference));
  }

  void finish() {
    if (!frame_) damaged("no H.264 picture was found");
    if (nextMacroblock_ != 0) damaged("the last picture is not complete");
    store_.showAllBut(0);
  }

 private:
  void decodeSlice(BitReader& bits, const SliceHeader& header) {
    const Format& format = header.parameters.sequence.format;
    if (frame_ && format != frame_->format) unsupported("a change of the picture's size or format");
    // frame_ can't be null in the second test, since nextMacroblock_ leaves 0 only after a frame
    // has begun.
    if (header.firstMacroblock != nextMacroblock_ ||
        (nextMacroblock_ != 0 && header.frameNum != frame_->frameNum))
      damaged("a slice is missing or out of order");
    // This has to precede the reference lists below, which for B slices are sorted by distance
    // from the new frame's order count.
    if (nextMacroblock_ == 0) frame_ = &store_.beginFrame(header);
    if (!rows_) rows_.emplace(format.columns);

    Slice slice = {
        header, *frame_, {store_.referenceList(header, 0), store_.referenceList(header, 1)}};
    deriveBiWeights(slice);
    // The remainder turns the end of the picture into 0: with 20 x 15 macroblocks, 300 % 300.
    nextMacroblock_ = decodeSliceData(bits, slice, *rows_) % (format.columns * format.rows);
    if (nextMacroblock_ == 0) store_.finishFrame(header);
  }

  ParameterSets sets_;
  FrameStore store_;
  std::optional<RecentRows> rows_;
  Frame* frame_ = nullptr;
  int nextMacroblock_ = 0;
};

}  // namespace

void decodeStream(std::span<const uint8_t> stream, FrameSink show) {
  // The length is explicit because the code starts with zeros, at which a plain C string would
  // end.
  constexpr std::string_view startCode("\0\0\1", 3);
  std::string_view rest(reinterpret_cast<const char*>(stream.data()), stream.size());
  Decoder decoder(std::move(show));
  for (size_t next = rest.find(startCode); next != rest.npos;) {
    rest.remove_prefix(next + startCode.size());
    next = rest.find(startCode);
    // After the last start code `next` is npos, and substr takes all that is left.
    decoder.decodeNalUnit(rest.substr(0, next));
  }
  decoder.finish();
}

}  // namespace orb::streams
