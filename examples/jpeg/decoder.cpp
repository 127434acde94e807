/*
 * Turns the bytes of a JPEG file into a Picture. A Decoder walks the segments in file order, keeps
 * the tables as they come, allocates storage at the frame header and decodes each scan with
 * whatever has been defined by then. Blocks whose coefficients are kept become samples only after
 * the last segment; the others do so while their scan is read.
 */
#include "examples/jpeg/decoder.h"

#include "examples/jpeg/pixels.h"
#include "examples/jpeg/scan.h"

namespace example {
namespace {

// Goes through a file's segments in their order.
class Decoder {
 public:
  Decoder(std::span<const uint8_t> file, Coefficients wanted) : file_(file), wanted_(wanted) {}

  Frame run() {
    if (file_.rest().size() < 2 || file_.word() != (0xFF00 | soi))
      throw JpegError("not a JPEG file");
    // A scan's readSegment also moves `file_` past the coded data, so the next marker() finds what
    // ended them.
    for (int marker = file_.marker(); marker != eoi; marker = file_.marker())
      readSegment(marker, file_.segment());

    if (!frame_) damaged("it holds no picture");
    for (Component& component : frame_->components) {
      // parseScanHeader sets the table, so a component without one was named by no scan, and
      // transformComponent would have nothing to dereference.
      if (!component.quantTable) damaged("a component has no scan");
      transformComponent(component);
    }
    return std::move(*frame_);
  }

 private:
  void readSegment(int marker, Cursor segment) {
    switch (marker) {
      case sof0:
      case sof1:
      case sof2: return startFrame(parseFrameHeader(segment, marker == sof2));
      case dqt: return parseQuantTables(segment, tables_);
      case dht: return parseHuffmanTables(segment, tables_);
      case sos: return readScan(segment);
      case dri: tables_.restartInterval = segment.word(); return;
      case app14: deniesYCbCr_ |= deniesYCbCr(segment); return;
    }
    // DHT lies in this range too, but has returned above. Markers outside it are skipped, as their
    // segment is already taken.
    if (marker >= sof0 && marker <= sof15)
      unsupported("it is lossless, hierarchical or arithmetic-coded");
  }

  void startFrame(Frame frame) {
    if (frame_) damaged("it has two frames");
    // Every block takes at least a bit, so a few bytes cannot ask for gigabytes.
    const int lumaBlocks = divideUp(frame.width, blockSide) * divideUp(frame.height, blockSide);
    // For example, 4096 x 4096 samples make 512 * 512 = 262144 blocks, which need 32768 more
    // bytes.
    if (size_t(lumaBlocks / 8) > file_.rest().size()) damaged("it is too short for its size");

    for (Component& component : frame.components) {
      component.samples.resize(size_t(component.blockColumns) * component.blockRows * blockSize);
      if (frame.isProgressive || wanted_ == Coefficients::keep)
        component.coefficients.resize(component.samples.size());
    }
    frame_ = std::move(frame);
  }

  void readScan(Cursor header) {
    if (!frame_) damaged("a scan comes before the frame");
    const auto& components = frame_->components;
    if (components.size() == 3 && (deniesYCbCr_ || components[0].id == 'R'))
      unsupported("its colours are not YCbCr");
    // The scan points into `tables_` and `*frame_`, so it is used up before another segment can
    // redefine a table.
    const Scan scan = parseScanHeader(header, tables_, *frame_);
    decodeScan(file_, *frame_, scan, tables_.restartInterval);
  }

  Cursor file_;
  Coefficients wanted_;
  Tables tables_;
  bool deniesYCbCr_ = false;
  std::optional<Frame> frame_;
};

}  // namespace

Frame decodeFrame(std::span<const uint8_t> file, Coefficients wanted) {
  return Decoder(file, wanted).run();
}

Picture decodeJpeg(std::span<const uint8_t> file) {
  const Frame frame = decodeFrame(file);
  Picture picture(frame.width, frame.height);
  convertToPixels(frame, picture);
  return picture;
}

}  // namespace example
