/* A call or two of each family, from C. Usage: client [LEVEL THAT THE PROCESSOR SHOULD GET] */
#include <orb.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Shared by every check; main reduces it to an exit status of 0 or 1. */
static int failures;

/* A failure is printed and counted but does not stop the run, so the later calls still get their
   turn. */
static void check(int holds, const char* what) {
  if (holds) return;
  printf("failed: %s\n", what);
  ++failures;
}
/* The condition is evaluated once, so it may hold calls with side effects. */
#define CHECK(condition) check(condition, #condition)

static void callCore(void) {
  int16_t* values = orbMalloc(40 * sizeof *values);
  CHECK(orbsSet_16s(0x123, values, 40) == orbStatusNoError);
  CHECK(orbsLShiftC_16s(values, 4, values, 40) == orbStatusNoError && values[20] == 0x1230);
  CHECK(strcmp(orbGetStatusString(orbsZero_8u(NULL, 1)), "Null pointer error") == 0);
  orbFree(values);
}

static void callImage(void) {
  const OrbiRoiSize size = {20, 2}, row = {20, 1}, mask = {1, 2};
  const OrbiPoint anchor = {0, 0};
  uint8_t bytes[40];
  int16_t samples[40];
  CHECK(orbiSet_8u_C1R(5, bytes, 20, size) == orbStatusNoError);
  CHECK(orbiConvert_8u16s_C1R(bytes, 20, samples, 40, size) == orbStatusNoError);
  /* 5 * -7 is -35, and the scale factor of 1 halves it to -17.5, which comes out as -18. The
     second row keeps its 5. */
  CHECK(orbiMulC_16s_C1IRSfs(-7, samples, 40, row, 1) == orbStatusNoError && samples[9] == -18);
  CHECK(orbiAddC_16s_C1IRSfs(1, samples, 40, row, 0) == orbStatusNoError);
  /* The mask is one wide and two high, so it reads the row below the region: (-17 + 5) / 2 is -6. */
  CHECK(orbiFilterBox_16s_C1IR(samples, 40, row, mask, anchor) == 0 && samples[9] == -6);
}

/* A DC coefficient of 4 is half a step, which only level 0 rounds up in every row. */
static void callJpeg(int level) {
  int16_t block[64] = {4};
  CHECK(orbiDCT8x8Inv_16s_C1I(block) == orbStatusNoError && block[0] == 1);
  CHECK(block[3 * 8] == (level == 0));
}

static void callH264Entropy(void) {
  /* A fixed-length token for three coefficients, all trailing ones; their signs; no zeros. */
  uint32_t words[2] = {0x2D000000, 0}, *word = words;
  const int32_t list[] = {0, 1, 1, 1, 0, 0, -1}, scan[16] = {0, 1, 2};
  OrbiHuffmanTable_32s* table = NULL;
  CHECK(orbiHuffmanTableInitAlloc_32s(list, &table) == orbStatusNoError);
  const OrbiHuffmanTable_32s* tables[4] = {NULL, NULL, NULL, table};
  int16_t block[16], *coeffs = block, totalCoeff;
  int offset = 31;
  /* The bits 001011 are the token, 0, 1, 0 the signs from the last coefficient back to the first,
     and one more 0 says that there are no zeros. Those ten bits take the offset from 31 to 21. */
  CHECK(orbiDecodeCAVLCCoeffs_H264_1u16s(&word, &offset, &totalCoeff, &coeffs, 8, 16, tables,
                                         tables, tables, scan) == orbStatusNoError);
  CHECK(totalCoeff == 3 && block[0] == 1 && block[1] == -1 && block[2] == 1 && offset == 21);
  orbiHuffmanTableFree_32s(table);
}

static void callH264Inter(void) {
  uint8_t ramp[8 * 8], block[8 * 8];
  for (int i = 0; i < 8 * 8; ++i) ramp[i] = (uint8_t)(4 * i);
  const OrbiMotionBlock_8u motion = {{ramp}, 8, {block}, 8, {8, 8}, {8, 8}, {0, 0}, {1, 2}};
  /* Sample 27 of the ramp is 108; a quarter of a column adds 1 and half a row adds 16. It lies far
     enough inside that the six-tap filters stay within the ramp. */
  CHECK(orbiInterpolateLumaBlock_H264_8u_P1R(&motion) == orbStatusNoError && block[27] == 125);
  /* A weight of 128 over 2^7 is one, so just the offset of 3 shows: 125 becomes 128. */
  CHECK(orbiUniDirWeightBlock_H264_8u_C1R(block, 8, 7, 128, 3, 8, 8) == orbStatusNoError);
  CHECK(block[27] == 128);
}

