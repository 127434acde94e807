/*
 * Builds the prediction of an inter macroblock by handing each partition to the library, in 8-bit
 * or 16-bit samples. predictInter looks up the motion of a partition in the macroblock's record
 * and, depending on the lists in use, interpolates from one reference or from two. The result goes
 * straight into the frame being decoded, and weights are then applied to it in place. Blending
 * takes its weights from the slice's biWeights, so deriveBiWeights has to run for a slice before
 * its partitions with two references are predicted.
 */
#include "tests/streams/inter_prediction.h"

#include <algorithm>

namespace orb::streams {
namespace {

constexpr int fullWeight = 64, equalWeight = fullWeight / 2;

// The nearer reference counts for more (8.4.3).
int implicitWeight(const Frame& current, const Frame& first, const Frame& second) {
  const auto fromFirst = [&](const Frame& frame) {
    return int(std::clamp<int64_t>(frame.orderCount - first.orderCount, -128, 127));
  };
  const int tb = fromFirst(current), td = fromFirst(second);
  // Both references have the same order count, so there is no distance to divide by.
  if (td == 0) return equalWeight;
  const int tx = (16384 + std::abs(td / 2)) / td;
  // With order counts 0 for the first reference, 8 for the second and 2 for the current frame, tb
  // is 2, td is 8 and tx is 2048. The weight is 4128 >> 8 = 16 for the second reference, which
  // leaves 48 for the nearer first.
  const int weight = (tb * tx + 32) >> 8;
  // A frame far outside the span of its references gets an extreme weight. Order counts 0, 2 and 6
  // for first, second and current give 192, which falls back to 32.
  return weight < -64 || weight > 128 ? equalWeight : weight;
}

template <class Sample>
struct Block {
  Sample* samples;
  int step;
};

template <class Sample>
class PartitionPredictor {
 public:
  PartitionPredictor(const Macroblock& macroblock, Partition partition)
      : slice_(macroblock.slice),
        format_(macroblock.format()),
        area_{macroblock.x + 4 * partition.x, macroblock.y + 4 * partition.y, 4 * partition.width,
              4 * partition.height} {
    // at takes luma coordinates for every plane, so the same corner serves all three. The blocks
    // point into the current frame, and what is written to them is the decoded picture.
    for (const int plane : {0, 1, 2})
      result_[plane] = {slice_.frame.at<Sample>(plane, area_.x, area_.y), slice_.frame.step(plane)};
  }

  void predictFromOne(int list, const Motion& motion) const {
    interpolate(list, motion, result_);
    // A plane without an explicit weight keeps the plain interpolation.
    for (const int plane : {0, 1, 2})
      if (const auto& weight = slice_.weights[motion.refIdx][plane]) applyWeight(plane, *weight);
  }

  // The first prediction goes straight to the frame, and the second is blended into it.
  void predictFromBoth(const Motion& first, const Motion& second) const {
    // 16 by 16 holds the largest partition, a whole macroblock. The rows are 16 samples apart
    // whatever the partition's width.
    alignas(16) Sample scratch[3][16 * 16];
    const Block<Sample> other[3] = {{scratch[0], 16}, {scratch[1], 16}, {scratch[2], 16}};
    interpolate(0, first, result_);
    interpolate(1, second, other);
    for (const int plane : {0, 1, 2})
      blend(plane, other[plane], slice_.biWeights[first.refIdx][second.refIdx]);
  }

 private:
  using MotionBlock = ByDepth<Sample, OrbiMotionBlock_8u, OrbiMotionBlock_16u>;

  OrbiRoiSize size(int plane) const {
    return {area_.width >> format_.shiftX(plane), area_.height >> format_.shiftY(plane)};
  }

  // For luma alone, or for both chroma planes.
  MotionBlock motionBlock(int plane, int lastPlane, Frame& reference, OrbiPoint vector,
                          const Block<Sample>* destination) const {
    MotionBlock block;
    for (int i = plane; i <= lastPlane; ++i) {
      // The source is the origin of the reference plane, not the block. The block's place is given
      // by blockPos and the displacement by motionVector.
      block.pSrc[i - plane] = reference.at<Sample>(i, 0, 0);
      block.pDst[i - plane] = destination[i].samples;
    }
    // Both chroma planes share the steps of the first one.
    block.srcStep = reference.step(plane);
    block.dstStep = destination[plane].step;
    block.frameSize = format_.planeSize(plane);
    block.blockSize = size(plane);
    block.blockPos = {area_.x >> format_.shiftX(plane), area_.y >> format_.shiftY(plane)};
    block.motionVector = vector;
    if constexpr (isDeep<Sample>) block.bitDepth = format_.bitDepth;
    return block;
  }

