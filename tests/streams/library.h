// How the decoder calls orb.
#pragma once

#include <csignal>
#include <type_traits>

#include "orb.h"
#include "tests/streams/errors.h"

namespace orb::streams {

// A sample is a uint8_t, or a uint16_t for depths above 8 bits. Each has functions of its own.
template <class Sample>
inline constexpr bool isDeep = sizeof(Sample) > 1;

template <class Sample, class ForBytes, class ForDeep>
using ByDepth = std::conditional_t<isDeep<Sample>, ForDeep, ForBytes>;

template <class Sample>
constexpr auto byDepth([[maybe_unused]] auto forBytes, [[maybe_unused]] auto forDeep) {
  if constexpr (isDeep<Sample>) return forDeep;
  else return forBytes;
}

// The benchmark samples this to tell the library's time from the decoder's own.
inline thread_local volatile std::sig_atomic_t insideLibrary = false;

// Valid data draws neither an error nor a warning from any function.
void call(auto* function, auto... arguments) {
  insideLibrary = true;
  const OrbStatus status = function(arguments...);
  insideLibrary = false;
  if (status != orbStatusNoError) damaged(orbGetStatusString(status));
}

}  // namespace orb::streams
