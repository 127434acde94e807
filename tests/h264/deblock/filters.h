// The sixteen deblocking functions behind one call, on buffers that hold only what they may touch.
#pragma once

#include <array>
#include <variant>

#include "tests/support/harness.h"

namespace orb::test::deblock {

using BlockFunction = decltype(&orbiFilterDeblockingLuma_HorEdge_H264_8u_C1IR);
using MbaffFunction = decltype(&orbiFilterDeblockingLuma_VerEdge_MBAFF_H264_8u_C1IR);
using RecordFunction = OrbStatus (*)(const OrbiDeblockEdge_8u*);

// One deblocking operation with its byte and word functions and the geometry the helpers below
// need. A call filters `edges` parallel edges, four samples apart, and each is crossed by `lines`
// lines of samples. The byte functions come with different parameters, so `forBytes` is a variant
// whose alternative follows from the type of the function given; the word functions all take a
// record.
struct Filter {
  const char* name;
  bool luma, vertical;
  int edges, lines;
  std::variant<BlockFunction, MbaffFunction, RecordFunction> forBytes;
  OrbStatus (*forWords)(const OrbiDeblockEdge_16u*);

  // The samples on either side of an edge that it may read.
  int reach() const { return luma ? 4 : 2; }
  // Edge e lies before sample 4 * e + reach(), so four luma edges need 4 * 3 + 8 = 20 samples and
  // two chroma edges 4 + 4 = 8.
  int lineLength() const { return 4 * (edges - 1) + 2 * reach(); }
  // Strengths are spaced over 16 entries: four edges start at 0, 4, 8 and 12, but two edges at 0
  // and 8. The tc0 values are packed instead, four for each edge.
  int strengthIndex(int edge, int segment) const { return 16 / edges * edge + segment; }
};

// clang-format off
inline constexpr Filter lumaHor = {"luma horizontal", true, false, 4, 16,
    orbiFilterDeblockingLuma_HorEdge_H264_8u_C1IR, orbiFilterDeblockingLumaHorEdge_H264_16u_C1IR};
inline constexpr Filter lumaVer = {"luma vertical", true, true, 4, 16,
    orbiFilterDeblockingLuma_VerEdge_H264_8u_C1IR, orbiFilterDeblockingLumaVerEdge_H264_16u_C1IR};
inline constexpr Filter lumaMbaff = {"luma MBAFF", true, true, 1, 8,
    orbiFilterDeblockingLuma_VerEdge_MBAFF_H264_8u_C1IR,
    orbiFilterDeblockingLumaVerEdgeMBAFF_H264_16u_C1IR};
inline constexpr Filter chromaHor = {"4:2:0 horizontal", false, false, 2, 8,
    orbiFilterDeblockingChroma_HorEdge_H264_8u_C1IR,
    orbiFilterDeblockingChromaHorEdge_H264_16u_C1IR};
inline constexpr Filter chromaVer = {"4:2:0 vertical", false, true, 2, 8,
    orbiFilterDeblockingChroma_VerEdge_H264_8u_C1IR,
    orbiFilterDeblockingChromaVerEdge_H264_16u_C1IR};
inline constexpr Filter chromaMbaff = {"chroma MBAFF", false, true, 1, 4,
    orbiFilterDeblockingChroma_VerEdge_MBAFF_H264_8u_C1IR,
    orbiFilterDeblockingChromaVerEdgeMBAFF_H264_16u_C1IR};
inline constexpr Filter chroma422Hor = {"4:2:2 horizontal", false, false, 4, 8,
    orbiFilterDeblockingChroma422HorEdge_H264_8u_C1IR,
    orbiFilterDeblockingChroma422HorEdge_H264_16u_C1IR};
inline constexpr Filter chroma422Ver = {"4:2:2 vertical", false, true, 2, 16,
    orbiFilterDeblockingChroma422VerEdge_H264_8u_C1IR,
    orbiFilterDeblockingChroma422VerEdge_H264_16u_C1IR};
// clang-format on

inline constexpr Filter allFilters[] = {lumaHor,   lumaVer,     lumaMbaff,    chromaHor,
                                        chromaVer, chromaMbaff, chroma422Hor, chroma422Ver};

// A segment covers a quarter of the lines: four of 16, two of 8, and a single one for chroma
// MBAFF.
template <class T>
using PerSegment = std::array<T, 4>;

struct Arguments {
  // Wider than a sample, so that a test can give the MBAFF functions for bytes a threshold above
  // 255.
  std::array<uint32_t, 2> alpha, beta;
  std::array<PerSegment<int>, 4> tc0 = {}, strengths = {};  // By the filter's own edges.
  int bitDepth = 8;
};

// The samples across all of a filter's edges, from the first that edge 0 may read.
using Line = std::vector<int>;
using Lines = std::vector<Line>;

// The MBAFF functions for bytes take their thresholds by value instead.
inline OrbStatus call(const Filter& filter, const OrbiDeblockEdge_8u& r, const Arguments& values) {
  if (const auto* function = std::get_if<BlockFunction>(&filter.forBytes))
    return (*function)(r.pSrcDst, r.step, r.pAlpha, r.pBeta, r.pTc0, r.pBS);
  // The thresholds must come from `values`, as the arrays behind `r` have cut them to a byte: 276
  // would arrive as 20.
  if (const auto* function = std::get_if<MbaffFunction>(&filter.forBytes))
    return (*function)(r.pSrcDst, r.step, values.alpha[0], values.beta[0], r.pTc0, r.pBS);
  return std::get<RecordFunction>(filter.forBytes)(&r);
}

// The record is a copy, so the bit depth can be filled in here without touching the caller's.
inline OrbStatus call(const Filter& filter, OrbiDeblockEdge_16u record, const Arguments& values) {
  record.bitDepth = values.bitDepth;
  return filter.forWords(&record);
}

template <class Sample>
using Record = std::conditional_t<sizeof(Sample) == 1, OrbiDeblockEdge_8u, OrbiDeblockEdge_16u>;

// The arrays of a call, each of the least size allowed.
template <class Sample>
class Arrays {
 public:
  // The strengths end just after the last segment of the last edge, which gives 16 entries for
  // four edges, 12 for two and 4 for one. A single edge has one alpha and one beta.
  Arrays(const Filter& filter, const Arguments& arguments)
      : alpha_(std::min(filter.edges, 2)),
        beta_(alpha_.size()),
        tc0_(4 * filter.edges),
        strengths_(filter.strengthIndex(filter.edges - 1, 4)) {
    for (size_t i = 0; i < alpha_.size(); ++i) {
      alpha_.set(i, Sample(arguments.alpha[i]));
      beta_.set(i, Sample(arguments.beta[i]));
    }
    for (int e = 0; e < filter.edges; ++e)
      for (int k = 0; k < 4; ++k) {
        tc0_.set(4 * e + k, Sample(arguments.tc0[e][k]));
        strengths_.set(filter.strengthIndex(e, k), uint8_t(arguments.strengths[e][k]));
      }
  }

