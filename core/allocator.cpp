// Aligned blocks from the platform's heap. The heap's own address is kept just below each block.
#include "core/allocator.h"

#include <climits>
#include <cstdlib>

#include "core/entry.h"

namespace orb {
namespace {

// Must stay a power of two, because the rounding below works with bit masks.
constexpr int blockAlignment = 32;

constexpr struct {
  void* (*allocate)(size_t);
  void* (*allocateZeroed)(size_t, size_t);
  void* (*reallocate)(void*, size_t);
  void (*release)(void*);
} orbAllocFunctions = {std::malloc, std::calloc, std::realloc, std::free};

// Holds only for blocks made by allocateElements, which fills the slot right below the block.
void*& heapAddressOf(void* block) { return static_cast<void**>(block)[-1]; }

}  // namespace

void* allocateElements(int64_t count, int elementBytes) {
  if (count < 1 || count > INT_MAX / elementBytes) return nullptr;
  const size_t bytes = size_t(count) * elementBytes;
  void* heap = orbAllocFunctions.allocate(bytes + sizeof(void*) + blockAlignment);
  if (!heap) return nullptr;
  // Stepping over one pointer first leaves room for the slot below the block. With 8-byte
  // pointers, a heap address of 0x1010 becomes 0x1018, then 0x1020, and the heap address is kept
  // at 0x1018.
  void* block = orbAlignPtr(static_cast<char*>(heap) + sizeof(void*), blockAlignment);
  heapAddressOf(block) = heap;
  return block;
}

int16_t* orbMallocCount16(int64_t count) {
  return static_cast<int16_t*>(allocateElements(count, sizeof(int16_t)));
}

int32_t* orbMallocCount32(int64_t count) {
  return static_cast<int32_t*>(allocateElements(count, sizeof(int32_t)));
}

uint8_t* allocateBytes(int length) { return static_cast<uint8_t*>(orbMalloc(length)); }

template <class Sample>
Sample* allocateImage(int width, int height, int* pStep) {
  if (!pStep) return nullptr;
  // Bytes a row, rounded up to a multiple of 32: a width of 17 gives 34 + 31 = 65, masked to 64.
  // Sizes that do not fit set the step to 0, which makes the allocation return null.
  const int64_t step = (2 * int64_t(width) + blockAlignment - 1) & -blockAlignment;
  *pStep = width > 0 && height > 0 && step <= INT_MAX ? int(step) : 0;
  return static_cast<Sample*>(allocateElements(int64_t(*pStep) * height, 1));
}

template uint8_t* allocateImage(int, int, int*);
template int16_t* allocateImage(int, int, int*);

}  // namespace orb

ORB_PUBLIC void* orbMalloc(int length) { return orb::allocateElements(length, 1); }

ORB_PUBLIC void orbFree(void* ptr) {
  if (ptr) orb::orbAllocFunctions.release(orb::heapAddressOf(ptr));
}

// Rounds up by 0 to alignment - 1 bytes: with 32, an address 24 past a multiple gets 8 more, and
// an aligned one stays as it is.
ORB_PUBLIC void* orbAlignPtr(void* ptr, int alignment) {
  const auto address = reinterpret_cast<uintptr_t>(ptr);
  const uintptr_t mask = uintptr_t(alignment) - 1;
  return reinterpret_cast<void*>(address + (-(address & mask) & mask));
}
