// The four intra modes of a whole plane: 16x16 luma, and 8x8 or 8x16 chroma.
#include <utility>

#include "h264/reconstruct/prediction.h"
#include "h264/reconstruct/sample_run.h"

namespace orb::ORB_LEVEL::h264::reconstruct {
namespace {

// A row is handled in pieces of this many samples.
template <class Sample, int Width>
constexpr int pieceSize = Width < Vec<Sample>::lanes ? Width : Vec<Sample>::lanes;

// One load or store of this type moves a whole piece, so a row is covered exactly only if its
// width is a multiple of the piece. The widths used here are 4, 8 and 16. With 16-byte vectors, a
// row of sixteen 16-bit samples takes two pieces of 8.
template <class Sample, int Width>
using Piece = SampleRun<Sample, pieceSize<Sample, Width>>;

template <int Width, int Height, class Sample>
ORB_INLINE void fill(Area<Sample> area, Sample value) {
  const auto piece = Piece<Sample, Width>::splat(value);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; x += pieceSize<Sample, Width>) piece.store(area.address(x, y));
}

// Reads the row above the area, so callers ask for it only when that row is there.
template <int Width, class Sample>
ORB_INLINE int sumOfTopRow(Area<Sample> area) {
  int sum = 0;
  for (int x = 0; x < Width; x += pieceSize<Sample, Width>)
    sum += Piece<Sample, Width>::load(area.address(x, -1)).sum();
  return sum;
}

template <int Width, int Height, class Sample>
void predictVertical(Area<Sample> plane) {
  // The row above is read once, before anything is written, and every row is then stored from this
  // copy.
  Sample top[Width];
  std::memcpy(top, static_cast<const void*>(plane.address(0, -1)), sizeof top);
  for (int y = 0; y < Height; ++y)
    std::memcpy(static_cast<void*>(plane.address(0, y)), top, sizeof top);
}

template <int Width, int Height, class Sample>
void predictHorizontal(Area<Sample> plane) {
#pragma GCC unroll 4
  // Each row is an area of height 1, filled with the sample just left of it.
  for (int y = 0; y < Height; ++y) fill<Width, 1>(plane.from(0, y), plane.at(-1, y));
}

// The slope along a side of `Length` samples, in 32nds, weighed about the side's middle.
template <int Length, class Sample>
ORB_INLINE int slopeAlong(const Sample* side, ptrdiff_t step) {
  constexpr int half = Length / 2;
  int moment = 0;
  // Samples are paired about index half - 1, which itself has no weight. The last pair reaches
  // index -1, the corner sample above and to the left, so that one must be there too.
  for (int i = 1; i <= half; ++i)
    moment += i * (loadUnaligned(side + (half - 1 + i) * step) -
                   loadUnaligned(side + (half - 1 - i) * step));
  // Both factors bring the moment to the same scale. For a side that rises by 1 per sample, the
  // moment is 408 at length 16 and 60 at length 8. 5 * 408 and 34 * 60 are both 2040, and (2040 +
  // 32) >> 6 is 32, one whole sample per step.
  return ((Length == 16 ? 5 : 34) * moment + 32) >> 6;
}

// A sample is (origin + x * across + y * down) >> shift, clamped.
struct Ramp {
  static constexpr int shift = 5;
  int origin, across, down;
};

template <class Lanes, int... Index>
ORB_INLINE Lanes rampFrom(int first, int increment, std::integer_sequence<int, Index...>) {
  // Lanes of 32 bits get their start values worked out in plain int. Narrower ones multiply in the
  // lanes, which is enough as the sums fit there.
  if constexpr (sizeof(typename Lanes::Lane) == 4) return Lanes::of(first + Index * increment...);
  else return Lanes::splat(first) + Lanes::of(Index...) * Lanes::splat(increment);
}

// The sums fit lanes of twice the samples' width.
template <int Width, int Height, class Sample>
ORB_INLINE void drawInVectors(Area<Sample> plane, Ramp ramp) {
  using Sums = Vec<Wider<Sample>>;
  // A vector of sums has half as many lanes as one of samples. With 16-byte vectors, a row of 16
  // bytes is one piece drawn from two vectors of sums.
  constexpr int piece = pieceSize<Sample, Width>, count = Width / Sums::lanes;
  Sums sums[count] = {
      rampFrom<Sums>(ramp.origin, ramp.across, std::make_integer_sequence<int, Sums::lanes>())};
  // Each vector carries on where the one before it ends, a full vector of steps further along the
  // row.
  for (int i = 1; i < count; ++i) sums[i] = sums[i - 1] + Sums::splat(Sums::lanes * ramp.across);

#pragma GCC unroll 4
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; x += piece) {
      const Sums low = sums[x / Sums::lanes] >> Ramp::shift;
      // If the whole piece fits one vector of sums, this is the same vector as `low`. For 8 bytes
      // and 8 lanes, (0 + 8 - 1) / 8 is 0.
      const Sums high = sums[(x + piece - 1) / Sums::lanes] >> Ramp::shift;
      // Narrowing to bytes does the clamping as well. Wider samples go through signed 16-bit lanes
      // and are then limited to the plane's own range.
      if constexpr (sizeof(Sample) == 1) {
        storeBytes<piece>(plane.address(x, y), narrow<uint8_t>(low, high));
      } else {
        store(plane.address(x, y),
              clamp(narrow<int16_t>(low, high), I16::zero(), I16::splat(plane.range.highest())));
      }
    }
    // The sums stay unshifted from row to row, so no rounding error builds up and no row needs a
    // multiplication.
    for (Sums& sum : sums) sum = sum + Sums::splat(ramp.down);
  }
}

