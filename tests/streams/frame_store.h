// The frames that are references or wait to be shown, and their order (H.264 8.2).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tests/streams/frame.h"
#include "tests/streams/slice_header.h"

namespace orb::streams {

using FrameSink = std::function<void(const Frame&)>;
using ReferenceList = std::vector<Frame*>;

class FrameStore {
 public:
  explicit FrameStore(FrameSink show) : show_(std::move(show)) {}

  // A frame's first slice begins it, and its last one finishes it.
  Frame& beginFrame(const SliceHeader& slice);
  void finishFrame(const SliceHeader& slice);

  // It is shorter than the slice says if there are too few references.
  ReferenceList referenceList(const SliceHeader& slice, int list) const;

  // Shows frames until no more than `count` wait.
  void showAllBut(size_t count);

 private:
  Frame& unusedFrame(const Format& format);
  int64_t orderCountOf(const SliceHeader& slice) const;
  ReferenceList initialList(SliceType type, int list) const;
  Frame* findReference(const SliceHeader& slice, int frameNum) const;

  FrameSink show_;
  std::vector<std::unique_ptr<Frame>> frames_;
  std::vector<Frame*> references_;  // The latest first.
  std::vector<Frame*> waiting_;
  Frame* current_ = nullptr;
};

}  // namespace orb::streams
