// Random test data that is the same on every build and in every run.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace orb::test {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : state_(seed) {}

  uint32_t next() {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return uint32_t((state_ ^ state_ >> 22) >> 29);
  }

  // Both ends are included.
  int between(int low, int high) {
    return int(low + int64_t(next() * uint64_t(int64_t(high) - low + 1) >> 32));
  }

  template <class T>
  std::vector<T> values(size_t count, int low = std::numeric_limits<T>::min(),
                        int high = std::numeric_limits<T>::max()) {
    std::vector<T> result(count);
    for (T& value : result) value = T(between(low, high));
    return result;
  }

 private:
  uint64_t state_;
};

}  // namespace orb::test
