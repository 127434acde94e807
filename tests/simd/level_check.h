// A program compiled for one level alone faults on a processor below that level, so its tests ask
// first, in code of no level, and skip there.
#pragma once

#include <gtest/gtest.h>

namespace orb::test {

class CompiledForLevel : public testing::Test {
 protected:
  explicit CompiledForLevel(int level) : level_(level) {}
  void SetUp() override;

 private:
  int level_;
};

}  // namespace orb::test
