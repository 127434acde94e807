/*
 * Registers rows for MPEG-4 motion compensation, warping, texture decoding and filtering, and one
 * for VC-1 range mapping. Warping and dequantising first fill a specification record, which
 * newSpec keeps alive for the closures. The texture decoders all read one random but repeatable
 * stream, built once before their rows are added. Closures hold plain pointers and references to
 * these, so both must have static lifetime.
 */
#include <array>
#include <memory>

#include "bench/pictures.h"
#include "bench/table.h"
#include "mpeg4/texture/code_lists.h"
#include "orb.h"

namespace orb::bench {
namespace {

// Room for any specification record.
template <class Spec>
Spec* newSpec() {
  // The list may grow and move, but the buffers it owns stay put, so pointers handed out earlier
  // remain valid until the program ends. The 512 bytes must cover the largest record, and their
  // contents are undefined until an init call fills them.
  static std::vector<std::unique_ptr<uint8_t[]>> buffers;
  return as<Spec>(buffers.emplace_back(new uint8_t[512]).get());
}

// The kernel is a template argument, so the loop calls it directly and not through a pointer.
template <auto copy, int Positions>
void allPositions() {
  for (int acc = 0; acc < Positions; ++acc)
    copy(reference, blockStep, macroblock, blockStep, acc, 0);
}

void addMotion() {
  addRow({"mpeg4/half_16x16_all_4_positions", "ffmpeg/mpeg4_half_16x16_all_4_positions", 1.5},
         [] { allPositions<orbiCopy16x16HP_8u_C1R, 4>(); });
  addRow(
      {"mpeg4/quarter_16x16_all_16_positions", "ffmpeg/mpeg4_quarter_16x16_all_16_positions", 0.75},
      [] { allPositions<orbiCopy16x16QP_MPEG4_8u_C1R, 16>(); });
  addRow({"mpeg4/quarter_8x8_all_16_positions"},
         [] { allPositions<orbiCopy8x8QP_MPEG4_8u_C1R, 16>(); });
  addRow({"mpeg4/overlapped_half_8x8"}, [] {
    // In half samples, {1, 1} and {3, 3} lie between samples both ways, {2, 1} only vertically and
    // {1, 0} only horizontally, so one call meets several kinds of interpolation.
    static const OrbiMotionVector_16s v[] = {{1, 1}, {2, 1}, {1, 0}, {3, 3}, {1, 1}};
    orbiOBMC8x8HP_MPEG4_8u_C1R(reference, blockStep, macroblock, blockStep, v, v + 1, v + 2, v + 3,
                               v + 4, 0);
  });
}

// One row of macroblocks of a slow pan and zoom, with chroma.
void addWarp(const std::string& name, int points) {
  auto* spec = newSpec<OrbiWarpSpec_MPEG4>();
  const auto work = [=] {
    // There are four points, of which `points` says how many count.
    const int du[] = {5, 20, -6, 3}, dv[] = {3, 6, 14, 2};
    const OrbiRoiRect picture = {0, 0, width, height};
    // Setup is timed too, but it is spread over the 1920 / 16 = 120 macroblocks of the row.
    orbiWarpInit_MPEG4(spec, du, dv, points, 1, 3, 0, 0, 1, &picture, &picture);
    for (int x = 0; x < width; x += 16) {
      const OrbiRoiRect luma = {x, 64, 16, 16}, chroma = {x / 2, 32, 8, 8};
      orbiWarpLuma_MPEG4_8u_C1R(src, width, macroblock, blockStep, &luma, spec);
      // Luma fills bytes 0 to 15 of each output row, and the chroma planes follow at 16 and 24,
      // all with one step.
      orbiWarpChroma_MPEG4_8u_P2R(cb, width / 2, cr, width / 2, macroblock + 16, blockStep,
                                  macroblock + 24, blockStep, &chroma, spec);
    }
  };
  addRow({name, "", 0, width * 16 / 1e6, "Mpixel"}, work);
}

// Inter blocks of about nine events, whose codewords are as likely as their lengths imply.
struct InterStream {
  static constexpr int blocks = 20000;

  InterStream() {
    std::vector<double> likelihoods;
    // A code of four bits gets a likelihood of 1/16. The distribution scales the sum to one by
    // itself.
    for (const auto& code : mpeg4::tcoefCodes) likelihoods.push_back(1.0 / (1 << code.bits.size()));
    std::discrete_distribution<int> choose(likelihoods.begin(), likelihoods.end());
    std::minstd_rand random(1);
    for (int count = 0; count < blocks;) {
      std::string bits;
      int used = 0;
      for (bool last = false; !last;) {
        const auto& code = mpeg4::tcoefCodes[choose(random)];
        const mpeg4::Meaning meaning = code.meanings[mpeg4::interColumn];
        // Drops half of the codes that would end the block, which makes blocks longer.
        if (meaning.last && random() % 2) continue;
        (bits += code.bits) += random() % 2 ? '1' : '0';
        // A run of 3 takes four places: three zeros and the coefficient.
        used += meaning.run + 1;
        last = meaning.last;
      }
      // The bits are still only text here, so a block too long for 64 coefficients can be dropped
      // whole and drawn again.
      if (used > 64) continue;
      for (const char bit : bits) append(bit == '1');
      ++count;
    }
  }

