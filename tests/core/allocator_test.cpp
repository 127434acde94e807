/*
 * Checks that the allocators align their blocks, round image steps up and refuse bad or
 * overflowing sizes, and that blocks can be freed by any of three functions.
 */
#include "core/allocator.h"

#include "tests/support/harness.h"

namespace orb::test {
namespace {

LEVEL_TEST(Allocator, BlocksAreAlignedAndAnyFreeReleasesThem) {
  const HeapWatch heap;
  for (const auto release : {orbFree, orbsFree, orbiFree}) {
    int step = 0;
    // Each request comes to 64 bytes, the image as two rows of 32, so the memset below fits them
    // all.
    void* const blocks[] = {orbMalloc(64), orbsMalloc_8u(64), orbiMalloc_8u_C2(1, 2, &step),
                            orbMallocCount16(32), orbMallocCount32(16)};
    // Five again in later rounds shows that the earlier release freed its blocks.
    EXPECT_EQ(heap.liveBlocks, 5);
    for (void* block : blocks) {
      EXPECT_TRUE(isAligned(block, 32));
      std::memset(block, 0xFF, 64);
      release(block);
    }
    release(nullptr);
  }
}

LEVEL_TEST(Allocator, ImageStepsAreRoundedUpAndNeverWrap) {
  // 65537 rows of 65536 bytes would wrap to 65536 in 32 bits. (1 << 30) - 15 pixels take 2^31 - 30
  // bytes, which fit an int until they are rounded up to 32.
  const struct {
    int width, height, step;
    bool granted;
  } cases[] = {{1, 1, 32, true},       {16, 3, 32, true},
               {17, 3, 64, true},      {0, 1, 0, false},
               {1, -1, 0, false},      {32768, 65537, 65536, false},
               {INT_MAX, 1, 0, false}, {(1 << 30) - 15, 1, 0, false}};
  for (const auto& c : cases) {
    int step = -1;
    void* image = orbiMalloc_16s_C1(c.width, c.height, &step);
    EXPECT_EQ(step, c.step) << c.width;
    EXPECT_EQ(image != nullptr, c.granted) << c.width;
    orbiFree(image);
  }
  EXPECT_EQ(orbiMalloc_8u_C2(1, 1, nullptr), nullptr);
}

TEST(Allocator, RefusalsGiveNull) {
  const HeapWatch heap(0);
  EXPECT_EQ(orbMalloc(0), nullptr);
  EXPECT_EQ(orbMalloc(-5), nullptr);
  // 2^30 items of 4 bytes make 2^32, which is 0 in 32 bits.
  EXPECT_EQ(orbMallocCount32(1 << 30), nullptr);
  EXPECT_EQ(heap.requests, 0);
  EXPECT_EQ(orbMalloc(1), nullptr);
  EXPECT_FALSE(Scratch<float>(1));
}

TEST(Allocator, AlignPtrRoundsUp) {
  const uintptr_t cases[][3] = {
      {0x1001, 16, 0x1010}, {0x1010, 16, 0x1010}, {0x1001, 1, 0x1001}, {0x1001, 0, 0}};
  for (const auto& [address, alignment, expected] : cases)
    EXPECT_EQ(uintptr_t(orbAlignPtr(reinterpret_cast<void*>(address), int(alignment))), expected);
}

}  // namespace
}  // namespace orb::test
