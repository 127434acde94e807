/*
 * Places each test buffer between inaccessible guard pages and fills it and its surroundings with
 * a known byte. The constructor takes pages from `spares` or maps new ones, and the destructor
 * checks the surroundings before it gives the pages back. An access that reaches a guard faults at
 * once, while a stray write that falls short of it shows up in the destructor.
 */
#include "tests/support/guarded.h"

#include <algorithm>
#include <bit>
#include <map>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

namespace orb::test {
namespace {

constexpr size_t pageBytes = 4096, guardBytes = 16 * pageBytes;
constexpr ptrdiff_t watchedBytes = 128;

// Mapping is slow, above all in an emulator, so pages are used again. They are kept by capacity.
std::map<size_t, std::vector<uint8_t*>> spares;

// `capacity` bytes that can be read and written, between guards that cannot.
uint8_t* mapPages(size_t capacity) {
  const size_t allBytes = capacity + 2 * guardBytes;
#if defined(_WIN32)
  auto* all = static_cast<uint8_t*>(
      VirtualAlloc(nullptr, allBytes, MEM_RESERVE | MEM_COMMIT, PAGE_NOACCESS));
  DWORD previous;
  const bool mapped = all && VirtualProtect(all + guardBytes, capacity, PAGE_READWRITE, &previous);
#else
  auto* all =
      static_cast<uint8_t*>(mmap(nullptr, allBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  const bool mapped =
      all != MAP_FAILED && mprotect(all + guardBytes, capacity, PROT_READ | PROT_WRITE) == 0;
#endif
  if (!mapped) std::abort();
  return all + guardBytes;
}

// Used pages come back with their old contents, so the constructor has to fill them anew.
uint8_t* takePages(size_t capacity) {
  if (auto& spare = spares[capacity]; !spare.empty()) {
    uint8_t* pages = spare.back();
    spare.pop_back();
    return pages;
  }
  return mapPages(capacity);
}

}  // namespace

bool isUntouched(const uint8_t* begin, const uint8_t* end) {
  // Comparing the range with itself one byte on proves all bytes equal to the first.
  return begin == end || (*begin == untouched && !std::memcmp(begin, begin + 1, end - begin - 1));
}

GuardedBytes::GuardedBytes(size_t size, Alignment alignment)
    : size_(size),
      capacity_(std::max(pageBytes, std::bit_ceil(size + 64))),
      pages_(takePages(capacity_)) {
  size_t offset = std::max(alignment.offset, 0);
  if (guardSide == GuardSide::after) {
    offset = capacity_ - size;
    // Moves the buffer down to the wanted remainder. With 100 bytes in 4096 and an alignment of 0,
    // 3996 becomes 3968, which leaves 28 bytes before the guard. The 64 spare bytes in the
    // capacity leave room for this.
    if (alignment.offset >= 0) offset -= (offset - alignment.offset) % 64;
  }
  data_ = pages_ + offset;
  watchedBegin_ = data_ - std::min(watchedBytes, data_ - pages_);
  watchedEnd_ = data_ + size + std::min(watchedBytes, pages_ + capacity_ - (data_ + size));
  std::memset(watchedBegin_, untouched, watchedEnd_ - watchedBegin_);
}

GuardedBytes::~GuardedBytes() {
  EXPECT_TRUE(isUntouched(watchedBegin_, data_)) << "written before a buffer of " << size_;
  EXPECT_TRUE(isUntouched(data_ + size_, watchedEnd_)) << "written after a buffer of " << size_;
  spares[capacity_].push_back(pages_);
}

}  // namespace orb::test
