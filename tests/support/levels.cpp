#include "tests/support/levels.h"

#include <tuple>

#include "core/float_state.h"
#include "tests/support/guarded.h"

namespace orb::test {
namespace {

// The x87 control word, the x87 tag word, and the MXCSR without its exception flags.
auto floatingPointState() {
  uint32_t environment[7];
  asm volatile("fnstenv %0; fldenv %0" : "=m"(environment));
  return std::tuple(environment[0] & 0xFFFF, environment[2] & 0xFFFF, getMxcsr() & ~0x3Fu);
}

}  // namespace

void runAtEveryLevel(void (*body)()) {
  const int highest = orbCpuVariant;
  for (int run = 0; run < 2 * (highest + 1) && !testing::Test::HasFailure(); ++run) {
    orbCpuVariant = run / 2;
    guardSide = run % 2 ? GuardSide::before : GuardSide::after;
    SCOPED_TRACE(testing::Message()
                 << "level " << orbCpuVariant << ", guard page " << (run % 2 ? "before" : "after"));
    const auto before = floatingPointState();
    body();
    EXPECT_EQ(floatingPointState(), before);
  }
  orbCpuVariant = highest;
  guardSide = GuardSide::after;
}

}  // namespace orb::test