template <int Width, int Height, class Sample>
void predictRamp(Area<Sample> plane) {
  // Both slopes also read the corner sample at (-1, -1), so this mode needs the top, the left and
  // the corner.
  const int across = slopeAlong<Width>(plane.address(0, -1), 1);
  const int down = slopeAlong<Height>(plane.address(-1, 0), plane.step);
  // The mean of the two far corner samples in 32nds, with 16 added for rounding. If all neighbours
  // are 100, both slopes are 0, this is 16 * 201 = 3216, and 3216 >> 5 gives 100 everywhere.
  const int centre = 16 * (plane.at(-1, Height - 1) + plane.at(Width - 1, -1) + 1);
  // The centre value belongs to the sample at (Width / 2 - 1, Height / 2 - 1). Stepping back from
  // there gives the value at (0, 0).
  const Ramp ramp = {centre - (Width / 2 - 1) * across - (Height / 2 - 1) * down, across, down};
  if constexpr (simd::available) {
    if (plane.range.fitsLanes()) return drawInVectors<Width, Height>(plane, ramp);
  }
  // Sample ranges too large for the lanes end up here as well, since this loop works in int.
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      plane.set(x, y, plane.range.clamp((ramp.origin + x * across + y * down) >> Ramp::shift));
}

// Whatever is neither vertical nor horizontal is drawn as a ramp, so callers must deal with DC
// first.
template <int Width, int Height, class Sample>
ORB_INLINE void predictDirectional(Area<Sample> plane, PlaneMode mode) {
  if (mode == PlaneMode::vertical) predictVertical<Width, Height>(plane);
  else if (mode == PlaneMode::horizontal) predictHorizontal<Width, Height>(plane);
  else predictRamp<Width, Height>(plane);
}

// A missing side is never read. Its sum is passed as 0, which meanOfSides ignores. With 100 all
// along the top and 120 down the left, the value is (1600 + 1920 + 16) >> 5 = 110.
template <class Sample>
void predictLumaDc(Area<Sample> plane, bool top, bool left) {
  fill<16, 16>(plane, meanOfSides<16>(top, top ? sumOfTopRow<16>(plane) : 0, left,
                                      left ? sumOfLeftColumn<16>(plane) : 0, plane.range.middle()));
}

// Each 4x4 block has its own value. One that touches just one side of the macroblock uses that side
// alone, if it can.
template <int Height, class Sample>
void predictChromaDc(Area<Sample> plane, bool top, bool upperLeft, bool lowerLeft) {
  const int topSums[2] = {top ? sumOfTopRow<4>(plane) : 0,
                          top ? sumOfTopRow<4>(plane.from(4, 0)) : 0};
  const Sample middle = plane.range.middle();
  for (int y = 0; y < Height; y += 4) {
    // The left neighbours of the first four rows can be missing while the lower ones are there,
    // and the other way round.
    const bool left = y == 0 ? upperLeft : lowerLeft;
    // Both blocks of this row use the sum, so the right one also looks at the plane's left
    // neighbours and not at the block beside it.
    const int leftSum = left ? sumOfLeftColumn<4>(plane.from(0, y)) : 0;
    // With 40 all along the top and 80 down the left, the upper two blocks become (160 + 320 + 4)
    // >> 3 = 60 and 40, and the two below them 80 and 60.
    fill<4, 4>(plane.from(0, y),
               meanOfSides<4>(top && (y == 0 || !left), topSums[0], left, leftSum, middle));
    fill<4, 4>(plane.from(4, y),
               meanOfSides<4>(top, topSums[1], left && (y > 0 || !top), leftSum, middle));
  }
}

}  // namespace

template <class Sample>
void orbiPredictIntra16x16_H264(const Area<Sample>& plane, PlaneMode mode, int edgeFlags) {
  // The edge flags are looked at for DC alone. For the other modes the caller must have made sure,
  // as canPredict does, that the neighbours exist.
  if (mode != PlaneMode::dc) return predictDirectional<16, 16>(plane, mode);
  predictLumaDc(plane, !(edgeFlags & orbEdgeNoTop), !(edgeFlags & orbEdgeNoLeft));
}

template <int Height, class Sample>
void orbiPredictChroma_H264(const Area<Sample>& plane, PlaneMode mode, int edgeFlags,
                            int lowerEdgeFlags) {
  if (mode != PlaneMode::dc) return predictDirectional<8, Height>(plane, mode);
  predictChromaDc<Height>(plane, !(edgeFlags & orbEdgeNoTop), !(edgeFlags & orbEdgeNoLeft),
                          !(lowerEdgeFlags & orbEdgeNoLeft));
}

// The templates are defined in this source file, so other sources can link only to the sample
// types and heights listed here.
template void orbiPredictIntra16x16_H264(const Area<uint8_t>&, PlaneMode, int);
template void orbiPredictIntra16x16_H264(const Area<uint16_t>&, PlaneMode, int);
template void orbiPredictChroma_H264<8>(const Area<uint8_t>&, PlaneMode, int, int);
template void orbiPredictChroma_H264<8>(const Area<uint16_t>&, PlaneMode, int, int);
template void orbiPredictChroma_H264<16>(const Area<uint8_t>&, PlaneMode, int, int);
template void orbiPredictChroma_H264<16>(const Area<uint16_t>&, PlaneMode, int, int);

}  // namespace orb::ORB_LEVEL::h264::reconstruct
