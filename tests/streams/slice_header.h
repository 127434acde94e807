// The slice header (H.264 7.3.3).
#pragma once

#include <optional>
#include <vector>

#include "tests/streams/parameter_sets.h"

namespace orb::streams {

enum class SliceType { p, b, i };

struct FilterSettings {
  enum class Edges : uint8_t { all, none, withinSlice } edges = Edges::all;
  int8_t alphaOffset = 0, betaOffset = 0;
};

struct Weight {
  int logWD, factor;
  int offset;  // Scaled to the bit depth, as the library takes it.
};

struct SliceHeader {
  const PictureParameters& parameters;
  bool isIdr, isReference;
  int firstMacroblock;
  SliceType type;
  int frameNum = 0;
  int orderCountLsb = 0;
  int referenceCounts[2] = {};
  // For the first places of each list, how the frame_num differs from that of the place before.
  std::vector<int> modifications[2] = {};
  std::optional<Weight> weights[maxReferences][3] = {};  // By index in list 0, then by plane.
  // The references to drop after this frame, by how far their frame_num lies before its own.
  std::vector<int> droppedReferences = {};
  int qp = 0;
  FilterSettings filter = {};

  int listCount() const { return type == SliceType::b ? 2 : type == SliceType::p; }
};

SliceHeader parseSliceHeader(BitReader& bits, const ParameterSets& sets, bool isIdr,
                             bool isReference);

}  // namespace orb::streams
