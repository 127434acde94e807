#pragma once

#include <orb.h>

#include <stdexcept>
#include <string>

namespace example {

// Says in one line why a file cannot be decoded.
struct JpegError : std::runtime_error {
  using runtime_error::runtime_error;
};

[[noreturn]] inline void damaged(const char* why) {
  throw JpegError(std::string("damaged JPEG file: ") + why);
}

[[noreturn]] inline void unsupported(const char* what) {
  throw JpegError(std::string("unsupported JPEG file: ") + what);
}

// Warnings, which are positive, pass.
inline void check(OrbStatus status) {
  if (status >= orbStatusNoError) return;
  if (status == orbStatusOutOfBuffer) damaged("it ends too early");
  if (status == orbStatusJpegHuffTableError) damaged("a Huffman table has too many codes");
  if (status == orbStatusJpegCoeffError || status == orbStatusUnknownError)
    damaged("the coded data make no sense");
  throw JpegError(orbGetStatusString(status));
}

}  // namespace example
