// Cubic interpolation. Filtered rows keep the order Y0 U Y1 V, so a pair is one vector.
//
// Levels 0 and 1 compute in double. The others compute in single precision: in vectors, and in the
// vectors' order, but for the last pair of an odd number.
#include "resize/cubic_formula.h"
#include "video/packed/tables.h"

namespace orb::ORB_LEVEL::video {
namespace {

using namespace resize;

using Tables = PackedTables<float>;
using PairFactors = Factors<float[pairBytes]>;

// Of 5 pairs the vectors take 4. Factors, rows and columns must all split here, since the two
// paths round differently.
constexpr ptrdiff_t pairsInVectors(ptrdiff_t pairs) { return simd::wide ? pairs - pairs % 2 : 0; }

// Rounds its third difference in another order than the cubic of other images does.
ORB_INLINE Real plainPackedCubic(const Real (&taps)[4], Factors<Real> factors) {
  // Taps of 10, 20, 40 and 80 have differences of 10, 10 and 10. Regrouping these terms or the sum
  // below can change the last bit, and so a rounded half.
  const Real a = taps[0], b = taps[1], c = taps[2], d = taps[3];
  const Real d1 = b - a, d2 = c - b - d1, d3 = b - 2 * c + d - d2;
  return a + factors.third * d3 + factors.second * d2 + factors.first * d1;
}

void tabulateFactors(const Tables& tables, ptrdiff_t pairs, PairFactors* out) {
  for (ptrdiff_t i = 0; i < pairs; ++i) {
    // In the byte order Y0 U Y1 V; U and V share a position and therefore a fraction.
    const float fractions[] = {tables.luma.weights[2 * i], tables.chroma.weights[i],
                               tables.luma.weights[2 * i + 1], tables.chroma.weights[i]};
    if constexpr (simd::wide) {
      // Pairs that vectorPair will filter get their factors from the vector formula. The others
      // take plainFactors, rounded to float because the table holds floats at every level.
      if (i < pairsInVectors(pairs)) {
        const Factors<F32x4> factors = vectorFactors<false>(F32x4::load(fractions));
        store(out[i].first, factors.first);
        store(out[i].second, factors.second);
        store(out[i].third, factors.third);
        continue;
      }
    }
    for (int c = 0; c < pairBytes; ++c) {
      const Factors<Real> factors = plainFactors(fractions[c]);
      out[i].first[c] = roundedToFloat(factors.first);
      out[i].second[c] = roundedToFloat(factors.second);
      out[i].third[c] = roundedToFloat(factors.third);
    }
  }
}

// Where the four taps of a destination pair begin.
struct FirstTaps {
  const uint8_t *y0, *y1, *chroma;
};

// Needs simd::wide.
ORB_INLINE F32x4 vectorPair(FirstTaps first, const PairFactors& factors) {
  // Interleaving whole pixels puts the luma of both windows into the even bytes, as Y0 Y1 of tap
  // 0, then of tap 1. The odd bytes of the chroma window already alternate U and V. Interleaving
  // the two gives Y0 U Y1 V per tap, so each quarter is one tap for all four components.
  const U8x16 pixels = interleaveLowBy<uint16_t>(U8x16::loadBytes<4 * pixelBytes>(first.y0),
                                                 U8x16::loadBytes<4 * pixelBytes>(first.y1));
  const auto luma = as<uint16_t>(widenEven(pixels));
  const auto chroma = as<uint16_t>(widenOdd(U8x16::load(first.chroma)));
  const U16x8 left = interleaveLow(luma, chroma), right = interleaveHigh(luma, chroma);
  const F32x4 taps[] = {toFloat(widenLow(left)), toFloat(widenHigh(left)), toFloat(widenLow(right)),
                        toFloat(widenHigh(right))};
  return vectorCubic<horizontal>(
      taps, {F32x4::loadAligned(factors.first), F32x4::loadAligned(factors.second),
             F32x4::loadAligned(factors.third)});
}

ORB_INLINE void plainPair(FirstTaps first, const PairFactors& factors, float* out) {
  const auto filter = [&](ptrdiff_t c, const uint8_t* tap, ptrdiff_t stride) ORB_INLINE_LAMBDA {
    const Real taps[] = {Real(tap[0]), Real(tap[stride]), Real(tap[2 * stride]),
                         Real(tap[3 * stride])};
    out[c] = roundedToFloat(
        plainPackedCubic(taps, {factors.first[c], factors.second[c], factors.third[c]}));
  };
  // The first argument is both the component's place in the pair and the index of its factors.
  // Taps are a pixel apart for luma and a pair apart for chroma.
  filter(0, first.y0, pixelBytes);
  filter(uOffset, first.chroma + uOffset, pairBytes);
  filter(pixelBytes, first.y1, pixelBytes);
  filter(vOffset, first.chroma + vOffset, pairBytes);
}

void orbiResizeYUV422CubicRow(const uint8_t* src, ptrdiff_t pairs, const Tables& tables,
                              const PairFactors* factors, float* out) {
  const int32_t *lumaIndex = tables.luma.index.data(), *chromaIndex = tables.chroma.index.data();
  // An index names the tap left of the middle, so the window starts one sample earlier. Luma
  // indices count pixels and chroma indices count pairs.
  const auto firstTaps = [=](ptrdiff_t i) ORB_INLINE_LAMBDA {
    return FirstTaps{src + (lumaIndex[2 * i] - 1) * pixelBytes,
                     src + (lumaIndex[2 * i + 1] - 1) * pixelBytes,
                     src + (chromaIndex[i] - 1) * pairBytes};
  };
  ptrdiff_t i = 0;
  if constexpr (simd::wide) {
    for (; i < pairsInVectors(pairs); ++i)
      store(out + i * pairBytes, vectorPair(firstTaps(i), factors[i]));
  }
  // Goes on where the vectors stopped: at the last pair of an odd number, or at 0 when there are
  // no wide vectors.
  for (; i < pairs; ++i) plainPair(firstTaps(i), factors[i], out + i * pairBytes);
}

void orbiResizeYUV422CubicVert(uint8_t* dst, ptrdiff_t pairs, float fraction,
                               const float* const* rows) {
  // Counted in components, four to a pair. With 3 pairs the vectors blend 0 to 7 and the plain
  // formula 8 to 11.
  const ptrdiff_t inVectors = pairsInVectors(pairs) * pairBytes;
  if constexpr (simd::wide) {
    const Factors<F32x4> factors = vectorFactors<false>(F32x4::splat(fraction));
    blendRows<F32x4, 4>(rows, {0, inVectors}, dst, [&](const auto& taps) ORB_INLINE_LAMBDA {
      return vectorCubic<vertical>(taps, factors);
    });
  }
  const Factors<Real> factors = rowFactors(fraction);
  // The rounding offset is added in double at every level.
  blendRows<Real, 4>(rows, {inVectors, pairs * pairBytes}, dst,
                     [=](const auto& taps)
                         ORB_INLINE_LAMBDA { return double(plainPackedCubic(taps, factors)); });
}

}  // namespace

OrbStatus orbiResizeYUV422Cubic(const PackedJob& job) {
  const int pairs = job.pairs.count;
  // Widened before multiplying, as four times a large pair count can exceed an int.
  const int64_t rowLength = int64_t(pairs) * pairBytes;
  Tables tables(job);
  const Scratch<PairFactors> factors(pairs);
  const Scratch<float> buffers(4 * rowLength);
  // Everything is allocated before the first row is written, so a failure leaves the destination
  // as it was.
  if (!tables || !factors || !buffers) return orbStatusMemoryError;
  // The tables must be built first, because tabulateFactors reads the fractions from them.
  tables.build(job, buildCubicTable);
  tabulateFactors(tables, pairs, factors.data());

  RowWindow<float, 4> window(buffers.data(), ptrdiff_t(rowLength));
  for (int y = 0; y < job.rows.count; ++y) {
    // The callback filters a source row horizontally into one of the window's four buffers. The
    // vertical pass then blends those four, so it works on floats that have not been rounded to
    // bytes.
    window.moveTo(tables.rows.index[y], [&](int64_t row, float* out) {
      orbiResizeYUV422CubicRow(job.src.row(ptrdiff_t(row)), pairs, tables, factors.data(), out);
    });
    orbiResizeYUV422CubicVert(job.dst.row(y), pairs, tables.rows.weights[y], window.rows());
  }
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::video
