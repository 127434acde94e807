// Watching, and refusing, the library's allocations.
#pragma once

#include <climits>
#include <cstddef>

namespace orb::test {

// While it lives, the heap grants `allowed` requests and refuses the rest. Its destructor fails the
// test if a block that was granted has not been released.
struct HeapWatch {
  explicit HeapWatch(int allowedRequests = INT_MAX);
  HeapWatch(const HeapWatch&) = delete;
  HeapWatch& operator=(const HeapWatch&) = delete;
  ~HeapWatch();

  int allowed;
  int requests = 0;
  int liveBlocks = 0;
  size_t bytesGranted = 0;
};

}  // namespace orb::test
