// Any stream through the MPEG-4 and H.263 decoders and dequantisers, any warp through the warpers.
#include <cstdlib>
#include <vector>

#include "orb.h"
#include "tests/fuzz/input.h"

namespace orb::test {
namespace {

// Zero bytes behind the input, for decoders that read ahead of the bits they use.
constexpr int streamPadding = 8;

// Unlike assert, this also works in a build with NDEBUG, and the abort makes the fuzzer keep the
// input.
void require(bool holds) {
  if (!holds) std::abort();
}

template <class Spec>
struct SpecBytes {
  explicit SpecBytes(OrbStatus (*getSize)(int*)) {
    int size;
    getSize(&size);
    // One byte more than the record needs, since get skips the first.
    bytes.resize(size + 1);
  }

  // At an odd address, so that the record ends as late as it can.
  Spec* get() { return reinterpret_cast<Spec*>(&bytes[1]); }

  std::vector<uint8_t> bytes;
};

void decodeBlocks(FuzzInput& input) {
  SpecBytes<OrbiQuantInvIntraSpec_MPEG4> intra(orbiQuantInvIntraGetSize_MPEG4);
  SpecBytes<OrbiQuantInvInterSpec_MPEG4> inter(orbiQuantInvInterGetSize_MPEG4);
  const std::vector<uint8_t> matrix(64, uint8_t(input.between(1, 255)));
  const uint8_t* weights = input.ConsumeBool() ? matrix.data() : nullptr;
  // The highest quantiser depends on the bits: 1 for 4 bits, 31 for 8 and 511 for 12.
  const int bits = input.between(4, 12), qp = input.between(1, (1 << (bits - 3)) - 1);
  orbiQuantInvIntraInit_MPEG4(weights, intra.get(), bits);
  orbiQuantInvInterInit_MPEG4(weights, inter.get(), bits);

  const int decoder = input.between(0, 4), scan = input.between(-1, 3);
  const bool option = input.ConsumeBool(), other = input.ConsumeBool(), coded = input.ConsumeBool();
  int offset = input.between(0, 7), last = 0;
  // Every other choice has to be drawn before this, because the stream takes the rest of the
  // input. The size is read before the bytes are consumed, and the padding stays zero.
  std::vector<uint8_t> stream(input.remaining_bytes() + streamPadding);
  input.ConsumeData(stream.data(), input.remaining_bytes());

  const uint8_t* next = stream.data();
  std::vector<int16_t> coefficients(64);
  int16_t* block = coefficients.data();
  const auto decode = [&] {
    switch (decoder) {
      case 0: return orbiDecodeDCIntra_MPEG4_1u16s(&next, &offset, block, option);
      case 1:
        return orbiDecodeCoeffsIntra_MPEG4_1u16s(&next, &offset, block, &last, option, other, scan);
      case 2:
        return orbiReconstructCoeffsInter_MPEG4_1u16s(&next, &offset, block, &last, option, scan,
                                                      inter.get(), qp);
      case 3:
        // Folds the quantiser into the 1 to 31 of H.263: 30 gives 31, 31 gives 1, and 511 gives
        // 16.
        return orbiReconstructCoeffsInter_H263_1u16s(&next, &offset, block, &last, 1 + qp % 31,
                                                     option);
      default:
        return orbiReconstructCoeffsIntra_H263_1u16s(&next, &offset, block, &last, coded,
                                                     1 + qp % 31, other, scan, option);
    }
  };
  // Decodes block after block until a call fails. Nothing else ends the loop, so each stream has
  // to run into a code error, at the latest in the zeros behind it.
  for (OrbStatus status = orbStatusNoError; status == orbStatusNoError;) {
    status = decode();
    // `last` is an index into the 64 coefficients. The DC decoder does not set it, so there it
    // stays 0. The only failure accepted is a stream code error.
    require(status == orbStatusNoError ? last >= 0 && last < 64
                                       : status == orbStatusStreamCodeError);
    // Runs after the failed decode too, on whatever the block holds by then, and must still
    // succeed.
    require(orbiQuantInvIntra_MPEG4_16s_C1I(block, last, intra.get(), qp, other) ==
            orbStatusNoError);
  }
}

// Of any magnitude, with small ones as likely as large ones.
int anyInt(FuzzInput& input) { return input.ConsumeIntegral<int>() >> input.between(0, 31); }

void warpBlock(FuzzInput& input) {
  // The position may be anything, but the sides stay within 1 to 24 because images of that size
  // are allocated below.
  const auto smallRect = [&] {
    return OrbiRoiRect{anyInt(input), anyInt(input), input.between(1, 24), input.between(1, 24)};
  };
  const OrbiRoiRect sprite = smallRect(), block = smallRect();
  // No memory is made for this one, so its sides may be huge, zero or negative.
  const OrbiRoiRect vop = {anyInt(input), anyInt(input), anyInt(input), anyInt(input)};
  int du[4], dv[4];
  for (int i = 0; i < 4; ++i) {
    du[i] = anyInt(input);
    dv[i] = anyInt(input);
  }
  SpecBytes<OrbiWarpSpec_MPEG4> spec(orbiWarpGetSize_MPEG4);
  // Any status other than 0 means that the record may not be used, and the warpers are skipped.
  if (orbiWarpInit_MPEG4(spec.get(), du, dv, input.between(0, 4), input.between(1, 2),
                         input.between(0, 3), input.ConsumeBool(), input.ConsumeBool(),
                         input.between(1, 7), &sprite, &vop))
    return;

  // Halves are rounded up: a sprite 5 wide has chroma rows of 3.
  const int chromaWidth = (sprite.width + 1) / 2;
  const std::vector<uint8_t> luma(sprite.width * sprite.height),
      chroma(chromaWidth * ((sprite.height + 1) / 2));
  // Both are as large as the luma block, and the chroma call below writes its two planes into them
  // at the same step.
  std::vector<uint8_t> first(block.width * block.height), second(first.size());
  OrbiMotionVector_16s vector;
  orbiWarpLuma_MPEG4_8u_C1R(luma.data(), sprite.width, first.data(), block.width, &block,
                            spec.get());
  // One plane serves as both chroma sources, which are only read; the two destinations have to
  // differ.
  orbiWarpChroma_MPEG4_8u_P2R(chroma.data(), chromaWidth, chroma.data(), chromaWidth, first.data(),
                              block.width, second.data(), block.width, &block, spec.get());
  orbiCalcGlobalMV_MPEG4(block.x, block.y, &vector, spec.get());
}

}  // namespace
}  // namespace orb::test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orb::test::FuzzInput input(data, size);
  if (input.ConsumeBool()) orb::test::decodeBlocks(input);
  else orb::test::warpBlock(input);
  return 0;
}
