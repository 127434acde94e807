// Files from tests/fixtures, and the digest by which they name a peer's output.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

namespace orb::test {

inline std::vector<uint8_t> readFixture(const std::string& name) {
  std::ifstream file(ORB_FIXTURES + name, std::ios::binary);
  EXPECT_TRUE(file) << "no fixture " << name;
  return {std::istreambuf_iterator<char>(file), {}};
}

// The CRC-32 of gzip and PNG, which any script can compute. `crc` continues an earlier one.
inline uint32_t crc32(std::span<const uint8_t> bytes, uint32_t crc = 0) {
  crc = ~crc;
  for (const uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (-(crc & 1) & 0xEDB88320);
  }
  return ~crc;
}

}  // namespace orb::test
