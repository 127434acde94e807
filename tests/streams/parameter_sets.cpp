/*
 * Reads sequence and picture parameter sets and keeps them by id, for choose to look up. A picture
 * set takes a copy of the sequence set it names, so that one has to be parsed first, and replacing
 * it later affects only picture sets parsed afterwards. Fields must be read in stream order, and
 * many are read just to move the reader on. Features the decoder lacks are refused during parsing,
 * and a set enters its map only as the last step.
 */
#include "tests/streams/parameter_sets.h"

namespace orb::streams {
namespace {

constexpr int maxSequenceSetId = 31, maxPictureSetId = 255;

// The limits of the standard's highest level, in macroblocks.
constexpr int maxSide = 1055, maxArea = 139264;

bool isHighProfile(int profile) { return profile >= 100 || profile == 44; }

void parseHighProfileFields(BitReader& bits, SequenceParameters& sequence) {
  const int chromaFormat = bits.ue("chroma_format_idc", 3);
  if (chromaFormat == 0) unsupported("4:0:0 chroma");
  if (chromaFormat == 3) unsupported("4:4:4 chroma");
  sequence.format.is422 = chromaFormat == 2;
  sequence.format.bitDepth = 8 + bits.ue("bit_depth_luma_minus8", 6);
  if (8 + bits.ue("bit_depth_chroma_minus8", 6) != sequence.format.bitDepth)
    unsupported("luma and chroma of different depths");
  if (bits.flag()) unsupported("lossless coding");
  // No picture set has been seen yet to say whether 8x8 transforms are allowed, so the lists are
  // parsed with true here.
  if (bits.flag()) sequence.scalingLists = parseScalingLists(bits, true, defaultScalingLists());
}

void parseFrameSize(BitReader& bits, Format& format) {
  format.columns = 1 + bits.ue("pic_width_in_mbs_minus1", maxSide - 1);
  format.rows = 1 + bits.ue("pic_height_in_map_units_minus1", maxSide - 1);
  // The limit on each side keeps the product far within an int.
  if (format.columns * format.rows > maxArea) damaged("the frame is larger than any level allows");
  // With interlace refused, a map unit is one macroblock row, so rows needs no doubling.
  if (!bits.flag()) unsupported("interlace");
  bits.flag();  // direct_8x8_inference_flag
  if (!bits.flag()) return;

  // Offsets count chroma samples and are stored in luma samples. In 4:2:0, 68 rows are 1088 lines,
  // and a bottom offset of 4 becomes 8, leaving 1080.
  const auto crop = [&](int shift) { return bits.ue("a crop offset", 16 * maxSide) << shift; };
  format.cropLeft = crop(format.shiftX(1));
  format.cropRight = crop(format.shiftX(1));
  format.cropTop = crop(format.shiftY(1));
  format.cropBottom = crop(format.shiftY(1));
  if (format.cropLeft + format.cropRight >= 16 * format.columns ||
      format.cropTop + format.cropBottom >= 16 * format.rows)
    damaged("cropping leaves nothing");
}

void skipBits(BitReader& bits, int count) {
  while (count-- > 0) bits.flag();
}

// Returns whether there were any.
bool skipHrdParameters(BitReader& bits) {
  if (!bits.flag()) return false;
  const int buffers = 1 + bits.ue("cpb_cnt_minus1", 31);
  skipBits(bits, 8);  // The scales.
  for (int i = 0; i < buffers; ++i) {
    bits.ue("bit_rate_value_minus1");
    bits.ue("cpb_size_value_minus1");
    bits.flag();  // cbr_flag
  }
  skipBits(bits, 20);  // The lengths of the delays.
  return true;
}

// Of the video usability information (E.1.1) only the depth of reordering matters here.
void parseUsability(BitReader& bits, SequenceParameters& sequence) {
  constexpr int explicitAspectRatio = 255;
  // The value 255 is followed by an explicit width and height of 16 bits each.
  if (bits.flag() && bits.read(8) == explicitAspectRatio) skipBits(bits, 32);
  if (bits.flag()) skipBits(bits, 1);  // Overscan.
  if (bits.flag()) {
    skipBits(bits, 4);                    // The video format and range.
    if (bits.flag()) skipBits(bits, 24);  // The colour description.
  }
  if (bits.flag())
    for (int field = 0; field < 2; ++field) bits.ue("chroma_sample_loc_type");
  // Two numbers of 32 bits and a flag.
  if (bits.flag()) skipBits(bits, 65);  // Timing.
  // Both calls must run, in this order, since each moves the reader. Joined by || in one
  // condition, the second would be skipped whenever the first returned true.
  const bool nalHrd = skipHrdParameters(bits), vclHrd = skipHrdParameters(bits);
  if (nalHrd || vclHrd) bits.flag();  // low_delay_hrd_flag
  bits.flag();                        // pic_struct_present_flag
  // Without the restrictions, reorderedFrames keeps its default of maxReferences, the largest
  // value it can have.
  if (!bits.flag()) return;
  bits.flag();  // motion_vectors_over_pic_boundaries_flag
  for (int i = 0; i < 4; ++i) bits.ue("a bitstream restriction");
  sequence.reorderedFrames = bits.ue("max_num_reorder_frames", maxReferences);
}

template <class Set>
const Set& find(const std::map<int, Set>& sets, int id) {
  const auto found = sets.find(id);
  // An id that was never stored ends here, before the iterator is dereferenced.
  if (found == sets.end()) damaged("a parameter set is missing");
  return found->second;
}

}  // namespace

void ParameterSets::parseSequenceSet(BitReader& bits) {
  SequenceParameters sequence;
  const int profile = bits.read(8);
  skipBits(bits, 16);  // The constraints and the level.
  const int id = bits.ue("seq_parameter_set_id", maxSequenceSetId);
  // Other profiles do not have these fields, so the format keeps its defaults and there are no
  // scaling lists.
  if (isHighProfile(profile)) parseHighProfileFields(bits, sequence);
  sequence.frameNumBits = 4 + bits.ue("log2_max_frame_num_minus4", 12);
  const int orderCountType = bits.ue("pic_order_cnt_type", 2);
  if (orderCountType == 1) unsupported("picture order counts of type 1");
  // Type 2 has no such field and leaves orderCountBits at 0, which stands for showing frames in
  // decoding order.
  if (orderCountType == 0)
    sequence.orderCountBits = 4 + bits.ue("log2_max_pic_order_cnt_lsb_minus4", 12);
  sequence.referenceFrames = bits.ue("max_num_ref_frames", maxReferences);
  bits.flag();  // gaps_in_frame_num_value_allowed_flag
  parseFrameSize(bits, sequence.format);
  if (bits.flag()) parseUsability(bits, sequence);
  sequenceSets_[id] = sequence;
}

void ParameterSets::parsePictureSet(BitReader& bits) {
  PictureParameters picture;
  const int id = bits.ue("pic_parameter_set_id", maxPictureSetId);
  // A copy, so a picture set stays consistent even if its sequence set is replaced.
  picture.sequence = find(sequenceSets_, bits.ue("seq_parameter_set_id", maxSequenceSetId));
  if (bits.flag()) unsupported("CABAC");
  picture.hasBottomOrderCount = bits.flag();
  if (bits.ue("num_slice_groups_minus1") > 0) unsupported("slice groups");
  for (int& count : picture.referenceCounts)
    count = 1 + bits.ue("num_ref_idx_default_active_minus1", 2 * maxReferences - 1);
  picture.explicitWeightsInP = bits.flag();
  const int weightsInB = bits.read(2);
  if (weightsInB == 1) unsupported("explicit weights in B slices");
  picture.implicitWeightsInB = weightsInB == 2;
  const int qpOffset = picture.sequence.format.qpOffset();
  // The lower bound widens with the bit depth. The result lies between -qpOffset and 51.
  picture.initialQp = 26 + bits.se("pic_init_qp_minus26", -26 - qpOffset, 25);
  bits.se("pic_init_qs_minus26", -26, 25);
  picture.chromaQpOffsets[0] = bits.se("chroma_qp_index_offset", -12, 12);
  // Holds unless the optional part at the end brings an offset for the second chroma plane.
  picture.chromaQpOffsets[1] = picture.chromaQpOffsets[0];
  picture.hasFilterSettings = bits.flag();
  picture.constrainedIntra = bits.flag();
  if (bits.flag()) unsupported("redundant pictures");

  // Lists in the picture set take precedence over those of the sequence set, which also serve as
  // the fallback handed to the parser. Only if the sequence set has none do the defaults take that
  // place.
  std::optional<ScalingLists> lists = picture.sequence.scalingLists;
  // The remaining fields are optional, and older streams end before them.
  if (bits.hasMoreData()) {
    picture.allowsTransform8x8 = bits.flag();
    if (bits.flag())
      lists = parseScalingLists(bits, picture.allowsTransform8x8,
                                lists.value_or(defaultScalingLists()));
    picture.chromaQpOffsets[1] = bits.se("second_chroma_qp_index_offset", -12, 12);
  }
  // With no lists from either set, scaleTables stays as it was constructed.
  if (lists) picture.scaleTables = ScaleTables(&*lists);
  pictureSets_[id] = picture;
}

// The reference points into the map, so parsing another picture set with the same id changes what
// the caller holds.
const PictureParameters& ParameterSets::choose(BitReader& bits) const {
  return find(pictureSets_, bits.ue("pic_parameter_set_id", maxPictureSetId));
}

}  // namespace orb::streams
