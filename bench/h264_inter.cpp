/*
 * Registers rows for H.264 motion compensation: luma at quarter-sample positions, chroma, and
 * weighted prediction. Predictions go from the reference buffer to the macroblock buffer, and a
 * second plane or second prediction lies at a fixed distance behind the first. Calls that take a
 * motion vector get their arguments from motionBlock, which serves both sample sizes.
 */
#include "bench/pictures.h"
#include "bench/table.h"
#include "orb.h"

namespace orb::bench {
namespace {

// The 16-bit calls count steps in samples, so this is the same distance in memory as blockStep
// bytes.
constexpr int wordStep = blockStep / 2;
constexpr int secondPlane = 32 * blockStep;

// The top left block of a frame.
template <class Block, class Sample>
Block motionBlock(int side, OrbiPoint vector) {
  // Half as many samples for 16 bits as for 8, so rows stay equally far apart in bytes.
  constexpr int step = blockStep / sizeof(Sample);
  // Fields not set below stay zero.
  Block block{};
  // The offset is added before the cast and so counts bytes. After the cast it would be twice as
  // far for 16-bit samples.
  block.pSrc[0] = as<Sample>(reference), block.pSrc[1] = as<Sample>(reference + secondPlane);
  block.pDst[0] = as<Sample>(macroblock), block.pDst[1] = as<Sample>(macroblock + secondPlane);
  block.srcStep = block.dstStep = step;
  block.frameSize = {64, 64};
  block.blockSize = {side, side};
  block.motionVector = vector;
  return block;
}

void addLuma(int side, const std::string& peer, double limit) {
  const std::string size = std::to_string(side) + "x" + std::to_string(side);
  addRow({"h264/luma_" + size + "_all_16_positions", peer, limit}, [side] {
    // The low two bits are the horizontal quarter and the high two the vertical: position 6 is 2
    // across and 1 down.
    for (int position = 0; position < 16; ++position)
      orbiInterpolateLuma_H264_8u_C1R(reference, blockStep, macroblock, blockStep, position & 3,
                                      position >> 2, {side, side});
  });
}

void addInterpolation() {
  addLuma(16, "ffmpeg/h264_luma_16x16_all_16_positions", 1.1);
  addLuma(8, "ffmpeg/h264_luma_8x8_all_16_positions", 1.1);
  addLuma(4, "", 0);
  addRow({"h264/luma_16u_16x16_all_16_positions"}, [] {
    for (int position = 0; position < 16; ++position) {
      const OrbiLumaInterpolation_16u block = {as<uint16_t>(reference),
                                               wordStep,
                                               as<uint16_t>(macroblock),
                                               wordStep,
                                               position & 3,
                                               position >> 2,
                                               {16, 16},
                                               10};
      orbiInterpolateLuma_H264_16u_C1R(&block);
    }
  });
  // -13 quarters are -4 whole samples plus 3 quarters. The six-tap filter reaches two samples
  // further, to -6, so the frame's edge samples have to be repeated on both sides of the corner.
  addRow({"h264/luma_16x16_across_a_corner"},
         [block = motionBlock<OrbiMotionBlock_8u, uint8_t>(16, {-13, -13})] {
           orbiInterpolateLumaBlock_H264_8u_P1R(&block);
         });
  // Chroma vectors count eighths of a sample. With {3, 5} all four neighbours contribute, with
  // weights 5 * 3, 3 * 3, 5 * 5 and 3 * 5, which add up to 64.
  addRow({"h264/chroma_8x8_both_planes", "ffmpeg/h264_chroma_8x8_twice", 1.5},
         [block = motionBlock<OrbiMotionBlock_8u, uint8_t>(8, {3, 5})] {
           orbiInterpolateChromaBlock_H264_8u_P2R(&block);
         });
  addRow({"h264/chroma_16u_8x8_both_planes"},
         [block = motionBlock<OrbiMotionBlock_16u, uint16_t>(8, {3, 5})] {
           orbiInterpolateChromaBlock_H264_16u_P2R(&block);
         });
}

void addWeighting() {
  // Static, so that the lambdas can use it without a capture.
  static uint8_t* const other = reference + secondPlane;
  addRow({"h264/weight_average_16x16"}, [] {
    orbiInterpolateBlock_H264_8u_P3P1R(reference, other, macroblock, 16, 16, blockStep, blockStep,
                                       blockStep);
  });
  addRow({"h264/weight_explicit_16x16"}, [] {
    orbiBiDirWeightBlock_H264_8u_P3P1R(reference, other, macroblock, blockStep, blockStep,
                                       blockStep, 5, 40, 3, 22, -1, 16, 16);
  });
  // Implicit weights add up to 64, here -64 + 128. The 128 is one more than a signed byte can
  // hold, so this pair cannot take a path with byte weights.
  addRow({"h264/weight_implicit_16x16_weight_128"}, [] {
    orbiBiDirWeightBlockImplicit_H264_8u_P3P1R(reference, other, macroblock, blockStep, blockStep,
                                               blockStep, -64, 128, 16, 16);
  });
  addRow({"h264/weight_single_16x16"},
         [] { orbiUniDirWeightBlock_H264_8u_C1R(macroblock, blockStep, 7, 128, 0, 16, 16); });
  addRow({"h264/weight_explicit_16u_16x16"}, [] {
    const OrbiBidirPair_16u pair = {as<uint16_t>(reference),
                                    wordStep,
                                    as<uint16_t>(other),
                                    wordStep,
                                    as<uint16_t>(macroblock),
                                    wordStep,
                                    16,
                                    16,
                                    10};
    // The weighting numbers are those of the 8-bit explicit row, so the two rows can be compared.
    orbiBidirWeight_H264_16u_P2P1R(&pair, 5, 40, 3, 22, -1);
  });
}

const Section section([] {
  addInterpolation();
  addWeighting();
});

}  // namespace
}  // namespace orb::bench
