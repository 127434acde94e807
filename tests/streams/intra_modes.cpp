/*
 * Turns the type of an intra macroblock and the bits after it into prediction modes. For intraNxN,
 * each block's mode is coded relative to a guess from its left and top neighbours, so blocks are
 * handled in decoding order and modes stored earlier feed later guesses. The other types carry the
 * luma mode and the residual patterns in the type number itself.
 */
#include "tests/streams/intra_modes.h"

#include <algorithm>

namespace orb::streams {
namespace {

constexpr int dcMode = 2;

int modeAt(const MacroblockRecord& record, int x, int y) {
  return record.type == MacroblockType::intraNxN ? record.intraModes[4 * y + x] : dcMode;
}

int predictMode(const Macroblock& macroblock, int x, int y) {
  const MacroblockRecord* left = x > 0 ? &macroblock.record : macroblock.left;
  const MacroblockRecord* top = y > 0 ? &macroblock.record : macroblock.top;
  if (!macroblock.servesIntraPrediction(left) || !macroblock.servesIntraPrediction(top))
    return dcMode;
  // The index wraps into the neighbouring macroblock: x = 0 looks at column 3 of the left one.
  return std::min(modeAt(*left, (x + 3) % 4, y), modeAt(*top, x, (y + 3) % 4));
}

void parseBlockModes(BitReader& bits, Macroblock& macroblock) {
  const int blocksPerMode = macroblock.record.transform8x8 ? 4 : 1;
  for (int block = 0; block < 16; block += blocksPerMode) {
    int mode = predictMode(macroblock, blockPositions[block] % 4, blockPositions[block] / 4);
    if (!bits.flag()) {
      const int other = bits.read(3);
      // The predicted mode is never coded this way, so values from it upwards move up by one. With
      // 2 predicted, 1 stays 1 and 2 means 3.
      mode = other + (other >= mode);
    }
    for (const int position : std::span(blockPositions + block, blocksPerMode))
      macroblock.record.intraModes[position] = uint8_t(mode);
  }
}

}  // namespace

void parseIntraModes(BitReader& bits, Macroblock& macroblock, int type) {
  if (type == intraNxNType) {
    // Set before the modes are parsed, because modeAt checks it for blocks inside this macroblock
    // too.
    macroblock.record.type = MacroblockType::intraNxN;
    macroblock.record.transform8x8 = macroblock.slice.parameters.allowsTransform8x8 && bits.flag();
    parseBlockModes(bits, macroblock);
  } else {
    macroblock.record.type = MacroblockType::intra16x16;
    // Type 18 gives mode 17 % 4 = 1, chroma pattern 4 % 3 = 1 and a full luma pattern.
    macroblock.intra16x16Mode = (type - 1) % 4;
    macroblock.chromaPattern = (type - 1) / 4 % 3;
    macroblock.lumaPattern = type > 12 ? 0xF : 0;
  }
  macroblock.intraChromaMode = bits.ue("intra_chroma_pred_mode", 3);
}

}  // namespace orb::streams
