// The calling thread's floating-point control and status registers. The MXCSR needs level 1.
#pragma once

#include <cstdint>

#include "simd/inline.h"

namespace orb {

namespace x87 {
inline constexpr uint16_t precisionMask = 0x0300, precision53 = 0x0200;
inline constexpr uint16_t roundingMask = 0x0C00;
}  // namespace x87

namespace mxcsr {
inline constexpr uint32_t initial = 0x1F80;
inline constexpr uint32_t roundingMask = 0x6000;
}  // namespace mxcsr

// One form for the x87 control and status words that does not depend on their layout.
namespace abstract {
inline constexpr uint32_t inexact = 0x1, underflow = 0x2, overflow = 0x4, zeroDivide = 0x8;
inline constexpr uint32_t invalid = 0x10, denormal = 0x80000;
inline constexpr uint32_t roundDown = 0x100, roundUp = 0x200, roundTowardZero = 0x300;
inline constexpr uint32_t precision53 = 0x10000, precision24 = 0x20000;
inline constexpr uint32_t affineInfinity = 0x40000;
}  // namespace abstract

ORB_INLINE uint16_t getX87Control() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

ORB_INLINE void loadX87Control(uint16_t word) { asm volatile("fldcw %0" : : "m"(word) : "memory"); }

uint16_t getX87Status();
uint16_t getAndClearX87Status();
uint32_t getMxcsr();
void loadMxcsr(uint32_t value);

// These five return the register as it was.
uint32_t resetMxcsr();
// The bits under `mask` are taken from `value`.
uint16_t setX87Control(uint16_t value, uint16_t mask);
uint32_t setMxcsr(uint32_t value, uint32_t mask);
// The bits under `mask` are replaced by `value`, unless they equal it: loading is slow.
uint16_t setX87ControlBits(uint16_t value, uint16_t mask);
uint32_t setMxcsrRounding(uint32_t value);

// Takes the bits under `mask` from `value`, and returns the new word.
uint32_t setAbstractControl(uint32_t value, uint32_t mask);
uint32_t getAbstractStatus();
uint32_t getAndClearAbstractStatus();

bool supportsDenormalsAreZero();

// These look at the bits, so they raise no exception flag.
bool isNan(double value);
bool isFinite(double value);

}  // namespace orb
