// Luma interpolation at quarter-sample positions (ITU-T H.264, 8.4.2.2.1).
#include <utility>

#include "core/checks.h"
#include "h264/inter/luma_filter.h"
#include "h264/inter/motion.h"

namespace orb::ORB_LEVEL::h264 {
namespace {

using namespace inter;

constexpr int sideUnit = 4;  // Widths and heights are multiples of it.
using Positions = std::make_integer_sequence<int, 16>;

// True for (2, 1), (2, 2), (2, 3), (1, 2) and (3, 2). The answer also picks the filter, since the
// full byte vector filter has no centre.
constexpr bool needsCentre(int dx, int dy) { return (dx == 2 && dy != 0) || (dy == 2 && dx != 0); }

// Walks down a strip and yields the samples at the fraction (dx, dy). A quarter sample is the
// average of the two nearest whole, half or centre samples.
template <class Filter, int dx, int dy>
class LumaRows {
  using Sample = typename Filter::Sample;
  using Pixels = typename Filter::Pixels;

  static constexpr bool usesCentre = needsCentre(dx, dy);
  // With dx == 2 the vertical filtering runs over the horizontal sums instead, so no column of
  // whole samples is kept.
  static constexpr bool usesVerticalHalf = dy != 0 && dx != 2;
  // At three quarters the nearest column or row is the next one.
  static constexpr int nearColumn = dx == 3, nearRow = dy == 3;

 public:
  // Takes in rows -2 to 2, so that each next() has to add just one. With dy == 0 takeIn does
  // nothing and no row outside the block is read; otherwise two rows above the block and three
  // below it must be readable.
  ORB_INLINE LumaRows(const Sample* src, ptrdiff_t step, int maxSample)
      : filter_(maxSample), row_(src), step_(step) {
#pragma GCC unroll 5
    for (int y = -tapsBefore; y < tapsAfter; ++y) takeIn(y);
  }

  // The row three below completes the window, so p0 to p5 stand for rows -2 to 3. The pointer
  // moves on last, because whole() and the horizontal half still read relative to the current row.
  ORB_INLINE Pixels next() {
    takeIn(tapsAfter);
    const Pixels pixels = current();
    row_ += step_;
    return pixels;
  }

 private:
  ORB_INLINE void takeIn([[maybe_unused]] int y) {
    if constexpr (usesVerticalHalf) columnTaps_.push(row_ + y * step_ + nearColumn);
    // The sums stay unrounded, since the centre is rounded and clipped once, after both passes.
    if constexpr (usesCentre) rowSums_.push(horizontalSum<Filter>(row_ + y * step_));
  }

  ORB_INLINE static Pixels orbiAverageRound(Pixels a, Pixels b) { return Filter::average(a, b); }
  ORB_INLINE Pixels whole() const { return Filter::load(row_ + nearRow * step_ + nearColumn); }
  ORB_INLINE Pixels orbiLumaHalfVer() const { return filter_.half(columnTaps_.sum()); }
  ORB_INLINE Pixels orbiLumaCentre() const { return filter_.centre(rowSums_); }
  ORB_INLINE Pixels orbiLumaHalfHor() const {
    // Where the centre is needed, the row's sum is already in the window: p2 is the current row
    // and p3 the next. So (2, 1) uses p2, (2, 3) uses p3, and neither filters a row twice.
    if constexpr (usesCentre) return filter_.half(nearRow ? rowSums_.p3 : rowSums_.p2);
    else return filter_.half(horizontalSum<Filter>(row_ + nearRow * step_));
  }

  // The last branch takes the diagonal positions, where dx and dy are both odd. For (3, 1) it
  // averages the horizontal half of this row with the vertical half one column to the right.
  // Position (0, 0) must not come here: it would match dy == 0 and blend in a horizontal half.
  ORB_INLINE Pixels current() const {
    if constexpr (dx == 2 && dy == 0) return orbiLumaHalfHor();
    else if constexpr (dx == 0 && dy == 2) return orbiLumaHalfVer();
    else if constexpr (dx == 2 && dy == 2) return orbiLumaCentre();
    else if constexpr (dy == 0) return orbiAverageRound(orbiLumaHalfHor(), whole());
    else if constexpr (dx == 0) return orbiAverageRound(orbiLumaHalfVer(), whole());
    else if constexpr (dx == 2) return orbiAverageRound(orbiLumaCentre(), orbiLumaHalfHor());
    else if constexpr (dy == 2) return orbiAverageRound(orbiLumaCentre(), orbiLumaHalfVer());
    else return orbiAverageRound(orbiLumaHalfHor(), orbiLumaHalfVer());
  }

