/*
 * Times copying, filling and shifting 2 MiB in the shared buffers, with memcpy or memset as the
 * yardstick.
 */
#include "bench/pictures.h"
#include "bench/table.h"
#include "orb.h"

namespace orb::bench {
namespace {

const Section section([] {
  constexpr int bytes = 2 << 20;
  addRow({"core/copy_2MiB", "memcpy/2MiB", 1.25}, [] { orbsCopy_8u(src, dst, bytes); });
  addRow({"core/fill_2MiB", "memset/2MiB", 1.25}, [] { orbsSet_8u(7, dst, bytes); });
  // The 16-bit calls count samples, so 2,097,152 bytes become 1,048,576 samples.
  addRow({"core/fill_16s_2MiB", "memset/2MiB", 1.25},
         [] { orbsSet_16s(0x1234, as<int16_t>(dst), bytes / 2); });
  addRow({"core/shift_2MiB", "memcpy/2MiB"},
         [] { orbsLShiftC_16s(as<int16_t>(src), 3, as<int16_t>(dst), bytes / 2); });
});

}  // namespace
}  // namespace orb::bench
