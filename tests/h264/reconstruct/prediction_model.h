// Intra prediction, sample by sample from the equations of ITU-T H.264, 8.3.
#pragma once

#include <algorithm>

#include "tests/h264/reconstruct/macroblock.h"

namespace orb::test::reconstruct {

inline int twoTaps(int a, int b) { return (a + b + 1) >> 1; }
inline int threeTaps(int a, int b, int c) { return (a + 2 * b + c + 2) >> 2; }
inline int roundedMean(int sum, int count) { return (sum + count / 2) / count; }

struct Neighbours {
  bool left, top, corner, topRight;
};

// Of luma block `k`, whose top left sample is at (x, y).
inline Neighbours neighboursOf(int size, int k, int x, int y, int edges) {
  Neighbours has;
  // Inside the macroblock the left and top neighbours exist; the flags matter only along its
  // border.
  has.left = x > 0 || !(edges & 0x01);
  has.top = y > 0 || !(edges & 0x04);
  has.corner = k == 0 ? !(edges & 0x10) : has.left && has.top;
  // Blocks whose upper right samples are not yet reconstructed or lie in the macroblock to the
  // right. Block 3 at (4, 4) would need (8, 3), which belongs to block 4.
  const bool comesLater = size == 8 ? k == 3 : k == 3 || k == 7 || k == 11 || k == 13 || k == 15;
  has.topRight = y == 0 && x + size == 16 ? !(edges & 0x20) : has.top && !comesLater;
  return has;
}

// The reference samples of a 4x4 or 8x8 block. Index -1 of either side is the corner.
class References {
 public:
  // Copies the samples, so the caller may overwrite the block while it calls `predict`. Missing
  // ones become `middle`.
  References(const Picture& p, int x, int y, int size, Neighbours has, int middle)
      : size_(size), has_(has), middle_(middle) {
    top_[0] = left_[0] = has.corner ? p(x - 1, y - 1) : middle;
    for (int i = 0; i < size; ++i) {
      top_[1 + i] = has.top ? p(x + i, y - 1) : middle;
      left_[1 + i] = has.left ? p(x - 1, y + i) : middle;
    }
    // Needs the loop above to have set `top_[size]`, which stands in for each missing sample at
    // the upper right.
    for (int i = size; i < 2 * size; ++i) top_[1 + i] = has.topRight ? p(x + i, y - 1) : top_[size];
    if (size == 8) filter();
  }

  int predict(int mode, int x, int y) const {
    const int last = size_ - 1;
    switch (mode) {
      case 0: return top(x);
      case 1: return left(y);
      case 2: return dc();
      // The last sample has no third tap and repeats the second: at (3, 3) of a 4x4 block the taps
      // are top 6, 7 and 7.
      case 3: return threeTaps(top(x + y), top(x + y + 1), top(std::min(x + y + 2, 2 * last + 1)));
      case 4:
        if (x > y) return threeTaps(top(x - y - 2), top(x - y - 1), top(x - y));
        if (x < y) return threeTaps(left(y - x - 2), left(y - x - 1), left(y - x));
        return threeTaps(top(0), top(-1), left(0));
      case 5: return slanted(top_ + 1, left_ + 1, x, y);
      case 6: return slanted(left_ + 1, top_ + 1, y, x);
      case 7: return ahead(top_ + 1 + x + y / 2, y % 2);
      default:
        // Past the end of the left column its last sample repeats. In a 4x4 block x + 2y = 5 still
        // blends left 2 and 3, and larger sums give left 3 alone.
        if (x + 2 * y > 2 * last - 1) return left(last);
        if (x + 2 * y == 2 * last - 1) return threeTaps(left(last - 1), left(last), left(last));
        return ahead(left_ + 1 + y + x / 2, x % 2);
    }
  }

 private:
  int top(int i) const { return top_[1 + i]; }
  int left(int i) const { return left_[1 + i]; }

  void filter() {
    // Smoothing reads this untouched copy; otherwise each filtered sample would leak into the
    // next.
    const References raw = *this;
    const auto smooth = [&](const int* from, int* to, int count) {
      for (int i = 1; i <= count; ++i)
        to[i] = threeTaps(from[i > 1 || has_.corner ? i - 1 : i], from[i],
                          from[std::min(i + 1, count)]);
    };
    if (has_.top) smooth(raw.top_, top_, 16);
    if (has_.left) smooth(raw.left_, left_, 8);
    // A missing side is replaced by the corner itself, so without the left side the result is (top
    // 0 + 3 * corner + 2) >> 2.
    if (has_.corner)
      top_[0] = left_[0] =
          threeTaps(raw.top(has_.top ? 0 : -1), raw.top(-1), raw.left(has_.left ? 0 : -1));
  }

