/*
 * Computes each expected sample a second time with direct formulas and compares whole blocks with
 * what the prediction functions wrote. A Picture hands samples to the models by coordinate, so
 * halfSample and quarterSample know nothing of steps or layouts. The copy tests walk one table of
 * functions, while the overlapped model blends results of the same two formulas. Where formulas
 * give the expectation, sources are no larger than the position or vectors can reach; one test
 * compares checksums with a stored fixture instead.
 */
#include <algorithm>
#include <array>
#include <functional>

#include "tests/mpeg4/inputs.h"

namespace orb::test {
namespace {

using Picture = std::function<int(int x, int y)>;

// The result refers to the plane and must not outlive it. The offsets let a model count from 0
// inside a displaced block.
Picture pictureOf(const Plane<uint8_t>& plane, int left = 0, int top = 0) {
  return [&plane, left, top](int x, int y) { return plane.at(left + x, top + y); };
}

// Bit 0 of `acc` is the half step to the right, bit 1 the one down. A step of 0 repeats samples,
// so one formula serves all four positions. With 10 and 11 side by side the sum is 42, which gives
// 11 for `rounding` 0 and 10 for 1.
int halfSample(const Picture& s, int x, int y, int acc, int rounding) {
  const int dx = acc & 1, dy = acc >> 1 & 1;
  const int sum = s(x, y) + s(x + dx, y) + s(x, y + dy) + s(x + dx, y + dy);
  return (sum + 2 - rounding) >> 2;
}

// Position `i` plus `fraction` quarters of a line whose last index is `last`.
int quarterAlong(auto line, int i, int last, int fraction, int rounding) {
  if (fraction == 0) return line(i);
  int sum = 16 - rounding, k = i - 3;
  for (const int tap : {-1, 3, -6, 20, 20, -6, 3, -1}) {
    // Outside 0 to `last` the line is mirrored with its edge sample repeated, so the filter never
    // needs more than one sample past the block. With `last` 8, index -1 reads 0, -3 reads 2, 9
    // reads 8 and 11 reads 6.
    sum += tap * line(k < 0 ? -1 - k : k > last ? 2 * last + 1 - k : k);
    ++k;
  }
  // The taps add up to 32 but can overshoot, so the half sample is clamped before a quarter
  // position averages it with its nearer whole sample.
  const int half = std::clamp(sum >> 5, 0, 255);
  return fraction == 2 ? half : (half + line(i + (fraction == 3)) + 1 - rounding) >> 1;
}

// Rows are filtered first, and the column filter then works on their rounded and clamped results,
// so swapping the passes could change values. For `acc` 6 the horizontal fraction is 2 and the
// vertical one 1.
int quarterSample(const Picture& s, OrbiRoiSize block, int x, int y, int acc, int rounding) {
  const auto column = [&](int row) {
    return quarterAlong([&](int k) { return s(k, row); }, x, block.width, acc & 3, rounding);
  };
  return quarterAlong(column, y, block.height, acc >> 2 & 3, rounding);
}

// `positions` is 4 for half samples and 16 for quarter samples, and so also selects the model.
struct Copy {
  decltype(&orbiCopy8x8HP_8u_C1R) function;
  int positions;
  OrbiRoiSize size;
};

const Copy copies[] = {{orbiCopy16x16HP_8u_C1R, 4, {16, 16}},
                       {orbiCopy16x8HP_8u_C1R, 4, {16, 8}},
                       {orbiCopy8x8HP_8u_C1R, 4, {8, 8}},
                       {orbiCopy8x4HP_8u_C1R, 4, {8, 4}},
                       {orbiCopy16x16QP_MPEG4_8u_C1R, 16, {16, 16}},
                       {orbiCopy16x8QP_MPEG4_8u_C1R, 16, {16, 8}},
                       {orbiCopy8x8QP_MPEG4_8u_C1R, 16, {8, 8}}};

LEVEL_TEST(Prediction, FollowsTheFormulasAndReadsOnlyItsReference) {
  Random random;
  for (const Copy& copy : copies)
    for (int acc = 0; acc < copy.positions; ++acc)
      for (const int rounding : {0, 1}) {
        const int fractions = copy.positions == 4 ? 2 : 4;
        const auto [width, height] = copy.size;
        const PlaneLayout layout = layouts[random.between(0, 1)];
        // A column or row is added only for a fraction in that direction, so a function that reads
        // more leaves the plane. Quarter position 4 adds just the row, position 6 both.
        const auto src =
            noisePlane(width + (acc % fractions != 0), height + (acc >= fractions), random, layout);
        const Plane<uint8_t> dst(width, height, layout);
        // The higher bits of both codes are ignored.
        ASSERT_EQ(copy.function(src.data(), src.step(), dst.data(), dst.step(),
                                acc - copy.positions, rounding - 2),
                  orbStatusNoError);
        const Picture s = pictureOf(src);
        ASSERT_TRUE(matches(dst,
                            [&](int x, int y) {
                              return fractions == 2
                                         ? halfSample(s, x, y, acc, rounding)
                                         : quarterSample(s, copy.size, x, y, acc, rounding);
                            }))
            << "position " << acc << " of " << copy.positions << ", rounding " << rounding;
      }
}

LEVEL_TEST(Prediction, EqualsFfmpeg) {
  // The stored checksums hold only while Random() yields the sequence they were made from.
  const auto src = Random().values<uint8_t>(32 * 32);
  const auto lines = fixtureLines("predictions.txt");
  ASSERT_EQ(lines.size(), 8u);
  for (const std::string& line : lines) {
    int positions, size, rounding;
    uint32_t expected, crc = 0;
    std::istringstream(line) >> positions >> size >> rounding >> expected;
    const Copy& copy = *std::ranges::find_if(copies, [&](const Copy& c) {
      return c.positions == positions && c.size.width == size && c.size.height == size;
    });
    std::vector<uint8_t> dst(size * size);
    // One checksum runs on through the positions, so their rising order is part of the expected
    // value.
    for (int acc = 0; acc < positions; ++acc) {
      copy.function(src.data(), 32, dst.data(), size, acc, rounding);
      crc = crc32(dst, crc);
    }
    EXPECT_EQ(crc, expected) << line;
  }
}

LEVEL_TEST(Prediction, WholeBlocksAreCopiedAndAveraged) {
  Random random;
  for (const int size : {8, 16})
    for (const PlaneLayout layout : layouts) {
      const auto copy = size == 8 ? orbiCopy8x8_8u_C1R : orbiCopy16x16_8u_C1R;
      const auto average = size == 8 ? orbiAverage8x8_8u_C1IR : orbiAverage16x16_8u_C1IR;
      const auto a = noisePlane(size, size, random), b = noisePlane(size, size, random, layout);
      const Plane<uint8_t> dst(size, size, layout);
      ASSERT_EQ(copy(a.data(), a.step(), dst.data(), dst.step()), orbStatusNoError);
      ASSERT_EQ(dst.values(), a.values());
      // This works in place on the copy made above, which is why `a` stands for the old contents.
      ASSERT_EQ(average(b.data(), b.step(), dst.data(), dst.step()), orbStatusNoError);
      ASSERT_TRUE(matches(dst, [&](int x, int y) { return (a.at(x, y) + b.at(x, y) + 1) >> 1; }));
    }
}

LEVEL_TEST(Prediction, ResidualsSaturateOverTheirWholeRange) {
  Random random;
  // One counter sets the position, the rounding and the row of the extreme residuals. Slot 5 is
  // position 2 with rounding 1 and extremes in row 5.
  for (int slot = 0; slot < 8; ++slot)
    for (const PlaneLayout layout : layouts) {
      const int acc = slot / 2, rounding = slot % 2;
      Plane<int16_t> residual(8, 8, random.values<int16_t>(64, -300, 300), layout);
      // Added to a nonzero sample, this no longer fits 16 bits: a sum that wrapped would end at 0
      // instead of 255.
      residual.set(1, slot, INT16_MAX);
      residual.set(6, slot, INT16_MIN);
      const auto ref = noisePlane(8 + acc % 2, 8 + acc / 2, random, layout);
      const Plane<uint8_t> dst(8, 8);
      const auto withResidual = [&](int x, int y, int sample) {
        return std::clamp(sample + residual.at(x, y), 0, 255);
      };

      ASSERT_EQ(orbiAdd8x8HP_16s8u_C1RS(residual.data(), residual.step(), ref.data(), ref.step(),
                                        dst.data(), dst.step(), acc + 4, rounding + 2),
                orbStatusNoError);
      ASSERT_TRUE(matches(dst, [&](int x, int y) {
        return withResidual(x, y, halfSample(pictureOf(ref), x, y, acc, rounding));
      })) << slot;

      // The next call overwrites `dst`, so the model needs the old samples from before it.
      const auto before = dst.values();
      ASSERT_EQ(orbiAdd8x8_16s8u_C1IRS(residual.data(), residual.step(), dst.data(), dst.step()),
                orbStatusNoError);
      ASSERT_TRUE(
          matches(dst, [&](int x, int y) { return withResidual(x, y, before[8 * y + x]); }));
    }
}

// The current vector, then the left, right, above and below ones.
using Vectors = std::array<OrbiMotionVector_16s, 5>;

int overlappedSample(const Plane<uint8_t>& src, int origin, const Vectors& vectors, int bits,
                     int rounding, int x, int y) {
  // Weights in eighths, one digit per sample. What `own` and `sides` leave of 8 goes to the vector
  // above or below: a corner has 4, 2 and 2, sample (3, 3) has 6, 1 and 1.
  static constexpr char own[8][9] = {"45555554", "55555555", "55666655", "55666655",
                                     "55666655", "55666655", "55555555", "45555554"};
  static constexpr char sides[8][9] = {"21111112", "22111122", "22111122", "22111122",
                                       "22111122", "22111122", "22111122", "21111112"};
  const auto predicted = [&](OrbiMotionVector_16s v) {
    // The shift rounds down and the mask keeps the fraction positive, so -3 in half samples
    // becomes -2 plus one half.
    const Picture s = pictureOf(src, origin + (v.x >> bits), origin + (v.y >> bits));
    const int mask = (1 << bits) - 1, acc = (v.x & mask) + ((v.y & mask) << bits);
    return bits == 1 ? halfSample(s, x, y, acc, rounding)
                     : quarterSample(s, {8, 8}, x, y, acc, rounding);
  };
  const int wc = own[y][x] - '0', wlr = sides[y][x] - '0';
  // The left vector serves x below 4 and the right one the rest, likewise above and below for y.
  // The added 4 does not depend on `rounding`. Corner predictions of 10, 20 and 30 give (40 + 40 +
  // 60 + 4) >> 3 = 18.
  return (wc * predicted(vectors[0]) + wlr * predicted(vectors[1 + x / 4]) +
          (8 - wc - wlr) * predicted(vectors[3 + y / 4]) + 4) >>
         3;
}

LEVEL_TEST(Prediction, OverlappedBlocksBlendFivePredictions) {
  // Margin of the source on each side. A vector at full reach has no fraction, so the extra sample
  // of a fractional position still falls inside the 12 by 12 plane.
  constexpr int reach = 2;
  Random random;
  const auto src = noisePlane(8 + 2 * reach, 8 + 2 * reach, random, layouts[1]);
  for (int round = 0; round < 60; ++round) {
    const int bits = 1 + round % 2, rounding = random.between(-2, 3);
    const auto component = [&] { return int16_t(random.between(-reach << bits, reach << bits)); };
    Vectors v = {{{component(), component()}}};
    // Neighbours often share one component with the block, or both.
    for (int i = 1; i < 5; ++i)
      v[i] = {random.between(0, 1) ? v[0].x : component(),
              random.between(0, 1) ? v[0].y : component()};
    const Plane<uint8_t> dst(8, 8, layouts[round / 2 % 2]);
    const auto predict = bits == 1 ? orbiOBMC8x8HP_MPEG4_8u_C1R : orbiOBMC8x8QP_MPEG4_8u_C1R;
    ASSERT_EQ(predict(src.address(reach, reach), src.step(), dst.data(), dst.step(), &v[0], &v[1],
                      &v[2], &v[3], &v[4], rounding),
              orbStatusNoError);
    ASSERT_TRUE(matches(dst, [&](int x, int y) {
      return overlappedSample(src, reach, v, bits, rounding & 1, x, y);
    })) << round;
  }
}

LEVEL_TEST(Prediction, NullPointersAreRefused) {
  // Empty buffers: any access is a fault.
  const Buffer<uint8_t> bytes(0);
  const Buffer<int16_t> words(0);
  const Buffer<OrbiMotionVector_16s> vectors(0);
  for (int null = 0; null < 7; ++null) {
    const auto p = [&](int i) { return i == null ? nullptr : bytes.data(); };
    const auto v = [&](int i) { return i == null ? nullptr : vectors.data(); };
    const auto residual = [&](int i) { return i == null ? nullptr : words.data(); };
    for (const auto f : {orbiOBMC8x8HP_MPEG4_8u_C1R, orbiOBMC8x8QP_MPEG4_8u_C1R})
      EXPECT_EQ(f(p(0), 8, p(1), 8, v(2), v(3), v(4), v(5), v(6), 0), orbStatusNullPointer);
    // The calls below have at most three pointers. From here on none of theirs would be null, and
    // they would go on to access the empty buffers.
    if (null > 2) continue;
    EXPECT_EQ(orbiAdd8x8HP_16s8u_C1RS(residual(0), 16, p(1), 8, p(2), 8, 0, 0),
              orbStatusNullPointer);
    if (null > 1) continue;
    EXPECT_EQ(orbiAdd8x8_16s8u_C1IRS(residual(0), 16, p(1), 8), orbStatusNullPointer);
    for (const Copy& copy : copies)
      EXPECT_EQ(copy.function(p(0), 16, p(1), 16, 1, 0), orbStatusNullPointer);
    for (const auto f : {orbiCopy16x16_8u_C1R, orbiCopy8x8_8u_C1R, orbiAverage16x16_8u_C1IR,
                         orbiAverage8x8_8u_C1IR})
      EXPECT_EQ(f(p(0), 16, p(1), 16), orbStatusNullPointer);
  }
}

}  // namespace
}  // namespace orb::test
