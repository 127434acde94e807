// The equations of ITU-T H.264 8.7.2.3 and 8.7.2.4, in wide integers.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "tests/h264/deblock/filters.h"

namespace orb::test::deblock {

struct LineParameters {
  bool luma;
  int64_t alpha, beta;
  // `tc0` is read only for strengths 1 to 3, so a segment with 0 or 4 may carry anything there,
  // such as -1.
  int strength, tc0, maxSample;
};

using SideSamples = std::array<int, 4>;

// What becomes of p. With the sides exchanged and `sign` -1, of q.
inline SideSamples filteredSide(SideSamples p, SideSamples q, int sign, const LineParameters& in) {
  const auto isFlat = [&](SideSamples side) { return std::abs(side[2] - side[0]) < in.beta; };
  SideSamples out = p;
  if (in.strength < 4) {
    // Luma widens the limit by 1 for each flat side, chroma by a fixed 1. A tc0 of 2 thus gives 2
    // to 4 for luma and 3 for chroma.
    const int tc = in.tc0 + (in.luma ? isFlat(p) + isFlat(q) : 1);
    // Exchanging the sides negates the sum, and `sign` undoes that before the rounding, so both
    // sides get the same delta. With p0 = p1 = 10 and q0 = q1 = 16 the sum is 18 and delta is 2,
    // if tc allows it: p0 becomes 12 and q0 becomes 14.
    const int delta = std::clamp((sign * (4 * (q[0] - p[0]) + p[1] - q[1]) + 4) >> 3, -tc, tc);
    out[0] = std::clamp(p[0] + sign * delta, 0, in.maxSample);
    // The second sample is limited by tc0 itself, not by the widened tc.
    if (in.luma && isFlat(p))
      out[1] += std::clamp((p[2] + ((p[0] + q[0] + 1) >> 1) - 2 * p[1]) >> 1, -in.tc0, in.tc0);
  } else if (in.luma && isFlat(p) && std::abs(p[0] - q[0]) < (in.alpha >> 2) + 2) {
    out[0] = (p[2] + 2 * p[1] + 2 * p[0] + 2 * q[0] + q[1] + 4) >> 3;
    out[1] = (p[2] + p[1] + p[0] + q[0] + 2) >> 2;
    out[2] = (2 * p[3] + 3 * p[2] + p[1] + p[0] + q[0] + 4) >> 3;
  } else {
    // At strength 4 this is for chroma, for a side that is not flat, and for a step too large for
    // the strong filter. Only the sample at the edge changes.
    out[0] = (2 * p[1] + p[0] + q[1] + 2) >> 2;
  }
  return out;
}

// `q0` points at the first sample behind the edge, with `reach` samples on either side. Samples
// beyond the reach count as 0, and the line stays as it is if any difference equals its threshold.
inline void filterLine(int* q0, int reach, const LineParameters& in) {
  SideSamples p = {}, q = {};
  for (int i = 0; i < reach; ++i) p[i] = q0[-1 - i], q[i] = q0[i];
  if (in.strength == 0 || std::abs(p[0] - q[0]) >= in.alpha || std::abs(p[1] - p[0]) >= in.beta ||
      std::abs(q[1] - q[0]) >= in.beta)
    return;
  // Both sides are worked out from the old samples before either is written back.
  const SideSamples newP = filteredSide(p, q, 1, in), newQ = filteredSide(q, p, -1, in);
  for (int i = 0; i < reach; ++i) q0[-1 - i] = newP[i], q0[i] = newQ[i];
}

// Strengths are 0 to 4.
inline Lines byEquations(const Filter& filter, Lines lines, const Arguments& arguments) {
  // Edges go in rising order, because the samples between two edges are changed by the first and
  // read again by the second.
  for (int e = 0; e < filter.edges; ++e)
    for (int line = 0; line < filter.lines; ++line) {
      const int k = 4 * line / filter.lines, inner = e > 0;
      filterLine(&lines[line][filter.reach() + 4 * e], filter.reach(),
                 {filter.luma, arguments.alpha[inner], arguments.beta[inner],
                  arguments.strengths[e][k], arguments.tc0[e][k], (1 << arguments.bitDepth) - 1});
    }
  return lines;
}

}  // namespace orb::test::deblock
