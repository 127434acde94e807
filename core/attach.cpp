#include "core/attach.h"

#include "core/cpuid.h"
#include "core/entry.h"

int32_t orbCpuVariant = 0;

namespace orb {

int largestCacheSize = -1;

// The codes below 64 stand for single models. orbGetCpuCode goes by the feature bits instead.
int levelOfCpuCode(OrbCpuCode code) {
  // clang-format off
  switch (code) {
    case 5: case 16: case 17: case 64: return 1;
    case 6: case 7: case 9: case 65: return 2;
    case 8: case 10: case 11: case 32: case 66: return 3;
    case 33: case 34: case 36: case 67: return 4;
    case 35: case 37: case 68: case 69: return 5;
    default: return 0;
  }
  // clang-format on
}

OrbStatus orbSelectCpuVariant() {
  orbCpuVariant = levelOfCpuCode(orbGetCpuCode());
  return orbHasCpuid() && orbCheckCpuVendor() ? orbStatusNoError : orbStatusCpuVendorWarning;
}

int orbLibraryAttach(void* /*module*/, uint32_t reason, void* /*reserved*/) {
  if (reason == processAttach) {
    orbSelectCpuVariant();
    if (orbHasCpuid()) largestCacheSize = orbLargestCacheSize();
  }
  return 1;
}

}  // namespace orb

#if defined(_WIN32) && defined(ORB_SHARED_LIBRARY)
extern "C" int __stdcall DllMain(void* module, uint32_t reason, void* reserved) {
  return orb::orbLibraryAttach(module, reason, reserved);
}
#else
// It shares a file with the level, so a static link that takes any entry point takes this too. The
// priority puts it before the program's own constructors.
[[gnu::constructor(101)]] static void attachAtLoad() {
  orb::orbLibraryAttach(nullptr, orb::processAttach, nullptr);
}
#endif
