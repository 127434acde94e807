// The inverse DCTs one value at a time: exactly, and in each integer arithmetic.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace orb::test {

template <class T>
using Line = std::array<T, 8>;
using Ints = Line<int64_t>;

// Replaces each row, or each column, of a block with step(line, its index).
template <class T>
void eachRow(std::vector<T>& block, auto step, int along = 1, int across = 8) {
  // Each line is copied out before step sees it and written back whole, so step may be any
  // function of the eight old values. Swapping the two strides turns rows into columns.
  for (int i = 0; i < 8; ++i) {
    Line<T> line;
    for (int k = 0; k < 8; ++k) line[k] = block[i * across + k * along];
    line = step(line, i);
    for (int k = 0; k < 8; ++k) block[i * across + k * along] = line[k];
  }
}

template <class T>
void eachColumn(std::vector<T>& block, auto step) {
  eachRow(block, step, 8, 1);
}

// From a table, since an emulator takes long over each.
inline double cosine(int sixteenths) {
  static const auto values = [] {
    std::array<double, 32> period;
    for (int i = 0; i < 32; ++i) period[i] = std::cos(i * std::numbers::pi / 16);
    return period;
  }();
  // 32 sixteenths of pi are a full period, so 49 reads entry 17. The angle must not be negative,
  // since the remainder would be too.
  return values[sixteenths % 32];
}

enum class Direction { forward, inverse };

// T.81 A.3.3.
inline std::vector<double> exactDct(std::vector<double> block, Direction direction) {
  static const auto basis = [] {
    Line<Line<double>> values;
    // The u = 0 row is cos(pi / 4) / 2, about 0.354, which makes the matrix orthonormal. Its
    // inverse is therefore its transpose, and step only has to swap the indices.
    for (int u = 0; u < 8; ++u)
      for (int x = 0; x < 8; ++x) values[u][x] = cosine(u == 0 ? 4 : (2 * x + 1) * u) / 2;
    return values;
  }();
  const auto step = [&](const Line<double>& in, int) {
    Line<double> out{};
    for (int i = 0; i < 8; ++i)
      for (int k = 0; k < 8; ++k)
        out[i] += in[k] * (direction == Direction::forward ? basis[i][k] : basis[k][i]);
    return out;
  };
  eachRow(block, step);
  eachColumn(block, step);
  return block;
}

using Values = std::vector<int64_t>;

namespace plain {

// The sums of the first half of the results: {even terms, odd terms}.
using Terms = std::array<std::vector<int64_t>, 2>;

// Multiplies by sqrt(2) with 12 fraction bits, after rounding the sum to a multiple of 4096: a sum
// of 4096 gives 5793. The bits dropped here are part of the arithmetic being modelled.
inline int64_t rescaled(int64_t sum) { return int64_t(int32_t(sum + 2048) >> 12) * 5793; }

// Only the outer odd sums need the factor sqrt(2). The inner ones get it from sqrt(2) cos 3 = cos
// 1 + cos 7, in sixteenths of pi: 32139 + 6393 is about 1.414 * 27246. Evening out constants that
// differ by one would change low bits.
inline Terms full(const Ints& x) {
  const int64_t c = 32139 * x[1] + 6393 * x[7], b = 6393 * x[1] - 32138 * x[7];
  const int64_t t = 27246 * x[3] + 18205 * x[5], a = 27246 * x[5] - 18205 * x[3];
  const int64_t s = 32768 * (x[0] + x[4]), d = 32768 * (x[0] - x[4]);
  const int64_t m = 42814 * x[2] + 17734 * x[6], n = 17734 * x[2] - 42813 * x[6];
  return {{{s + m, d + n, d - n, s - m},
           {rescaled(c + t), c - t + b - a, c - t - b + a, rescaled(a + b)}}};
}

// For lines whose last four values are zero; it ignores them. It uses 32138 where full() has 32139
// for x[1], so the two are not interchangeable to the last bit.
inline Terms sparse(const Ints& x) {
  const int64_t dc = 32768 * x[0], c1 = 32138, c3 = 27246, c5 = 18205, c7 = 6393;
  return {{{dc + 42813 * x[2], dc + 17734 * x[2], dc - 17734 * x[2], dc - 42813 * x[2]},
           {rescaled(c1 * x[1] + c3 * x[3]), (c1 + c7) * x[1] - (c3 - c5) * x[3],
            (c1 - c7) * x[1] - (c3 + c5) * x[3], rescaled(c7 * x[1] - c5 * x[3])}}};
}

// 2^14 sqrt(2) times a sum of cosines.
inline int64_t weight(std::initializer_list<int> angles) {
  double sum = 0;
  for (const int angle : angles) sum += cosine(angle);
  return std::lround(16384 * std::numbers::sqrt2 * sum);
}

// Each result is the mean of two neighbouring samples, hence two angles per weight and half the
// scale of 2^15.
inline Terms toHalf(const Ints& x) {
  Terms terms = {{{32768 * x[0], 32768 * x[0]}, {0, 0}}};
  for (int u = 1; u < 8; ++u)
    for (int k = 0; k < 2; ++k)
      terms[u % 2][k] += weight({(4 * k + 1) * u, (4 * k + 3) * u}) * x[u];
  return terms;
}

// Each result stands for four samples, over which the even frequencies other than 0 cancel. The
// scale is twice that of the other models, 65536 against 32768 for x[0], and the caller's shift
// has to make up for it.
inline Terms toQuarter(const Ints& x) {
  int64_t odd = -x[5];  // This weight is 1 below its formula.
  for (int u = 1; u < 8; u += 2) odd += weight({u, 3 * u, 5 * u, 7 * u}) * x[u];
  return {{{65536 * x[0]}, {odd}}};
}

inline Values transform(Values block, Terms (*termsOf)(const Ints&), int shift = 12) {
  const auto step = [&](const Ints& x, int) {
    const auto [even, odd] = termsOf(x);
    Ints y{};
    for (size_t k = 0; k < even.size(); ++k) {
      // The casts wrap, they do not saturate. The mirrored result differs only in the sign of the
      // odd terms, and results past the size stay zero.
      y[k] = int16_t(int32_t(even[k] + odd[k] + (1 << (shift - 1))) >> shift);
      y[2 * even.size() - 1 - k] = int16_t(int32_t(even[k] - odd[k] + (1 << (shift - 1))) >> shift);
    }
    return y;
  };
  eachColumn(block, step);
  // step holds shift by reference, so the rows use the larger one. With 12 and then 21, a lone DC
  // of 8 becomes 64 down its column and 1 in every sample.
  shift += 9;
  eachRow(block, step);
  return block;
}

}  // namespace plain

