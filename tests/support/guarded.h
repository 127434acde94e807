// Buffers of exactly the size asked for, next to a page that faults when it is touched.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/addressing.h"
#include "orb/types.h"

namespace orb::test {

enum class GuardSide { after, before };
inline GuardSide guardSide = GuardSide::after;

// Asks for an address that is `offset` more than a multiple of 64. The buffer then lies as near to
// its guard page as that allows.
struct Alignment {
  int offset = -1;
};

// What fresh buffers, and the bytes around them, hold.
inline constexpr uint8_t untouched = 0xA5;

// Its destructor fails the test if a byte near the buffer, on either side, has been written.
class GuardedBytes {
 public:
  GuardedBytes(size_t size, Alignment alignment);
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  ~GuardedBytes();

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  size_t size_, capacity_;
  uint8_t *pages_, *data_, *watchedBegin_, *watchedEnd_;
};

bool isUntouched(const uint8_t* begin, const uint8_t* end);

template <class T>
class Buffer {
 public:
  explicit Buffer(size_t count, Alignment alignment = {}) : bytes_(count * sizeof(T), alignment) {}
  explicit Buffer(const std::vector<T>& values, Alignment alignment = {})
      : Buffer(values.size(), alignment) {
    if (!values.empty()) std::memcpy(bytes_.data(), values.data(), bytes_.size());
  }

  T* data() const { return reinterpret_cast<T*>(bytes_.data()); }
  size_t size() const { return bytes_.size() / sizeof(T); }
  T at(size_t index) const { return loadUnaligned(data() + index); }
  void set(size_t index, T value) { storeUnaligned(data() + index, value); }

  std::vector<T> values() const {
    std::vector<T> result(size());
    if (!result.empty()) std::memcpy(result.data(), bytes_.data(), bytes_.size());
    return result;
  }

 private:
  GuardedBytes bytes_;
};

struct PlaneLayout {
  int gap = 0;               // Bytes between rows.
  bool bottomUp = false;     // The step is negative.
  Alignment alignment = {};  // Of the lowest address.
};

// `width` x `height` samples. Its destructor also fails the test if a gap has been written.
template <class T>
class Plane {
 public:
  Plane(int width, int height, PlaneLayout layout = {})
      : width_(width),
        height_(height),
        gap_(layout.gap),
        step_((rowBytes() + gap_) * (layout.bottomUp ? -1 : 1)),
        bytes_(size_t(rowBytes() + gap_) * height - gap_, layout.alignment) {}

  // `values` holds the rows one after the other.
  Plane(int width, int height, const std::vector<T>& values, PlaneLayout layout = {})
      : Plane(width, height, layout) {
    for (int y = 0; y < height; ++y)
      std::memcpy(static_cast<void*>(address(0, y)), &values.at(size_t(y) * width), rowBytes());
  }

  ~Plane() {
    for (int y = 1; y < height_; ++y) {
      const uint8_t* row = bytes_.data() + ptrdiff_t(y) * std::abs(step_);
      if (isUntouched(row - gap_, row)) continue;
      ADD_FAILURE() << "written between the rows of a plane";
      break;
    }
  }

  int width() const { return width_; }
  int height() const { return height_; }
  OrbiRoiSize size() const { return {width_, height_}; }
  int step() const { return step_; }

  T* data() const { return address(0, 0); }
  T* address(int x, int y) const {
    return rowAt(reinterpret_cast<T*>(bytes_.data()), step_, step_ < 0 ? y + 1 - height_ : y) + x;
  }
  T at(int x, int y) const { return loadUnaligned(address(x, y)); }
  void set(int x, int y, T value) { storeUnaligned(address(x, y), value); }

  std::vector<T> values() const {
    std::vector<T> result(size_t(width_) * height_);
    for (int y = 0; y < height_; ++y)
      std::memcpy(&result[size_t(y) * width_], static_cast<void*>(address(0, y)), rowBytes());
    return result;
  }

 private:
  int rowBytes() const { return width_ * int(sizeof(T)); }

  int width_, height_, gap_, step_;
  GuardedBytes bytes_;
};

// Holds if every sample equals expected(x, y); otherwise it names the first that does not.
template <class T, class Model>
testing::AssertionResult matches(const Plane<T>& plane, Model expected) {
  for (int y = 0; y < plane.height(); ++y)
    for (int x = 0; x < plane.width(); ++x)
      if (const auto value = expected(x, y); plane.at(x, y) != value)
        return testing::AssertionFailure()
               << "(" << x << ", " << y << ") of " << plane.width() << " x " << plane.height()
               << " is " << +plane.at(x, y) << ", not " << +value;
  return testing::AssertionSuccess();
}

}  // namespace orb::test
