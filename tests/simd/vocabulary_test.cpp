// The operations that are more than one instruction at some level, against their scalar meaning.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "core/scalar.h"
#include "simd/simd.h"
#include "tests/simd/level_check.h"
#include "tests/support/random.h"

namespace orb::ORB_LEVEL::simd {
namespace {

// Passes on the level that this program is compiled for, so that the base class can skip the test
// before its body uses a vector.
class Vocabulary : public test::CompiledForLevel {
 protected:
  Vocabulary() : CompiledForLevel(level) {}
  // A skipped test used no vectors, and emptying them faults on a processor without MMX.
  ~Vocabulary() override {
    if (!IsSkipped()) emptyVectorState();
  }
};

template <class T, int N>
std::vector<T> lanesOf(Vec<T, N> v) {
  std::vector<T> lanes(v.lanes);
  store(lanes.data(), v);
  return lanes;
}

// scalar(a, b, i) is lane i of vector(a, b).
template <class T>
void check(const char* name, auto vector, auto scalar) {
  // The generator starts afresh in each check, so a failure repeats with the same values.
  test::Random random;
  for (int trial = 0; trial < 200; ++trial) {
    // `a` and `b` lie side by side, so a[i] runs on into `b` once i passes the lanes of `a`. The
    // scalar forms of narrow and slide rely on this.
    auto both = random.values<T>(2 * Vec<T>::lanes);
    // Some values keep their full range and others are shifted towards zero, so that both large
    // and small operands occur. The shift stays below the width of T.
    for (T& value : both) value >>= random.between(0, 1) * random.between(0, 8 * sizeof(T) - 1);
    const T *a = both.data(), *b = a + Vec<T>::lanes;
    const auto result = lanesOf(vector(Vec<T>::load(a), Vec<T>::load(b)));
    // The result decides the number of lanes, which can differ from that of T after widening or
    // narrowing.
    for (size_t i = 0; i < result.size(); ++i) ASSERT_EQ(result[i], scalar(a, b, i)) << name;
  }
}
// The same names mean vectors in the first expression and pointers to their lanes in the second.
// The lambdas capture nothing, so the expressions can't use a test's local variables.
#define CHECK(T, vector, scalar)                                       \
  check<T>(                                                            \
      #vector, [](auto a, [[maybe_unused]] auto b) { return vector; }, \
      [](auto a, [[maybe_unused]] auto b, [[maybe_unused]] size_t i) { return scalar; })

TEST_F(Vocabulary, Arithmetic) {
  CHECK(uint16_t, min(a, b), std::min(a[i], b[i]));
  CHECK(uint16_t, max(a, b), std::max(a[i], b[i]));
  CHECK(int32_t, min(a, b), std::min(a[i], b[i]));
  CHECK(int32_t, max(a, b), std::max(a[i], b[i]));
  CHECK(int16_t, abs(a), int16_t(std::abs(a[i])));
  CHECK(uint8_t, absDiff(a, b), std::abs(a[i] - b[i]));
  CHECK(uint8_t, averageDown(a, b), (a[i] + b[i]) >> 1);
  CHECK(int16_t, halvedSum(a, b), (a[i] + b[i]) >> 1);
  CHECK(int16_t, halvedDifference(a, b), (a[i] - b[i]) >> 1);
  // Halving first leaves room for the rounding term: 16383 + 4 still fits in 16 bits.
  CHECK(int16_t, shiftRounded<3>(a >> 1), ((a[i] >> 1) + 4) >> 3);
  CHECK(int16_t, mulSaturated(a, b), saturate<int16_t>(a[i] * b[i]));
  CHECK(uint8_t, a <= b, a[i] <= b[i] ? 255 : 0);
  CHECK(int16_t, mulAddPairs(a, a.pairs(-3, 5)), -3 * a[2 * i] + 5 * a[2 * i + 1]);
#if ORB_LEVEL_NUMBER >= 2
  CHECK(int32_t, a * b, mulWrapping(a[i], b[i]));
#endif
}

TEST_F(Vocabulary, LanesMoveAndChangeWidth) {
  CHECK(int32_t, narrow<uint16_t>(a, b), saturate<uint16_t>(a[i]));
  CHECK(uint8_t, slide<3>(a, b), a[i + 3]);
  CHECK(int16_t, evenAndOddLanes(a, b), i % 2 ? b[i] : a[i]);
  CHECK(uint8_t, reverseBytes(a), a[U8::lanes - 1 - i]);
  CHECK(int32_t, splatLastLane(a), a[I32::lanes - 1]);
  CHECK(int16_t, runningSums(a), int16_t(std::accumulate(a, a + i + 1, 0)));
  CHECK(int16_t, widenLow(a), a[i]);
  CHECK(int16_t, widenHigh(a), a[I32::lanes + i]);
  CHECK(uint16_t, widenEven(a), a[2 * i]);
  CHECK(uint16_t, widenOdd(a), a[2 * i + 1]);
}

// Runs from Count down to 1 by calling itself, since the count is a template argument.
template <int Count>
void checkPartialMoves() {
  auto bytes = test::Random().values<uint8_t>(Count);
  std::vector<uint8_t> stored(U8::lanes);
  const U8 loaded = U8::loadBytes<Count>(bytes.data());
  // The bytes added here are 0, so the comparison also demands zeros in the lanes past Count.
  bytes.resize(U8::lanes);
  EXPECT_EQ(lanesOf(loaded), bytes) << Count;
  // The lanes past Count are set to 1 before the store, so a byte written too far shows up among
  // the zeros of `stored`.
  storeBytes<Count>(stored.data(), loaded | shiftLanesUp<Count>(U8::splat(1)));
  EXPECT_EQ(stored, bytes) << Count;
  if constexpr (Count > 1) checkPartialMoves<Count - 1>();
}

TEST_F(Vocabulary, PartialLoadsAndStoresAreExact) { checkPartialMoves<U8::lanes - 1>(); }

template <class T, size_t... C>
void checkPixels(std::index_sequence<C...>) {
  constexpr int count = sizeof...(C), lanes = Vec<T>::lanes;
  const auto pixels = test::Random().values<T>(count * lanes);
  Vec<T> channels[count];
  loadDeinterleaved(pixels.data(), channels);
  // Sample i belongs to channel i % count of pixel i / count: with 3 channels, sample 7 is channel
  // 1 of pixel 2.
  for (int i = 0; i < count * lanes; ++i)
    ASSERT_EQ(lanesOf(channels[i % count])[i / count], pixels[i]) << count;
  std::vector<T> stored(pixels.size());
  storeInterleaved(stored.data(), channels[C]...);
  EXPECT_EQ(stored, pixels) << count;
}

template <class T>
void checkPixels() {
  checkPixels<T>(std::make_index_sequence<2>());
  checkPixels<T>(std::make_index_sequence<3>());
  checkPixels<T>(std::make_index_sequence<4>());
}

TEST_F(Vocabulary, PixelsComeApartAndTogether) {
  checkPixels<uint8_t>();
  checkPixels<int16_t>();
}

TEST_F(Vocabulary, Transpose) {
  constexpr int size = I16::lanes;
  const auto block = test::Random().values<int16_t>(size * size);
  I16 rows[size];
  for (int y = 0; y < size; ++y) rows[y] = I16::load(&block[y * size]);
  transpose(rows);
  // Element i came from row i / size and column i % size, and is looked for with the two
  // exchanged.
  for (int i = 0; i < size * size; ++i) ASSERT_EQ(lanesOf(rows[i % size])[i / size], block[i]);
}

}  // namespace
}  // namespace orb::ORB_LEVEL::simd
