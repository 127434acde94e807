/*
 * Registers timing rows for colour conversion: 4:2:0 and packed 4:2:2 to BGR, the way back, and
 * changes between YUV layouts. Rows read the shared buffers src, cb and cr and write into dst, so
 * one row overwrites the output of another. The same plane pointers and steps serve for planar
 * input and planar output.
 */
#include "bench/pictures.h"
#include "bench/table.h"
#include "orb.h"

namespace orb::bench {
namespace {

constexpr int w = width;
constexpr OrbiRoiSize size{width, height};
// In bytes: with w = 1920 a chroma row takes 960, as 4:2:0 needs.
constexpr int steps[] = {w, w / 2, w / 2};
const uint8_t* const from[] = {src, cb, cr};
// The planes lie `pixels` bytes apart because the RGB plane rows fill each one completely.
// Subsampled chroma leaves part of its plane unused.
uint8_t* const to[] = {dst, dst + pixels, dst + 2 * pixels};

void addDecoders() {
  addRow(withSecondPeer({"color/420_to_bgr", "libyuv/420_to_bgr", 1.1}, "opencv/i420_to_bgr"),
         [] { orbiYCbCr420ToBGR_8u_P3C3R(from, steps, dst, 3 * w, size); });
  // A 565 pixel has 16 bits, so a row of w pixels is 2 * w bytes.
  addRow({"color/420_to_565", "libyuv/420_to_565", 1.1},
         [] { orbiYCbCr420ToBGR565_8u16u_P3C3R(from, steps, as<uint16_t>(dst), 2 * w, size); });
  addRow({"color/420_to_bgra_filtered"},
         [] { orbiYCrCb420ToBGR_Filter_8u_P3C4R(from, steps, dst, 4 * w, size, 255); });
  addRow(withSecondPeer({"color/422_to_bgra", "libyuv/422_to_bgra", 1.1}, "opencv/yuy2_to_bgra"),
         [] { orbiYCbCr422ToBGR_8u_C2C4R(src, 2 * w, dst, 4 * w, size, 255); });
  addRow({"color/422_to_565"},
         [] { orbiYCbCr422ToBGR565_8u16u_C2C3R(src, 2 * w, as<uint16_t>(dst), 2 * w, size); });
  addRow({"color/yuv_to_rgb_planes"}, [] { orbiYUV420ToRGB_8u_P3(from, to, size); });
}

void addEncoders() {
  addRow(withSecondPeer({"color/bgra_to_420", "libyuv/bgra_to_420", 1.75},
                        "opencv/bgra_to_yv12_chroma_of_one_pixel"),
         [] { orbiBGRToYCrCb420_8u_AC4P3R(src, 4 * w, to, steps, size); });
  addRow({"color/bgr_to_420", "opencv/bgr_to_i420_chroma_of_one_pixel"},
         [] { orbiBGRToYCbCr420_8u_C3P3R(src, 3 * w, to, steps, size); });
  addRow({"color/565_to_422"},
         [] { orbiBGR565ToYCbCr422_16u8u_C3C2R(as<uint16_t>(src), 2 * w, dst, 2 * w, size); });
  addRow({"color/rgb_to_yuv"}, [] { orbiRGBToYUV420_8u_C3P3R(src, 3 * w, to, steps, size); });
  addRow({"color/rgb_planes_to_yuv"}, [] { orbiRGBToYUV420_8u_P3(from, to, size); });
}

void addLayouts() {
  addRow({"color/420_to_packed_422", "libyuv/420_to_packed_422", 1.1},
         [] { orbiYCrCb420ToYCbCr422_8u_P3C2R(from, steps, dst, 2 * w, size); });
  addRow({"color/packed_422_to_420"},
         [] { orbiYCbCr422ToYCrCb420_8u_C2P3R(src, 2 * w, to, steps, size); });
  addRow({"color/swap_422"}, [] { orbiCbYCr422ToYCbCr422_8u_C2R(src, 2 * w, dst, 2 * w, size); });
  // 4:1:1 chroma is a quarter as wide but has full height. With w = 1920 it fills 480 bytes of
  // each 960-byte step, and the rest is padding.
  addRow({"color/420_to_411"}, [] { orbiYCbCr420To411_8u_P3R(from, steps, to, steps, size); });
  // The input chroma is one interleaved plane, so its step is w and not w / 2.
  addRow({"color/vertical_filter"}, [] {
    orbiYCbCr420ToYCrCb420_Filter_8u_P2P3R(src, w, cb, w, to, steps, size, orbSliceWhole);
  });
}

const Section section([] {
  addDecoders();
  addEncoders();
  addLayouts();
});

}  // namespace
}  // namespace orb::bench