/* DC prediction without neighbours gives 128, and the first block's DC of 4 * 256 adds 16 to it. */
static void callH264Reconstruct(void) {
  const uint32_t modes[16] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  int16_t levels[16] = {4}, *stream = levels;
  uint8_t luma[16 * 16];
  CHECK(orbiReconstructLumaIntraMB_H264_16s8u_C1R(&stream, luma, 16, modes, 2, 28, 0xFF) ==
        orbStatusNoError);
  /* (4 * 256 + 32) >> 6 is 16. The other blocks have no coefficients and predict 144 from their
     neighbours, so the stream moves on by one block. */
  CHECK(luma[0] == 144 && luma[255] == 144 && stream == levels + 16);
}

static void callH264Deblock(void) {
  const uint8_t alpha[2] = {40, 40}, beta[2] = {10, 10}, tc0[16] = {0, 0, 0, 0, 1, 1, 1, 1};
  const uint8_t strengths[16] = {0, 0, 0, 0, 2, 2, 2, 2};
  uint8_t block[16 * 16];
  for (int i = 0; i < 16 * 16; ++i) block[i] = i % 16 < 4 ? 100 : 116;
  /* Only the edge at column 4 has a strength. Both its sides are flat, so its limit is 1 + 1 + 1
     and 100 becomes 103, while column 5 may move by 1, from 116 to 115. */
  CHECK(orbiFilterDeblockingLuma_VerEdge_H264_8u_C1IR(block, 16, alpha, beta, tc0, strengths) == 0);
  CHECK(block[9 * 16 + 3] == 103 && block[9 * 16 + 5] == 115);
}

static void callMpeg4(void) {
  uint8_t ramp[9 * 9], block[8 * 8];
  for (int i = 0; i < 9 * 9; ++i) ramp[i] = (uint8_t)(i % 9 * 10);
  CHECK(orbiCopy8x8QP_MPEG4_8u_C1R(ramp, 9, block, 8, 10, 0) == orbStatusNoError);
  /* The half-sample taps mirror at the ramp's ends. The first sum is 140, and (140 + 16) >> 5 is
     4. */
  CHECK(block[0] == 4 && block[1] == 15 && block[63] == 76);
}

static void callColor(void) {
  uint8_t red[2][32][3] = {{{0}}}, y[2][32], cb[16], cr[16];
  uint16_t shown[2][32];
  uint8_t* const planes[3] = {y[0], cb, cr};
  const int steps[3] = {32, 16, 16};
  const OrbiRoiSize size = {32, 2};
  for (int i = 0; i < 64; ++i) red[i / 32][i % 32][2] = 255;
  CHECK(orbiBGRToYCbCr420_8u_C3P3R(red[0][0], 96, planes, steps, size) == orbStatusNoError);
  CHECK(y[1][20] == 82 && cb[10] == 90 && cr[10] == 240);
  orbiYCbCr420ToBGR565_8u16u_P3C3R((const uint8_t* const*)planes, steps, shown[0], 64, size);
  CHECK(shown[1][20] == 0xF800);
}

static void callResize(void) {
  const OrbiRoiSize from = {24, 8}, to = {18, 6};
  const OrbiRoiRect all = {0, 0, 24, 8};
  uint8_t src[8][24], dst[6][18];
  memset(src, 77, sizeof src);
  for (int method = orbResizeNearest; method <= orbResizeLanczos; method *= 2) {
    /* Cleared each time, so that what the last method wrote cannot pass for the result of this
       one. */
    memset(dst, 0, sizeof dst);
    CHECK(orbiResize_8u_C1R(src[0], from, 24, all, dst[0], 18, to, 0.75, 0.75, method) == 0);
    CHECK(dst[0][0] == 77 && dst[3][9] == 77 && dst[5][17] == 77);
  }
}

static void callVideo(void) {
  const OrbiRoiSize plane = {24, 8}, from = {12, 8}, to = {6, 6};
  const OrbiRoiRect all = {0, 0, 12, 8};
  uint8_t combed[8][24], smooth[8][24], less[6][12];
  for (int i = 0; i < 8; ++i) memset(combed[i], i % 2 ? 90 : 10, 24);
  CHECK(orbiDeinterlaceFilterCAVT_8u_C1R(combed[0], 24, smooth[0], 24, 1, plane) == 0);
  for (int method = orbResizeNearest; method <= orbResizeSuper; method *= 2) {
    memset(less, 0, sizeof less);
    CHECK(orbiResizeYUV422_8u_C2R(smooth[0], from, 24, all, less[0], 12, to, 0.5, 0.75, method) ==
          0);
    /* The even rows hold 10 and the odd ones 90, so a 10 in the last row shows that the filter
       replaced the odd rows. */
    CHECK(less[2][0] == 10 && less[5][11] == 10);
  }
}

int main(int argc, char** argv) {
  const int level = argc > 1 ? atoi(argv[1]) : 5;
#ifdef SEES_LEVEL
  extern int32_t orbCpuVariant;
  /* Comes before the first call into the library, so the level must be set by then. */
  CHECK(orbCpuVariant == level);
#endif
  callCore();
  callImage();
  callJpeg(level);
  callH264Entropy();
  callH264Inter();
  callH264Reconstruct();
  callH264Deblock();
  callMpeg4();
  callColor();
  callResize();
  callVideo();
  return failures != 0;
}
