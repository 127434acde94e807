/*
 * Counts and limits allocations through the linker's wrapping of malloc and free, but only while a
 * HeapWatch is registered in `watch`.
 */
#include "tests/support/heap.h"

#include <gtest/gtest.h>

namespace orb::test {
namespace {

HeapWatch* watch = nullptr;

}  // namespace

HeapWatch::HeapWatch(int allowedRequests) : allowed(allowedRequests) { watch = this; }

HeapWatch::~HeapWatch() {
  watch = nullptr;
  EXPECT_EQ(liveBlocks, 0) << "blocks were leaked";
}

extern "C" {

void* __real_malloc(size_t bytes);
void __real_free(void* block);

void* __wrap_malloc(size_t bytes) {
  // Refused requests count too. With `allowed` at 2, the counts 0 and 1 pass and the third request
  // gets null.
  if (watch && watch->requests++ >= watch->allowed) return nullptr;
  void* block = __real_malloc(bytes);
  if (watch && block) {
    ++watch->liveBlocks;
    watch->bytesGranted += bytes;
  }
  return block;
}

void __wrap_free(void* block) {
  if (watch && block) --watch->liveBlocks;
  __real_free(block);
}

}  // extern "C"
}  // namespace orb::test
