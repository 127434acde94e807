// The residual of a plane: the choice of kernel, transform bypass, and the walk over the blocks.
//
// Throughout, `dc` points to DC values that came from a transform of their own and replace the
// first coefficient of each block. It is null where blocks carry their own DC.
#pragma once

#include "h264/reconstruct/residual_4x4.h"
#include "h264/reconstruct/residual_8x8.h"
#include "h264/reconstruct/residual_wrapping.h"

namespace orb::ORB_LEVEL::h264::reconstruct {

template <Form form>
using TransformedResidual = std::conditional_t<
    !saturates<form>, WrappingResidual<form>,
    std::conditional_t<form.blockSize == 4, SaturatingResidual4x4<form>, SaturatingResidual8x8<>>>;

// Under transform bypass the levels are the residual.
template <Form form>
struct BypassedResidual {
  using Sample = SampleOfForm<form>;
  using Coefficient = CoefficientOf<Sample>;
  static constexpr int size = form.blockSize;
  static constexpr bool takesPairs = false;

  static void orbiAddResidual_H264(Area<Sample> block, Coefficient* levels, const Coefficient* dc) {
    Coefficient copy[size * size];
    if (dc && saturates<form> && !form.followsWrappingCode) {
      std::memcpy(copy, static_cast<const void*>(levels), sizeof copy);
      levels = copy;
    }
    if (dc) storeUnaligned(levels, loadUnaligned(dc));
    orbiAddBlock_H264<size>(block, levels);
  }

  static void addDc(Area<Sample> block, const Coefficient* dc) {
    block.add(0, 0, loadUnaligned(dc));
  }
};

// The blocks that a walk covers: `count` of them, in decoding order.
struct BlockGrid {
  int blocksPerRow;
  int count;
  bool separateDc = false;
};

// Two blocks side by side, `coded` holding a bit for each. Returns the levels that follow theirs.
template <int Size, bool SeparateDc, class Kernel, class Sample, class Coefficient>
ORB_INLINE Coefficient* addPair(const Kernel& kernel, Area<Sample> pair, unsigned coded,
                                Coefficient* levels, const Coefficient* dc) {
  if constexpr (Kernel::takesPairs) {
    // Where rows overlap in memory, the left block has to be finished before the right one.
    const bool rowsAreApart = pair.step >= 2 * Size || pair.step <= -2 * Size;
    if (rowsAreApart && coded == 3) {
      kernel.template orbiAddResidual_H264<2>(pair, levels, dc);
      return levels + 2 * Size * Size;
    }
    if (rowsAreApart && coded == 0) {
      if constexpr (SeparateDc) kernel.template addDc<2>(pair, dc);
      return levels;
    }
  }
#pragma GCC unroll 1
  for (int i = 0; i < 2; ++i) {
    if (coded >> i & 1) {
      kernel.orbiAddResidual_H264(pair.from(i * Size, 0), levels, SeparateDc ? dc + i : nullptr);
      levels += Size * Size;
    } else if constexpr (SeparateDc) {
      if (loadUnaligned(dc + i) != 0) kernel.addDc(pair.from(i * Size, 0), dc + i);
    }
  }
  return levels;
}

template <int Size, BlockGrid grid, class Kernel, class Sample>
ORB_INLINE void walkPairs(const Kernel& kernel, const CodedPlane<Sample>& plane, uint32_t coded,
                          const CoefficientOf<Sample>* dc) {
  const Area<Sample> samples = plane.samples;
  CoefficientOf<Sample>* levels = *plane.stream;
#pragma GCC unroll 1
  for (int block = 0; block < grid.count; block += 2, coded >>= 2) {
    const unsigned index = rasterIndex(grid.blocksPerRow, block);
    levels =
        addPair<Size, grid.separateDc>(kernel, blockAt<Size, grid.blocksPerRow>(samples, index),
                                       coded & 3, levels, grid.separateDc ? dc + index : nullptr);
  }
  *plane.stream = levels;
}

// Adds the residual to a plane that is wholly predicted. Bit k of `coded` stands for block k, and
// the DC values are in raster order.
template <Form form, BlockGrid grid>
ORB_INLINE void addPlaneResidual(const PlaneOfForm<form>& plane, uint32_t coded,
                                 const CoefficientOf<SampleOfForm<form>>* dc = nullptr) {
  if constexpr (!form.flat) {
    if (plane.bypassed()) [[unlikely]] {
      return walkPairs<form.blockSize, grid>(BypassedResidual<form>(), plane, coded, dc);
    }
  }
  const TransformedResidual<form> kernel(scalingOf<form>(plane));
  if constexpr (saturates<form> && form.blockSize == 8)
    *plane.stream = kernel.addMacroblock(plane.samples, coded, *plane.stream);
  else walkPairs<form.blockSize, grid>(kernel, plane, coded, dc);
}

// Sixteen luma blocks leave bit 0 to the DC block of intra 16x16. Fewer start at bit 0.
ORB_INLINE constexpr int firstCodedBit(int lumaBlocks) { return lumaBlocks == 16 ? 1 : 0; }

ORB_INLINE constexpr uint32_t lowBits(uint32_t bits, int count) {
  return bits & ((1u << count) - 1);
}

}  // namespace orb::ORB_LEVEL::h264::reconstruct
