/*
 * Keeps track of which frames serve as references and which still wait for output. For each
 * picture the calls go beginFrame, referenceList for its slices, then finishFrame, with current_
 * as the frame they share. frames_ owns every frame, while references_ and waiting_ only point to
 * them; a frame in neither list is free to be used again.
 */
#include "tests/streams/frame_store.h"

#include <algorithm>

namespace orb::streams {
namespace {

int wrapFrameNum(const SliceHeader& slice, int frameNum) {
  // The mask also wraps negative numbers: with 4 bits, 2 - 3 = -1 becomes 15.
  return frameNum & ((1 << slice.parameters.sequence.frameNumBits) - 1);
}

bool contains(const std::vector<Frame*>& frames, const Frame* frame) {
  return std::ranges::find(frames, frame) != frames.end();
}

// The past from the nearest frame on, then the future likewise; or the future first.
ReferenceList byDistance(ReferenceList frames, int64_t now, bool futureFirst) {
  // false sorts before true, so the wanted side comes first, then the smaller distance. At 8,
  // counts 4, 6, 12 and 16 become 6, 4, 12, 16, or 12, 16, 6, 4 with the future first.
  std::ranges::sort(frames, {}, [&](const Frame* frame) {
    return std::pair((frame->orderCount > now) != futureFirst, std::abs(frame->orderCount - now));
  });
  return frames;
}

}  // namespace

Frame& FrameStore::beginFrame(const SliceHeader& slice) {
  if (slice.isIdr) {
    // Order counts start afresh at an IDR picture, so older frames have to be shown before they
    // could be compared with new ones.
    showAllBut(0);
    references_.clear();
  } else if (references_.empty()) {
    damaged("the first picture is not an IDR picture");
  } else if (slice.frameNum != wrapFrameNum(slice, references_.front()->frameNum + 1)) {
    damaged("a reference picture is missing");
  }
  // Worked out before current_ changes, because orderCountOf may need the previous frame's count.
  const int64_t orderCount = orderCountOf(slice);
  current_ = &unusedFrame(slice.parameters.sequence.format);
  current_->frameNum = slice.frameNum;
  current_->orderCount = orderCount;
  return *current_;
}

void FrameStore::finishFrame(const SliceHeader& slice) {
  const SequenceParameters& sequence = slice.parameters.sequence;
  if (slice.isReference) {
    for (const int distance : slice.droppedReferences)
      std::erase(references_, findReference(slice, slice.frameNum - distance));
    // The latest goes in front, so trimming drops the oldest. At least one stays even if the
    // sequence asks for none, since beginFrame and orderCountOf read the front.
    references_.insert(references_.begin(), current_);
    while (std::ssize(references_) > std::max(sequence.referenceFrames, 1)) references_.pop_back();
  }
  waiting_.push_back(current_);
  // With one reordered frame, counts 0, 4, 2 in decoding order are shown as 0 after the second
  // frame and 2 after the third, while 4 waits.
  showAllBut(sequence.reorderedFrames);
}

ReferenceList FrameStore::referenceList(const SliceHeader& slice, int list) const {
  ReferenceList frames = initialList(slice.type, list);
  int frameNum = slice.frameNum, place = 0;
  for (const int difference : slice.modifications[list]) {
    // Differences add up: from frame number 7, -1 and then -2 pick 6 and then 4.
    Frame* frame = findReference(slice, frameNum += difference);
    // Earlier places keep the frame: that is how one reference gets several weights.
    frames.erase(std::remove(frames.begin() + place, frames.end(), frame), frames.end());
    frames.insert(frames.begin() + place++, frame);
  }
  frames.resize(std::min<size_t>(frames.size(), slice.referenceCounts[list]));
  return frames;
}

void FrameStore::showAllBut(size_t count) {
  while (waiting_.size() > count) {
    const auto earliest = std::ranges::min_element(waiting_, {}, &Frame::orderCount);
    show_(**earliest);
    waiting_.erase(earliest);
  }
}

// A reused frame keeps its old format, so this relies on the decoder to refuse a change of format.
Frame& FrameStore::unusedFrame(const Format& format) {
  for (const auto& frame : frames_)
    if (!contains(references_, frame.get()) && !contains(waiting_, frame.get())) return *frame;
  // The id is the number of frames before this one. Growing the vector moves the owning pointers
  // but not the frames, so other pointers to them stay valid.
  return *frames_.emplace_back(std::make_unique<Frame>(format, int(frames_.size())));
}

// The slice has the low bits of the count. The rest puts it nearest to the last reference's.
int64_t FrameStore::orderCountOf(const SliceHeader& slice) const {
  if (slice.isIdr) return slice.orderCountLsb;
  const int bits = slice.parameters.sequence.orderCountBits;
  // Without low bits in the slice, output order is decoding order.
  if (bits == 0) return current_->orderCount + 2;
  const int64_t period = 1 << bits, previous = references_.front()->orderCount;
  // With 4 bits and a previous count of 14, low bits of 2 are 4 ahead and give 18, while 12 is 14
  // ahead, more than half of 16, and gives 12.
  const int64_t ahead = (slice.orderCountLsb - previous) & (period - 1);
  return previous + (ahead > period / 2 ? ahead - period : ahead);
}

ReferenceList FrameStore::initialList(SliceType type, int list) const {
  if (type != SliceType::b) return references_;
  ReferenceList list0 = byDistance(references_, current_->orderCount, false);
  if (list == 0) return list0;
  ReferenceList list1 = byDistance(references_, current_->orderCount, true);
  // The lists are equal when all references lie on one side; the swap gives list 1 a different
  // first frame.
  if (list1.size() > 1 && list1 == list0) std::swap(list1[0], list1[1]);
  return list1;
}

Frame* FrameStore::findReference(const SliceHeader& slice, int frameNum) const {
  const auto found =
      std::ranges::find(references_, wrapFrameNum(slice, frameNum), &Frame::frameNum);
  if (found == references_.end()) damaged("a reference picture is missing");
  return *found;
}

}  // namespace orb::streams
