// The nine intra modes of 4x4 and 8x8 luma blocks. The two sizes differ only in their border, which
// an 8x8 block smooths first. A directional mode filters the border once; its rows are then windows
// on the result.
#include <utility>

#include "h264/reconstruct/prediction.h"
#include "h264/reconstruct/sample_run.h"

namespace orb::ORB_LEVEL::h264::reconstruct {
namespace {

// A block's neighbours as the picture has them, with substitutes for those that are missing.
template <class Sample, int Size>
struct RawBorder {
  using Run = SampleRun<Sample, Size>;
  static constexpr int size = Size, last = Size - 1;

  Area<Sample> block;
  OrbiIntraAvail_H264 neighbours;

  ORB_INLINE bool has(OrbiIntraAvail_H264 side) const { return neighbours & side; }
  ORB_INLINE Run substitute() const { return Run::splat(block.range.middle()); }

  ORB_INLINE Run top() const {
    return has(hasTop) ? Run::load(block.address(0, -1)) : substitute();
  }
  ORB_INLINE Run topRight() const {
    return has(hasTopRight) ? Run::load(block.address(Size, -1)) : top().template repeat<last>();
  }
  ORB_INLINE Run left() const {
    return has(hasLeft) ? Run::gather(block.address(-1, 0), block.step) : substitute();
  }
  // The lowest `Unused` samples are not needed.
  template <int Unused = 0>
  ORB_INLINE Run leftUpwards() const {
    if (!has(hasLeft)) return substitute();
    return Run::template gather<Unused>(block.address(-1, last), -block.step);
  }
  ORB_INLINE Sample corner() const {
    return has(hasTopLeft) ? block.at(-1, -1) : block.range.middle();
  }
  ORB_INLINE int leftSum() const { return has(hasLeft) ? sumOfLeftColumn<Size>(block) : 0; }
};

// The same after a [1 2 1] filter, which repeats the last sample where the border ends. Substitutes
// stay as they are, and so do the samples at the top right if those at the top are missing.
template <class Sample>
struct SmoothedBorder : RawBorder<Sample, 8> {
  using Raw = RawBorder<Sample, 8>;
  using Run = typename Raw::Run;
  using Raw::block, Raw::has, Raw::last;

  ORB_INLINE static Run smoothBetween(Run before, Run run, Run after) {
    return run.smooth(before.template slide<last>(run), run.template slide<1>(after));
  }
  ORB_INLINE Run cornerOrSampleAt(int x, int y) const {
    return Run::splat(has(hasTopLeft) ? block.at(-1, -1) : block.at(x, y));
  }

  ORB_INLINE Run top() const {
    if (!has(hasTop)) return Raw::top();
    return smoothBetween(cornerOrSampleAt(0, -1), Raw::top(), Raw::topRight());
  }
  ORB_INLINE Run topRight() const {
    const Run run = Raw::topRight();
    return has(hasTop) ? smoothBetween(Raw::top(), run, run.template repeat<last>()) : run;
  }
  ORB_INLINE Run left() const {
    const Run run = Raw::left();
    if (!has(hasLeft)) return run;
    return smoothBetween(cornerOrSampleAt(-1, 0), run, run.template repeat<last>());
  }
  template <int>  // The filter needs every sample.
  ORB_INLINE Run leftUpwards() const {
    const Run run = Raw::leftUpwards();
    if (!has(hasLeft)) return run;
    return smoothBetween(run.template repeat<0>(), run, cornerOrSampleAt(-1, 0));
  }
  ORB_INLINE Sample corner() const {
    const Sample raw = Raw::corner();
    if (!has(hasTopLeft)) return raw;
    const int right = has(hasTop) ? block.at(0, -1) : raw;
    const int below = has(hasLeft) ? block.at(-1, 0) : raw;
    return Sample((right + 2 * raw + below + 2) >> 2);
  }
  ORB_INLINE int leftSum() const { return left().sum(); }
};

// The filters that look ahead of each sample of `run`, into `next`.
template <class Run>
ORB_INLINE Run twoTaps(Run run, Run next) {
  return run.average(run.template slide<1>(next));
}

template <class Run>
ORB_INLINE Run threeTaps(Run run, Run next) {
  return run.template slide<1>(next).smooth(run, run.template slide<2>(next));
}

template <class Border>
class BlockPredictor {
  using Run = typename Border::Run;
  static constexpr int size = Border::size, last = size - 1;

 public:
  ORB_INLINE explicit BlockPredictor(Border border) : border_(border) {}

  ORB_INLINE void predict(BlockMode mode) const {
    switch (mode) {
      case BlockMode::vertical: return fill(border_.top());
      case BlockMode::horizontal: return horizontal();
      case BlockMode::dc: return dc();
      case BlockMode::diagonalDownLeft: return diagonalDownLeft();
      case BlockMode::diagonalDownRight: return diagonalDownRight();
      case BlockMode::verticalRight: return verticalRight();
      case BlockMode::horizontalDown: return horizontalDown();
      case BlockMode::verticalLeft: return verticalLeft();
      case BlockMode::horizontalUp: return horizontalUp();
    }
  }

 private:
  // `rowAt` receives each row's number as a constant, from the top.
  template <int Y = 0, class RowAt>
  ORB_INLINE void storeRows(RowAt rowAt) const {
    rowAt(std::integral_constant<int, Y>()).store(border_.block.address(0, Y));
    if constexpr (Y < last) storeRows<Y + 1>(rowAt);
  }

