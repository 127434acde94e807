/*
 * Registers rows for the H.264 deblocking filters, with one helper for each shape of call: plain
 * arguments, MBAFF, and a record for 4:2:2 or for 10 bits. The 8-bit rows filter the shared
 * macroblock buffer in place, and the 10-bit rows a widened picture of their own. Thresholds are
 * the same throughout, scaled for 10 bits, so rows differ by filter and strengths.
 */
#include <array>

#include "bench/pictures.h"
#include "bench/table.h"
#include "orb.h"

namespace orb::bench {
namespace {

using Strengths = std::array<uint8_t, 16>;

// Filling an array that starts uninitialised is allowed in a constant expression only from C++20
// on.
template <class T>
constexpr std::array<T, 16> allOf(T value) {
  std::array<T, 16> values;
  values.fill(value);
  return values;
}

constexpr Strengths inter = allOf<uint8_t>(2);
// Four strengths for each of four edges. The first edge, on the macroblock's border, gets 4 and so
// the strong filter; the inner edges get 3, which still clips by tc0.
constexpr Strengths intra = {4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};

// The peer's thresholds.
constexpr uint8_t alpha[2] = {40, 40}, beta[2] = {10, 10};
constexpr auto tc0 = allOf<uint8_t>(2);

// The closure holds a copy of the strengths, although they arrive by reference, so data() stays
// valid after this returns.
void addBlockRow(const Row& row, auto* filter, const Strengths& strengths) {
  addRow(row, [=] { filter(macroblock, blockStep, alpha, beta, tc0.data(), strengths.data()); });
}

// Twice the step visits every other row, as for one field of a frame. Only one edge is filtered,
// hence single thresholds in place of pairs.
void addMbaffRow(const Row& row, auto* filter) {
  addRow(row,
         [=] { filter(macroblock, 2 * blockStep, alpha[0], beta[0], tc0.data(), inter.data()); });
}

void add422Row(const Row& row, auto* filter) {
  // The closure copies the record, but not what it points to. That works because the tables have
  // static lifetime.
  const OrbiDeblockEdge_8u info = {macroblock, blockStep, alpha, beta, tc0.data(), inter.data()};
  addRow(row, [=] { filter(&info); });
}

void add10BitRow(const Row& row, auto* filter) {
  // Four times the 8-bit values, as the samples are: 40 becomes 160, 10 becomes 40 and tc0 goes
  // from 2 to 8. They are static because the record keeps pointers to them.
  static constexpr uint16_t alpha10[2] = {160, 160}, beta10[2] = {40, 40};
  static constexpr auto tc10 = allOf<uint16_t>(8);
  static std::vector<uint16_t> picture = [] {
    std::vector<uint16_t> samples(src, src + 32 * blockStep);
    // The largest sample becomes 255 * 4 = 1020, which still fits in 10 bits.
    for (uint16_t& sample : samples) sample *= 4;
    return samples;
  }();
  // Starting at row 8, column 16 leaves picture above and to the left, since the filters also use
  // samples across the outer edge.
  const OrbiDeblockEdge_16u info = {
      &picture[8 * blockStep + 16], blockStep, alpha10, beta10, tc10.data(), inter.data(), 10};
  addRow(row, [=] { filter(&info); });
}

const Section section([] {
  addBlockRow({"h264/deblock_luma_horizontal", "ffmpeg/h264_deblock_4_horizontal_edges", 1.25},
              orbiFilterDeblockingLuma_HorEdge_H264_8u_C1IR, inter);
  addBlockRow({"h264/deblock_luma_vertical", "ffmpeg/h264_deblock_4_vertical_edges", 1.0},
              orbiFilterDeblockingLuma_VerEdge_H264_8u_C1IR, inter);
  addBlockRow({"h264/deblock_luma_horizontal_strength_4"},
              orbiFilterDeblockingLuma_HorEdge_H264_8u_C1IR, intra);
  addBlockRow({"h264/deblock_luma_vertical_strength_4"},
              orbiFilterDeblockingLuma_VerEdge_H264_8u_C1IR, intra);
  addBlockRow({"h264/deblock_chroma_horizontal"}, orbiFilterDeblockingChroma_HorEdge_H264_8u_C1IR,
              inter);
  addBlockRow({"h264/deblock_chroma_vertical"}, orbiFilterDeblockingChroma_VerEdge_H264_8u_C1IR,
              inter);
  add422Row({"h264/deblock_chroma_422_horizontal"},
            orbiFilterDeblockingChroma422HorEdge_H264_8u_C1IR);
  add422Row({"h264/deblock_chroma_422_vertical"},
            orbiFilterDeblockingChroma422VerEdge_H264_8u_C1IR);
  addMbaffRow({"h264/deblock_luma_mbaff"}, orbiFilterDeblockingLuma_VerEdge_MBAFF_H264_8u_C1IR);
  addMbaffRow({"h264/deblock_chroma_mbaff"}, orbiFilterDeblockingChroma_VerEdge_MBAFF_H264_8u_C1IR);
  add10BitRow({"h264/deblock_luma_horizontal_10_bit"},
              orbiFilterDeblockingLumaHorEdge_H264_16u_C1IR);
  add10BitRow({"h264/deblock_luma_vertical_10_bit"}, orbiFilterDeblockingLumaVerEdge_H264_16u_C1IR);
  add10BitRow({"h264/deblock_chroma_horizontal_10_bit"},
              orbiFilterDeblockingChromaHorEdge_H264_16u_C1IR);
  add10BitRow({"h264/deblock_chroma_vertical_10_bit"},
              orbiFilterDeblockingChromaVerEdge_H264_16u_C1IR);
});

}  // namespace
}  // namespace orb::bench
