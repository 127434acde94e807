// What a function must make of a macroblock that does not overflow, from ITU-T H.264, 8.5.
#pragma once

#include "tests/h264/reconstruct/prediction_model.h"

namespace orb::test::reconstruct {

// The product is formed in 64 bits before it is narrowed. A negative `shift` becomes a right shift
// with half a unit added first, so ties round up: level 3, factor 160, QP 12 and 4 fraction bits
// give a shift of -2 and (480 + 2) >> 2 = 120.
inline int scale(int64_t level, int factor, int qp, int fractionBits) {
  const int shift = qp / 6 - fractionBits;
  return int(shift >= 0 ? level * factor << shift
                        : (level * factor + (1 << (-shift - 1))) >> -shift);
}

// Fills four of the eight values. The return type matches `inverse8` so that `inverseTransform`
// can choose between the two in one expression.
inline std::array<int, 8> inverse4(const int* d) {
  const int e0 = d[0] + d[2], e1 = d[0] - d[2], e2 = (d[1] >> 1) - d[3], e3 = d[1] + (d[3] >> 1);
  return {e0 + e3, e1 + e2, e1 - e2, e0 - e3};
}

inline std::array<int, 8> inverse8(const int* d) {
  const int e0 = d[0] + d[4], e1 = -d[3] + d[5] - d[7] - (d[7] >> 1);
  const int e2 = d[0] - d[4], e3 = d[1] + d[7] - d[3] - (d[3] >> 1);
  const int e4 = (d[2] >> 1) - d[6], e5 = -d[1] + d[7] + d[5] + (d[5] >> 1);
  const int e6 = d[2] + (d[6] >> 1), e7 = d[3] + d[5] + d[1] + (d[1] >> 1);
  const int f0 = e0 + e6, f1 = e1 + (e7 >> 2), f2 = e2 + e4, f3 = e3 + (e5 >> 2);
  const int f4 = e2 - e4, f5 = (e3 >> 2) - e5, f6 = e0 - e6, f7 = e7 - (e1 >> 2);
  return {f0 + f7, f2 + f5, f4 + f3, f6 + f1, f6 - f1, f4 - f3, f2 - f5, f0 - f7};
}

inline Values inverseTransform(Values block, int size) {
  // Each pass transforms rows and stores them as columns, so two passes restore the orientation,
  // rows first. The copy is essential, as the transposed writes overwrite rows still to be read.
  // Only the second pass rounds: a lone 640 becomes (640 + 32) >> 6 = 10 everywhere.
  for (int pass = 0; pass < 2; ++pass) {
    const Values rows = block;
    for (int y = 0; y < size; ++y) {
      const auto line = (size == 4 ? inverse4 : inverse8)(&rows[y * size]);
      for (int x = 0; x < size; ++x) block[x * size + y] = pass ? (line[x] + 32) >> 6 : line[x];
    }
  }
  return block;
}

inline int hadamardSign(int size, int i, int j) {
  constexpr int signs[4][4] = {{1, 1, 1, 1}, {1, 1, -1, -1}, {1, -1, -1, 1}, {1, -1, 1, -1}};
  return size == 4 ? signs[i][j] : i && j ? -1 : 1;
}

inline int scaleDc(const Function& f, const PlaneInput& plane, int64_t sum) {
  if (f.is(chroma422)) return scale(sum, plane.dcScale, plane.qp + 3, 6);
  // Truncates instead of rounding: a sum of 1 with factor 50 at QP 0 gives 50 >> 5 = 1, not 2.
  if (f.is(chroma)) return int(sum * plane.table[0] << plane.qp / 6 >> 5);
  return scale(sum, plane.table[0], plane.qp, 6);
}

inline int scaleLevel(const Function& f, const PlaneInput& plane, int index, int value) {
  return scale(value, plane.table[index], plane.qp, f.is(blocks8x8) ? 6 : 4);
}

class Model {
 public:
  Model(const Function& f, const Macroblock& mb) : f_(f), mb_(mb), out_(unchanged(mb, 0)) {}

  Outcome outcome() && {
    Values dc[2];
    // The DC blocks of all planes precede the other blocks in the stream, hence a loop of their
    // own.
    for (int p = 0; p < f_.planes() && f_.hasDcBlock(); ++p) {
      if (f_.is(intraPlane)) out_.status = predictPlane(f_, mb_, out_.pictures[p]);
      // `predictPlane` refuses at the first plane or not at all, since mode and edges are common
      // to both, so no level has been taken yet.
      if (out_.status < 0) return out_;
      dc[p] = takeDc(mb_.planes[p]);
    }
    for (int p = 0; p < f_.planes(); ++p)
      for (int k = 0; k < f_.blocks() && out_.status >= 0; ++k) reconstructBlock(p, k, dc[p]);
    if (out_.status < 0) out_.consumed = 0;
    return out_;
  }

