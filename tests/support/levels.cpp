#include "tests/support/levels.h"

#include <array>
#include <utility>

#include "core/float_state.h"
#include "tests/support/guarded.h"

namespace orb::test {
namespace {

// The x87 environment, which holds the control and tag words, and the MXCSR.
class FloatingPointState {
 public:
  FloatingPointState() : mxcsr_(getMxcsr()) {
    asm volatile("fnstenv %0; fldenv %0" : "=m"(environment_));
  }

  // The x87 control word and the MXCSR without its exception flags.
  auto controls() const { return std::pair(environment_[0] & 0xFFFF, mxcsr_ & ~0x3Fu); }

  // As a caller expects them: a full stack would turn every x87 result into a NaN.
  bool registersEmpty() const { return (environment_[2] & 0xFFFF) == 0xFFFF; }

  // Loads these controls, with the registers empty.
  void restore() const {
    auto environment = environment_;
    environment[2] |= 0xFFFF;
    asm volatile("fldenv %0" : : "m"(environment));
    loadMxcsr(mxcsr_);
  }

 private:
  std::array<uint32_t, 7> environment_;
  uint32_t mxcsr_;
};

}  // namespace

void runAtEveryLevel(void (*body)()) {
  const int highest = orbCpuVariant;
  for (int run = 0; run < 2 * (highest + 1) && !testing::Test::HasFailure(); ++run) {
    orbCpuVariant = run / 2;
    guardSide = run % 2 ? GuardSide::before : GuardSide::after;
    SCOPED_TRACE(testing::Message()
                 << "level " << orbCpuVariant << ", guard page " << (run % 2 ? "before" : "after"));
    const FloatingPointState before;
    body();
    const FloatingPointState after;
    EXPECT_EQ(after.controls(), before.controls()) << "The floating-point controls changed.";
    EXPECT_TRUE(after.registersEmpty()) << "The x87 or vector registers were left in use.";
    // A test that fails here leaves the next one a clean state, and no leak to hide behind.
    if (after.controls() != before.controls() || !after.registersEmpty()) before.restore();
  }
  orbCpuVariant = highest;
  guardSide = GuardSide::after;
}

}  // namespace orb::test
