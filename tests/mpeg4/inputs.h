// Inputs that several of the family's tests use.
#pragma once

#include <sstream>

#include "tests/support/harness.h"

namespace orb::test {

inline constexpr PlaneLayout layouts[] = {{}, {.gap = 3, .bottomUp = true}};

// The lines of a text fixture, without its comments.
inline std::vector<std::string> fixtureLines(const std::string& name) {
  const auto bytes = readFixture("mpeg4/" + name);
  std::istringstream text(std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);)
    if (line[0] != '#') lines.push_back(line);
  return lines;
}

inline Plane<uint8_t> noisePlane(int width, int height, Random& random, PlaneLayout layout = {}) {
  return {width, height, random.values<uint8_t>(width * height), layout};
}

// A buffer of the size that `getSize` reports. By default the record starts as late as it can.
template <class Spec, OrbStatus (*getSize)(int*)>
class SpecBuffer {
 public:
  explicit SpecBuffer(Alignment alignment = {1}) : bytes_(size(), alignment) {}

  Spec* get() const { return reinterpret_cast<Spec*>(bytes_.data()); }

  static int size() {
    int bytes = 0;
    EXPECT_EQ(getSize(&bytes), orbStatusNoError);
    return bytes;
  }

 private:
  Buffer<uint8_t> bytes_;
};

using WarpSpec = SpecBuffer<OrbiWarpSpec_MPEG4, orbiWarpGetSize_MPEG4>;
using IntraSpec = SpecBuffer<OrbiQuantInvIntraSpec_MPEG4, orbiQuantInvIntraGetSize_MPEG4>;
using InterSpec = SpecBuffer<OrbiQuantInvInterSpec_MPEG4, orbiQuantInvInterGetSize_MPEG4>;

}  // namespace orb::test