  void interpolate(int list, const Motion& motion, const Block<Sample>* destination) const {
    Frame& reference = *slice_.references[list][motion.refIdx];
    // Luma vectors count quarters of a sample. A y of 4 is one luma row, which is half a row of
    // 4:2:0 chroma, or 4 eighths, but a full row of 4:2:2 chroma, or 8 eighths.
    const auto [x, y] = motion.vector;
    const MotionBlock luma = motionBlock(0, 0, reference, {x, y}, destination);
    // Chroma vectors count eighths of a sample, and 4:2:2 chroma has as many rows as luma.
    const MotionBlock chroma =
        motionBlock(1, 2, reference, {x, format_.is422 ? 2 * y : y}, destination);
    call(byDepth<Sample>(orbiInterpolateLumaBlock_H264_8u_P1R,
                         orbiInterpolateLumaBlock_H264_16u_P1R),
         &luma);
    call(byDepth<Sample>(orbiInterpolateChromaBlock_H264_8u_P2R,
                         orbiInterpolateChromaBlock_H264_16u_P2R),
         &chroma);
  }

  // Reads and writes the same samples, so the interpolation must already be in the frame.
  void applyWeight(int plane, const Weight& weight) const {
    const auto [samples, step] = result_[plane];
    const auto [width, height] = size(plane);
    if constexpr (isDeep<Sample>)
      call(orbiUnidirWeight_H264_16u_IP2P1R, samples, step, weight.logWD, weight.factor,
           weight.offset, width, height, format_.bitDepth);
    else
      call(orbiUniDirWeightBlock_H264_8u_C1R, samples, step, weight.logWD, weight.factor,
           weight.offset, width, height);
  }

  void blend(int plane, Block<Sample> other, int otherWeight) const {
    const auto [samples, step] = result_[plane];
    const auto [width, height] = size(plane);
    // The two weights add up to 64, so the table holds only that of list 1. An entry of 16 gives
    // list 0 a weight of 48.
    const int weight = fullWeight - otherWeight;
    if constexpr (isDeep<Sample>) {
      // The frame's samples are both the first source and the destination.
      const OrbiBidirPair_16u pair = {samples, step,  other.samples, other.step,      samples,
                                      step,    width, height,        format_.bitDepth};
      if (weight == equalWeight) call(orbiBidir_H264_16u_P2P1R, &pair);
      else call(orbiBidirWeightImplicit_H264_16u_P2P1R, &pair, weight, otherWeight);
    } else if (weight == equalWeight) {
      call(orbiInterpolateBlock_H264_8u_P3P1R, samples, other.samples, samples, width, height, step,
           other.step, step);
    } else {
      call(orbiBiDirWeightBlockImplicit_H264_8u_P3P1R, samples, other.samples, samples, step,
           other.step, step, weight, otherWeight, width, height);
    }
  }

  const Slice& slice_;
  const Format& format_;
  OrbiRoiRect area_;  // In the luma plane.
  Block<Sample> result_[3];
};

}  // namespace

// Covers every pair of entries in the two lists, so blend only has to look a weight up. With an
// empty list 1 nothing is written.
void deriveBiWeights(Slice& slice) {
  const auto& [list0, list1] = slice.references;
  for (size_t i = 0; i < list0.size(); ++i)
    for (size_t j = 0; j < list1.size(); ++j)
      slice.biWeights[i][j] = int16_t(slice.parameters.implicitWeightsInB
                                          ? implicitWeight(slice.frame, *list0[i], *list1[j])
                                          : equalWeight);
}

template <class Sample>
void predictInter(const Macroblock& macroblock, const Partitions& partitions) {
  for (const Partition& partition : partitions) {
    const PartitionPredictor<Sample> predictor(macroblock, partition);
    // The motion is the same over the whole partition, so its top left block speaks for all.
    const Motion& first = macroblock.record.motion[0][4 * partition.y + partition.x];
    const Motion& second = macroblock.record.motion[1][4 * partition.y + partition.x];
    // Relies on each partition using at least one list. With neither, the first branch would index
    // the references with -1.
    if (second.refIdx < 0) predictor.predictFromOne(0, first);
    else if (first.refIdx < 0) predictor.predictFromOne(1, second);
    else predictor.predictFromBoth(first, second);
  }
}

// The template's body is visible only here, so both sample types are instantiated for callers in
// other files.
template void predictInter<uint8_t>(const Macroblock&, const Partitions&);
template void predictInter<uint16_t>(const Macroblock&, const Partitions&);

}  // namespace orb::streams
