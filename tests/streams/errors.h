// How the decoder gives up: with an exception whose text is one line for the user.
#pragma once

#include <stdexcept>
#include <string>

namespace orb::streams {

struct StreamError : std::runtime_error {
  using runtime_error::runtime_error;
};

[[noreturn, gnu::cold]] inline void damaged(const char* what) {
  throw StreamError(std::string("damaged stream: ") + what);
}

[[noreturn, gnu::cold]] inline void unsupported(const char* what) {
  throw StreamError(std::string("not supported: ") + what);
}

}  // namespace orb::streams
