/*
 * Times orb's deinterlacers and its resizing of packed 4:2:2 pictures. The deinterlacers are
 * measured against a plain copy of a 1080p plane, so their limits read as multiples of memcpy's
 * time. The resizes share one helper, and only the linear one has a peer.
 */
#include "bench/pictures.h"
#include "bench/table.h"
#include "orb.h"

namespace orb::bench {
namespace {

constexpr OrbiRoiSize small = {1280, 720}, full = {width, height};

void addDeinterlacers() {
  const std::string copy = "memcpy/1080p";
  addRow({"video/triangle", copy, 4},
         [] { orbiDeinterlaceFilterTriangle_8u_C1R(src, width, dst, width, full, 128, 0); });
  addRow({"video/median", copy, 4},
         [] { orbiDeinterlaceMedianThreshold_8u_C1R(src, width, dst, width, full, 4, 1, 1); });
  addRow({"video/edge_directed", copy, 10},
         [] { orbiDeinterlaceEdgeDetect_8u_C1R(src, width, dst, width, full, 0, 1); });
  addRow({"video/vertical_temporal", copy, 10},
         [] { orbiDeinterlaceFilterCAVT_8u_C1R(src, width, dst, width, 24, full); });
}

void addPackedResize(const Row& row, int method, OrbiRoiSize from, OrbiRoiSize to) {
  // One factor serves both axes, so `from` and `to` must have the same shape. The cast matters:
  // 1920 / 1280 is 1.5, but 1 in integers.
  const double factor = double(to.width) / from.width;
  addRow(row, [=] {
    // Steps are in bytes, two for each pixel: 2560 for a width of 1280.
    orbiResizeYUV422_8u_C2R(src, from, 2 * from.width, {0, 0, from.width, from.height}, dst,
                            2 * to.width, to, factor, factor, method);
  });
}

const Section section([] {
  addDeinterlacers();
  addPackedResize({"video/packed_nearest_720p_to_1080p"}, orbResizeNearest, small, full);
  addPackedResize({"video/packed_linear_720p_to_1080p", "swscale/packed_linear_720p_to_1080p", 1},
                  orbResizeLinear, small, full);
  addPackedResize({"video/packed_cubic_720p_to_1080p"}, orbResizeCubic, small, full);
  addPackedResize({"video/packed_area_to_540p"}, orbResizeSuper, full, {960, 540});
  addPackedResize({"video/packed_area_to_720p"}, orbResizeSuper, full, small);
});

}  // namespace
}  // namespace orb::bench
