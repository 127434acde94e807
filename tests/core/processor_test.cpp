/*
 * Feeds made-up CPUID records through a fake processor and checks the feature code, the level
 * chosen from it, the largest cache and the information record. The chosen level lives in the
 * global orbCpuVariant, which these tests overwrite, so the fixture keeps the value it found and
 * puts it back after each test. The first test uses no fixture, since it looks at the level that
 * the real processor was given before main.
 */
#include "core/processor.h"

#include "core/attach.h"
#include "tests/support/harness.h"

namespace orb::test {
namespace {

class Processor : public testing::Test {
 protected:
  ~Processor() override { orbCpuVariant = realLevel_; }

  FakeProcessor fake_;

 private:
  int realLevel_ = orbCpuVariant;
};

TEST(Attach, RanBeforeMain) { EXPECT_EQ(orbCpuVariant, levelOfCpuCode(orbGetCpuCode())); }

TEST_F(Processor, NewestFeatureBitChoosesTheLevelWhateverTheVendor) {
  // The last case sets ECX bit 20 alone and still expects level 5, so a newer bit counts without
  // the older ones below it.
  const struct {
    uint32_t edx, ecx;
    int level;
  } cases[] = {{1 << 23, 0, 0},     {1 << 25, 0, 1},       {3 << 25, 0, 2}, {3 << 25, 1, 3},
               {3 << 25, 0x201, 4}, {3 << 25, 0x80201, 5}, {0, 1 << 20, 5}};
  for (const OrbStatus status : {orbStatusNoError, orbStatusCpuVendorWarning}) {
    if (status != orbStatusNoError) fake_.setVendor("SomebodyElse");
    for (const auto& c : cases) {
      fake_.leaves[1] = {0, 0, c.ecx, c.edx};
      EXPECT_EQ(orbSelectCpuVariant(), status);
      EXPECT_EQ(orbCpuVariant, c.level);
    }
  }
}

TEST_F(Processor, LongModeAloneOrNoCpuidIsLevel0) {
  // Leaf 0x80000000 tells the highest extended leaf, so the long mode bit, EDX bit 29, counts only
  // after that leaf has been raised to 0x80000001.
  fake_.leaves[0x80000001].edx = 1 << 29;
  EXPECT_EQ(orbGetCpuCode(), 0u);
  fake_.leaves[0x80000000].eax = 0x80000001;
  EXPECT_EQ(orbGetCpuCode(), 96u);
  EXPECT_EQ(levelOfCpuCode(96), 0);
  fake_.hasCpuid = false;
  EXPECT_EQ(orbSelectCpuVariant(), orbStatusCpuVendorWarning);
  EXPECT_EQ(orbCpuVariant, 0);
}

TEST_F(Processor, OnlyProcessAttachChooses) {
  orbCpuVariant = 3;
  // The attaching reason comes last: it resets the level to 0, after which the others could not be
  // seen to leave the 3 alone.
  for (const uint32_t reason : {0, 2, 3, 1}) {
    EXPECT_EQ(orbLibraryAttach(nullptr, reason, nullptr), 1);
    EXPECT_EQ(orbCpuVariant, reason == processAttach ? 0 : 3);
  }
}

TEST_F(Processor, LargestListedCacheIsFound) {
  // The low byte of EAX is a count, not a descriptor. With 2 there the answer is -1, although 0x43
  // is listed as in the first record.
  const std::pair<OrbCpuidRecord, int> cases[] = {
      {{0x4301, 0, 0, 0}, 512 << 10},
      {{0x4301, 0x7D00, 0, 0x4C000000}, 12 << 20},
      {{0x01, 0x8000004D, 0x48, 0}, 3 << 20},  // EBX is marked as holding no descriptors.
      {{0x4302, 0, 0, 0}, -1},
      {{0x01, 0x30, 0, 0}, -1}};
  for (const auto& [leaf, size] : cases) {
    fake_.leaves[2] = leaf;
    EXPECT_EQ(orbLargestCacheSize(), size);
  }
  // This record gave 512 KB above, so the -1 can come only from the vendor.
  fake_.leaves[2] = cases[0].first;
  fake_.setVendor("SomebodyElse");
  EXPECT_EQ(orbLargestCacheSize(), -1);
}

TEST_F(Processor, InformationRecordHoldsEachField) {
  fake_.leaves[0].eax = 4;
  // The signature 0x01A31F27 splits into stepping 7, model 2, family 15, type 1, extended model 3
  // and extended family 0x1A.
  fake_.leaves[1] = {0x01A31F27, 0x00020000, 0x00080001, 0x12800010};
  fake_.leaves[2].edx = 0x7D;
  fake_.leaves[4].eax = 3 << 26;
  ProcessorInfo info{};
  // The 99 must come back as the ninth word, because the call leaves this field as the caller had
  // it.
  info.reserved = 99;
  EXPECT_EQ(getProcessorInfo(info), 0x4301u);
  // Compared as raw 32-bit words, so that a field in the wrong place fails as well as a wrong
  // value.
  std::vector<uint32_t> fields(sizeof info / 4);
  std::memcpy(fields.data(), &info, sizeof info);
  EXPECT_EQ(fields, (std::vector<uint32_t>{15, 7, 2, 1, 0x12800010, 0x4301, 0x7D, 1, 99,   1,
                                           0,  1, 1, 0, 0,          4,      1,    0, 0x1A, 3}));
  EXPECT_TRUE(hasFeature(Feature::timeStampCounter));
  const uint64_t earlier = timeStamp();
  EXPECT_GE(timeStamp(), earlier);
}

}  // namespace
}  // namespace orb::test
