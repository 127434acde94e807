/*
 * Skips each test that was compiled for a level above the processor's.
 */
#include "tests/simd/level_check.h"

#include "core/entry.h"

namespace orb::test {

void CompiledForLevel::SetUp() {
  if (orbCpuVariant < level_)
    GTEST_SKIP() << "The processor is of level " << orbCpuVariant << ", below " << level_ << ".";
}

}  // namespace orb::test
