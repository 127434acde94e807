/*
 * Checks the helpers that read and set the x87 and SSE control registers, and how the level
 * harness reports code that leaves them changed. Within a test, each expected value follows from
 * the calls before it, so their order matters.
 */
#include "core/float_state.h"

#include <gtest/gtest-spi.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <utility>

#include "tests/support/harness.h"

namespace orb::test {
namespace {

class FloatState : public testing::Test {
 protected:
  // 0x037F means 64-bit precision, rounding to nearest and all exceptions masked.
  FloatState() { loadX87Control(0x037F); }
  ~FloatState() override { std::fesetenv(FE_DFL_ENV); }
};

TEST_F(FloatState, SettersChangeOnlyTheirBitsAndReturnTheOldRegister) {
  // The second argument is a mask, so of 0xFFFF just bit 0x0400 gets through. That makes 0x077F,
  // which the next setter returns as the old value.
  EXPECT_EQ(setX87Control(0xFFFF, 0x0400), 0x037F);
  EXPECT_EQ(std::fegetround(), FE_DOWNWARD);
  EXPECT_EQ(setX87ControlBits(x87::precision53, x87::precisionMask), 0x077F);
  EXPECT_EQ(getX87Control(), 0x067F);

  loadMxcsr(mxcsr::initial);
  EXPECT_EQ(setMxcsr(0xFFFF, 0x2000), 0x1F80u);
  EXPECT_EQ(setMxcsrRounding(0x4000), 0x3F80u);
  EXPECT_EQ(resetMxcsr(), 0x5F80u);
  EXPECT_EQ(getMxcsr(), 0x1F80u);
}

TEST_F(FloatState, AbstractControlWordConvertsBothWays) {
  getAndClearX87Status();
  // A zero mask changes nothing, so this only reads. Unlike the setters above, this one returns
  // the new word: the next result already holds the change.
  EXPECT_EQ(setAbstractControl(0, 0), 0x8001Fu);
  EXPECT_EQ(setAbstractControl(abstract::roundUp | abstract::precision53, 0x30308), 0x90217u);
  // Abstract bit 0x8 is bit 0x4 here, and clearing it turns 0x3F into 0x3B. 0x0A00 is rounding up
  // with 53-bit precision.
  EXPECT_EQ(getX87Control() & 0x1F3F, 0x0A3B);
  EXPECT_EQ(setAbstractControl(abstract::precision24 | abstract::affineInfinity, 0x70000),
            0xE0217u);
  EXPECT_EQ(getX87Control() & 0x1F3F, 0x183B);
}

TEST_F(FloatState, StatusShowsAndClearsExceptions) {
  getAndClearX87Status();
  // volatile keeps the division at run time, and long double puts it on the x87, whose flags are
  // read.
  volatile long double number = 0;
  number = 1 / number;
  EXPECT_EQ(getAbstractStatus(), abstract::zeroDivide);
  EXPECT_EQ(getAndClearAbstractStatus(), abstract::zeroDivide);
  EXPECT_EQ(getX87Status() & 0x3F, 0);
}

TEST_F(FloatState, NumbersAndProcessorAreClassified) {
  for (const double value :
       {0.0, -1e308, 5e-324, HUGE_VAL, -HUGE_VAL, std::nan(""), -std::nan("")}) {
    EXPECT_EQ(isNan(value), std::isnan(value)) << value;
    EXPECT_EQ(isFinite(value), std::isfinite(value)) << value;
  }
  EXPECT_TRUE(supportsDenormalsAreZero() || level() < 3);
}

// An MMX instruction marks the x87 registers as used until emms, which does not follow here.
void leaveVectorsInUse() { asm volatile("pxor %%mm0, %%mm0" ::: "memory"); }
void leaveAnX87Value() { asm volatile("fld1" ::: "memory"); }
void leavePrecision53() { setX87ControlBits(x87::precision53, x87::precisionMask); }
void leaveRoundingDown() { setMxcsrRounding(0x2000); }

// Each run fails on its own, so the harness must also have put back what the last one left.
TEST(LevelTests, FailWhereStateIsLeftBehind) {
  const std::pair<void (*)(), const char*> leaks[] = {
      {leaveVectorsInUse, "registers were left in use"},
      {leaveAnX87Value, "registers were left in use"},
      {leavePrecision53, "controls changed"},
      {leaveRoundingDown, "controls changed"}};
  for (const auto& [leak, complaint] : leaks) {
    testing::TestPartResultArray failures;
    {
      // The reporter must be gone before the assertions below, or it would catch their failures
      // too.
      const testing::ScopedFakeTestPartResultReporter reporter(
          testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
      runAtEveryLevel(leak);
    }
    // Two failures are due for each level from 0 to level(), so 12 when that is 5.
    ASSERT_EQ(failures.size(), 2 * (level() + 1)) << complaint;
    EXPECT_TRUE(std::strstr(failures.GetTestPartResult(0).message(), complaint)) << complaint;
  }
}

}  // namespace
}  // namespace orb::test
