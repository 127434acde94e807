// The aligned allocator, as the library itself uses it. orbFree releases all of these blocks.
#pragma once

#include <cstdint>

#include "orb/core.h"
#include "simd/inline.h"

namespace orb {

// `count` elements at a multiple of 32. Null if the count is below 1, the bytes do not fit an int,
// or the heap refuses.
void* allocateElements(int64_t count, int elementBytes);

int16_t* orbMallocCount16(int64_t count);
int32_t* orbMallocCount32(int64_t count);

uint8_t* allocateBytes(int length);

// An image of two bytes a pixel.
template <class Sample>
Sample* allocateImage(int width, int height, int* pStep);

// Uninitialised working memory for the length of a call. False if the allocation failed.
template <class T>
class Scratch {
 public:
  ORB_INLINE explicit Scratch(int64_t count)
      : data_(static_cast<T*>(allocateElements(count, sizeof(T)))) {}
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ORB_INLINE ~Scratch() { orbFree(data_); }

  ORB_INLINE explicit operator bool() const { return data_ != nullptr; }
  ORB_INLINE T* data() const { return data_; }
  ORB_INLINE T& operator[](intptr_t index) const { return data_[index]; }

 private:
  T* data_;
};

}  // namespace orb
