// All the reconstruction functions behind one way of calling them.
#pragma once

#include <functional>

#include "orb.h"

namespace orb::test::reconstruct {

// Converts to whichever pointer a function takes.
struct AnyPointer {
  void* address;

  // T is deduced from the parameter or field to be filled. The cast from void* checks nothing, so
  // the address must already point to the type that the function takes; runAs sees to that.
  template <class T>
  operator T*() const {
    return static_cast<T*>(address);
  }
};

struct PlaneArguments {
  // `stream` holds the address of a pointer to the coefficients, which the function moves past
  // those it consumes.
  AnyPointer stream, samples;
  // Counted in samples, not bytes.
  int step;
  uint32_t cbp;
  int qp;
  AnyPointer table;
  // runAs sets the depth of `v` to -1, so functions for two planes have to go by that of `u`.
  // dcScale is passed to the chroma422 functions alone.
  int bitDepth, dcScale;
};

// Luma is passed as `u`.
struct Arguments {
  PlaneArguments u, v;
  AnyPointer modes;
  // `mode` is for functions with one mode in all, `modes` for those with one for each block.
  int mode, edges, lowerEdges, bypass;

  // The chroma bits of a whole macroblock, among others that must be ignored.
  uint32_t chromaCbp() const {
    // Bit 0 of each cbp, for the DC levels, goes to bit 17 or 18. Bits 1 to 4 of `u` go to 19 to
    // 22, those of `v` to 23 to 26. The constant sets the other 22 bits. With u.cbp 0x1F and v.cbp
    // 0 the meaningful part is 0x20000 | 0x780000 = 0x7A0000.
    return 0xF801FFFF | (u.cbp & 1) << 17 | (v.cbp & 1) << 18 | (u.cbp & 0x1E) << 18 |
           (v.cbp & 0x1E) << 22;
  }
};

// Converts to the record, or the array of records, that a function takes.
class Records {
 public:
  // Both widths are filled in, whatever the function takes, and the type of its parameter picks
  // the conversion. The pointers handed out lead into this object, so it must live until the call
  // returns, as the temporaries in `functions` do.
  explicit Records(const Arguments& a)
      : narrow_{narrow(a.u, a.bypass), narrow(a.v, a.bypass)},
        wide_{wide(a.u, a.bypass), wide(a.v, a.bypass)} {}

  operator const OrbiResidualPlane_32s16u*() const { return wide_; }
  operator const OrbiResidualPlane_32s16u* const*() const { return widePair_; }
  operator const OrbiResidualPlane_16s8u* const*() const { return narrowPair_; }

 private:
  static OrbiResidualPlane_16s8u narrow(const PlaneArguments& p, int bypass) {
    return {p.stream, p.samples, p.step, p.cbp, p.qp, p.table, bypass};
  }
  static OrbiResidualPlane_32s16u wide(const PlaneArguments& p, int bypass) {
    return {p.stream, p.samples, p.step, p.cbp, p.qp, p.table, bypass, p.bitDepth};
  }

  OrbiResidualPlane_16s8u narrow_[2];
  OrbiResidualPlane_32s16u wide_[2];
  // These point into the same object, so a copy of a Records would still lead to the records of
  // its source.
  const OrbiResidualPlane_16s8u* narrowPair_[2] = {narrow_, narrow_ + 1};
  const OrbiResidualPlane_32s16u* widePair_[2] = {wide_, wide_ + 1};
};

enum Trait : unsigned {
  intraBlocks = 1,  // A mode for each block.
  intraPlane = 2,   // One mode.
  chroma = 4,
  chroma422 = 8,
  half = 16,  // Half a luma macroblock, or chroma with flags for each half.
  blocks8x8 = 32,
  // Takes no table, and for chroma a single QP.
  flat = 64,
  high = 128,
  // Reports a step of 0 as orbStatusStepError.
  checksStep = 256,
  saturatesAtLevel1 = 512,
};

struct Function {
  const char* name;
  std::function<OrbStatus(const Arguments&)> call;
  unsigned traits;
  // What a transformed block holds afterwards, by level: its Levels, its Residual, or the residual
  // unless it has only a DC, which then stays Dequantised.
  const char* leaves;