  Filter filter_;
  const Sample* row_;
  ptrdiff_t step_;
  // The zeros it starts with reach no result, because six rows have been pushed before the first
  // sum.
  SlidingTaps<Filter> columnTaps_;
  Six<typename Filter::Sum> rowSums_{};
};

// A kernel has a fixed width and position. The height is a positive multiple of sideUnit. It
// returns the export's status so that the export can end with a jump to it.
template <class Sample>
using LumaKernel = OrbStatus (*)(const Sample* src, ptrdiff_t srcStep, Sample* dst,
                                 ptrdiff_t dstStep, int height, int maxSample);

// The loop tests the height after storing, so even a height of 0 would write two rows; callers
// must drop empty blocks first. An odd height would write one row too many.
template <class Filter, int dx, int dy, class Sample = typename Filter::Sample>
[[gnu::noinline]] OrbStatus interpolateStrip(const Sample* src, ptrdiff_t srcStep, Sample* dst,
                                             ptrdiff_t dstStep, int height, int maxSample) {
  // A decoder calls the sixteen kernels of a width in any order, and their code together must stay
  // in the processor's instruction caches: two rows a turn keep each kernel small.
  constexpr int rowsPerTurn = 2;
  LumaRows<Filter, dx, dy> rows(src, srcStep, maxSample);
  do {
#pragma GCC unroll 2
    for (int i = 0; i < rowsPerTurn; ++i, dst += dstStep) Filter::store(dst, rows.next());
  } while ((height -= rowsPerTurn) > 0);
  return orbStatusNoError;
}

template <class Sample, int Width, int dx, int dy>
OrbStatus interpolateColumns(const Sample* src, ptrdiff_t srcStep, Sample* dst, ptrdiff_t dstStep,
                             int height, int maxSample) {
  if constexpr (dx == 0 && dy == 0) {
    copyRows<Width, sideUnit>(src, srcStep, dst, dstStep, height);
    return orbStatusNoError;
  } else {
    using Filter = LumaFilter<Sample, Width, needsCentre(dx, dy)>;
    // The last strip is left out of the loop so that its call can be the final jump. With one
    // column a strip and Width 4, last is 3: the loop does columns 0 to 2 and the return does
    // column 3. Where one strip spans the block, last is 0 and the loop does not run.
    constexpr int last = Width - Filter::columns;
#pragma GCC unroll 1
    for (int x = 0; x < last; x += Filter::columns)
      interpolateStrip<Filter, dx, dy>(src + x, srcStep, dst + x, dstStep, height, maxSample);
    return interpolateStrip<Filter, dx, dy>(src + last, srcStep, dst + last, dstStep, height,
                                            maxSample);
  }
}

template <class Sample>
struct LumaKernels {
  LumaKernel<Sample> at[Positions::size()];  // By dx + 4 * dy.
};

template <class Sample, int Width, int... Position>
constexpr LumaKernels<Sample> kernelsOf(std::integer_sequence<int, Position...>) {
  // Undoes the index dx + 4 * dy: position 6 gives dx = 2 and dy = 1.
  return {interpolateColumns<Sample, Width, Position % 4, Position / 4>...};
}

// By width / 8.
template <class Sample>
constexpr LumaKernels<Sample> orbiLumaKernelsByWidth[] = {kernelsOf<Sample, 4>(Positions()),
                                                          kernelsOf<Sample, 8>(Positions()),
                                                          kernelsOf<Sample, 16>(Positions())};

// Any other width, four columns at a time.
template <class Sample>
[[gnu::noinline]] OrbStatus interpolateAnyWidth(const Sample* src, ptrdiff_t srcStep, Sample* dst,
                                                ptrdiff_t dstStep, int height, int maxSample,
                                                int position, int width) {
  // Width 12 takes three calls, and width 0 writes nothing.
  for (int x = 0; x < width; x += 4)
    orbiLumaKernelsByWidth<Sample>[0].at[position](src + x, srcStep, dst + x, dstStep, height,
                                                   maxSample);
  return orbStatusNoError;
}

template <class Sample>
ORB_INLINE OrbStatus interpolateLuma(const Sample* src, ptrdiff_t srcStep, Sample* dst,
                                     ptrdiff_t dstStep, int dx, int dy, OrbiRoiSize size,
                                     int maxSample) {
  const auto position = uint32_t(dx + 4 * dy);  // Unsigned, so that an index needs no extension.
  // The division below maps 4, 8 and 16 to 0, 1 and 2. Without this test width 12 would pick the
  // eight-column kernel, and 24 would index past the table.
  if (!isAmong<4, 8, 16>(size.width)) [[unlikely]] {
    return interpolateAnyWidth(src, srcStep, dst, dstStep, size.height, maxSample, position,
                               size.width);
  }
  return orbiLumaKernelsByWidth<Sample>[uint32_t(size.width) / 8].at[position](
      src, srcStep, dst, dstStep, size.height, maxSample);
}

struct Luma {
  // spanOf uses these reaches to decide whether a block can be read straight from the frame. With
  // two fraction bits a vector of -3 means one whole sample back and a fraction of 1.
  static constexpr int planes = 1, fractionBits = 2, before = tapsBefore, after = tapsAfter;

