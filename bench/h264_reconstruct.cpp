// Fully coded macroblocks. Like the peer, each call first copies its coefficients into place.
#include <array>
#include <cstring>

#include "bench/pictures.h"
#include "bench/table.h"
#include "orb.h"

namespace orb::bench {
namespace {

constexpr int qp = 28;
// With every bit set no block is skipped, wherever a call keeps its flags.
constexpr uint32_t allCoded = ~0u;
// Two planes with four DC levels each, then eight blocks of 16, which makes 136.
constexpr int chromaLength = 2 * 4 + 8 * 16;

// All nine 4x4 modes occur, so the time is a mixture and not that of one predictor.
constexpr uint32_t modes4x4[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 4, 5, 6, 7};
constexpr int32_t modes8x8[4] = {2, 3, 5, 8};
// The numbering differs by block type: 3 is plane prediction for 16x16 luma, while DC is 0 for
// chroma but 2 for 16x16 luma.
constexpr int planeMode = 3, chromaDcMode = 0;

// With all 64 entries equal their order does not matter, so one table can serve both the 4x4 and
// the 8x8 calls.
constexpr std::array<int16_t, 64> tableOf(int16_t factor) {
  std::array<int16_t, 64> factors;
  factors.fill(factor);
  return factors;
}

// A flat scaling matrix has weights of 16. Others can cost an 8x8 block a second product.
constexpr auto table = tableOf(16 * 25), weightedTable = tableOf(13 * 25);

// Refills a static buffer, points a static pointer at its start and returns that pointer's
// address. The calls take the address of a pointer, so neither a moved pointer nor changed
// coefficients carry over to the next run. Each pair of type and length has one buffer, which the
// next call with the same pair overwrites.
template <class Coefficient, int Length = 256>
Coefficient** freshStream() {
  alignas(16) static constexpr auto levels = [] {
    // Five levels that are not zero, then zeros to the end of the block.
    constexpr Coefficient block[16] = {3, -1, 0, 1, 1, 0, -1};
    std::array<Coefficient, Length> all;
    for (int i = 0; i < Length; ++i) all[i] = block[i % 16];
    return all;
  }();
  alignas(64) static Coefficient copy[Length];
  static Coefficient* stream;
  // In vectors, as the peer copies: one memcpy of this size would become a slow string move.
#pragma GCC unroll 8
  for (size_t i = 0; i < Length; i += 16 / sizeof(Coefficient)) {
    // Copies eight 16-bit or four 32-bit coefficients. Length must be a multiple of that: 136
    // takes 17 copies.
    std::memcpy(copy + i, &levels[i], 16);
    // Keeps the compiler from joining the copies into one.
    benchmark::ClobberMemory();
  }
  stream = copy;
  return &stream;
}

// The record is shared by all the 10-bit rows, and its stream pointer is null until this function
// sets it, so each run has to call it anew. Ten bits extend the QP scale by 6 for each extra bit,
// hence qp + 12.
const OrbiResidualPlane_32s16u* tenBitPlane() {
  static OrbiResidualPlane_32s16u plane = {
      nullptr, as<uint16_t>(macroblock), blockStep / 2, allCoded, qp + 12, table.data(), 0, 10};
  plane.ppSrcCoeff = freshStream<int32_t>();
  return &plane;
}

void addInterRows() {
  addRow({"h264/inter_4x4_flat", "ffmpeg/h264_residual_4x4_macroblock", 1.25}, [] {
    orbiReconstructLumaInterMB_H264_16s8u_C1R(freshStream<int16_t>(), macroblock, blockStep,
                                              allCoded, qp);
  });
  // For 4x4 blocks the shift is QP / 6 - 4: QP 28 gives 0, while QP 20 gives -1, a right shift
  // with rounding.
  for (const int rowQp : {qp, 20})  // Below QP 24 dequantisation also rounds.
    addRow({"h264/inter_4x4_scaled_qp" + std::to_string(rowQp),
            "ffmpeg/h264_residual_4x4_macroblock", 1.25},
           [=] {
             orbiReconstructLumaInter4x4MB_H264_16s8u_C1R(
                 freshStream<int16_t>(), macroblock, blockStep, allCoded, rowQp, table.data(), 0);
           });
  // The closure keeps only a pointer, which is enough because both tables are static.
  for (const auto* factors : {&table, &weightedTable})
    addRow({factors == &table ? "h264/inter_8x8_flat" : "h264/inter_8x8_weighted",
            "ffmpeg/h264_residual_8x8_macroblock", 1.25},
           [=] {
             orbiReconstructLumaInter8x8MB_H264_16s8u_C1R(
                 freshStream<int16_t>(), macroblock, blockStep, allCoded, qp, factors->data(), 0);
           });
  addRow({"h264/inter_4x4_10bit"},
         [] { orbiReconstructLumaInter4x4_H264High_32s16u_IP1R(tenBitPlane()); });
  addRow({"h264/inter_8x8_10bit"},
         [] { orbiReconstructLumaInter8x8_H264High_32s16u_IP1R(tenBitPlane()); });
}

void addIntraRows() {
  addRow({"h264/intra_4x4"}, [] {
    orbiReconstructLumaIntraMB_H264_16s8u_C1R(freshStream<int16_t>(), macroblock, blockStep,
                                              modes4x4, allCoded, qp, 0);
  });
  addRow({"h264/intra_8x8"}, [] {
    orbiReconstructLumaIntra8x8MB_H264_16s8u_C1R(freshStream<int16_t>(), macroblock, blockStep,
                                                 modes8x8, allCoded, qp, 0, table.data(), 0);
  });
  // One block of 16 DC levels comes before the 16 luma blocks, hence 17 * 16.
  addRow({"h264/intra_16x16"}, [] {
    orbiReconstructLumaIntra16x16MB_H264_16s8u_C1R(freshStream<int16_t, 17 * 16>(), macroblock,
                                                   blockStep, planeMode, allCoded, qp, 0);
  });
  // The second plane starts 32 bytes to the right in the same rows, so one step serves both.
  addRow({"h264/intra_chroma_420"}, [] {
    orbiReconstructChromaIntraMB_H264_16s8u_P2R(freshStream<int16_t, chromaLength>(), macroblock,
                                                macroblock + 32, blockStep, chromaDcMode, allCoded,
                                                qp, 0);
  });
  addRow({"h264/intra_4x4_10bit"},
         [] { orbiReconstructLumaIntra4x4_H264High_32s16u_IP1R(tenBitPlane(), modes4x4, 0); });
  addRow({"h264/intra_8x8_10bit"},
         [] { orbiReconstructLumaIntra8x8_H264High_32s16u_IP1R(tenBitPlane(), modes8x8, 0); });
}

const Section section([] {
  addInterRows();
  addIntraRows();
});

}  // namespace
}  // namespace orb::bench
