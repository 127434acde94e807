// What happens when the library is loaded: it chooses its level.
#pragma once

#include <cstdint>

#include "core/processor.h"
#include "orb/types.h"

namespace orb {

inline constexpr uint32_t processAttach = 1;

// The platform's notification. It always reports success, since level 0 runs anywhere.
int orbLibraryAttach(void* module, uint32_t reason, void* reserved);

// Sets orbCpuVariant. The status only tells whether the vendor is the known one.
OrbStatus orbSelectCpuVariant();

int levelOfCpuCode(OrbCpuCode code);

}  // namespace orb
