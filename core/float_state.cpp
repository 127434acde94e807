/*
 * Reads and changes the calling thread's x87 and MXCSR registers, and translates the x87 words to
 * and from the abstract form. Changes follow one pattern: read the old word, merge in the new
 * bits, load the result. The abstract functions go through the same x87 accessors, so both views
 * act on one register.
 */
#include "core/float_state.h"

#include <bit>

namespace orb {
namespace {

// The abstract flags in the order of the x87 words' lowest bits.
constexpr uint32_t exceptionFlags[] = {abstract::invalid,    abstract::denormal,
                                       abstract::zeroDivide, abstract::overflow,
                                       abstract::underflow,  abstract::inexact};
constexpr uint16_t x87AffineInfinity = 0x1000;
constexpr int roundingShift = 2;  // From the abstract field up to the x87 one.

constexpr uint64_t signBit = uint64_t(1) << 63;
constexpr uint64_t infinityBits = uint64_t(0x7FF) << 52;

uint32_t abstractExceptions(uint16_t word) {
  uint32_t flags = 0;
  for (int bit = 0; bit < 6; ++bit)
    if (word >> bit & 1) flags |= exceptionFlags[bit];
  return flags;
}

// The word 0x027F becomes 0x9001F: six exception flags and 53-bit precision. Bit 6 has no abstract
// flag, so x87Control turns that back into 0x023F.
uint32_t abstractControl(uint16_t word) {
  uint32_t control = abstractExceptions(word) | (word & x87::roundingMask) >> roundingShift;
  if ((word & x87::precisionMask) == x87::precision53) control |= abstract::precision53;
  if ((word & x87::precisionMask) == 0) control |= abstract::precision24;
  if (word & x87AffineInfinity) control |= abstract::affineInfinity;
  return control;
}

uint16_t x87Control(uint32_t control) {
  uint16_t word = (control & abstract::roundTowardZero) << roundingShift;
  for (int bit = 0; bit < 6; ++bit)
    if (control & exceptionFlags[bit]) word |= 1 << bit;
  // If both precision flags are set, precision24 wins, as its x87 field is 0. If neither is set,
  // the field becomes 0x0300, extended precision.
  if (!(control & abstract::precision24))
    word |= control & abstract::precision53 ? x87::precision53 : x87::precisionMask;
  if (control & abstract::affineInfinity) word |= x87AffineInfinity;
  return word;
}

uint32_t merged(uint32_t old, uint32_t value, uint32_t mask) {
  return (value & mask) | (old & ~mask);
}

}  // namespace

uint16_t getX87Status() {
  uint16_t word;
  asm volatile("fnstsw %0" : "=m"(word));
  return word;
}

uint16_t getAndClearX87Status() {
  // The status must be read before fnclex, which wipes the exception flags.
  const uint16_t word = getX87Status();
  asm volatile("fnclex");
  return word;
}

uint32_t getMxcsr() {
  uint32_t value;
  asm volatile("stmxcsr %0" : "=m"(value));
  return value;
}

void loadMxcsr(uint32_t value) { asm volatile("ldmxcsr %0" : : "m"(value) : "memory"); }

// The full mask replaces every bit, so sticky exception flags are cleared along with the control
// fields.
uint32_t resetMxcsr() { return setMxcsr(mxcsr::initial, ~0u); }

uint16_t setX87Control(uint16_t value, uint16_t mask) {
  const uint16_t old = getX87Control();
  loadX87Control(merged(old, value, mask));
  return old;
}

uint32_t setMxcsr(uint32_t value, uint32_t mask) {
  const uint32_t old = getMxcsr();
  loadMxcsr(merged(old, value, mask));
  return old;
}

uint16_t setX87ControlBits(uint16_t value, uint16_t mask) {
  const uint16_t old = getX87Control();
  // The value must lie within the mask: a stray bit would make the comparison fail every time and
  // would be ORed into the register.
  if ((old & mask) != value) loadX87Control((old & ~mask) | value);
  return old;
}

uint32_t setMxcsrRounding(uint32_t value) {
  const uint32_t old = getMxcsr();
  if ((old & mxcsr::roundingMask) != value) loadMxcsr((old & ~mxcsr::roundingMask) | value);
  return old;
}

uint32_t setAbstractControl(uint32_t value, uint32_t mask) {
  // The merge happens in abstract form, so mask and value are abstract flags, not x87 bits.
  const uint32_t control = merged(abstractControl(getX87Control()), value, mask);
  loadX87Control(x87Control(control));
  return control;
}

uint32_t getAbstractStatus() { return abstractExceptions(getX87Status()); }

uint32_t getAndClearAbstractStatus() { return abstractExceptions(getAndClearX87Status()); }

bool supportsDenormalsAreZero() {
  constexpr int mxcsrMaskWord = 7;
  // FXSAVE writes 512 bytes and needs 16-byte alignment. Word 7, at byte 28, is the mask of
  // supported MXCSR bits, and its bit 6 stands for denormals-are-zero.
  alignas(16) uint32_t area[128] = {};
  asm volatile("fxsave %0" : "+m"(area));
  return area[mxcsrMaskWord] >> 6 & 1;
}

// Without the sign, infinity is the largest pattern that is not a NaN. Either infinity equals
// infinityBits, so it is neither NaN nor finite.
bool isNan(double value) { return (std::bit_cast<uint64_t>(value) & ~signBit) > infinityBits; }

bool isFinite(double value) { return (std::bit_cast<uint64_t>(value) & ~signBit) < infinityBits; }

}  // namespace orb