 private:
  // Where `takesRecords` does not hold, just the low byte counts: 0x80 bypasses, 0x100 does not.
  bool bypassed(const PlaneInput& plane) const {
    return !f_.is(flat) && plane.qp == 0 && (f_.takesRecords() ? mb_.bypass : mb_.bypass & 0xFF);
  }

  Values take(int count) {
    out_.consumed += count;
    return {&mb_.levels[out_.consumed - count], mb_.levels.data() + out_.consumed};
  }

  // Overwrites the block taken last, so it must come before the next `take` and be given a block
  // of the same length.
  void leave(const Values& block) {
    std::copy(block.begin(), block.end(), &out_.levels[out_.consumed - block.size()]);
  }

  Values takeDc(const PlaneInput& plane) {
    const int count = f_.blocks(), columns = f_.width() / 4, rows = f_.height() / 4;
    // Zeros, not an empty result, which would tell `reconstructBlock` that the blocks carry their
    // own DC.
    if (!(plane.cbp & 1)) return Values(count);
    const Values levels = take(count);
    if (bypassed(plane)) return levels;
    Values dc;
    // Both directions at once: `j` runs over the levels, `i` over the results. In a 2x2 block the
    // levels 5, 1, 0, 0 give the sums 6, 4, 6, 4.
    for (int i = 0; i < count; ++i) {
      int sum = 0;
      for (int j = 0; j < count; ++j)
        sum += hadamardSign(rows, i / columns, j / columns) * levels[j] *
               hadamardSign(columns, j % columns, i % columns);
      dc.push_back(scaleDc(f_, plane, sum));
    }
    leave(dc);
    return dc;
  }

  void reconstructBlock(int p, int k, const Values& dc) {
    const int size = f_.blockSize();
    const bool nested = size == 4 && !f_.is(chroma);
    const int x0 = size * (k % 2 + (nested ? k / 4 % 2 * 2 : 0));
    const int y0 = size * (nested ? k / 2 % 2 + k / 8 * 2 : k / 2);
    Picture& picture = out_.pictures[p];
    // Has to precede the residual, and block by block, because later blocks are predicted from the
    // finished samples of earlier ones.
    if (f_.is(intraBlocks) && !predictBlock(picture, k, x0, y0)) return;

    // DC values lie in raster order, blocks do not: luma block 4 is at (8, 0) and takes DC value
    // 2.
    const int* blockDc = dc.empty() ? nullptr : &dc[y0 / 4 * (f_.width() / 4) + x0 / 4];
    const Values residual = takeResidual(mb_.planes[p], k, blockDc);
    for (int i = 0; i < size * size; ++i) {
      int& sample = picture(x0 + i % size, y0 + i / size);
      sample = std::clamp(sample + residual[i], 0, (1 << mb_.bitDepth) - 1);
    }
  }

  bool predictBlock(Picture& picture, int k, int x0, int y0) {
    const int size = f_.blockSize(), mode = mb_.modes[k];
    if (mode < 0 || mode > 8) {
      out_.status = orbStatusOutOfRange;
      return false;
    }
    const Neighbours has = neighboursOf(size, k, x0, y0, mb_.edges);
    if (size == 4 && lacksNeighbour(mode, has)) out_.status = orbStatusFloorWarning;
    const References references(picture, x0, y0, size, has, 1 << (mb_.bitDepth - 1));
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) picture(x0 + x, y0 + y) = references.predict(mode, x, y);
    return true;
  }

  Values takeResidual(const PlaneInput& plane, int k, const int* dc) {
    const bool coded = plane.cbp >> (k + f_.firstBlockBit()) & 1;
    const Values levels = coded ? take(f_.blockLength()) : Values(f_.blockLength());
    Values block = levels;
    for (int i = 0; i < f_.blockLength() && !bypassed(plane); ++i)
      block[i] = scaleLevel(f_, plane, i, levels[i]);
    // After the scaling loop, as this value has already been through `scaleDc`.
    if (dc) block[0] = *dc;
    if (bypassed(plane)) {
      if (coded && (!f_.saturatesAt(level()) || f_.is(chroma422))) leave(block);
      return block;
    }

    const Values residual = inverseTransform(block, f_.blockSize());
    // Decides whether a level that scales to 0, such as 1 with factor 1 at QP 0, still counts as a
    // coefficient.
    const Values& judged = f_.is(blocks8x8 | intraPlane | flat) ? levels : block;
    const bool loneDc = std::count(judged.begin() + 1, judged.end(), 0) == f_.blockLength() - 1;
    const char leaves = f_.leaves[level()];
    // An uncoded block must not be left: it took nothing, so `leave` would overwrite the block
    // before it.
    if (coded && leaves != 'L') leave(leaves == 'D' && loneDc ? block : residual);
    return residual;
  }

  const Function& f_;
  const Macroblock& mb_;
  Outcome out_;
};

inline Outcome model(const Function& f, const Macroblock& mb) { return Model(f, mb).outcome(); }

}  // namespace orb::test::reconstruct
