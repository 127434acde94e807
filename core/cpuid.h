// The processor's identification instruction. Everything that the library knows of the processor
// comes through these two functions, so a test can link others in their place.
#pragma once

#include <cstdint>

struct OrbCpuidRecord {
  uint32_t eax, ebx, ecx, edx;
};

extern "C" {
int orbHasCpuid();
void orbCpuid(OrbCpuidRecord* record, uint32_t leaf, uint32_t subLeaf);
}
