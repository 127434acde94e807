/*
 * Turns CPUID answers into a processor code, feature tests, a description record and a cache size.
 * Nothing is kept between calls: each question runs the instruction again, often several times.
 * The cache size comes from matching the descriptors of leaf 2 against a table, after the vendor
 * check.
 */
#include "core/processor.h"

#include <cstring>

#include "core/cpuid.h"

namespace orb {
namespace {

constexpr uint32_t extendedLeaves = 0x80000000;

// Largest first. A value is a multiplier in its high four bits and a shift in its low four.
constexpr CacheDescriptor orbCacheDescriptorTable[] = {
    {0x4D, 0x16}, {0x4C, 0x34}, {0x4B, 0x15}, {0x47, 0x15}, {0x4E, 0x33}, {0x4A, 0x33},
    {0x49, 0x14}, {0x29, 0x14}, {0x46, 0x14}, {0x48, 0x32}, {0x25, 0x13}, {0x7D, 0x13},
    {0x85, 0x13}, {0x45, 0x13}, {0x23, 0x12}, {0x87, 0x12}, {0x7C, 0x12}, {0x78, 0x12},
    {0x84, 0x12}, {0x44, 0x12}, {0x22, 0x11}, {0x7B, 0x11}, {0x80, 0x11}, {0x86, 0x11},
    {0x3E, 0x11}, {0x7F, 0x11}, {0x83, 0x11}, {0x43, 0x11}, {0, 0}};

OrbCpuidRecord readLeaf(uint32_t leaf) {
  OrbCpuidRecord record;
  orbCpuid(&record, leaf, 0);
  return record;
}

// The count must stay below 32, since a 32-bit shift by 32 is undefined.
uint32_t field(uint32_t word, int first, int count) { return word >> first & ((1u << count) - 1); }

bool reports(const OrbCpuidRecord& leaf1, Feature feature) {
  // ECX sits above EDX, so a Feature's value is directly the shift: sse42 is 52, which is bit 20
  // of ECX.
  return (uint64_t(leaf1.ecx) << 32 | leaf1.edx) >> int(feature) & 1;
}

bool listsDescriptor(const OrbCpuidRecord& leaf2, uint8_t descriptor) {
  // The low byte of EAX is a count, and a register with its top bit set holds no descriptors.
  const uint32_t words[] = {leaf2.eax & ~0xFFu, leaf2.ebx, leaf2.ecx, leaf2.edx};
  // A descriptor of 0 would match the cleared count byte, so callers must not ask for it. EAX
  // 0x665B5001 lists 0x50, 0x5B and 0x66.
  for (const uint32_t word : words)
    for (int bit = 0; bit < 32 && !field(word, 31, 1); bit += 8)
      if (field(word, bit, 8) == descriptor) return true;
  return false;
}

}  // namespace

OrbCpuCode orbGetCpuCode() {
  if (!orbHasCpuid()) return 0;
  const OrbCpuidRecord leaf1 = readLeaf(1);
  // The newest extension is tested first, because a processor that has it normally reports the
  // older ones too.
  if (reports(leaf1, Feature::sse42)) return 69;
  if (reports(leaf1, Feature::sse41)) return 68;
  if (reports(leaf1, Feature::ssse3)) return 67;
  if (reports(leaf1, Feature::sse3)) return 66;
  if (reports(leaf1, Feature::sse2)) return 65;
  if (reports(leaf1, Feature::sse)) return 64;
  return hasLongMode() ? 96 : 0;
}

bool orbCheckCpuVendor() {
  const OrbCpuidRecord leaf0 = readLeaf(0);
  // CPUID spreads the vendor text over EBX, EDX and ECX in this order. Only its 12 characters are
  // compared, not the terminating null.
  const uint32_t vendor[] = {leaf0.ebx, leaf0.edx, leaf0.ecx};
  return std::memcmp(vendor, knownVendor, sizeof vendor) == 0;
}

uint32_t highestBasicLeaf() { return readLeaf(0).eax; }

bool hasFeature(Feature feature) { return reports(readLeaf(1), feature); }

bool isMultiThreaded() {
  const OrbCpuidRecord leaf1 = readLeaf(1);
  // The count in bits 16 to 23 of EBX means something only when the threads flag is set.
  return reports(leaf1, Feature::threads) && field(leaf1.ebx, 16, 8) > 1;
}

bool hasLongMode() {
  // The first extended leaf reports the highest one, so leaf 0x80000001 is read only if it exists.
  return readLeaf(extendedLeaves).eax > extendedLeaves &&
         field(readLeaf(extendedLeaves + 1).edx, 29, 1);
}

uint32_t coresPerPackage() {
  // The field holds the number of cores less one, and without leaf 4 the answer is 1.
  return highestBasicLeaf() < 4 ? 1 : field(readLeaf(4).eax, 26, 6) + 1;
}

uint64_t timeStamp() { return __builtin_ia32_rdtsc(); }

uint32_t getProcessorInfo(ProcessorInfo& info) {
  const OrbCpuidRecord leaf1 = readLeaf(1), leaf2 = readLeaf(2);
  // Family and model are the raw four-bit fields; the extended parts are stored apart and not
  // added in. Leaf 1 EAX 0x000106A5 gives family 6, model 10, stepping 5 and extended model 1.
  info.family = field(leaf1.eax, 8, 4);
  info.stepping = field(leaf1.eax, 0, 4);
  info.model = field(leaf1.eax, 4, 4);
  info.type = field(leaf1.eax, 12, 2);
  info.featureBits = leaf1.edx;
  info.cacheEax = leaf2.eax;
  info.cacheEdx = leaf2.edx;
  info.mmx = reports(leaf1, Feature::mmx);
  info.sse = reports(leaf1, Feature::sse);
  info.sse2 = reports(leaf1, Feature::sse2);
  info.multiThreaded = isMultiThreaded();
  info.sse3 = reports(leaf1, Feature::sse3);
  info.longMode = hasLongMode();
  info.ssse3 = reports(leaf1, Feature::ssse3);
  info.coresPerPackage = coresPerPackage();
  info.sse41 = reports(leaf1, Feature::sse41);
  info.sse42 = reports(leaf1, Feature::sse42);
  info.extendedFamily = field(leaf1.eax, 20, 8);
  info.extendedModel = field(leaf1.eax, 16, 4);
  return leaf2.eax;
}

int findCacheDescriptor(const CacheDescriptor* table) {
  const OrbCpuidRecord leaf2 = readLeaf(2);
  // Any count but 1 in the low byte gives up with -1, since the leaf is read just once.
  if (field(leaf2.eax, 0, 8) != 1) return -1;
  // Table order decides between several matches, so a table sorted largest first yields the
  // largest cache.
  for (; table->descriptor != 0; ++table)
    if (listsDescriptor(leaf2, table->descriptor)) return table->value;
  return -1;
}

int orbLargestCacheSize() {
  const int code = orbCheckCpuVendor() ? findCacheDescriptor(orbCacheDescriptorTable) : -1;
  // The value 0x34 gives 3 << 22, or 12 MB. The -1 must be caught before it is split into
  // multiplier and shift.
  return code < 0 ? -1 : (code >> 4) << ((code & 15) + 18);
}

}  // namespace orb
