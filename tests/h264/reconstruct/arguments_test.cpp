// The checks and their order.
#include "tests/h264/reconstruct/macroblock.h"

namespace orb::test::reconstruct {
namespace {

// Every block is coded, but the stream is empty: reading it is a fault.
Macroblock doomedMacroblock(const Function& f) {
  Macroblock mb = evenMacroblock(f, 100, 0);
  mb.planes[0].cbp = mb.planes[1].cbp = ~0u;
  mb.planes[0].picture(0, 0) = 7;  // A prediction would overwrite it.
  mb.modes[0] = 9;
  mb.bitDepth = f.is(high) ? 10 : 8;
  return mb;
}

// Makes the call twice. With everything coded, the pictures, levels and stream position must stay
// as they were. With nothing coded just the status is compared: the checks must not depend on cbp.
void expectRefusal(const Function& f, OrbStatus status, const char* why, const Tamper& tamper) {
  Macroblock mb = doomedMacroblock(f);
  EXPECT_TRUE(agree(run(f, mb, tamper), unchanged(mb, status))) << f.name << ": " << why;
  mb.planes[0].cbp = mb.planes[1].cbp = 0;
  EXPECT_EQ(run(f, mb, tamper).status, status) << f.name << ", nothing coded: " << why;
}

// Each fault comes with those that are checked later.
void checkPlane(const Function& f, PlaneArguments Arguments::*plane) {
  // Functions without records take one stream and one step, those of `u`, so a change to them in
  // `v` would not reach the function.
  const bool isFirst = plane == &Arguments::u, hasOwnRecord = isFirst || f.takesRecords();
  const auto expectNull = [&](AnyPointer PlaneArguments::*pointer, void* value, const char* why) {
    expectRefusal(f, orbStatusNullPointer, why, [&](Arguments& a) {
      a.*plane.*pointer = {value};
      // The step and QP of `u` are spoilt even when the null pointer is in `v`: the pointers of
      // both planes must be checked before these.
      a.u.step = 0;
      a.u.qp = -1;
    });
  };
  // The stream argument is a pointer to a pointer. Here the outer one is valid and the inner one
  // null.
  void* noCoefficients = nullptr;
  expectNull(&PlaneArguments::samples, nullptr, "samples");
  if (!f.is(flat)) expectNull(&PlaneArguments::table, nullptr, "table");
  if (hasOwnRecord) {
    expectNull(&PlaneArguments::stream, nullptr, "stream");
    expectNull(&PlaneArguments::stream, &noCoefficients, "coefficients");
    // Functions without checksStep pass over the zero step and stop at the QP of -1 instead.
    expectRefusal(f, f.is(checksStep) ? orbStatusStepError : orbStatusOutOfRange, "step",
                  [&](Arguments& a) {
                    (a.*plane).step = 0;
                    a.u.qp = -1;
                  });
  }
  // Flat chroma functions are passed a single QP, that of `u`.
  if (!isFirst && f.is(flat)) return;
  // The first QP that is too high is 52 for luma and 40 for chroma at 8 bits, 64 and 52 at 10
  // bits.
  for (const int qp : {-1, f.highestQp(doomedMacroblock(f).bitDepth) + 1})
    expectRefusal(f, orbStatusOutOfRange, "QP", [&](Arguments& a) {
      (a.*plane).qp = qp;
      a.mode = 3;
      a.edges = 0x35;
    });
}

LEVEL_TEST(ReconstructArguments, ChecksComeInOrder) {
  for (const Function& f : functions) {
    checkPlane(f, &Arguments::u);
    if (f.is(chroma)) checkPlane(f, &Arguments::v);
    if (f.is(intraBlocks))
      expectRefusal(f, orbStatusNullPointer, "modes", [](Arguments& a) {
        a.modes = {};
        a.u.step = 0;
      });
    if (f.is(chroma) && f.is(half))
      for (const int mode : {1, 2, 3})
        expectRefusal(f, orbStatusPredictionError, "mode", [&](Arguments& a) { a.mode = mode; });
    if (f.is(high))  // Six times the second depth wraps to a positive number.
      for (const int bitDepth : {-1, -0x20000000})
        expectRefusal(f, orbStatusOutOfRange, "depth", [&](Arguments& a) {
          // Six times -0x20000000 is -3221225472, which wraps to 1073741824. A highest QP derived
          // from that would let the QP of 0 pass.
          a.u.bitDepth = bitDepth;
          a.mode = 0;
        });
  }
}

LEVEL_TEST(ReconstructArguments, NullRecordsAreRefused) {
  int32_t levels[1], *stream = levels;
  uint16_t samples[1];
  const int16_t table[16] = {};
  const OrbiResidualPlane_32s16u record = {&stream, samples, 8, 0, 0, table, 0, 8};
  const OrbiResidualPlane_32s16u *noU[] = {nullptr, &record}, *noV[] = {&record, nullptr};
  EXPECT_EQ(orbiReconstructLumaInter4x4_H264High_32s16u_IP1R(nullptr), orbStatusNullPointer);
  EXPECT_EQ(orbiReconstructChroma422Inter4x4_H264High_16s8u_IP2R(nullptr, 1, 1),
            orbStatusNullPointer);
  EXPECT_EQ(orbiReconstructChromaInter4x4_H264High_32s16u_IP2R(noU), orbStatusNullPointer);
  EXPECT_EQ(orbiReconstructChromaInter4x4_H264High_32s16u_IP2R(noV), orbStatusNullPointer);
}

LEVEL_TEST(ReconstructArguments, ChromaRecordsMayHaveStreamsOfTheirOwn) {
  const Buffer<int32_t> levelsU({1, 2, 3, 4}, {}), levelsV({5, 6, 7, 8}, {});
  int32_t *streamU = levelsU.data(), *streamV = levelsV.data();
  const Plane<uint16_t> u(8, 8, std::vector<uint16_t>(64)), v(8, 8, std::vector<uint16_t>(64));
  const int16_t table[16] = {};
  // A cbp of 1 codes the DC levels alone, and the 1 after the table turns on bypass, so the levels
  // reach the samples unscaled although the table is all zeros.
  const OrbiResidualPlane_32s16u recordU = {&streamU, u.data(), 8, 1, 0, table, 1, 10};
  const OrbiResidualPlane_32s16u recordV = {&streamV, v.data(), 8, 1, 0, table, 1, 10};
  const OrbiResidualPlane_32s16u* records[] = {&recordU, &recordV};
  ASSERT_EQ(orbiReconstructChromaInter4x4_H264High_32s16u_IP2R(records), orbStatusNoError);
  // Sample (4, 4) opens the fourth 4x4 block, which gets the fourth level of its own stream. Added
  // to 0, that leaves 4 and 8.
  EXPECT_EQ(u.at(4, 4), 4);
  EXPECT_EQ(v.at(4, 4), 8);
  EXPECT_EQ(streamU, levelsU.data() + 4);
  EXPECT_EQ(streamV, levelsV.data() + 4);
}

}  // namespace
}  // namespace orb::test::reconstruct
