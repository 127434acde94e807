#include "tests/support/guarded.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <map>

namespace orb::test {
namespace {

constexpr size_t pageBytes = 4096, guardBytes = 16 * pageBytes;
constexpr ptrdiff_t watchedBytes = 128;

// Mapping is slow, above all in an emulator, so pages are used again. They are kept by capacity.
std::map<size_t, std::vector<uint8_t*>> spares;

uint8_t* takePages(size_t capacity) {
  if (auto& spare = spares[capacity]; !spare.empty()) {
    uint8_t* pages = spare.back();
    spare.pop_back();
    return pages;
  }
  void* all =
      mmap(nullptr, capacity + 2 * guardBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (all == MAP_FAILED) std::abort();
  uint8_t* pages = static_cast<uint8_t*>(all) + guardBytes;
  if (mprotect(pages, capacity, PROT_READ | PROT_WRITE) != 0) std::abort();
  return pages;
}

}  // namespace

bool isUntouched(const uint8_t* begin, const uint8_t* end) {
  return begin == end || (*begin == untouched && !std::memcmp(begin, begin + 1, end - begin - 1));
}

GuardedBytes::GuardedBytes(size_t size, Alignment alignment)
    : size_(size),
      capacity_(std::max(pageBytes, std::bit_ceil(size + 64))),
      pages_(takePages(capacity_)) {
  size_t offset = std::max(alignment.offset, 0);
  if (guardSide == GuardSide::after) {
    offset = capacity_ - size;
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
