// Half the left edge of an 8-bit macroblock, where frame and field macroblocks meet. The thresholds
// are 32 bits wide here; those that do not fit a byte lane are left to the plain filters.
#include "h264/deblock/walk.h"

namespace orb::ORB_LEVEL::h264 {
namespace {

using namespace deblock;

constexpr Rules lumaRules = {.wrapsTc = level < 2};
constexpr Rules chromaRules = {};
constexpr Rules uniformChromaRules = {.wrapsTc = false};

bool fitBytes(uint32_t alpha, uint32_t beta) { return (alpha | beta) <= UINT8_MAX; }

Thresholds atFullWidth(uint32_t alpha, uint32_t beta) {
  const auto capped = [](uint32_t value) { return value < INT32_MAX ? int(value) : INT32_MAX; };
  return thresholdsOf(capped(alpha), capped(beta));
}

// From level 2 on a luma threshold is a signed 16-bit number: its low half for even lines, and its
// two halves ORed together for odd ones.
Thresholds foldedTo16Bits(uint32_t alpha, uint32_t beta, bool oddLines) {
  const auto folded = [=](uint32_t value) {
    return int16_t(oddLines ? value | value >> 16 : value);
  };
  return {folded(alpha), folded(beta), folded((alpha >> 2) + 2)};
}

void filterLumaWithLargeThresholds(uint8_t* origin, ptrdiff_t step, uint32_t alpha, uint32_t beta,
                                   const uint8_t* tc0, const uint8_t* strengths) {
  constexpr EdgeSet everyOtherLine = {Component::luma, Direction::vertical, 1, lumaMbaff.lines / 2};
  for (int first = 0; first < 2; ++first) {
    const Thresholds thresholds =
        level >= 2 ? foldedTo16Bits(alpha, beta, first == 1) : atFullWidth(alpha, beta);
    filterByLines<everyOtherLine, lumaRules>(
        Block<uint8_t>{origin + first * step, 2 * step, thresholds, {}, tc0, strengths});
  }
}

}  // namespace

OrbStatus orbiFilterDeblockingLuma_VerEdge_MBAFF_H264_8u_C1IR(uint8_t* pSrcDst, int step,
                                                              uint32_t alpha, uint32_t beta,
                                                              const uint8_t* pTc0,
                                                              const uint8_t* pBS) {
  if (anyNull(pSrcDst, pTc0, pBS)) return orbStatusNullPointer;
  if (alpha == 0 || segmentWord(pBS) == 0) return orbStatusNoError;

  if (fitBytes(alpha, beta)) {
    orbiDeblock_H264<lumaMbaff, lumaRules>(
        Block<uint8_t>{pSrcDst, step, atFullWidth(alpha, beta), {}, pTc0, pBS});
  } else {
    filterLumaWithLargeThresholds(pSrcDst, step, alpha, beta, pTc0, pBS);
  }
  return orbStatusNoError;
}

OrbStatus orbiFilterDeblockingChroma_VerEdge_MBAFF_H264_8u_C1IR(uint8_t* pSrcDst, int step,
                                                                uint32_t alpha, uint32_t beta,
                                                                const uint8_t* pTc0,
                                                                const uint8_t* pBS) {
  if (anyNull(pSrcDst, pTc0, pBS)) return orbStatusNullPointer;
  if (alpha == 0 || segmentWord(pBS) == 0) return orbStatusNoError;

  Block<uint8_t> block = {pSrcDst, step, atFullWidth(alpha, beta), {}, pTc0, pBS};
  if (level >= 2 && segmentWord(pBS) == inEverySegment(pBS[0])) {
    // With four equal strengths only the low bytes of the thresholds count.
    block.outer = thresholdsOf(uint8_t(alpha), uint8_t(beta));
    orbiDeblock_H264<chromaMbaff, uniformChromaRules>(block);
  } else if (fitBytes(alpha, beta)) {
    orbiDeblock_H264<chromaMbaff, chromaRules>(block);
  } else {
    filterByLines<chromaMbaff, chromaRules>(block);
  }
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::h264
