// From a block of quantised coefficients to 8 x 8 samples of 12 bits, in single precision.
#include <array>

#include "jpeg/idct/quantisation.h"
#include "jpeg/idct/single_float.h"

namespace orb::jpeg {

// The factors that the flow graph leaves out. The table is symmetric.
inline constexpr auto orbDCT8x8InvPrescale_32f = [] {
  // sqrt(2) cos(k pi / 16), times 2 cos(pi / 8) for an odd k; 1 for k = 0.
  constexpr double scales[8] = {1, 2.5629154477415064, 1.3065629648763766, 2.1727348037092495,
                                1, 1.451774981702302,  0.5411961001461971, 0.5097955791041594};
  std::array<float, 64> factors{};
  for (int i = 0; i < 64; ++i) factors[i] = float(scales[i / 8] * scales[i % 8] / 8);
  return factors;
}();

}  // namespace orb::jpeg

namespace orb::ORB_LEVEL::jpeg {
namespace {

using namespace orb::jpeg;

constexpr bool truncates = level >= 2;
constexpr float levelShift12 = 2048, highestSample = 4095;
// A float that 2048 has been added to has no more fraction bits than these. So it converts to fixed
// point exactly, whatever the thread's rounding mode.
constexpr int fractionBits = 13;

template <class F>
ORB_INLINE F loadAsFloats(const int16_t* from) {
  if constexpr (simd::wide) return toFloat(loadWidened<16>(from));
  else if constexpr (simd::available) return {_mm_cvtpi16_ps(Vec<int16_t, 8>::load(from).raw)};
  else return {float(loadUnaligned(from))};
}

// From fixed point to integers; `one` is 1 in the type of `fixed`.
ORB_INLINE auto toWhole(auto fixed, auto one) {
  if constexpr (!truncates) {
    const auto belowHalf = (one << (fractionBits - 1)) - one, isOdd = fixed >> fractionBits & one;
    fixed = fixed + belowHalf + isOdd;
  }
  return fixed >> fractionBits;
}

template <class F>
ORB_INLINE void storeSamples(uint16_t* to, F values) {
  // In this order, what is not a number becomes 0.
  const F clamped = min(max(values + F::splat(levelShift12), F::splat(0)), F::splat(highestSample));
  const F fixed = clamped * F::splat(1 << fractionBits);
  if constexpr (simd::wide) {
    const auto whole = toWhole(truncateToInt(fixed), I32x4::splat(1));
    storeBytes<8>(to, narrow<int16_t>(whole, whole));
  } else if constexpr (simd::available) {
    using Pair = Vec<int32_t, 8>;
    const Pair low = {_mm_cvttps_pi32(fixed.raw)}, one = Pair::splat(1);
    const Pair high = {_mm_cvttps_pi32(_mm_movehl_ps(fixed.raw, fixed.raw))};
    store(to, narrow<int16_t>(toWhole(low, one), toWhole(high, one)));
  } else {
    storeUnaligned(to, uint16_t(toWhole(int(fixed.value), 1)));
  }
}

// The one-dimensional transform, in place. Frequencies 0 and 4 come as their sum and difference.
template <class F>
ORB_INLINE void flowGraph(F s04, F d04, F (&y)[8]) {
  const F c1 = F::splat(0x1.6A09E6p0f);   // sqrt(2)
  const F c2 = F::splat(0x1.A8279Ap-2f);  // tan(pi / 8)
  const F c3 = F::splat(0x1.87DE2Ap-1f);  // 2 sin(pi / 8)
  const F c4 = F::splat(0x1.1517A8p-1f);  // sqrt(2) sin(pi / 8)

  const F d35 = y[3] - y[5], s35 = y[3] + y[5], s17 = y[1] + y[7], d17 = y[1] - y[7];
  const F b = (s35 + s17) * c4;
  const F c = (d35 * c2 + d17) - b;
  const F d = (s17 - s35) * c3 - c;
  const F t = (d17 * c2 - d35) - d;
  const F s26 = y[2] + y[6], n = (y[2] - y[6]) * c1 - s26;

  const F even[4] = {s04 + s26, d04 + n, d04 - n, s04 - s26}, odd[4] = {b, c, d, t};
#pragma GCC unroll 4
  for (int k = 0; k < 4; ++k) {
    y[k] = even[k] + odd[k];
    y[7 - k] = even[k] - odd[k];
  }
}

// The rows from `v` on, one to a lane.
template <class F>
ORB_INLINE void transformRows(const int16_t* src, const float* table, int v, F (&x)[8]) {
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) {
    const int index = 8 * (v + i % F::lanes) + i / F::lanes * F::lanes;
    x[i] = loadAsFloats<F>(src + index) * F::load(table + index);
  }
  transposeGroups(x);
  const auto prescale = [&](int u) ORB_INLINE_LAMBDA {
    return F::load(&orbDCT8x8InvPrescale_32f[8 * u + v]);
  };
  const F s04 = (x[0] + x[4]) * prescale(0), d04 = (x[0] - x[4]) * prescale(0);
#pragma GCC unroll 8
  for (int u = 1; u < 8; ++u) x[u] = x[u] * prescale(u);
  flowGraph(s04, d04, x);
  transposeGroups(x);
}

template <class F>
ORB_INLINE void orbiDCT8x8InvKernel_32f(const int16_t* src, const float* table, uint16_t* dst,
                                        int dstStep) {
  F tiles[8 / F::lanes][8];
  for (int v = 0; v < 8; v += F::lanes) transformRows(src, table, v, tiles[v / F::lanes]);

  F columns[8 / F::lanes][8];
  for (int u = 0; u < 8; u += F::lanes) {
    auto& y = columns[u / F::lanes];
#pragma GCC unroll 8
    for (int v = 0; v < 8; ++v) y[v] = tiles[v / F::lanes][u + v % F::lanes];
    flowGraph(y[0] + y[4], y[0] - y[4], y);
  }

  // Row by row, so that where rows overlap the later one stays.
  for (int row = 0; row < 8; ++row) {
#pragma GCC unroll 8
    for (int u = 0; u < 8; u += F::lanes)
      storeSamples(rowAt(dst, dstStep, row) + u, columns[u / F::lanes][row]);
  }
}

}  // namespace

OrbStatus orbiDCTQuantInv8x8LS_JPEG_16s16u_C1R(const int16_t* pSrc, uint16_t* pDst, int dstStep,
                                               const float* quantInvTable) {
  if (const OrbStatus status = checkDequantising(pSrc, pDst, dstStep, quantInvTable)) return status;

  const DoublePrecision precision;
  using Floats = std::conditional_t<simd::available, F32x4, F32x1>;
  orbiDCT8x8InvKernel_32f<Floats>(pSrc, quantInvTable, pDst, dstStep);
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::jpeg
