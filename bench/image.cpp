/*
 * Registers rows for whole-picture operations: copying and rearranging, arithmetic with a scale
 * factor, and box filters. Two-buffer rows go from src to dst, while in-place rows work on dst and
 * so meet whatever earlier runs left in it. Most work is set against a memcpy of as many bytes as
 * its larger operand, since memory sets the pace at this size.
 */
#include "bench/pictures.h"
#include "bench/table.h"
#include "orb.h"

namespace orb::bench {
namespace {

constexpr OrbiRoiSize size = {width, height};
// Steps are in bytes, so a row of 16-bit samples takes twice the width.
constexpr int step16 = 2 * width;

// The peers copy the bytes of the larger operand.
const std::string bytes1 = "memcpy/1080p", bytes2 = "memcpy/1080p_x2", bytes3 = "memcpy/1080p_x3",
                  bytes4 = "memcpy/1080p_x4";

void addMovement() {
  addRow({"image/copy", bytes1, 1.25}, [] { orbiCopy_8u_C1R(src, width, dst, width, size); });
  // The 32 spare bytes keep rows from adjoining, so the picture cannot be copied as a single run.
  addRow({"image/copy_padded", bytes1, 1.25},
         [] { orbiCopy_8u_C1R(src, width + 32, dst, width + 32, size); });
  addRow({"image/copy_C3", bytes3, 1.25},
         [] { orbiCopy_8u_C3R(src, 3 * width, dst, 3 * width, size); });
  addRow({"image/fill", bytes1, 1.25}, [] { orbiSet_8u_C1R(7, dst, width, size); });
  addRow(withSecondPeer({"image/convert_16s8u", bytes2, 2.5}, "opencv/convert_16s8u"),
         [] { orbiConvert_16s8u_C1R(as<int16_t>(src), step16, dst, width, size); });
  addRow(withSecondPeer({"image/convert_8u16s", bytes2, 2.5}, "opencv/convert_8u16s"),
         [] { orbiConvert_8u16s_C1R(src, width, as<int16_t>(dst), step16, size); });

  // The fourth plane follows cr directly, so that buffer must have room for two. The three-plane
  // call leaves this entry alone. The array is static because the lambdas capture nothing.
  static const uint8_t* const planes[] = {src, cb, cr, cr + pixels};
  addRow(withSecondPeer({"image/interleave_P3", bytes3, 4}, "opencv/merge_P3"),
         [] { orbiCopy_8u_P3C3R(planes, width, dst, 3 * width, size); });
  addRow(withSecondPeer({"image/interleave_P4", bytes4}, "opencv/merge_P4"),
         [] { orbiCopy_8u_P4C4R(planes, width, dst, 4 * width, size); });
  addRow(withSecondPeer({"image/mirror_C1", bytes1}, "opencv/flip_both_C1_to_another_image"),
         [] { orbiMirror_8u_C1IR(dst, width, size, orbFlipBothAxes); });
  addRow(withSecondPeer({"image/mirror_C3", bytes3}, "opencv/flip_both_C3_to_another_image"),
         [] { orbiMirror_8u_C3IR(dst, 3 * width, size, orbFlipBothAxes); });
  addRow(withSecondPeer({"image/swap_channels", bytes4}, "opencv/bgra_to_rgba_to_another_image"),
         [] {
           // Exchanges the first and third channels. Applied twice it restores the picture, so
           // repeated runs in place do not wear it down.
           constexpr int order[] = {2, 1, 0, 3};
           orbiSwapChannels_8u_C4IR(dst, 4 * width, size, order);
         });
}

void addArithmetic() {
  // The offset counts samples, so the second operand starts 2 * pixels bytes into src and does not
  // overlap the first.
  int16_t *const first = as<int16_t>(src), *const second = first + pixels;
  int16_t* const image = as<int16_t>(dst);
  // Results are multiplied by 2 to the power of -scale: -2 means times 4, and 2 means a division
  // by 4, which needs rounding.
  for (const int scale : {-2, 0, 1, 2}) {
    const std::string suffix = "_scale_" + std::to_string(scale);
    addRow(withSecondPeer({"image/add" + suffix, bytes2, 2.5}, "opencv/add_16s" + suffix),
           [=] { orbiAdd_16s_C1IRSfs(first, step16, image, step16, size, scale); });
    addRow(
        withSecondPeer({"image/sub_two_sources" + suffix, bytes2, 2.5}, "opencv/sub_16s" + suffix),
        [=] { orbiSub_16s_C1RSfs(first, step16, second, step16, image, step16, size, scale); });
    // The product of two 16-bit samples can reach 2^30. Times 4 that is 2^32, too much for 32
    // bits, and any product from 2^29 on already leaves the signed range.
    addRow(withSecondPeer({"image/mul" + suffix, bytes2, 4},
                          "opencv/mul_16s" + suffix + (scale < 0 ? "_overflowing_past_2^29" : "")),
           [=] { orbiMul_16s_C1IRSfs(first, step16, image, step16, size, scale); });
    addRow(withSecondPeer({"image/mul_constant_8u" + suffix, bytes1, 4},
                          "opencv/mul_constant_8u" + suffix),
           [=] { orbiMulC_8u_C1IRSfs(3, dst, width, size, scale); });
  }
  // Together the two limits clamp to -9..9, so 20 becomes 9.
  addRow({"image/threshold", bytes2, 2.5},
         [=] { orbiThreshold_LTValGTVal_16s_C1IR(image, step16, size, -9, -9, 9, 9); });
}

// The first three rows should take the same time. The last mask is over 32,768 samples, whose sums
// fill unsigned lanes.
void addBoxFilter() {
  // A side of 191 covers 36,481 samples. Times a 16-bit range of 65,535 that is about 2.39
  // billion, above 2^31 but below 2^32.
  for (const int side : {3, 15, 63, 191})
    addRow(withSecondPeer({"image/box_" + std::to_string(side), bytes2},
                          "opencv/blur_16s_" + std::to_string(side) + "_to_another_image"),
           [=] {
             orbiFilterBox_16s_C1IR(as<int16_t>(dst), 2 * (width + 64), size, {side, side}, {0, 0});
           });
}

const Section section([] {
  addMovement();
  addArithmetic();
  addBoxFilter();
});

}  // namespace
}  // namespace orb::bench
