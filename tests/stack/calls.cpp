// Compiled with -mpreferred-stack-boundary=2, as a caller that keeps the stack pointer a multiple
// of 4 and no more: each call finds it wherever the code before it left it.
#include "tests/stack/calls.h"

namespace orb::test {

// Each call stores its status in the next entry of r.statuses, so the number of calls has to match
// callCount, 18: one more would write past the array. The test compares the whole of Results byte
// for byte between runs, so a call added here may depend on nothing but the prepared input.
void callEveryFamily(Calls& calls) {
  Calls::Results& r = calls.results;
  OrbStatus* status = r.statuses;
  const uint8_t* picture = calls.picture;
  const OrbiRoiSize whole = {side, side};
  const uint8_t* const planes[3] = {picture, picture + side * side, picture + 2 * side * side};
  // Each chroma plane has 16 x 16 = 256 samples, so the second starts at 1024 + 256 = 1280, which
  // is side * side * 5 / 4.
  const uint8_t* const planes420[3] = {picture, picture + side * side,
                                       picture + side * side * 5 / 4};
  const int steps420[3] = {side, side / 2, side / 2};

  *status++ = orbsCopy_8u(picture, r.copied, sizeof r.copied);
  *status++ = orbsSet_16s(-3, r.set, 200);

  *status++ = orbiCopy_8u_C3R(picture, rgbStep, r.image, rgbStep, whole);
  *status++ =
      orbiAdd_16s_C1RSfs(calls.residuals, 32, calls.residuals + 64, 32, r.sum, 32, {16, 4}, 1);

  *status++ = orbiDCT8x8Inv_16s_C1I(r.block);
  *status++ = orbiDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R(calls.coefficients, r.quarter, 4,
                                                       calls.quantisation);
  *status++ = orbiYCbCrToRGB_JPEG_8u_P3C3R(planes, side, r.jpegRgb, rgbStep, whole);

  // Strengths of 4 on the macroblock's edge, and of H.264's other kinds inside.
  static const uint8_t alpha[2] = {40, 28}, beta[2] = {12, 9};
  static const uint8_t tc0[16] = {0, 0, 0, 0, 2, 2, 1, 1, 3, 0, 1, 2, 1, 1, 0, 4};
  static const uint8_t strengths[16] = {4, 4, 4, 4, 2, 2, 1, 1, 3, 0, 1, 2, 1, 1, 0, 3};
  *status++ = orbiFilterDeblockingLuma_VerEdge_H264_8u_C1IR(r.deblocked + 8 * side + 8, side, alpha,
                                                            beta, tc0, strengths);
  *status++ = orbiInterpolateLuma_H264_8u_C1R(picture + 8 * side + 8, side, r.predicted, 16, 1, 2,
                                              {16, 16});
  // The function takes the address of a pointer, which the array r.residuals can't supply by
  // itself.
  int16_t* stream = r.residuals;
  *status++ = orbiReconstructLumaInterMB_H264_16s8u_C1R(&stream, r.macroblock, 16, 0x1FFFE, 28);

  // No component goes beyond 4 either way, so the 8x8 block at (12, 12) stays inside the picture
  // even in whole samples: 12 - 4 = 8 and 19 + 4 = 23.
  static const OrbiMotionVector_16s vectors[5] = {{2, -3}, {-4, 1}, {3, 3}, {0, -2}, {1, 4}};
  *status++ = orbiCopy16x16QP_MPEG4_8u_C1R(picture + 8 * side + 8, side, r.quarterSample, 16, 5, 0);
  *status++ =
      orbiOBMC8x8HP_MPEG4_8u_C1R(picture + 12 * side + 12, side, r.overlapped, 8, &vectors[0],
                                 &vectors[1], &vectors[2], &vectors[3], &vectors[4], 0);

  uint8_t* const outPlanes[3] = {r.planes, r.planes + side * side, r.planes + side * side * 5 / 4};
  *status++ = orbiYCbCr420ToRGB_8u_P3C3R(planes420, steps420, r.rgb, rgbStep, whole);
  *status++ = orbiBGRToYCbCr420_8u_C3P3R(picture, rgbStep, outPlanes, steps420, whole);

  *status++ = orbiResize_8u_C1R(picture, whole, side, {0, 0, side, side}, r.resized, 48, {48, 48},
                                1.5, 1.5, orbResizeCubic);
  *status++ = orbiResize_8u_C3R(picture, whole, rgbStep, {0, 0, side, side}, r.resizedRgb, 3 * 40,
                                {40, 40}, 1.25, 1.25, orbResizeLinear);

  *status++ = orbiDeinterlaceFilterTriangle_8u_C1R(picture, side, r.blended, side, whole, 170, 0);
  *status++ = orbiDeinterlaceEdgeDetect_8u_C1R(picture, side, r.field, side, whole, 1, 1);

  // The test expects four different values from its four offsets. This function's own frame shifts
  // them all alike, so only their differences count; a prologue that realigned the stack would
  // make them equal.
  uintptr_t stackPointer;
  asm volatile("mov %%esp, %0" : "=r"(stackPointer));
  calls.stackOffset = int(stackPointer % 16);
}

}  // namespace orb::test
