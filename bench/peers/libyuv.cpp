/*
 * Registers libyuv's conversions and scalings as peers, all working from the shared source buffers
 * into the shared target. The CPU mask is set once, before any of them is timed.
 */
#include <libyuv.h>

#include "bench/pictures.h"
#include "bench/table.h"

namespace orb::bench {
namespace {

const Section section([] {
  using namespace libyuv;
  // Keeping kCpuInitialized in the mask tells libyuv that detection is done, so it does not detect
  // the processor again and undo the cap.
  MaskCpuFlags(kCpuInitialized | kCpuHasX86 | kCpuHasSSE2 | kCpuHasSSSE3 | kCpuHasSSE41);
  constexpr int w = width, h = height;
  addPeer("libyuv/420_to_bgr", [] { I420ToRGB24(src, w, cb, w / 2, cr, w / 2, dst, 3 * w, w, h); });
  addPeer("libyuv/420_to_565",
          [] { I420ToRGB565(src, w, cb, w / 2, cr, w / 2, dst, 2 * w, w, h); });
  addPeer("libyuv/422_to_bgra", [] { YUY2ToARGB(src, 2 * w, dst, 4 * w, w, h); });
  addPeer("libyuv/bgra_to_420", [] {
    ARGBToI420(src, 4 * w, dst, w, dst + pixels, w / 2, dst + 2 * pixels, w / 2, w, h);
  });
  addPeer("libyuv/420_to_packed_422",
          [] { I420ToYUY2(src, w, cb, w / 2, cr, w / 2, dst, 2 * w, w, h); });
  addPeer("libyuv/area_to_540p",
          [] { ScalePlane(src, w, w, h, dst, w / 2, w / 2, h / 2, kFilterBox); });
  addPeer("libyuv/linear_720p_to_1080p",
          [] { ScalePlane(src, 1280, 1280, 720, dst, w, w, h, kFilterBilinear); });
});

}  // namespace
}  // namespace orb::bench
