// The kernels by themselves. Whole pictures are in peers/libjpeg.cpp.
#include <cstring>

#include "bench/pictures.h"
#include "bench/table.h"
#include "orb.h"

namespace orb::bench {
namespace {

// The transform overwrites its input, so each run copies 64 samples afresh; otherwise it would
// transform its own last result. The copy is part of the measured time. Taking the type from one
// kernel admits any other with the same signature.
void addInPlace(const Row& row, decltype(&orbiDCT8x8Inv_16s_C1I) transform) {
  addRow(row, [=] {
    alignas(16) int16_t block[64];
    std::memcpy(block, src, sizeof block);
    transform(block);
  });
}

// The first 64 16-bit values of cb serve as the quantisation table, so the row needs no setup.
void addDequantising(const std::string& name,
                     decltype(&orbiDCTQuantInv8x8LS_JPEG_16s8u_C1R) transform) {
  addRow({name}, [=] { transform(as<int16_t>(src), macroblock, blockStep, as<uint16_t>(cb)); });
}

void addTransforms() {
  addInPlace({"jpeg/idct_8x8_dense", "ffmpeg/mpeg4_idct_8x8_dense", 1.25}, orbiDCT8x8Inv_16s_C1I);
  addInPlace({"jpeg/idct_4x4_corner"}, orbiDCT8x8Inv_4x4_16s_C1I);
  addInPlace({"jpeg/idct_2x2_corner"}, orbiDCT8x8Inv_2x2_16s_C1I);
  addDequantising("jpeg/dequantising_idct", orbiDCTQuantInv8x8LS_JPEG_16s8u_C1R);
  addDequantising("jpeg/dequantising_idct_dc_only", orbiDCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R);
  addDequantising("jpeg/dequantising_idct_to_4x4", orbiDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R);
  addDequantising("jpeg/dequantising_idct_to_2x2", orbiDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R);
  // The closure owns the table, which therefore lives as long as the row.
  addRow({"jpeg/dequantising_idct_12_bit"}, [table = std::vector<float>(64, 0.01f)] {
    orbiDCTQuantInv8x8LS_JPEG_16s16u_C1R(as<int16_t>(src), as<uint16_t>(macroblock), blockStep,
                                         table.data());
  });
  addRow({"jpeg/zigzag"}, [] { orbiZigzagInv8x8_16s_C1(as<int16_t>(src), as<int16_t>(dst)); });
}

// Any bytes but 0xFF are a valid scan where each of eight sizes has a code of three bits.
void addLossless() {
  static OrbiDecodeHuffmanSpec spec;
  // Eight codes of three bits use up every pattern. Codes are given out in order, so 010 means
  // size 2 and two more bits follow. A sample takes at most 3 + 7 bits, so a row of 1920 needs no
  // more than 2400 bytes.
  constexpr uint8_t counts[16] = {0, 0, 8}, sizes[] = {0, 1, 2, 3, 4, 5, 6, 7};
  orbiDecodeHuffmanSpecInit_JPEG_8u(counts, sizes, &spec);
  addRow({"jpeg/lossless_differences_row"}, [] {
    // State, position and marker start from zero on every run, so each run decodes the same row.
    OrbiDecodeHuffmanState state = {};
    int position = 0, marker = 0;
    int16_t* const rows[] = {as<int16_t>(dst)};
    const OrbiDecodeHuffmanSpec* const specs[] = {&spec};
    orbiDecodeHuffmanRow_JPEG_1u16s_C1P4(src, pixels, &position, rows, width, 1, &marker, specs,
                                         &state);
  });
  // Predictor 1 uses only the left neighbour, 4 is left + above - upper left, and 7 is the mean of
  // left and above.
  for (const int predictor : {1, 4, 7})
    addRow({"jpeg/lossless_predictor_" + std::to_string(predictor) + "_row"}, [=] {
      orbiReconstructPredRow_JPEG_16s_C1(as<int16_t>(src), as<int16_t>(cb), as<int16_t>(dst), width,
                                         predictor);
    });
}

const Section section([] {
  addTransforms();
  addLossless();
  addRow({"jpeg/upsample_h2v1_row"},
         [] { orbiSampleUpRowH2V1_Triangle_JPEG_8u_C1(cb, width / 2, dst); });
  // Here cb and cr merely stand in as two neighbouring rows of one plane.
  addRow({"jpeg/upsample_h2v2_row"},
         [] { orbiSampleUpRowH2V2_Triangle_JPEG_8u_C1(cb, cr, width / 2, dst); });
  // All three planes have the full width as their step, so there is no upsampling in this time.
  addRow({"jpeg/ycbcr_to_bgr_1080p"}, [] {
    const uint8_t* const planes[] = {src, cb, cr};
    orbiYCbCrToBGR_JPEG_8u_P3C3R(planes, width, dst, 3 * width, {width, height});
  });
});

}  // namespace
}  // namespace orb::bench
