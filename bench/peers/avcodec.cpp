// FFmpeg's block kernels. They have no installed header: these declarations fit version 5.1.
#include <cstring>

#include "bench/peers/ffmpeg.h"
#include "bench/pictures.h"
#include "bench/table.h"

extern "C" {
using Qpel = void(uint8_t* dst, const uint8_t* src, ptrdiff_t step);
using ChromaMc = void(uint8_t* dst, const uint8_t* src, ptrdiff_t step, int rows, int dx, int dy);
using Hpel = void(uint8_t* dst, const uint8_t* src, ptrdiff_t step, int rows);
using Edge = void(uint8_t* edge, ptrdiff_t step, int alpha, int beta, const int8_t* tc0);
using Residual = void(uint8_t* dst, int16_t* transposedBlock, int step);  // Clears the block.

// The first table of each context is "put": [block size, largest first][position].
struct H264QpelContext {
  // The library's initializer fills this struct, so the members' order and sizes must match its
  // own layout. Here put[0] serves 16x16 blocks and put[1] serves 8x8.
  Qpel* put[4][16];
  Qpel* rest[4][16];
};
struct H264ChromaContext {
  ChromaMc* put[4];
  ChromaMc* rest[4];
};
struct Mpeg4QpelContext {
  Qpel* put[2][16];
  Qpel* rest[4][16];
};
struct HpelContext {
  Hpel* put[4][4];
  Hpel* rest[9][4];
};
void ff_h264qpel_init(H264QpelContext*, int bitDepth);
void ff_h264chroma_init(H264ChromaContext*, int bitDepth);
void ff_qpeldsp_init(Mpeg4QpelContext*);
void ff_hpeldsp_init(HpelContext*, int flags);
Edge ff_deblock_v_luma_8_sse2;  // "v" filters a horizontal edge, "h" a vertical one.
Edge ff_deblock_h_luma_8_sse2;
Residual ff_h264_idct_add_8_sse2;
Residual ff_h264_idct8_add_8_sse2;
void ff_xvid_idct_sse2(int16_t* block);
}

namespace orb::bench {
namespace {

constexpr int bitExact = 1 << 23;

// Covers a 16x16 macroblock with blocks of `size`: 4 gives 16 kernel calls and 8 gives four.
void addResidual(const std::string& name, Residual* kernel, int size) {
  addPeer(name, [=] {
    alignas(16) static const int16_t coefficients[64] = {300, -90, 0, 40, 75, 0, -30};
    alignas(16) int16_t block[64];
    for (int y = 0; y < 16; y += size)
      for (int x = 0; x < 16; x += size) {
        // The kernel clears its block, so the coefficients are copied in again before each call. A
        // 4x4 block has 16 of two bytes, so 32 bytes, and an 8x8 block has 64, so 128.
        size == 4 ? std::memcpy(block, coefficients, 32) : std::memcpy(block, coefficients, 128);
        kernel(macroblock + y * blockStep + x, block, blockStep);
      }
  });
}

void addBlockKernels() {
  // This comes before the initializers, because they choose their functions by the CPU flags in
  // force when they run.
  holdFfmpegToLevel5();
  // Static, because the peers registered below use the tables after this function has returned.
  static H264QpelContext luma;
  static H264ChromaContext chroma;
  static Mpeg4QpelContext quarter;
  static HpelContext half;
  ff_h264qpel_init(&luma, 8);
  ff_h264chroma_init(&chroma, 8);
  ff_qpeldsp_init(&quarter);
  ff_hpeldsp_init(&half, bitExact);

  addPeer("ffmpeg/h264_luma_16x16_all_16_positions", [] {
    for (Qpel* f : luma.put[0]) f(macroblock, reference, blockStep);
  });
  addPeer("ffmpeg/h264_luma_8x8_all_16_positions", [] {
    for (Qpel* f : luma.put[1]) f(macroblock, reference, blockStep);
  });
  addPeer("ffmpeg/h264_chroma_8x8_twice", [] {
    // The second block lies 32 rows below the first. With dx 3 and dy 5 in eighths, the four
    // neighbours weigh 15, 9, 25 and 15, which add up to 64, so no neighbour drops out.
    for (const int plane : {0, 32 * blockStep})
      chroma.put[0](macroblock + plane, reference + plane, blockStep, 8, 3, 5);
  });
  addResidual("ffmpeg/h264_residual_4x4_macroblock", ff_h264_idct_add_8_sse2, 4);
  addResidual("ffmpeg/h264_residual_8x8_macroblock", ff_h264_idct8_add_8_sse2, 8);
  static const int8_t tc0[4] = {2, 2, 2, 2};
  addPeer("ffmpeg/h264_deblock_4_horizontal_edges", [] {
    // Edges lie at rows 0, 4, 8 and 12. The filter also reads rows above its edge, which exist for
    // row 0 because `macroblock` starts eight rows into the target.
    for (int y = 0; y < 16; y += 4)
      ff_deblock_v_luma_8_sse2(macroblock + y * blockStep, blockStep, 40, 10, tc0);
  });
  addPeer("ffmpeg/h264_deblock_4_vertical_edges", [] {
    for (int x = 0; x < 16; x += 4)
      ff_deblock_h_luma_8_sse2(macroblock + x, blockStep, 40, 10, tc0);
  });
  addPeer("ffmpeg/mpeg4_half_16x16_all_4_positions", [] {
    for (Hpel* f : half.put[0]) f(macroblock, reference, blockStep, 16);
  });
  addPeer("ffmpeg/mpeg4_quarter_16x16_all_16_positions", [] {
    for (Qpel* f : quarter.put[0]) f(macroblock, reference, blockStep);
  });
  addPeer("ffmpeg/mpeg4_idct_8x8_dense", [] {
    alignas(16) int16_t block[64];
    // The transform works in place, so each call needs a new copy. The noise bytes run from 120 to
    // 131, so none of the 64 coefficients starts as zero.
    std::memcpy(block, src, sizeof block);
    ff_xvid_idct_sse2(block);
  });
}

const Section section(addBlockKernels);

}  // namespace
}  // namespace orb::bench
