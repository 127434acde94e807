// What the processor says of itself. All but orbGetCpuCode need the CPUID instruction.
#pragma once

#include <cstdint>

namespace orb {

inline constexpr char knownVendor[] = "GenuineMorix";

// The bits of CPUID leaf 1: those of EDX, then those of ECX.
enum class Feature {
  timeStampCounter = 4,
  mmx = 23,
  sse = 25,
  sse2 = 26,
  threads = 28,
  sse3 = 32 + 0,
  ssse3 = 32 + 9,
  sse41 = 32 + 19,
  sse42 = 32 + 20,
};

// The processor in one number: 64 to 69 by its newest extension, 96 for long mode alone, else 0.
using OrbCpuCode = uint32_t;

struct ProcessorInfo {
  uint32_t family, stepping, model, type;
  uint32_t featureBits;         // Leaf 1 EDX.
  uint32_t cacheEax, cacheEdx;  // Leaf 2.
  uint32_t mmx;
  uint32_t reserved;  // Never written.
  uint32_t sse, sse2, multiThreaded, sse3, longMode, ssse3, coresPerPackage, sse41, sse42;
  uint32_t extendedFamily, extendedModel;
};

// A row of a table that ends with descriptor 0.
struct CacheDescriptor {
  uint8_t descriptor;
  uint8_t value;
};

OrbCpuCode orbGetCpuCode();
bool orbCheckCpuVendor();

uint32_t highestBasicLeaf();
bool hasFeature(Feature feature);
bool isMultiThreaded();
bool hasLongMode();
uint32_t coresPerPackage();
uint64_t timeStamp();

// Returns info.cacheEax.
uint32_t getProcessorInfo(ProcessorInfo& info);

// The value of the first row whose descriptor the processor lists in leaf 2, or -1.
int findCacheDescriptor(const CacheDescriptor* table);

// In bytes, or -1 if unknown.
int orbLargestCacheSize();

// Its answer, which like the level is stored once while the library is loaded: in a virtual machine
// asking takes as long as filling half a megabyte.
extern int largestCacheSize;

}  // namespace orb
