// Sequence and picture parameter sets (H.264 7.3.2).
#pragma once

#include <map>
#include <optional>

#include "tests/streams/bit_reader.h"
#include "tests/streams/frame.h"
#include "tests/streams/scaling.h"

namespace orb::streams {

inline constexpr int maxReferences = 16;
inline constexpr int maxQp = 51;

struct SequenceParameters {
  Format format;
  std::optional<ScalingLists> scalingLists;
  int frameNumBits = 0;
  int orderCountBits = 0;  // 0 if frames are shown in the order of decoding.
  int referenceFrames = 0;
  int reorderedFrames = maxReferences;  // How many may come before a frame and be shown after it.
};

struct PictureParameters {
  SequenceParameters sequence;
  bool hasBottomOrderCount = false;
  int referenceCounts[2] = {};
  bool explicitWeightsInP = false;
  bool implicitWeightsInB = false;
  int initialQp = 0;
  int chromaQpOffsets[2] = {};
  bool hasFilterSettings = false;
  bool constrainedIntra = false;
  bool allowsTransform8x8 = false;
  ScaleTables scaleTables;
};

class ParameterSets {
 public:
  void parseSequenceSet(BitReader& bits);
  void parsePictureSet(BitReader& bits);

  // Reads the id of a picture parameter set.
  const PictureParameters& choose(BitReader& bits) const;

 private:
  std::map<int, SequenceParameters> sequenceSets_;
  std::map<int, PictureParameters> pictureSets_;
};

}  // namespace orb::streams
