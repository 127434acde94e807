// The memory that orb and its peers both work on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace orb::bench {

inline constexpr int width = 1920, height = 1080, pixels = width * height;

// Low-amplitude noise, so that the deblocking thresholds let most lines through.
inline std::vector<uint8_t> noise(size_t bytes) {
  std::vector<uint8_t> samples(bytes);
  std::minstd_rand random(1);
  for (uint8_t& sample : samples) sample = uint8_t(120 + random() % 12);
  return samples;
}

// Room for a picture of four bytes a pixel each.
inline std::vector<uint8_t> sourceBytes = noise(4 * pixels + 64);
inline std::vector<uint8_t> targetBytes = noise(4 * pixels + 64);
inline uint8_t* const src = sourceBytes.data();
inline uint8_t* const dst = targetBytes.data();

// Rows write to the target, and the time of some depends on what it holds.
inline void restoreTarget() { std::copy(sourceBytes.begin(), sourceBytes.end(), dst); }

// The chroma planes of a planar source whose luma is at `src`.
inline uint8_t* const cb = src + pixels;
inline uint8_t* const cr = src + 2 * pixels;

// Block kernels read an unaligned reference and write an aligned macroblock.
inline constexpr int blockStep = 192;
inline uint8_t* const reference = src + 8 * blockStep + 19;
inline uint8_t* const macroblock = dst + 8 * blockStep + 16;

template <class T>
T* as(uint8_t* bytes) {
  return reinterpret_cast<T*>(bytes);
}

}  // namespace orb::bench
