// A processor that says of itself whatever a test wants.
#pragma once

#include <map>

#include "core/cpuid.h"

namespace orb::test {

// While it lives, the library's CPUID questions come here. As made, it has no features, and is of
// the known vendor with a 512 KiB cache: large copies and fills then take their streaming paths.
struct FakeProcessor {
  FakeProcessor();
  FakeProcessor(const FakeProcessor&) = delete;
  FakeProcessor& operator=(const FakeProcessor&) = delete;
  ~FakeProcessor();

  void setVendor(const char (&name)[13]);

  bool hasCpuid = true;
  std::map<uint32_t, OrbCpuidRecord> leaves;
};

}  // namespace orb::test
