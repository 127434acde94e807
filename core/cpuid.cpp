/*
 * Runs the CPUID instruction and, on 32-bit builds, first finds out whether the processor has it.
 */
#include "core/cpuid.h"

int orbHasCpuid() {
#ifdef __x86_64__
  return 1;
#else
  // The instruction exists if the ID flag can be changed.
  constexpr uint32_t idFlag = 1 << 21;
  uint32_t before, after;
  asm volatile(
      "pushfl; popl %0\n"
      "movl %0, %1; xorl %2, %1\n"
      "pushl %1; popfl\n"
      "pushfl; popl %1\n"
      "pushl %0; popfl"
      : "=&r"(before), "=&r"(after)
      : "i"(idFlag));
  // The last popfl has already put the caller's flags back.
  return ((before ^ after) & idFlag) != 0;
#endif
}

void orbCpuid(OrbCpuidRecord* record, uint32_t leaf, uint32_t subLeaf) {
  // ECX is loaded too, because some leaves use it to select a sub-leaf.
  asm volatile("cpuid"
               : "=a"(record->eax), "=b"(record->ebx), "=c"(record->ecx), "=d"(record->edx)
               : "a"(leaf), "c"(subLeaf));
}