  // The record points into this object's buffers, so the object must outlive the call that uses
  // it.
  Record<Sample> record(Sample* origin, int step) const {
    Record<Sample> result = {};
    result.pSrcDst = origin;
    result.step = step;
    result.pAlpha = alpha_.data();
    result.pBeta = beta_.data();
    result.pTc0 = tc0_.data();
    result.pBS = strengths_.data();
    return result;
  }

 private:
  // `alpha_` has to stay ahead of `beta_`, whose size is taken from it during construction.
  Buffer<Sample> alpha_, beta_, tc0_;
  Buffer<uint8_t> strengths_;
};

// The lines after the call. If edge 0 has no strength the plane begins at the macroblock.
template <class Sample>
Lines filtered(const Filter& filter, Lines lines, const Arguments& arguments,
               PlaneLayout layout = {}) {
  // With luma this drops the four samples before edge 0, leaving 16 of the 20 in the plane. The
  // dropped ones keep their input values in the result.
  const int first = arguments.strengths[0] == PerSegment<int>{} ? filter.reach() : 0;
  const int length = filter.lineLength() - first;
  const Plane<Sample> plane(filter.vertical ? length : filter.lines,
                            filter.vertical ? filter.lines : length, layout);
  // A line runs across the edge, so it is a row of the plane for vertical edges and a column for
  // horizontal ones.
  const auto address = [&](int line, int i) {
    return filter.vertical ? plane.address(i - first, line) : plane.address(line, i - first);
  };
  const auto forEachSample = [&](auto visit) {
    for (int line = 0; line < filter.lines; ++line)
      for (int i = first; i < filter.lineLength(); ++i) visit(lines[line][i], address(line, i));
  };

  forEachSample([](int value, Sample* to) { storeUnaligned(to, Sample(value)); });
  const Arrays<Sample> arrays(filter, arguments);
  // The origin is the first sample after edge 0, not the start of the plane. The plane's step is
  // in bytes and the record's in samples, hence the division.
  const auto record = arrays.record(address(0, filter.reach()), plane.step() / int(sizeof(Sample)));
  EXPECT_EQ(call(filter, record, arguments), orbStatusNoError);
  // `lines` is the function's own copy, so the results can overwrite the input in place.
  forEachSample([](int& value, const Sample* from) { value = loadUnaligned(from); });
  return lines;
}

}  // namespace orb::test::deblock