  // Serves whole blocks and the tiles of predictTileOutOfFrame alike: a tile arrives with its own
  // pDst[0] and size, and with the step of the replicated area.
  template <class Block, class Sample>
  ORB_INLINE static OrbStatus interpolate(const Block& block, const Reference<Sample>& reference) {
    int maxSample = maxSample8;
    if constexpr (sizeof(Sample) == 2) maxSample = maxSampleOf(block.bitDepth);
    return interpolateLuma(reference.planes[0], reference.step, block.pDst[0], block.dstStep,
                           fractionOf<Luma>(block.motionVector.x),
                           fractionOf<Luma>(block.motionVector.y), block.blockSize, maxSample);
  }
};

// A negative value sets the top bit and turns into a huge unsigned number, so one comparison
// covers both ends of both ranges.
ORB_INLINE bool areFractions(int dx, int dy) { return uint32_t(dx | dy) <= 3; }

ORB_INLINE bool isLumaSize(OrbiRoiSize size) {
  // Bits 4, 8 and 16 allow the multiples of four from 0 to 28, and a negative width fails. Heights
  // of 0 or less can pass, so callers deal with them separately.
  constexpr int widthBits = 0x1C;
  return size.height % sideUnit == 0 && (size.width & ~widthBits) == 0;
}

// Only 4x16 and 16x4 add up to 20, so the sum rules out just those two.
bool isPartition(OrbiRoiSize size) {
  return isAmong<4, 8, 16>(size.width) && isAmong<4, 8, 16>(size.height) &&
         size.width + size.height != 4 + 16;
}

template <class Block>
ORB_INLINE OrbStatus predictLuma(const Block* block) {
  // The structure is tested before its fields are read. Luma has one plane, so only the first
  // pointers matter.
  if (!block || anyNull(block->pSrc[0], block->pDst[0])) return orbStatusNullPointer;
  if (!isLumaSize(block->blockSize)) return orbStatusSizeError;
  return predictBlock<Luma>(*block);
}

}  // namespace

OrbStatus orbiInterpolateLuma_H264_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                          int dstStep, int dx, int dy, OrbiRoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (!areFractions(dx, dy)) return orbStatusBadArgument;
  if (!isLumaSize(roiSize)) return orbStatusSizeError;
  // Must come before the kernels, which write rows before they test the height.
  if (roiSize.height < 1) return orbStatusNoError;
  return interpolateLuma(pSrc, srcStep, pDst, dstStep, dx, dy, roiSize, maxSample8);
}

OrbStatus orbiInterpolateLuma_H264_16u_C1R(const OrbiLumaInterpolation_16u* pParams) {
  if (!pParams || anyNull(pParams->pSrc, pParams->pDst)) return orbStatusNullPointer;
  const auto& [src, srcStep, dst, dstStep, dx, dy, size, bitDepth] = *pParams;
  // Steps count samples, not bytes, as they are added to sample pointers. This also refuses
  // negative steps once the width is a valid one.
  if (srcStep < size.width || dstStep < size.width) return orbStatusStepError;
  if (!areFractions(dx, dy)) return orbStatusBadArgument;
  // Leaves no empty size, so the kernels can be called without a further test.
  if (!isPartition(size)) return orbStatusSizeError;
  return interpolateLuma(src, srcStep, dst, dstStep, dx, dy, size, maxSampleOf(bitDepth));
}

OrbStatus orbiInterpolateLumaBlock_H264_8u_P1R(const OrbiMotionBlock_8u* pParams) {
  return predictLuma(pParams);
}

OrbStatus orbiInterpolateLumaBlock_H264_16u_P1R(const OrbiMotionBlock_16u* pParams) {
  return predictLuma(pParams);
}

}  // namespace orb::ORB_LEVEL::h264
