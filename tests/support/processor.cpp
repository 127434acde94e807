/*
 * Answers CPUID questions from a table while a FakeProcessor is registered in `fake`, and from the
 * real processor otherwise.
 */
#include "tests/support/processor.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/processor.h"

namespace orb::test {
namespace {

FakeProcessor* fake = nullptr;

}  // namespace

FakeProcessor::FakeProcessor() {
  leaves[0].eax = 2;
  leaves[2].eax = 0x4301;
  setVendor(knownVendor);
  fake = this;
  // Must follow the registration, so that CPUID questions asked here reach the fake.
  largestCacheSize = orbLargestCacheSize();
}

FakeProcessor::~FakeProcessor() {
  fake = nullptr;
  largestCacheSize = orbLargestCacheSize();
}

// CPUID spreads the twelve letters over EBX, EDX and ECX, in that order.
void FakeProcessor::setVendor(const char (&name)[13]) {
  std::memcpy(&leaves[0].ebx, name, 4);
  std::memcpy(&leaves[0].edx, name + 4, 4);
  std::memcpy(&leaves[0].ecx, name + 8, 4);
}

extern "C" {

decltype(orbHasCpuid) __real_orbHasCpuid;
decltype(orbCpuid) __real_orbCpuid;

int __wrap_orbHasCpuid() { return fake ? fake->hasCpuid : __real_orbHasCpuid(); }

// `subLeaf` is ignored, and a leaf that was never set reads as zeros.
void __wrap_orbCpuid(OrbCpuidRecord* record, uint32_t leaf, uint32_t subLeaf) {
  if (!fake) return __real_orbCpuid(record, leaf, subLeaf);
  EXPECT_TRUE(fake->hasCpuid) << "CPUID ran on a processor without it";
  *record = fake->leaves[leaf];
}

}  // extern "C"
}  // namespace orb::test
