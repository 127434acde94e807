/*
 * Resizes a picture by the same factor both ways: it computes the size, allocates the result and
 * has the library fill it.
 */
#include "examples/scale.h"

#include <orb.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace example {

Picture scaled(const Picture& picture, double factor) {
  // The library's own rule for the size, so that it fills the whole result.
  const auto side = [=](int length) { return std::max(std::floor(factor * length + 1e-7), 1.0); };
  // 0.29 * 100 is slightly below 29 in binary, and the small addend keeps it from becoming 28.
  const double width = side(picture.width), height = side(picture.height);
  // The product is taken in doubles, so it cannot overflow before the test, and the casts below
  // stay in range.
  if (width * height * Picture::channels > INT_MAX)
    throw std::runtime_error("the scaled picture would be too large");

  Picture result(static_cast<int>(width), static_cast<int>(height));
  const OrbStatus status =
      orbiResize_8u_C3R(picture.bytes.data(), {picture.width, picture.height}, picture.step(),
                        {0, 0, picture.width, picture.height}, result.bytes.data(), result.step(),
                        {result.width, result.height}, factor, factor,
                        factor <= 1 ? orbResizeSuper : orbResizeLanczos);
  // Unlike the decoder's check(), this treats warnings as failures too.
  if (status != orbStatusNoError) throw std::runtime_error(orbGetStatusString(status));
  return result;
}

}  // namespace example
