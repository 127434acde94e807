#include "bench/pictures.h"
#include "bench/table.h"
#include "orb.h"

namespace orb::bench {
namespace {

constexpr OrbiRoiSize full = {width, height};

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

const Section section([] { addDeinterlacers(); });

}  // namespace
}  // namespace orb::bench