  ORB_INLINE void fill(Run row) const {
    for (int y = 0; y < size; ++y) row.store(border_.block.address(0, y));
  }

  // The run that starts at sample `First` of three runs in a line.
  template <int First>
  ORB_INLINE static Run window(Run a, Run b, Run c) {
    if constexpr (First < size) return a.template slide<First>(b);
    else return b.template slide<First - size>(c);
  }

  ORB_INLINE void horizontal() const {
    const Run left = border_.left();
    storeRows([&](auto y) ORB_INLINE_LAMBDA { return left.template repeat<y.value>(); });
  }

  ORB_INLINE void dc() const {
    const auto mean =
        meanOfSides<size>(border_.has(hasTop), border_.top().sum(), border_.has(hasLeft),
                          border_.leftSum(), border_.block.range.middle());
    fill(Run::splat(mean));
  }

  ORB_INLINE void diagonalDownLeft() const {
    const Run top = border_.top(), right = border_.topRight();
    const Run near = threeTaps(top, right), far = threeTaps(right, right.template repeat<last>());
    storeRows([&](auto y) ORB_INLINE_LAMBDA { return near.template slide<y.value>(far); });
  }

  // No row reaches the far end of the top right, so what follows it does not matter.
  ORB_INLINE void verticalLeft() const {
    const Run top = border_.top(), right = border_.topRight();
    const Run near[2] = {twoTaps(top, right), threeTaps(top, right)};
    const Run far[2] = {twoTaps(right, right), threeTaps(right, right)};
    storeRows([&](auto y) ORB_INLINE_LAMBDA {
      return near[y % 2].template slide<y.value / 2>(far[y % 2]);
    });
  }

  ORB_INLINE void horizontalUp() const {
    const Run left = border_.left(), end = left.template repeat<last>();
    const Run two = twoTaps(left, end), three = threeTaps(left, end);
    const Run upper = two.template interleave<0>(three), lower = two.template interleave<1>(three);
    storeRows([&](auto y) ORB_INLINE_LAMBDA { return window<2 * y.value>(upper, lower, end); });
  }

  // The border filtered up the left side, round the corner and along the top.
  struct AroundCorner {
    Run leftTwoTaps, leftThreeTaps;  // These end at the corner,
    Run topTwoTaps, topThreeTaps;    // and these begin there.
  };

  template <int UnusedOnTheLeft = 0>
  ORB_INLINE AroundCorner aroundCorner() const {
    const Run left = border_.template leftUpwards<UnusedOnTheLeft>(), top = border_.top();
    const Run fromCorner = Run::splat(border_.corner()).template slide<last>(top);
    return {twoTaps(left, fromCorner), threeTaps(left, fromCorner), fromCorner.average(top),
            fromCorner.smooth(left.template slide<last>(fromCorner), top)};
  }

  // `run`, moved up so that it ends in its sample `Index`.
  template <int Index>
  ORB_INLINE static Run endingAt(Run run) {
    return run.template slide<Index + 1>(run);
  }

  ORB_INLINE void diagonalDownRight() const {
    const AroundCorner line = aroundCorner();
    const Run left = endingAt<last - 1>(line.leftThreeTaps);
    storeRows([&](auto y) ORB_INLINE_LAMBDA {
      return left.template slide<size - y.value>(line.topThreeTaps);
    });
  }

  // Each row is the one two above it, moved right to let in a sample from the left side.
  ORB_INLINE void verticalRight() const {
    const AroundCorner line = aroundCorner<1>();
    Run rows[2] = {line.topTwoTaps, line.topThreeTaps};
    storeRows([&](auto y) ORB_INLINE_LAMBDA {
      Run& row = rows[y % 2];
      if constexpr (y.value >= 2)
        row = endingAt<size - y.value>(line.leftThreeTaps).template slide<last>(row);
      return row;
    });
  }

  ORB_INLINE void horizontalDown() const {
    const AroundCorner line = aroundCorner();
    const Run lower = line.leftTwoTaps.template interleave<0>(line.leftThreeTaps);
    const Run upper = line.leftTwoTaps.template interleave<1>(line.leftThreeTaps);
    const Run top = line.topThreeTaps.template slide<1>(line.topThreeTaps);
    storeRows([&](auto y)
                  ORB_INLINE_LAMBDA { return window<2 * (last - y.value)>(lower, upper, top); });
  }

  Border border_;
};

}  // namespace

template <class Sample>
void orbiPredictIntra4x4_H264(const Area<Sample>& block, BlockMode mode,
                              OrbiIntraAvail_H264 neighbours) {
  BlockPredictor(RawBorder<Sample, 4>{block, neighbours}).predict(mode);
}

template <class Sample>
void orbiPredictIntra8x8_H264(const Area<Sample>& block, BlockMode mode,
                              OrbiIntraAvail_H264 neighbours) {
  BlockPredictor(SmoothedBorder<Sample>{{block, neighbours}}).predict(mode);
}

template void orbiPredictIntra4x4_H264(const Area<uint8_t>&, BlockMode, OrbiIntraAvail_H264);
template void orbiPredictIntra4x4_H264(const Area<uint16_t>&, BlockMode, OrbiIntraAvail_H264);
template void orbiPredictIntra8x8_H264(const Area<uint8_t>&, BlockMode, OrbiIntraAvail_H264);
template void orbiPredictIntra8x8_H264(const Area<uint16_t>&, BlockMode, OrbiIntraAvail_H264);

}  // namespace orb::ORB_LEVEL::h264::reconstruct
