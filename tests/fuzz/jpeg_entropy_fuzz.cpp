// Any table and any data through every JPEG Huffman decoder, in buffers of their exact size.
#include <cstdlib>
#include <memory>
#include <numeric>
#include <vector>

#include "orb.h"
#include "tests/fuzz/input.h"

namespace orb::test {
namespace {

// A table that was refused is used all the same: it must be useless, not dangerous.
std::unique_ptr<OrbiDecodeHuffmanSpec> takeTable(FuzzInput& input) {
  // counts[i] is the number of codes that are i + 1 bits long. A tame table has at most 1 code of
  // one bit and 8 of sixteen; one table in eight is wild and may claim 255 for each length, far
  // more than short codes allow.
  std::vector<uint8_t> counts(16);
  const bool isWild = input.between(0, 7) == 0;
  for (int i = 0; i < 16; ++i) counts[i] = uint8_t(input.between(0, isWild ? 255 : i / 2 + 1));
  std::vector<uint8_t> values(std::accumulate(counts.begin(), counts.end(), 0));
  // Two numbers make up all the values, modulo 256, so a large table uses up little input. With
  // first 250 and stride 3 they run 250, 253, 0, 3.
  const int first = input.between(0, 255), stride = input.between(0, 255);
  for (size_t i = 0; i < values.size(); ++i) values[i] = uint8_t(first + stride * i);
  auto spec = std::make_unique<OrbiDecodeHuffmanSpec>();
  // The data pointer of an empty vector may be null, so the counts stand in for it and the call
  // gets past a check for null.
  orbiDecodeHuffmanSpecInit_JPEG_8u(counts.data(), values.empty() ? counts.data() : values.data(),
                                    spec.get());
  return spec;
}

enum Kind { baseline, dcFirst, dcRefine, acFirst, acRefine, difference, row };

// One decoder with its arguments, and the position, marker and state that carry over from call to
// call.
struct Scan {
  explicit Scan(FuzzInput& input)
      : kind(Kind(input.between(baseline, row))),
        first(input.between(1, 63)),
        last(input.between(first, 63)),
        shift(input.between(0, 13)),
        width(input.between(1, 16)),
        components(input.between(1, 5)),
        dc(takeTable(input)),
        ac(takeTable(input)),
        data(input.ConsumeRemainingBytes<uint8_t>()) {}

  OrbStatus decode() {
    const uint8_t* src = data.data();
    const int length = int(data.size());
    // A decoder of a single value gets the last element, dst + 63, so that writing one more leaves
    // the buffer. The first row ends at the same place, and rows of up to 16 values do not
    // overlap.
    int16_t* const dst = block.data();
    int16_t* const rows[] = {dst + 64 - width, dst + 32, dst + 16, dst};
    const OrbiDecodeHuffmanSpec* const specs[] = {dc.get(), ac.get(), ac.get(), dc.get()};
    switch (kind) {
      case baseline:
        return orbiDecodeHuffman8x8_JPEG_1u16s_C1(src, length, &position, dst, &predictor, &marker,
                                                  dc.get(), ac.get(), &state);
      case dcFirst:
        return orbiDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(
            src, length, &position, dst + 63, &predictor, &marker, shift, dc.get(), &state);
      case dcRefine:
        return orbiDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(src, length, &position, dst + 63,
                                                           &marker, shift, &state);
      case acFirst:
        return orbiDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(src, length, &position, dst, &marker,
                                                          first, last, shift, ac.get(), &state);
      case acRefine:
        return orbiDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(src, length, &position, dst, &marker,
                                                           first, last, shift, ac.get(), &state);
      case difference:
        return orbiDecodeHuffmanOne_JPEG_1u16s_C1(src, length, &position, dst + 63, &marker,
                                                  dc.get(), &state);
      default:
        return orbiDecodeHuffmanRow_JPEG_1u16s_C1P4(src, length, &position, rows, width, components,
                                                    &marker, specs, &state);
    }
  }

  Kind kind;
  // The initialisers run in the order of declaration, and `last` is drawn from `first` upwards, so
  // that order matters. `components` goes to 5, one more than the rows and tables that decode
  // passes.
  int first, last, shift, width, components;
  std::unique_ptr<OrbiDecodeHuffmanSpec> dc, ac;
  // Takes all that is left of the input, so it has to stay below the members that draw from it.
  std::vector<uint8_t> data;
  // Not cleared between calls, so the refining decoders work on the coefficients that earlier
  // calls left.
  std::vector<int16_t> block = std::vector<int16_t>(64);
  int position = 0, marker = 0;
  int16_t predictor = 0;
  OrbiDecodeHuffmanState state = {};
};

}  // namespace
}  // namespace orb::test

// It goes on after errors and markers, as a tolerant decoder would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orb::test::FuzzInput input(data, size);
  orb::test::Scan scan(input);
  for (int call = 0; call < 48; ++call) {
    if (scan.decode() < 0) scan.marker = 0;
    // An end-of-band run can cover thousands of blocks, more than the 48 calls here. Keeping at
    // most 3 makes later calls read data again.
    scan.state.eobRun %= 4;
    const int held = scan.state.bitCount;
    // The cast turns a negative position into a huge one, so a single comparison catches both
    // ends. A position equal to the size is allowed, as all the data has then been read.
    if (size_t(scan.position) > scan.data.size() || held < 0 || held > 64) std::abort();
  }
  return 0;
}
