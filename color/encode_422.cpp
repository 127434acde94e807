// BGR to packed YCbCr 4:2:2.
#include "color/encode_equations.h"

namespace orb::ORB_LEVEL::color {
namespace {

// A width of 60 gives 32 + 8 = 40 pixels to the lanes and leaves 20 to the plain sums. The count
// is a multiple of 8, so no pair is divided between the two.
struct ToYCbCr : StudioEncoding<ChromaRounding::addEighth> {
  static constexpr PackedOrder order = yCbCr;
  static constexpr int leastWidth = 2;
  // Not the most that would fit: a rest of 16 to 23 pixels is all plain.
  ORB_INLINE static int lanePixels(int width) { return (width & ~31) + (width & 8); }
};

// Adding a half rounds the plain chroma to nearest: 100.6 becomes 101, where an added eighth would
// leave 100. A width of 1 is accepted because the odd pixel at the end of a row needs no
// neighbour.
struct ToCbYCr : StudioEncoding<ChromaRounding::addHalf> {
  static constexpr PackedOrder order = cbYCr;
  static constexpr int leastWidth = 1;
  ORB_INLINE static int lanePixels(int width) { return width & ~7; }
};

template <PackedOrder order>
struct PackedTarget {
  // Makes encodeAt read one row for a block, so chroma is averaged over two pixels side by side
  // and no rows are paired.
  static constexpr int rows = 1;

  uint8_t* bytes;

  ORB_INLINE void put(ptrdiff_t x, const EncodedBlock<int, rows>& block) const {
    // The pair shares its chroma by giving Cb to the left pixel and Cr to the right. Unlike
    // PlanarRows, `put` does not saturate, so it relies on equations that keep chroma within a
    // byte.
    setPacked<order>(bytes, x, block.luma[0][0], block.chroma.cb);
    setPacked<order>(bytes, x + 1, block.luma[0][1], block.chroma.cr);
  }

  ORB_INLINE void put(ptrdiff_t x, const EncodedBlock<I16, rows>& group) const {
    // A pixel takes two bytes, so column 16 starts at byte 32. Interleaving Cb and Cr gives one
    // chroma byte for each luma byte, in the same order as the single blocks.
    storePacked<order>(bytes + 2 * x, pairsOfBytes(group.luma[0][0], group.luma[0][1]),
                       pairsOfBytes(group.chroma.cb, group.chroma.cr), CachedStore());
  }
};

template <class How>
void orbiBGRToYCbCr422Body(auto source, Image<uint8_t> dst, OrbiRoiSize size) {
  for (int y = 0; y < size.height; ++y) {
    encodeBlocks<How>(source.row(y), PackedTarget<How::order>{dst.row(y)}, size.width);
    // The whole blocks of an even width have covered the row. With an odd width they stop one
    // pixel short, and the steps below finish it.
    if (size.width % 2 == 0) continue;

    // The last pixel of an odd width is the first half of a pair with itself.
    const int last = size.width - 1;
    const Rgb<int> pixel = source.row(y).get(last);
    // Doubling the pixel keeps its own colour: the sum is twice the sample, and the shift by 16 +
    // 1 halves it again.
    const Rgb<Pair> twice[] = {pairOf(pixel, pixel)};
    const auto block = How::Plain::encode(twice);
    // Cr is dropped, since it would belong to a pixel beyond the row.
    setPacked<How::order>(dst.row(y), last, block.luma[0][0], block.chroma.cb);
  }
}

template <class How, class Source>
OrbStatus encode(Source source, Image<uint8_t> dst, OrbiRoiSize size) {
  if (anyNull(source.pixels.first, dst.first)) return orbStatusNullPointer;
  // A height of 1 is enough here, because chroma is not shared between rows.
  if (isBelow(size, How::leastWidth, 1)) return orbStatusSizeError;

  orbiBGRToYCbCr422Body<How>(source, dst, size);
  return orbStatusNoError;
}

template <int Bytes>
using BgrSource = ByteSource<ChannelOrder::bgr, Bytes>;

}  // namespace

OrbStatus orbiBGRToYCbCr422_8u_C3C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                     OrbiRoiSize roiSize) {
  return encode<ToYCbCr>(BgrSource<3>{{pSrc, srcStep}}, {pDst, dstStep}, roiSize);
}

OrbStatus orbiBGRToYCbCr422_8u_AC4C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                      OrbiRoiSize roiSize) {
  return encode<ToYCbCr>(BgrSource<4>{{pSrc, srcStep}}, {pDst, dstStep}, roiSize);
}

OrbStatus orbiBGRToCbYCr422_8u_AC4C2R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                      OrbiRoiSize roiSize) {
  // The choice of ToCbYCr changes more than the byte order: chroma is rounded differently and a
  // single column is allowed.
  return encode<ToCbYCr>(BgrSource<4>{{pSrc, srcStep}}, {pDst, dstStep}, roiSize);
}

OrbStatus orbiBGR555ToYCbCr422_16u8u_C3C2R(const uint16_t* pSrc, int srcStep, uint8_t* pDst,
                                           int dstStep, OrbiRoiSize roiSize) {
  return encode<ToYCbCr>(WordSource<bgr555>{{pSrc, srcStep}}, {pDst, dstStep}, roiSize);
}

OrbStatus orbiBGR565ToYCbCr422_16u8u_C3C2R(const uint16_t* pSrc, int srcStep, uint8_t* pDst,
                                           int dstStep, OrbiRoiSize roiSize) {
  return encode<ToYCbCr>(WordSource<bgr565>{{pSrc, srcStep}}, {pDst, dstStep}, roiSize);
}

}  // namespace orb::ORB_LEVEL::color