  // True if at least one of the given traits is present. To require two, call it twice, as in
  // is(chroma) && is(half).
  bool is(unsigned anyOf) const { return traits & anyOf; }
  // The 8-bit chroma422 functions take records as well, though they are not high.
  bool takesRecords() const { return is(high | chroma422); }
  bool hasDcBlock() const { return is(intraPlane | chroma); }
  // High functions saturate at no level, the others from level 1 or level 2 upwards.
  bool saturatesAt(int level) const {
    return !is(high) && level >= (is(saturatesAtLevel1) ? 1 : 2);
  }
  int planes() const { return is(chroma) ? 2 : 1; }
  int width() const { return is(chroma) ? 8 : 16; }
  // Chroma has 8 rows unless it is 4:2:2, and so has half a macroblock of luma.
  int height() const { return is(chroma422) || !is(chroma | half) ? 16 : 8; }
  int blockSize() const { return is(blocks8x8) ? 8 : 4; }
  int blockLength() const { return blockSize() * blockSize(); }
  // From 2, for half a luma macroblock in 8x8 blocks, to 16.
  int blocks() const { return width() * height() / blockLength(); }
  // The bool serves as a bit number. It is 1 for chroma, where bit 0 of cbp stands for the DC
  // levels, and for luma in 16 blocks, and 0 for luma in fewer blocks.
  int firstBlockBit() const { return is(chroma) || blocks() == 16; }
  // At 8 bits this is 51 for luma and 39 for chroma, and each further bit adds 6.
  int highestQp(int bitDepth) const { return 6 * bitDepth + (is(chroma) ? -9 : 3); }
};

// Expands to two initialisers, the name as a string without its prefix and a lambda, so an entry
// adds traits and `leaves` to complete a Function. The `a` in the arguments is the parameter of
// that lambda.
#define FUNCTION(name, ...) \
#name, [](const Arguments& a) { return orbiReconstruct##name(__VA_ARGS__); }
#define LUMA a.u.stream, a.u.samples, a.u.step
// Both planes share the stream and step of `u`. Those of `v` reach a function through records.
#define CHROMA a.u.stream, a.u.samples, a.v.samples, a.u.step

// clang-format off
inline const Function functions[] = {
    {FUNCTION(LumaInterMB_H264_16s8u_C1R, LUMA, a.u.cbp, a.u.qp),
     flat | saturatesAtLevel1, "RRLLLL"},
    {FUNCTION(LumaInter4x4MB_H264_16s8u_C1R, LUMA, a.u.cbp, a.u.qp, a.u.table, a.bypass),
     0, "RRRRRR"},
    {FUNCTION(LumaInter8x8MB_H264_16s8u_C1R, LUMA, a.u.cbp, a.u.qp, a.u.table, a.bypass),
     blocks8x8, "RRLLLL"},
    {FUNCTION(LumaInter4x4_H264High_32s16u_IP1R, Records(a)),
     high | checksStep, "RRRRRR"},
    {FUNCTION(LumaInter8x8_H264High_32s16u_IP1R, Records(a)),
     blocks8x8 | high | checksStep, "RRRRRR"},

    {FUNCTION(LumaIntraMB_H264_16s8u_C1R, LUMA, a.modes, a.u.cbp, a.u.qp, a.edges),
     intraBlocks | flat | saturatesAtLevel1, "DRLLLL"},
    {FUNCTION(LumaIntraHalfMB_H264_16s8u_C1R, LUMA, a.modes, a.u.cbp, a.u.qp, a.edges),
     intraBlocks | half | flat | checksStep, "DDLLLL"},
    {FUNCTION(LumaIntra4x4MB_H264_16s8u_C1R, LUMA, a.modes, a.u.cbp, a.u.qp, a.edges, a.u.table,
              a.bypass),
     intraBlocks, "DDRRRR"},
    {FUNCTION(LumaIntraHalf4x4MB_H264_16s8u_C1R, LUMA, a.modes, a.u.cbp, a.u.qp, a.edges, a.u.table,
              a.bypass),
     intraBlocks | half, "RRRRRR"},
    {FUNCTION(LumaIntra8x8MB_H264_16s8u_C1R, LUMA, a.modes, a.u.cbp, a.u.qp, a.edges, a.u.table,
              a.bypass),
     intraBlocks | blocks8x8, "DDLLLL"},
    {FUNCTION(LumaIntraHalf8x8MB_H264_16s8u_C1R, LUMA, a.modes, a.u.cbp, a.u.qp, a.edges, a.u.table,
              a.bypass),
     intraBlocks | half | blocks8x8, "DDLLLL"},
    {FUNCTION(LumaIntra4x4_H264High_32s16u_IP1R, Records(a), a.modes, a.edges),
     intraBlocks | high | checksStep, "DDDDDD"},
    {FUNCTION(LumaIntraHalf4x4_H264High_32s16u_IP1R, Records(a), a.modes, a.edges),
     intraBlocks | half | high | checksStep, "RRRRRR"},
    {FUNCTION(LumaIntra8x8_H264High_32s16u_IP1R, Records(a), a.modes, a.edges),
     intraBlocks | blocks8x8 | high | checksStep, "DDDDDD"},
    {FUNCTION(LumaIntraHalf8x8_H264High_32s16u_IP1R, Records(a), a.modes, a.edges),
     intraBlocks | half | blocks8x8 | high | checksStep, "DDDDDD"},

    {FUNCTION(LumaIntra16x16MB_H264_16s8u_C1R, LUMA, a.mode, a.u.cbp, a.u.qp, a.edges),
     intraPlane | flat | saturatesAtLevel1, "DLLLLL"},
    {FUNCTION(LumaIntra_16x16MB_H264_16s8u_C1R, LUMA, a.mode, a.u.cbp, a.u.qp, a.edges, a.u.table,
              a.bypass),
     intraPlane, "DDRRRR"},
    {FUNCTION(LumaIntra16x16_H264High_32s16u_IP1R, Records(a), a.mode, a.edges),
     intraPlane | high | checksStep, "DDDDDD"},

    {FUNCTION(ChromaInterMB_H264_16s8u_P2R, CHROMA, a.chromaCbp(), a.u.qp),
     chroma | flat | saturatesAtLevel1, "RRRRRR"},
    {FUNCTION(ChromaIntraMB_H264_16s8u_P2R, CHROMA, a.mode, a.chromaCbp(), a.u.qp, a.edges),
     chroma | intraPlane | flat | saturatesAtLevel1, "RRRRRR"},
    {FUNCTION(ChromaIntraHalfsMB_H264_16s8u_P2R, CHROMA, a.mode, a.chromaCbp(), a.u.qp, a.edges,
              a.lowerEdges),
     chroma | intraPlane | half | flat | saturatesAtLevel1, "RRRRRR"},
    {FUNCTION(ChromaInter4x4MB_H264_16s8u_P2R, CHROMA, a.chromaCbp(), a.u.qp, a.v.qp, a.u.table,
              a.v.table, a.bypass),
     chroma, "RRRRRR"},
    {FUNCTION(ChromaIntra4x4MB_H264_16s8u_P2R, CHROMA, a.mode, a.chromaCbp(), a.u.qp, a.v.qp,
              a.edges, a.u.table, a.v.table, a.bypass),
     chroma | intraPlane, "RRRRRR"},
    {FUNCTION(ChromaIntraHalfs4x4MB_H264_16s8u_P2R, CHROMA, a.mode, a.chromaCbp(), a.u.qp, a.v.qp,
              a.edges, a.lowerEdges, a.u.table, a.v.table, a.bypass),
     chroma | intraPlane | half, "RRRRRR"},
    {FUNCTION(ChromaInter4x4_H264High_32s16u_IP2R, Records(a)),
     chroma | high | checksStep, "RRRRRR"},
    {FUNCTION(ChromaIntra4x4_H264High_32s16u_IP2R, Records(a), a.mode, a.edges),
     chroma | intraPlane | high | checksStep, "RRRRRR"},
    {FUNCTION(ChromaIntraHalf4x4_H264High_32s16u_IP2R, Records(a), a.mode, a.edges, a.lowerEdges),
     chroma | intraPlane | half | high | checksStep, "RRRRRR"},

    {FUNCTION(Chroma422Inter4x4_H264High_16s8u_IP2R, Records(a), a.u.dcScale, a.v.dcScale),
     chroma | chroma422 | checksStep, "RRRRRR"},
    {FUNCTION(Chroma422Inter4x4_H264High_32s16u_IP2R, Records(a), a.u.dcScale, a.v.dcScale),
     chroma | chroma422 | high, "RRRRRR"},
    {FUNCTION(Chroma422Intra4x4_H264High_16s8u_IP2R, Records(a), a.mode, a.edges, a.u.dcScale,
              a.v.dcScale),
     chroma | chroma422 | intraPlane | checksStep, "RRRRRR"},
    {FUNCTION(Chroma422Intra4x4_H264High_32s16u_IP2R, Records(a), a.mode, a.edges, a.u.dcScale,
              a.v.dcScale),
     chroma | chroma422 | intraPlane | high, "RRRRRR"},
};
// clang-format on

#undef FUNCTION
#undef LUMA
#undef CHROMA

}  // namespace orb::test::reconstruct
