// Reaching the caller's samples, whose steps may be negative or odd and addresses unaligned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "simd/inline.h"

namespace orb {

// Row `y` of an image whose step counts bytes.
template <class T>
ORB_INLINE T* rowAt(T* first, ptrdiff_t step, ptrdiff_t y) {
  using Byte = std::conditional_t<std::is_const_v<T>, const char, char>;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(first) + step * y);
}

template <class T>
ORB_INLINE T loadUnaligned(const T* from) {
  T value;
  std::memcpy(&value, static_cast<const void*>(from), sizeof value);
  return value;
}

template <class T>
ORB_INLINE void storeUnaligned(T* to, std::type_identity_t<T> value) {
  std::memcpy(static_cast<void*>(to), &value, sizeof value);
}

// `alignment` is a power of two.
ORB_INLINE size_t bytesToAlignment(const void* address, size_t alignment) {
  return -reinterpret_cast<uintptr_t>(address) & (alignment - 1);
}

ORB_INLINE bool isAligned(const void* address, size_t alignment) {
  return bytesToAlignment(address, alignment) == 0;
}

}  // namespace orb