namespace vector {

// Saturating sums depend on their order: 30000 + 10000 - 10000 gives 22767. The nesting of add and
// sub below is therefore part of the model.
inline int64_t limited(int64_t value) { return std::clamp<int64_t>(value, INT16_MIN, INT16_MAX); }
inline int64_t add(int64_t a, int64_t b) { return limited(a + b); }
inline int64_t sub(int64_t a, int64_t b) { return limited(a - b); }
inline int64_t mul(int64_t a, int factor) { return a * factor >> 16; }
// 0.7071 * 65536 does not fit a signed 16-bit factor, so the factor is less by 65536 and a is
// added back: 1000 gives -293 + 1000 = 707. The factor -21746 works the same way.
inline int64_t timesCos4(int64_t a) { return add(mul(a, -19195), a); }

// The weight of frequency u in result x of a row: the mean over the 8 / size samples it stands for.
inline int64_t rowWeight(int row, int u, int x, int size) {
  const int merged = 8 / size;
  double sum = 0;
  for (int sample = x * merged; sample < (x + 1) * merged; ++sample)
    sum += cosine(u == 0 ? 4 : (2 * sample + 1) * u);
  // The row's own cosine is included here because columnStep multiplies by tangents only. Rows 1
  // and 7 share one cosine, as do 2 and 6, and 3 and 5. Row 1 with u = 0 at full size gives 22725.
  return std::lround(32768 * cosine(row % 4 == 0 ? 4 : std::min(row, 8 - row)) * sum / merged);
}

inline Ints columnStep(const Ints& r, int size) {
  const int64_t p1 = add(add(mul(r[5], -21746), r[5]), r[3]);
  const int64_t p2 = sub(r[5], add(mul(r[3], -21746), r[3]));
  const int64_t q1 = add(mul(r[7], 13036), r[1]), q2 = sub(mul(r[1], 13036), r[7]);
  const int64_t s1 = sub(q1, p1), s2 = sub(q2, p2);
  const int64_t e = add(mul(r[6], 27146), r[2]), f = sub(mul(r[2], 27146), r[6]);
  const int64_t g = add(r[0], r[4]), h = sub(r[0], r[4]), z = add(r[0], r[0]);
  Values a = {add(g, e), add(h, f), sub(h, f), sub(g, e)};
  Values b = {add(q1, p1), timesCos4(add(s1, s2)), timesCos4(sub(s1, s2)), add(q2, p2)};
  // The smaller sizes add two or four neighbouring results before the last shift. In these sums
  // r[4] cancels, which leaves 2 * r[0] or 4 * r[0].
  if (size == 4) {
    a = {add(z, add(e, f)), sub(z, add(e, f))};
    b = {add(b[0], b[1]), add(b[2], b[3])};
  } else if (size == 2) {
    a = {add(z, z)};
    b = {add(add(b[0], b[3]), add(timesCos4(s1), timesCos4(s1)))};
  }
  Ints y{};
  for (int k = 0; k < size / 2; ++k) {
    y[k] = add(a[k], b[k]) >> (size == 2 ? 7 : 6);
    y[size - 1 - k] = sub(a[k], b[k]) >> (size == 2 ? 7 : 6);
  }
  return y;
}

// To `size` x `size` results.
inline Values transform(Values block, int size) {
  // The first bias also rounds the column pass: 65536 >> 11 is 32, half of the 64 that columnStep
  // divides by. The smaller sizes shift by 12, so their biases double, and r[0] is counted two or
  // four times.
  Ints biases = {65536, 2901, 2260, 1704, 1024, 455, 512, 373};
  if (size < 8) {
    for (int64_t& bias : biases) bias *= 2;
    biases[0] = size == 4 ? 66560 : 67072;
  }
  eachRow(block, [&](const Ints& x, int row) {
    Ints y{};
    for (int k = 0; k < size; ++k) {
      int64_t sum = biases[row];
      for (int u = 0; u < 8; ++u) sum += rowWeight(row, u, k, size) * x[u];
      // The sum wraps at 32 bits, and only the shifted value saturates.
      y[k] = limited(int32_t(sum) >> (size == 8 ? 11 : 12));
    }
    return y;
  });
  eachColumn(block, [&](const Ints& r, int) { return columnStep(r, size); });
  return block;
}

}  // namespace vector
}  // namespace orb::test
