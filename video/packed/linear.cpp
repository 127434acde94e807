// Linear interpolation, in fixed point. Filtered rows keep the order Y0 U Y1 V, so the vertical
// pass is that of any row of bytes.
#include "resize/linear_blend.h"
#include "resize/row_window.h"
#include "video/packed/tables.h"

namespace orb::ORB_LEVEL::video {
namespace {

using namespace resize;

constexpr int shift = weightBits - byteFractionBits;
constexpr int pairsPerVector = I16::lanes / pairBytes;

// For each luma sample of a vector, the two pixels at its index.
ORB_INLINE U8 gatherPixels(const uint8_t* src, const int32_t* index) {
  const auto at = [&](int i) ORB_INLINE_LAMBDA {
    return U32::loadBytes<2 * pixelBytes>(src + index[i] * pixelBytes);
  };
  if constexpr (simd::wide)
    return as<uint8_t>(lowHalves(interleaveLow(at(0), at(1)), interleaveLow(at(2), at(3))));
  else return as<uint8_t>(interleaveLow(at(0), at(1)));
}

// For each pair of a vector, U at its index and at the next, then V likewise.
template <int Bytes = vectorBytes>
ORB_INLINE Vec<int16_t, Bytes> gatherChroma(const uint8_t* src, const int32_t* index) {
  using Pairs = Vec<uint8_t, Bytes>;
  const uint8_t* const first = src + index[0] * pairBytes;
  if constexpr (simd::wide) {
    const auto samples = widenOdd(Pairs::loadHalves(first, src + index[1] * pairBytes));
    return shuffleHigh16<0, 2, 1, 3>(shuffleLow16<0, 2, 1, 3>(samples));
  } else {
    return shuffleLow16<0, 2, 1, 3>(widenOdd(Pairs::load(first)));
  }
}

void orbiResizeYUV422LinearRow(const uint8_t* src, ptrdiff_t pairs,
                               const PackedTables<WeightPair>& tables, int16_t* out) {
  const int32_t *lumaIndex = tables.luma.index.data(), *chromaIndex = tables.chroma.index.data();
  const WeightPair* lumaWeights = tables.luma.weights.data();
  const WeightPair* chromaWeights = tables.chroma.weights.data();
  ptrdiff_t i = 0;
  if constexpr (simd::available) {
    for (; i <= pairs - pairsPerVector; i += pairsPerVector) {
      const I32 luma = weigh<shift>(widenEven(gatherPixels(src, lumaIndex + 2 * i)),
                                    I16::loadAligned(lumaWeights + 2 * i));
      const I32 weights = I32::loadBytes<vectorBytes / 2>(chromaWeights + i);
      const I32 chroma = weigh<shift>(gatherChroma(src, chromaIndex + i),
                                      as<int16_t>(interleaveLow(weights, weights)));
      store(out + i * pairBytes, luma | chroma << 16);
    }
  }
  const auto between = [](const uint8_t* left, ptrdiff_t distance, WeightPair weights) {
    return int16_t(weigh<shift>(left[0], left[distance], weights));
  };
  for (; i < pairs; ++i) {
    for (ptrdiff_t x = 2 * i; x < 2 * i + 2; ++x)
      out[x * pixelBytes] = between(src + lumaIndex[x] * pixelBytes, pixelBytes, lumaWeights[x]);
    for (const ptrdiff_t c : chromaOffsets)
      out[i * pairBytes + c] =
          between(src + chromaIndex[i] * pairBytes + c, pairBytes, chromaWeights[i]);
  }
}

}  // namespace

OrbStatus orbiResizeYUV422Linear(const PackedJob& job) {
  const int pairs = job.pairs.count;
  // With an even number of pairs the second row is aligned too.
  const int64_t rowLength = int64_t(pairs + pairs % 2) * pairBytes;
  PackedTables<WeightPair> tables(job);
  const Scratch<int16_t> buffers(2 * rowLength);
  if (!tables || !buffers) return orbStatusMemoryError;
  tables.build(job, buildLinearTable);

  RowWindow<int16_t, 2> window(buffers.data(), ptrdiff_t(rowLength));
  for (int y = 0; y < job.rows.count; ++y) {
    window.moveTo(tables.rows.index[y], [&](int64_t row, int16_t* out) {
      orbiResizeYUV422LinearRow(job.src.row(ptrdiff_t(row)), pairs, tables, out);
    });
    orbiLinearVert(job.dst.row(y), pairs * int(pairBytes), tables.rows.weights[y], window.rows()[0],
                   window.rows()[1]);
  }
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::video