  int dc() const {
    int sum = 0;
    for (int i = 0; i < size_; ++i) sum += has_.top * top(i) + has_.left * left(i);
    return has_.top || has_.left ? roundedMean(sum, size_ * (has_.top + has_.left)) : middle_;
  }

  static int ahead(const int* p, bool odd) {
    return odd ? threeTaps(p[0], p[1], p[2]) : twoTaps(p[0], p[1]);
  }

  // Vertical-right, and mirrored it is horizontal-down.
  static int slanted(const int* along, const int* across, int x, int y) {
    // `z` picks the filter and `i` the place. At (2, 1) `z` is 3 and `i` is 2, giving taps 0, 1
    // and 2 of `along`. At (0, 2) `z` is -2 and the third tap is across[-1], so both pointers need
    // the corner just before them.
    const int z = 2 * x - y, i = x - y / 2;
    if (z >= 0) return ahead(along + i - 1 - z % 2, z % 2);
    if (z == -1) return threeTaps(across[0], along[-1], along[0]);
    return threeTaps(across[-z - 1], across[-z - 2], across[-z - 3]);
  }

  int size_;
  Neighbours has_;
  // Room for the corner plus 16 and 8 samples, as an 8x8 block needs.
  int middle_, top_[17] = {}, left_[9] = {};
};

// A missing upper right does not count, since `References` fills it in.
inline bool lacksNeighbour(int blockMode, Neighbours has) {
  if (blockMode == 0 || blockMode == 3 || blockMode == 7) return !has.top;
  if (blockMode == 1 || blockMode == 8) return !has.left;
  return blockMode != 2 && !(has.top && has.left && has.corner);
}

inline int predictDc(const Function& f, const Macroblock& mb, const Picture& p, int x, int y) {
  const int size = f.is(chroma) ? 4 : 16, x0 = x / size * size, y0 = y / size * size;
  bool top = !(mb.edges & 0x04), left = !((f.is(half) && y0 ? mb.lowerEdges : mb.edges) & 0x01);
  // In chroma, blocks on the top row prefer the samples above and those in the left column prefer
  // the ones beside them. The other side serves only if the preferred one is missing, so block (4,
  // 0) uses its left samples only without a top.
  if (top && x0 > 0 && y0 == 0) left = false;
  if (left && x0 == 0 && y0 > 0) top = false;
  int sum = 0;
  for (int i = 0; i < size; ++i) sum += top * p(x0 + i, -1) + left * p(-1, y0 + i);
  return top || left ? roundedMean(sum, size * (top + left)) : 1 << (mb.bitDepth - 1);
}

inline int predictRamp(const Function& f, const Macroblock& mb, const Picture& p, int x, int y) {
  const int w = f.width() / 2, h = f.height() / 2;
  int across = 0, down = 0;
  // The last step reads p(-1, -1), so a ramp needs the corner as well as both sides.
  for (int i = 0; i < w; ++i) across += (i + 1) * (p(w + i, -1) - p(w - 2 - i, -1));
  for (int i = 0; i < h; ++i) down += (i + 1) * (p(-1, h + i) - p(-1, h - 2 - i));
  const int a = 16 * (p(-1, 2 * h - 1) + p(2 * w - 1, -1));
  // The weights are chosen per direction, because a plane may be 8 samples wide and 16 high. A
  // side of 16 takes 5, a side of 8 takes 34.
  const int b = ((w == 8 ? 5 : 34) * across + 32) >> 6, c = ((h == 8 ? 5 : 34) * down + 32) >> 6;
  // Only the ramp can leave the sample range; the other kinds copy or average.
  return std::clamp((a + b * (x - w + 1) + c * (y - h + 1) + 16) >> 5, 0, (1 << mb.bitDepth) - 1);
}

// Intra 16x16 or chroma.
inline OrbStatus predictPlane(const Function& f, const Macroblock& mb, Picture& p) {
  const int mode = mb.modes[0];
  // Comes before the range check, so a half answers mode 9 with a prediction error, too.
  if (f.is(half) && mode != 0) return orbStatusPredictionError;
  if (mode < 0 || mode > 3) return orbStatusOutOfRange;
  const char kind = (f.is(chroma) ? "DHVP" : "VHDP")[mode];
  if (mb.edges & (kind == 'V' ? 0x04 : kind == 'H' ? 0x01 : kind == 'P' ? 0x15 : 0))
    return orbStatusPredictionError;
  // All checks are done by now, so a refused mode leaves the picture as it was. The predictors
  // read only row -1 and column -1, which this loop does not write.
  for (int y = 0; y < f.height(); ++y)
    for (int x = 0; x < f.width(); ++x) {
      if (kind == 'V') p(x, y) = p(x, -1);
      else if (kind == 'H') p(x, y) = p(-1, y);
      else p(x, y) = (kind == 'D' ? predictDc : predictRamp)(f, mb, p, x, y);
    }
  return orbStatusNoError;
}

}  // namespace orb::test::reconstruct
