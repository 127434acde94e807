/*
 * Parses a slice header field by field and rejects streams that use features this decoder does not
 * support. Fields have no markers of their own, so each read depends on the ones before: the slice
 * type and the parameter sets decide which fields exist and how wide they are. Values that are not
 * needed are still read, to keep the position in the stream. Reference counts must be known before
 * list modifications and weights, whose number they limit or set.
 */
#include "tests/streams/slice_header.h"

namespace orb::streams {
namespace {

SliceType parseSliceType(BitReader& bits) {
  // Types 5 to 9 mean the same as 0 to 4, so 7 becomes 2. The remainders 3 and 4 are the switching
  // types.
  const int type = bits.ue("slice_type", 9) % 5;
  if (type > int(SliceType::i)) unsupported("switching slices");
  return SliceType(type);
}

void parseReferenceCounts(BitReader& bits, SliceHeader& slice) {
  const bool overridden = bits.flag();
  for (int list = 0; list < slice.listCount(); ++list) {
    slice.referenceCounts[list] = overridden
                                      ? 1 + bits.ue("num_ref_idx_active_minus1", maxReferences - 1)
                                      : slice.parameters.referenceCounts[list];
    // A count that was read is already limited; this catches one taken from the picture
    // parameters.
    if (slice.referenceCounts[list] > maxReferences) damaged("too many references");
  }
}

int parseFrameNumDistance(BitReader& bits, const SliceHeader& slice) {
  // The stream sends the distance minus 1. With 4 bits for frame numbers, distances run from 1 to
  // 16.
  const int frameNums = 1 << slice.parameters.sequence.frameNumBits;
  return 1 + bits.ue("a difference of picture numbers", frameNums - 1);
}

void parseModifications(BitReader& bits, SliceHeader& slice, int list) {
  enum { subtract, add, longTerm, end };
  if (!bits.flag()) return;
  for (int kind; (kind = bits.ue("modification_of_pic_nums_idc", end)) != end;) {
    if (kind == longTerm) unsupported("long-term references");
    // Checked before the push, so a list can have as many modifications as references but no more.
    if (std::ssize(slice.modifications[list]) == slice.referenceCounts[list])
      damaged("more modifications than references");
    const int distance = parseFrameNumDistance(bits, slice);
    // The sign carries the direction: negative for a step back in picture numbers, positive for a
    // step forward.
    slice.modifications[list].push_back(kind == add ? distance : -distance);
  }
}

void parseWeights(BitReader& bits, SliceHeader& slice) {
  // Offsets are sent on an 8-bit scale. For 10-bit samples the factor is 4, so -128 becomes -512.
  const int offsetScale = 1 << (slice.parameters.sequence.format.bitDepth - 8);
  const auto parseWeight = [&](int logWD) {
    // Braces guarantee evaluation from left to right, so the weight is read before its offset, as
    // the stream has them. Parentheses would not promise that order.
    return Weight{logWD, bits.se("a weight", -128, 127),
                  bits.se("a weight's offset", -128, 127) * offsetScale};
  };
  const int lumaLogWD = bits.ue("luma_log2_weight_denom", 7);
  const int chromaLogWD = bits.ue("chroma_log2_weight_denom", 7);
  // Only the first list is read, since the caller comes here for P slices alone. Each reference
  // has one flag for luma and one for both chroma planes, and without its flag a weight keeps its
  // initial value.
  for (auto& weights : std::span(slice.weights, slice.referenceCounts[0])) {
    if (bits.flag()) weights[0] = parseWeight(lumaLogWD);
    if (bits.flag())
      for (const int plane : {1, 2}) weights[plane] = parseWeight(chromaLogWD);
  }
}

void parseMarking(BitReader& bits, SliceHeader& slice) {
  enum { end, dropShortTerm, lastOperation = 6 };
  if (slice.isIdr) {
    bits.flag();  // no_output_of_prior_pics_flag
    if (bits.flag()) unsupported("long-term references");
  } else if (bits.flag()) {
    // Operation 0 ends the list. Only the dropping of short-term references is accepted, and each
    // one is noted as a distance in picture numbers.
    while (const int operation = bits.ue("memory_management_control_operation", lastOperation)) {
      if (operation != dropShortTerm) unsupported("memory management operations other than 1");
      slice.droppedReferences.push_back(parseFrameNumDistance(bits, slice));
    }
  }
}

FilterSettings parseFilterSettings(BitReader& bits) {
  FilterSettings filter = {FilterSettings::Edges(bits.ue("disable_deblocking_filter_idc", 2))};
  // With the filter off, the two offsets are not in the stream and must not be read.
  if (filter.edges == FilterSettings::Edges::none) return filter;
  // The stream holds half the offset, so -6 to 6 becomes -12 to 12.
  filter.alphaOffset = int8_t(2 * bits.se("slice_alpha_c0_offset_div2", -6, 6));
  filter.betaOffset = int8_t(2 * bits.se("slice_beta_offset_div2", -6, 6));
  return filter;
}

}  // namespace

SliceHeader parseSliceHeader(BitReader& bits, const ParameterSets& sets, bool isIdr,
                             bool isReference) {
  const int firstMacroblock = bits.ue("first_mb_in_slice");
  const SliceType type = parseSliceType(bits);
  // Reads from the stream as well, so it has to stay between the slice type and frame_num, whose
  // width depends on the chosen set.
  const PictureParameters& parameters = sets.choose(bits);
  const SequenceParameters& sequence = parameters.sequence;
  SliceHeader slice = {parameters, isIdr, isReference, firstMacroblock, type};

  slice.frameNum = bits.read(sequence.frameNumBits);
  if (isIdr) bits.ue("idr_pic_id");
  slice.orderCountLsb = bits.read(sequence.orderCountBits);
  // The bottom field's delta is sent only under these two conditions, and the order of the tests
  // keeps it from being read otherwise.
  if (sequence.orderCountBits > 0 && parameters.hasBottomOrderCount &&
      bits.se("delta_pic_order_cnt_bottom", -INT32_MAX, INT32_MAX) < 0)
    unsupported("frames whose bottom field comes first");
  if (type == SliceType::b) bits.flag();  // direct_spatial_mv_pred_flag
  if (type != SliceType::i) parseReferenceCounts(bits, slice);
  // Comes after the counts, against which the number of modifications is checked.
  for (int list = 0; list < slice.listCount(); ++list) parseModifications(bits, slice, list);
  if (type == SliceType::p && parameters.explicitWeightsInP) parseWeights(bits, slice);
  if (isReference) parseMarking(bits, slice);
  // The limits keep the resulting QP within -qpOffset to maxQp. With an initial QP of 26, a
  // maximum of 51 and no offset, the delta may be -26 to 25.
  slice.qp = parameters.initialQp + bits.se("slice_qp_delta",
                                            -sequence.format.qpOffset() - parameters.initialQp,
                                            maxQp - parameters.initialQp);
  if (parameters.hasFilterSettings) slice.filter = parseFilterSettings(bits);
  return slice;
}

}  // namespace orb::streams
