// Running a test at every level.
#pragma once

#include <gtest/gtest.h>

#include "core/entry.h"

namespace orb::test {

// Runs `body` twice at every level that the processor has: with guard pages after the buffers, then
// before them. Each run must leave the floating-point controls as they were and the x87 registers
// empty. It stops after the first run that fails.
void runAtEveryLevel(void (*body)());

// The level of the current run.
inline int level() { return orbCpuVariant; }

}  // namespace orb::test

// A TEST whose body goes through runAtEveryLevel.
#define LEVEL_TEST(Suite, Name)                                       \
  void Suite##_##Name();                                              \
  TEST(Suite, Name) { ::orb::test::runAtEveryLevel(Suite##_##Name); } \
  void Suite##_##Name()
