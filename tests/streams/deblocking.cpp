/*
 * Smooths the block edges of one row of macroblocks in place, through the library's filters.
 * deblockRow goes from left to right, and filterEdges decides for each direction whether the
 * macroblock is filtered and whether its neighbour counts. An EdgeFilter then derives the
 * strengths once and the thresholds anew for each plane, and hands both to the library function
 * for that plane, direction and sample size. Rows have to come from top to bottom, since filtering
 * a macroblock's top edge also changes samples of the row above.
 */
#include "tests/streams/deblocking.h"

#include <algorithm>

#include "tests/h264/deblock/thresholds.h"
#include "tests/streams/strengths.h"

namespace orb::streams {
namespace {

// By indexA, then by strength. The library ignores the entries of strengths 0 and 4.
constexpr auto tc0ByIndex = [] {
  // Turned round from tc0Table, which goes by strength first and has no rows for 0 and 4. Here any
  // strength from 0 to 4 is a valid subscript, and those two columns stay 0.
  std::array<std::array<uint8_t, 5>, test::thresholdIndexCount> table = {};
  for (int index = 0; index < test::thresholdIndexCount; ++index)
    for (const int strength : {1, 2, 3})
      table[index][strength] = test::tc0Table[strength - 1][index];
  return table;
}();

// The edges of one direction in one macroblock.
template <class Sample, Direction direction>
class EdgeFilter {
 public:
  EdgeFilter(Frame& frame, OrbiPoint position, const MacroblockRecord& record,
             const MacroblockRecord* neighbour)
      : frame_(frame), position_(position), record_(record), neighbour_(neighbour) {}

  // Chroma has to come before luma, because the strengths of edges 1 and 3 are cleared for luma in
  // between and are not derived again.
  void run() {
    strengths_ = deriveStrengths<direction>(record_, neighbour_);
    if (strengths_ == Strengths()) return;
    filterChroma();
    // Chroma always has the 4x4 transform, so 4:2:2 has used the edges that luma now skips.
    if (record_.transform8x8)
      for (const int edge : {1, 3}) std::fill_n(&strengths_[4 * edge], 4, 0);
    filterLuma();
  }

 private:
  static constexpr bool vertical = direction == Direction::vertical;

  void filterLuma() {
    deriveThresholds<4>(0);
    if constexpr (vertical)
      filter(0, byDepth<Sample>(orbiFilterDeblockingLuma_VerEdge_H264_8u_C1IR,
                                orbiFilterDeblockingLumaVerEdge_H264_16u_C1IR));
    else
      filter(0, byDepth<Sample>(orbiFilterDeblockingLuma_HorEdge_H264_8u_C1IR,
                                orbiFilterDeblockingLumaHorEdge_H264_16u_C1IR));
  }

  void filterChroma() {
    const bool is422 = frame_.format.is422;
    for (const int plane : {1, 2}) {
      // Chroma is 8 samples wide in both formats, so it has two vertical edges. In 4:2:2 it is 16
      // high, which makes four horizontal edges instead of two.
      if (is422 && !vertical) deriveThresholds<4>(plane);
      else deriveThresholds<2>(plane);

      if (is422 && vertical)
        filter(plane, byDepth<Sample>(orbiFilterDeblockingChroma422VerEdge_H264_8u_C1IR,
                                      orbiFilterDeblockingChroma422VerEdge_H264_16u_C1IR));
      else if (is422)
        filter(plane, byDepth<Sample>(orbiFilterDeblockingChroma422HorEdge_H264_8u_C1IR,
                                      orbiFilterDeblockingChroma422HorEdge_H264_16u_C1IR));
      else if (vertical)
        filter(plane, byDepth<Sample>(orbiFilterDeblockingChroma_VerEdge_H264_8u_C1IR,
                                      orbiFilterDeblockingChromaVerEdge_H264_16u_C1IR));
      else
        filter(plane, byDepth<Sample>(orbiFilterDeblockingChroma_HorEdge_H264_8u_C1IR,
                                      orbiFilterDeblockingChromaHorEdge_H264_16u_C1IR));
    }
  }

