// Following a motion vector into the reference frame, and beyond its edges.
//
// A `Component`, luma or chroma, has
//   planes         how many planes a call predicts
//   fractionBits   the bits of a vector that lie below a sample
//   before, after  how far its filter reaches beyond the block, along an axis with a fraction
//   interpolate    (block, Reference), which writes the prediction and reports success
#pragma once

#include "core/checks.h"
#include "h264/inter/strip.h"
#include "orb/h264_inter.h"

namespace orb::ORB_LEVEL::h264::inter {

template <class Block>
using SampleOf = std::remove_pointer_t<std::remove_extent_t<decltype(Block::pDst)>>;

// The whole samples at the top left of the displaced block, in each plane. The second is null where
// one plane is predicted alone.
template <class Sample>
struct Reference {
  const Sample* planes[2];
  ptrdiff_t step;
};

// The samples that a filter reads along one axis. In 64 bits no position and vector overflow.
struct Span {
  int64_t first;
  int64_t length;
  int lead;  // How many of them come before the block.

  ORB_INLINE int64_t origin() const { return first + lead; }
  ORB_INLINE bool isWithin(int frameLength) const {
    return first >= 0 && first + length <= frameLength;
  }
};

template <class Component>
ORB_INLINE int fractionOf(int vector) {
  return vector & ((1 << Component::fractionBits) - 1);
}

template <class Component>
ORB_INLINE Span spanOf(int64_t position, int vector, int length) {
  const bool filters = fractionOf<Component>(vector) != 0;
  const int lead = filters ? Component::before : 0, trail = filters ? Component::after : 0;
  return {position + (vector >> Component::fractionBits) - lead, int64_t(length) + lead + trail,
          lead};
}

inline constexpr int tileSide = 16;

// A copy of what one tile reads, in which every coordinate is clamped into the frame.
template <class Sample>
class ReplicatedArea {
 public:
  // A row has room for the widest span and for a vector that is stored beyond it.
  static constexpr int step = 48, maxRows = tileSide + 5;

  // Returns the sample at the tile's origin.
  const Sample* orbiFillOutOfFrameBlock(const Sample* frame, ptrdiff_t frameStep,
                                        OrbiRoiSize frameSize, Span columns, Span rows) {
    const int64_t lastColumn = std::max(frameSize.width, 1) - 1;
    const int64_t lastRow = std::max(frameSize.height, 1) - 1;
    // An area beside the frame holds the same samples as one that overlaps it by a column.
    const int64_t first = std::min(std::max(columns.first, 1 - columns.length), lastColumn);
    const int left = int(std::max<int64_t>(-first, 0));
    const int right = int(std::max<int64_t>(first + columns.length - 1 - lastColumn, 0));
    const int inside = int(columns.length) - left - right;

    for (int y = 0; y < rows.length; ++y) {
      const auto frameRow = ptrdiff_t(std::min(std::max<int64_t>(rows.first + y, 0), lastRow));
      const Sample* from = frame + frameRow * frameStep + ptrdiff_t(first + left);
      Sample* to = samples_ + y * step;
      repeat(from, to, left);
      std::memcpy(to + left, static_cast<const void*>(from), inside * sizeof(Sample));
      repeat(from + inside - 1, to + left + inside, right);
    }
    return samples_ + rows.lead * step + columns.lead;
  }

 private:
  // At least `count` times.
  ORB_INLINE static void repeat(const Sample* sample, Sample* to, int count) {
    if constexpr (simd::available) {
      for (int x = 0; x < count; x += Vec<Sample>::lanes)
        store(to + x, Vec<Sample>::splat(loadUnaligned(sample)));
    } else {
      for (int x = 0; x < count; ++x) to[x] = loadUnaligned(sample);
    }
  }

  alignas(16) Sample samples_[maxRows * step];
};

// The tile whose top left sample is (x, y) of the block in one plane.
template <class Component, class Block>
ORB_INLINE void predictTileOutOfFrame(const Block& block, int plane, int x, int y) {
  using Sample = SampleOf<Block>;
  Block tile = block;
  tile.pDst[0] = block.pDst[plane] + ptrdiff_t(y) * block.dstStep + x;
  tile.blockSize = {std::min(block.blockSize.width - x, tileSide),
                    std::min(block.blockSize.height - y, tileSide)};
  const Span columns =
      spanOf<Component>(int64_t(block.blockPos.x) + x, block.motionVector.x, tile.blockSize.width);
  const Span rows =
      spanOf<Component>(int64_t(block.blockPos.y) + y, block.motionVector.y, tile.blockSize.height);

  ReplicatedArea<Sample> area;
  const Sample* origin = area.orbiFillOutOfFrameBlock(block.pSrc[plane], block.srcStep,
                                                      block.frameSize, columns, rows);
  Component::interpolate(tile, Reference<Sample>{{origin, nullptr}, area.step});
}

// Kept apart, so that the blocks inside the frame do not pay for its stack.
template <class Component, class Block>
[[gnu::noinline]] OrbStatus orbiInterpolateOutOfFrame(const Block& block) {
  for (int plane = 0; plane < Component::planes; ++plane)
    for (int64_t y = 0; y < block.blockSize.height; y += tileSide)
      for (int x = 0; x < block.blockSize.width; x += tileSide)
        predictTileOutOfFrame<Component>(block, plane, x, int(y));
  return orbStatusNoError;
}

template <class Component, class Block>
ORB_INLINE OrbStatus predictBlock(const Block& block) {
  if (isEmpty(block.blockSize)) return orbStatusNoError;
  const OrbiPoint vector = block.motionVector;
  const Span columns = spanOf<Component>(block.blockPos.x, vector.x, block.blockSize.width);
  const Span rows = spanOf<Component>(block.blockPos.y, vector.y, block.blockSize.height);
  const bool isInside =
      columns.isWithin(block.frameSize.width) && rows.isWithin(block.frameSize.height);
  if (!isInside && (vector.x != 0 || vector.y != 0)) [[unlikely]] {
    return orbiInterpolateOutOfFrame<Component>(block);
  }

  const auto offset = ptrdiff_t(rows.origin() * block.srcStep + columns.origin());
  Reference<SampleOf<Block>> reference = {{}, block.srcStep};
  for (int plane = 0; plane < Component::planes; ++plane)
    reference.planes[plane] = block.pSrc[plane] + offset;
  return Component::interpolate(block, reference);
}

}  // namespace orb::ORB_LEVEL::h264::inter