  void append(bool bit) {
    // New bytes are zero, as the OR below needs, and four of them always follow the current byte
    // for a decoder that reads ahead. Bits go in from the top: bit 9 lands in byte 1 as 0x40.
    bytes.resize(bitCount / 8 + 5);
    bytes[bitCount / 8] |= bit << (7 - bitCount % 8);
    ++bitCount;
  }

  std::vector<uint8_t> bytes;
  size_t bitCount = 0;
};

// The closure refers to the stream without copying it, so the stream must outlive the row. The
// position carries over from block to block and returns to the start with each run, while every
// block is written to the same place in dst.
template <class Decode>
void addDecoder(const std::string& name, const InterStream& stream, Decode decode) {
  addRow({name, "", 0, double(stream.bitCount) / 1e6, "Mbit"}, [&stream, decode] {
    const uint8_t* next = stream.bytes.data();
    int offset = 0, last;
    for (int i = 0; i < stream.blocks; ++i) decode(&next, &offset, as<int16_t>(dst), &last);
  });
}

void addTexture() {
  static const InterStream stream;
  for (const bool hasMatrix : {false, true}) {
    const std::string method = hasMatrix ? "method_1" : "method_2";
    auto* inter = newSpec<OrbiQuantInvInterSpec_MPEG4>();
    auto* intra = newSpec<OrbiQuantInvIntraSpec_MPEG4>();
    orbiQuantInvInterInit_MPEG4(hasMatrix ? src : nullptr, inter, 8);
    orbiQuantInvIntraInit_MPEG4(hasMatrix ? src : nullptr, intra, 8);
    // The lambda takes the four stream arguments as a pack and adds the settings, as the two
    // decoders order theirs differently.
    addDecoder("mpeg4/inter_blocks_" + method, stream,
               [=](auto... io) { orbiReconstructCoeffsInter_MPEG4_1u16s(io..., 0, 0, inter, 5); });
    addRow({"mpeg4/dequantise_intra_" + method}, [=] {
      // Works in place, so each run needs a new block. The last level that is not zero is at index
      // 17, but the call is told 63.
      std::array<int16_t, 64> block = {90, -7, 3, 0, 1, 0, 0, 0, 5, -2, 0, 1, 0, 0, 0, 0, -1, 1};
      orbiQuantInvIntra_MPEG4_16s_C1I(block.data(), 63, intra, 5, 0);
    });
  }
  addDecoder("mpeg4/inter_blocks_h263", stream,
             [](auto... io) { orbiReconstructCoeffsInter_H263_1u16s(io..., 5, 0); });
}

// Filtering in place would soon flatten the noise, so each pass starts from a fresh strip.
void addDeblocking(const std::string& name,
                   decltype(&orbiFilterDeblocking8x8HorEdge_MPEG4_8u_C1IR) filter) {
  addRow({name}, [=] {
    orbsCopy_8u(src, dst, 16 * width);
    // Row 8 is the middle of the 16-row strip, with eight rows on either side. From 8 to 1912 in
    // steps of 8 makes 239 edges.
    for (int x = 8; x < width; x += 8) filter(dst + 8 * width + x, width, 12, 4, 6);
  });
}

void addFilters() {
  addDeblocking("mpeg4/deblock_239_horizontal_edges", orbiFilterDeblocking8x8HorEdge_MPEG4_8u_C1IR);
  addDeblocking("mpeg4/deblock_239_vertical_edges", orbiFilterDeblocking8x8VerEdge_MPEG4_8u_C1IR);
  addRow({"mpeg4/dering_thresholds"}, [] {
    OrbiDeringThresholds_MPEG4 thresholds;
    orbiFilterDeringingThreshold_MPEG4_8u_P3R(reference, blockStep, cb, blockStep, cr, blockStep,
                                              thresholds);
  });
  addRow({"mpeg4/dering_8x8"}, [] {
    orbiFilterDeringingSmooth8x8_MPEG4_8u_C1R(reference, blockStep, macroblock, blockStep, 12, 121);
  });
  addRow({"mpeg4/range_mapping_1080p"}, [] {
    orbiRangeMapping_VC1_8u_C1R(src, width, dst, width, {width, height}, 3);
  });
}

const Section section([] {
  addMotion();
  addWarp("mpeg4/warp_translation", 1);
  addWarp("mpeg4/warp_affine", 3);
  addWarp("mpeg4/warp_perspective", 4);
  addTexture();
  addFilters();
});

}  // namespace
}  // namespace orb::bench
