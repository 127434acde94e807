// The speed of memory, as the platform's own routines reach it.
#include <cstring>

#include "bench/pictures.h"
#include "bench/table.h"

namespace orb::bench {
namespace {

const Section section([] {
  // The largest size, 4 * pixels, is 8294400 bytes. That is all that `src` and `dst` hold apart
  // from their 64 spare bytes, so a larger entry needs larger buffers.
  const std::pair<std::string, size_t> sizes[] = {{"2MiB", 2 << 20},
                                                  {"1080p", pixels},
                                                  {"1080p_x2", 2 * pixels},
                                                  {"1080p_x3", 3 * pixels},
                                                  {"1080p_x4", 4 * pixels}};
  for (const auto& [name, size] : sizes) {
    // The closure keeps its own copy of the size, as it runs after the array is gone.
    addPeer("memcpy/" + name, [bytes = size] { std::memcpy(dst, src, bytes); });
    addPeer("memset/" + name, [bytes = size] { std::memset(dst, 123, bytes); });
  }
});

}  // namespace
}  // namespace orb::bench
