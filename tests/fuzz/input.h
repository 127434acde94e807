// A fuzzer's input, taken apart into arguments.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include "core/entry.h"

namespace orb::test {

// Making one sets the level, from the input too.
class FuzzInput : public FuzzedDataProvider {
 public:
  FuzzInput(const uint8_t* data, size_t size) : FuzzedDataProvider(data, size) {
    static const int highestLevel = orbCpuVariant;
    orbCpuVariant = between(0, highestLevel);
  }

  int between(int low, int high) { return ConsumeIntegralInRange(low, high); }
};

}  // namespace orb::test
