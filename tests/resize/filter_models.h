// Each filter's arithmetic at each level, for one value at a time.
#pragma once

#include <cmath>
#include <limits>

#include "resize/lanczos_table.h"
#include "tests/resize/resizing.h"

namespace orb::test {

template <int Count>
using Values = std::array<float, Count>;

// Where a value lies: the columns of a horizontal pass, or the values of a vertical one.
struct Place {
  int at, count;
  Layout layout;

  // Vectors hold four values: with count = 10, places 0 to 7 lie in whole vectors, and 8 and 9 are
  // left over.
  bool inWholeVector() const { return at < count / 4 * 4; }
  // True where a pixel has samples that aren't resized, such as a stride of 4 with 3 channels.
  bool skipsFourth() const { return layout.stride != layout.channels; }
};

// Clamping comes before the conversion, since an integer type can't take a number outside its
// range. 2.5 gives 3 and -2.5 gives -2. The sum is formed in Number, so float and double may
// disagree close to a half.
template <class T, class Number>
T toSample(Number value) {
  if constexpr (isFloat<T>) return float(value);
  else
    return T(std::clamp<double>(std::floor(value + Number(0.5000001)),
                                std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The two passes at one destination sample: horizontal(row), then vertical(what that gave).
template <int Taps>
auto twoPasses(int row, auto horizontal, auto vertical) {
  Values<Taps> rows;
  // Two taps read row and row + 1, six read row - 2 to row + 3. These rows may lie outside the
  // image, so horizontal has to cope with them, as tapsAt does by clamping.
  for (int k = 0; k < Taps; ++k) rows[k] = horizontal(row + 1 - Taps / 2 + k);
  return vertical(rows);
}

// The image's edges repeat.
template <int Taps, class T>
Values<Taps> tapsAt(const Image<T>& image, int x, int y, int c) {
  Values<Taps> taps;
  for (int k = 0; k < Taps; ++k)
    taps[k] = image.at(std::clamp(x + 1 - Taps / 2 + k, 0, image.size.width - 1),
                       std::clamp(y, 0, image.size.height - 1), c);
  return taps;
}

// ---- Linear ----

inline int fixedLinear(Values<2> s, double fraction, int shift) {
  // The weight has 14 bits; 1e-7 keeps a fraction that falls just short of a step from losing it.
  const int64_t weight = int(fraction * 16384 + 1e-7);
  return int((int(s[0]) * (16384 - weight) + int(s[1]) * weight + (1 << (shift - 1))) >> shift);
}

template <class T>
float linearAcross(Values<2> s, double fraction, Place place) {
  // For 8-bit samples the shift by 8 keeps 6 of the weight's 14 bits, so 100 becomes 6400, and
  // linearDown removes 14 + 6 = 20. 16-bit samples lose all 14 in each pass.
  if (!isFloat<T>) return float(fixedLinear(s, fraction, sizeof(T) == 1 ? 8 : 14));
  const float w = float(fraction);
  if (level() >= (place.layout.channels == 1 ? 1 : 2)) return s[0] + (s[1] - s[0]) * w;
  return float(s[0] + (double(s[1]) - s[0]) * w);
}

template <class T>
T linearDown(Values<2> s, double fraction, Place place) {
  if (!isFloat<T>) return T(fixedLinear(s, fraction, sizeof(T) == 1 ? 20 : 14));
  const float w = float(fraction);
  if (level() >= (place.skipsFourth() ? 2 : 1)) return T(s[0] * (1 - w) + s[1] * w);
  return T(s[0] * (1 - double(w)) + s[1] * double(w));
}

// ---- Cubic ----

template <class N>
N plainCubic(Values<4> s, N t, bool down, bool roundsFactors = false) {
  // This is Newton's form with forward differences: t = 0 gives b and t = 1 gives c. The
  // parentheses set the order of rounding, so regrouping them can change the last bit.
  const N a = s[0], b = s[1], c = s[2], d = s[3];
  N C = t + 1, D = (t * (t + 1)) * N(0.5), B = ((t - 1) * D) / 3;
  // B is rounded to float even where N is double. C and D follow only after B has been derived
  // from the unrounded D.
  if (down) B = float(B);
  if (roundsFactors) C = float(C), D = float(D);
  const N d1 = b - a, d2 = (c - b) - d1;
  const N d3 = down ? (((d - c) - c) + b) - d2 : (((b - c) - c) + d) - d2;
  return ((a + B * d3) + D * d2) + C * d1;
}

inline float vectorCubic(Values<4> s, float t, bool down, bool thirdOfD) {
  const auto [a, b, c, d] = s;
  // k is just below one third and replaces the division; thirdOfD selects the factor it multiplies
  // first.
  const float k = 0x1.555554p-2f, C = t + 1, D = (t * 0.5f) * (t + 1);
  const float B = thirdOfD ? (t - 1) * (D * k) : ((t - 1) * k) * D;
  const float d1 = b - a, d2 = (c - b) - d1;
  const float d3 = down ? (d - d2) + ((b - c) - c) : ((d - c) - c) + (b - d2);
  return (a + C * d1) + (D * d2 + B * d3);
}

template <class N>
float threeOfFourFloatCubic(Values<4> s, N t) {
  const N p0 = s[0], p1 = s[1], p2 = s[2], p3 = s[3];
  const N h = (t * (t + 1)) * N(0.5), g = float(((t - 1) * h) / 3);
  const N d1 = p1 - p0, d2 = (p2 - d1) - p1, d3 = (((p3 - d2) - p2) - p2) + p1;
  return float(p0 + ((g * d3 + h * d2) + (t + 1) * d1));
}

template <class T>
float cubicAcross(Values<4> s, double fraction, Place place) {
  const float t = float(fraction);
  const bool oneChannel = place.layout.channels == 1;
  // Values left over after the last whole vector take the plain form, except from level 2 on with
  // several channels.
  if (level() > 0 && (place.inWholeVector() || (level() >= 2 && !oneChannel)))
    return vectorCubic(s, t, false, level() == 1 || (isFloat<T> && oneChannel));
  return level() >= 2 ? plainCubic<float>(s, t, false) : float(plainCubic<double>(s, t, false));
}

template <class T>
T cubicDown(Values<4> s, double fraction, Place place) {
  const float t = float(fraction);
  if (isFloat<T> && place.skipsFourth())
    return T(level() >= 2 ? threeOfFourFloatCubic<float>(s, t)
                          : threeOfFourFloatCubic<double>(s, t));
  if (level() > 0 && place.inWholeVector()) return toSample<T>(vectorCubic(s, t, true, false));
  if (level() >= 2) return toSample<T>(double(plainCubic<float>(s, t, true)));
  const bool roundsFactors = level() == 1 && place.skipsFourth() && place.count >= 4;
  return toSample<T>(plainCubic<double>(s, t, true, roundsFactors));
}

// ---- Weighted sums ----

template <class N, size_t Count>
std::array<N, Count> products(std::array<float, Count> s, const float* weights) {
  std::array<N, Count> p;
  for (size_t k = 0; k < Count; ++k) p[k] = N(s[k]) * weights[k];
  return p;
}

template <class N>
Values<6> lanczosWeightsIn(float fraction) {
  N w[6], x = -2 - N(fraction);
  // Double reaches each distance by adding 1, float computes it afresh per tap, and the two round
  // differently. At fraction 0.5, tap 2 is 0.5 away and reads entry 50.
  for (int k = 0; k < 6; ++k, x += 1) {
    const N a = std::min<N>(std::abs(isFloat<N> ? (-fraction - 2) + k : x), 3) * 100;
    // A distance of 3 gives index 300 and still reads entry[1], so the table needs an entry 301.
    const float* entry = orbLanczos3Table_32f + int(a);
    w[k] = entry[0] + (a - int(a)) * (N(entry[1]) - entry[0]);
  }
  // The swap only changes the order of the sum, adding w[3] before w[2]; the second one restores
  // the order of the taps.
  if (isFloat<N>) std::swap(w[2], w[3]);
  const N sum = w[0] + w[1] + w[2] + w[3] + w[4] + w[5];
  if (isFloat<N>) std::swap(w[2], w[3]);
  Values<6> weights;
  for (int k = 0; k < 6; ++k) weights[k] = float(float(w[k]) / sum);
  return weights;
}

inline Values<6> lanczosWeights(double fraction) {
  return (level() >= 2 ? lanczosWeightsIn<float> : lanczosWeightsIn<double>)(float(fraction));
}

// From level 2 on. `firstLayout`: an even column, or the last of an odd run.
inline float singleSixTaps(Values<6> s, const float* w, int channels, bool firstLayout) {
  const auto q = products<float>(s, w);
  // The three groupings add the same six products and differ only in rounding.
  if (channels > 1) return ((q[0] + q[1]) + (q[2] + q[3])) + (q[4] + q[5]);
  if (firstLayout) return ((q[0] + q[4]) + q[2]) + ((q[1] + q[5]) + q[3]);
  return ((q[0] + q[2]) + q[4]) + ((q[1] + q[3]) + q[5]);
}

template <class T>
T sixTapsDown(Values<6> s, const float* w) {
  const auto sum = [](auto q) { return toSample<T>(q[0] + q[1] + q[2] + q[3] + q[4] + q[5]); };
  return level() >= 2 ? sum(products<float>(s, w)) : sum(products<double>(s, w));
}

// A column whose pixel `x` is within two of the image's left edge or three of its right one.
// Unless `inOrder`, tap 5 comes before tap 4.
template <class N>
float lanczosAtEdge(Values<6> s, Values<6> weights, int x, int width, bool inOrder) {
  // Taps outside the image repeat the edge sample, so their weights are added first and multiplied
  // once: at x == 0, taps 0 and 1 join tap 2. The width must be at least 5, or the left and right
  // cases overlap, and x must be one of the five edge columns, since the last return takes
  // whatever remains.
  const auto q = products<N>(s, weights.data());
  const N w0 = weights[0], w1 = weights[1], w2 = weights[2], w3 = weights[3];
  const int p = inOrder ? 4 : 5, r = 9 - p;
  if (x == 0) return float(((w0 + w1) + w2) * s[2] + ((q[3] + q[p]) + q[r]));
  if (x == 1) return float((w0 + w1) * s[1] + (((q[2] + q[3]) + q[p]) + q[r]));
  if (x == width - 3)
    return float((N(weights[4]) + weights[5]) * s[4] + (q[0] + q[1] + q[2] + q[3]));
  if (x == width - 2) return float(((w3 + weights[p]) + weights[r]) * s[3] + (q[0] + q[1] + q[2]));
  return float((((w2 + w3) + weights[p]) + weights[r]) * s[2] + (q[0] + q[1]));
}

}  // namespace orb::test
