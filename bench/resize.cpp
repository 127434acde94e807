/*
 * Times orb's resize functions for one, three and four channels over one table of scalings. Each
 * table entry is expanded into three rows, and the names of its peers are built from the same
 * entry, so they must match what the peer files register.
 */
#include "bench/pictures.h"
#include "bench/table.h"
#include "orb.h"

namespace orb::bench {
namespace {

struct Scaling {
  const char* name;
  int method;
  OrbiRoiSize from;
  double factor;
  const char* opencv;     // OpenCV's work, with the channel count after it.
  const char* peer = "";  // It works on one channel.
  double limit = 0;
};

constexpr OrbiRoiSize small = {1280, 720}, full = {width, height};

constexpr Scaling scalings[] = {
    {"nearest_720p_to_1080p", orbResizeNearest, small, 1.5, "nearest_720p_to_1080p"},
    {"linear_720p_to_1080p", orbResizeLinear, small, 1.5, "centred_linear_720p_to_1080p",
     "libyuv/linear_720p_to_1080p", 1},
    {"cubic_720p_to_1080p", orbResizeCubic, small, 1.5, "centred_keys_cubic_720p_to_1080p",
     "swscale/cubic_720p_to_1080p", 2},
    {"lanczos_720p_to_1080p", orbResizeLanczos, small, 1.5, "centred_lanczos_8_taps_720p_to_1080p",
     "swscale/lanczos_720p_to_1080p", 2.5},
    {"area_to_540p", orbResizeSuper, full, 0.5, "area_to_540p", "libyuv/area_to_540p", 2},
    {"area_to_360p", orbResizeSuper, full, 1.0 / 3, "area_to_360p"},
    {"area_to_720p", orbResizeSuper, full, 2.0 / 3, "area_to_720p"},
};

void addScaling(const Scaling& scaling, int channels, decltype(&orbiResize_8u_C1R) resize) {
  const std::string layout = "_C" + std::to_string(channels);
  Row row = {"resize/" + std::string(scaling.name) + layout};
  // `peer` and `limit` hold for one channel only. The linear C1 row is thus held to 1 against
  // libyuv with OpenCV on a second line, while its C3 row has OpenCV as first peer and no limit.
  if (channels == 1) {
    row.peer = scaling.peer;
    row.limit = scaling.limit;
  }
  const std::string opencv = "opencv/" + std::string(scaling.opencv) + layout;
  if (row.peer.empty()) row.peer = opencv;
  else row.secondPeer = opencv;
  const OrbiRoiSize from = scaling.from;
  // Adding 0.5 rounds to the nearest pixel, so a product just under a whole number, as 1920 * (1.0
  // / 3) might be, still gives 640 and not 639.
  const int dstStep = int(from.width * scaling.factor + 0.5) * channels;
  addRow(row, [=] {
    resize(src, from, from.width * channels, {0, 0, from.width, from.height}, dst, dstStep, full,
           scaling.factor, scaling.factor, scaling.method);
  });
}

const Section section([] {
  for (const Scaling& scaling : scalings) {
    addScaling(scaling, 1, orbiResize_8u_C1R);
    addScaling(scaling, 3, orbiResize_8u_C3R);
    addScaling(scaling, 4, orbiResize_8u_C4R);
  }
});

}  // namespace
}  // namespace orb::bench