  // A plane with two edges has those of luma edges 0 and 2.
  template <int edgeCount>
  void deriveThresholds(int plane) {
    // The tables hold values for 8-bit samples. At 10 bits the shift is 2, so a threshold of 15
    // becomes 60.
    const int shift = isDeep<Sample> ? frame_.format.bitDepth - 8 : 0;
    const int qp = record_.qp[plane];
    // Entry 0 is for the edge shared with the neighbour and takes the rounded mean of both QPs: 28
    // and 31 give (31 + 28 + 1) >> 1 = 30. Entry 1 is for the edges inside.
    const int qps[2] = {neighbour_ ? (neighbour_->qp[plane] + qp + 1) >> 1 : qp, qp};
    int indexA[2];
    for (const int inner : {0, 1}) {
      // The slice's offset can push the sum off either end of the tables, hence the clamp. indexA
      // outlives the loop because tc0 is looked up with it below.
      indexA[inner] = std::clamp(qps[inner] + record_.filter.alphaOffset, 0, maxQp);
      const int indexB = std::clamp(qps[inner] + record_.filter.betaOffset, 0, maxQp);
      alpha_[inner] = Sample(test::alphaTable[indexA[inner]] << shift);
      beta_[inner] = Sample(test::betaTable[indexB] << shift);
    }
    // Strengths come in fours, one group for each luma edge. With two edges, edge 1 reads
    // strengths 8 to 11 and writes tc0 entries 4 to 7; with four, it reads and writes 4 to 7.
    for (int edge = 0; edge < edgeCount; ++edge) {
      const auto& tc0 = tc0ByIndex[indexA[edge > 0]];
      for (int k = 0; k < 4; ++k)
        tc0_[4 * edge + k] = Sample(tc0[strengths_[16 / edgeCount * edge + k]] << shift);
    }
  }

  // The functions take the same things, one by one or in a record.
  template <class Function>
  void filter(int plane, Function* function) const {
    // The position is in luma samples for every plane, and at() scales it: in 4:2:0, luma (32, 16)
    // is chroma (16, 8).
    Sample* samples = frame_.at<Sample>(plane, position_.x, position_.y);
    const int step = frame_.step(plane);
    // The form is chosen at compile time, since a call in the wrong form would not compile. Deep
    // samples always go in a record; for 8 bits the function's own parameters decide.
    if constexpr (isDeep<Sample>) {
      const OrbiDeblockEdge_16u edges = {
          samples, step, alpha_, beta_, tc0_, strengths_.data(), frame_.format.bitDepth};
      call(function, &edges);
    } else if constexpr (std::is_invocable_v<Function, const OrbiDeblockEdge_8u*>) {
      const OrbiDeblockEdge_8u edges = {samples, step, alpha_, beta_, tc0_, strengths_.data()};
      call(function, &edges);
    } else {
      call(function, samples, step, alpha_, beta_, tc0_, strengths_.data());
    }
  }

  Frame& frame_;
  OrbiPoint position_;
  const MacroblockRecord& record_;
  // Null where the outer edge has no neighbour to be filtered with.
  const MacroblockRecord* neighbour_;
  Strengths strengths_;
  // Entry 0 of alpha_ and beta_ is for the outer edge, entry 1 for the inner ones.
  // deriveThresholds has to refill all three arrays before each call of filter.
  Sample alpha_[2], beta_[2], tc0_[16];
};

template <class Sample, Direction direction>
void filterEdges(Frame& frame, OrbiPoint position, const MacroblockRecord& record,
                 const MacroblockRecord* neighbour) {
  using enum FilterSettings::Edges;
  if (record.filter.edges == none) return;
  // A neighbour in another slice is then treated like the missing one at the picture's border. The
  // settings of the current macroblock decide, whatever the neighbour's own say.
  if (record.filter.edges == withinSlice && neighbour && neighbour->slice != record.slice)
    neighbour = nullptr;
  EdgeFilter<Sample, direction>(frame, position, record, neighbour).run();
}

}  // namespace

template <class Sample>
void deblockRow(Frame& frame, int row, const MacroblockRecord* records,
                const MacroblockRecord* above) {
  for (int column = 0; column < frame.format.columns; ++column) {
    const OrbiPoint position = {16 * column, 16 * row};
    // Vertical edges go first, as H.264 demands: the horizontal pass works on their output, and so
    // does the next macroblock.
    filterEdges<Sample, Direction::vertical>(frame, position, records[column],
                                             column > 0 ? &records[column - 1] : nullptr);
    filterEdges<Sample, Direction::horizontal>(frame, position, records[column],
                                               above ? &above[column] : nullptr);
  }
}

// The template is defined in this file alone, so both sample types have to be instantiated here
// for other files to link.
template void deblockRow<uint8_t>(Frame&, int, const MacroblockRecord*, const MacroblockRecord*);
template void deblockRow<uint16_t>(Frame&, int, const MacroblockRecord*, const MacroblockRecord*);

}  // namespace orb::streams
