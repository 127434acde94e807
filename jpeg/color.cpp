// From planes of JFIF's full-range YCbCr to pixels.
#include "core/addressing.h"
#include "core/checks.h"
#include "core/scalar.h"
#include "simd/simd.h"

namespace orb::jpeg {

// What a chroma sample adds to Y. The green terms are summed first, so they keep 16 fraction bits.
struct ChromaTables {
  // The red and blue entries are whole levels, ready to add to Y. The two green entries still
  // carry their 16 fraction bits and mean something only once they are added together and shifted.
  int32_t crToR[256], cbToB[256], crToG[256], cbToG[256];
};

inline constexpr ChromaTables orbJpegYCbCrToRGBTables_32s = [] {
  constexpr int half = 1 << 15;
  ChromaTables tables{};
  for (int sample = 0; sample < 256; ++sample) {
    const int chroma = sample - 128;
    // The shift rounds down, for negative products too, so adding half first rounds to the nearest
    // level. For Cr = 255 the sum is 91881 * 127 + 32768 = 11701655, which gives 178; for Cr = 0
    // it is -11728000, which gives -179.
    tables.crToR[sample] = (91881 * chroma + half) >> 16;   // 1.402
    tables.cbToB[sample] = (116130 * chroma + half) >> 16;  // 1.772
    tables.crToG[sample] = -46802 * chroma;                 // 0.71414
    // Only this one of the two green tables holds the rounding half, because the entries are
    // summed before the one shift. A second half in crToG would make green too bright by up to a
    // level.
    tables.cbToG[sample] = -22554 * chroma + half;          // 0.34414
  }
  return tables;
}();

}  // namespace orb::jpeg

namespace orb::ORB_LEVEL::jpeg {
namespace {

using namespace orb::jpeg;

enum class Format { rgb, bgr, cmyk };

template <Format format>
constexpr int channelsOf = format == Format::cmyk ? 4 : 3;

// One row of each plane.
struct Samples {
  const uint8_t *y, *cb, *cr, *k;
};

// The vector arithmetic: a channel is Y + ((ofCb * Cb + ofCr * Cr + offset) >> 14).
struct Weights {
  // Both weights are multiplied as 16-bit lanes, so each must fit in an int16_t.
  int ofCb, ofCr, offset;
};

// With one bit more, blue's weight of 29032 would double to 58064 and no longer fit in a signed
// 16-bit lane.
constexpr int fractionBits = 14;

// The offsets hold the chroma centre and the rounding, and are not quite the same for CMYK.
constexpr Weights red(Format) { return {0, 22970, -2932015}; }
constexpr Weights green(Format format) {
  return {-5638, -11700, format == Format::cmyk ? 2227565 : 2227566};
}
// For neutral chroma (Cb = Cr = 128) each weighted sum must end between 0 and 16383, so that the
// shift gives 0 and grey stays grey. Here 29032 * 128 - 3707961 = 8135, and with the CMYK offset
// it is 7535.
constexpr Weights blue(Format format) {
  return {29032, 0, format == Format::cmyk ? -3708561 : -3707961};
}

// The pixels of a row that get the vector arithmetic. The rest round as the tables do.
constexpr ptrdiff_t vectorWidthOf(int width) { return simd::available ? width - width % 4 : 0; }

// `chroma` holds (Cb, Cr) pairs.
ORB_INLINE U8 channel(Weights weights, const I16 (&luma)[2], const I16 (&chroma)[4]) {
  // Each term covers the pixels of one chroma vector, so two terms make up one luma vector. A term
  // lies between -227 and 225, so its sum with a luma of 0 to 255 stays well inside 16 bits until
  // the last narrowing.
  const auto term = [&](int i) ORB_INLINE_LAMBDA {
    const I32 products = mulAddPairs(chroma[i], I16::pairs(weights.ofCb, weights.ofCr));
    return (products + I32::splat(weights.offset)) >> fractionBits;
  };
  return narrow<uint8_t>(luma[0] + narrow<int16_t>(term(0), term(1)),
                         luma[1] + narrow<int16_t>(term(2), term(3)));
}

// Reads `Count` samples of each plane, and writes a whole vector's pixels.
template <Format format, int Count>
ORB_INLINE void convertVector(Samples row, ptrdiff_t x, uint8_t* pixels) {
  const U8 y = U8::loadBytes<Count>(row.y + x);
  const U8 cb = U8::loadBytes<Count>(row.cb + x), cr = U8::loadBytes<Count>(row.cr + x);
  // Interleaving puts Cb and Cr side by side, as the pairwise multiplication needs them. The order
  // of the vectors matters: channel adds chroma[0] and chroma[1] to luma[0], and the other two to
  // luma[1].
  const U8 low = interleaveLow(cb, cr), high = interleaveHigh(cb, cr);
  const I16 luma[2] = {widenLow(y), widenHigh(y)};
  const I16 chroma[4] = {widenLow(low), widenHigh(low), widenLow(high), widenHigh(high)};
  const U8 r = channel(red(format), luma, chroma), g = channel(green(format), luma, chroma);
  const U8 b = channel(blue(format), luma, chroma);

  if constexpr (format == Format::rgb) {
    storeInterleaved(pixels, r, g, b);
  } else if constexpr (format == Format::bgr) {
    storeInterleaved(pixels, b, g, r);
  } else {
    // Exclusive or with 255 is 255 - x, which turns red, green and blue into cyan, magenta and
    // yellow. K is passed through as it is.
    const U8 ones = U8::splat(255);
    storeInterleaved(pixels, r ^ ones, g ^ ones, b ^ ones, U8::loadBytes<Count>(row.k + x));
  }
}

// Converts the pixels from `x` to `end`, fewer than 2 * Count and a multiple of 4.
template <Format format, int Count>
ORB_INLINE void convertRest(Samples row, ptrdiff_t x, ptrdiff_t end, uint8_t* dst) {
  constexpr int channels = channelsOf<format>;
  // Halves Count down to 4, taking at most one step at each size. With 16 lanes and a width of 30,
  // the full vector takes 16 pixels, this takes 8 and then 4, and convertPixel gets the last 2.
  if (end - x >= Count) {
    // convertVector writes a whole vector's pixels even when it has loaded only Count samples.
    // They go to a buffer first, so that nothing is written past the row's end.
    uint8_t pixels[channels * U8::lanes];
    convertVector<format, Count>(row, x, pixels);
    std::memcpy(dst + channels * x, pixels, channels * Count);
    x += Count;
  }
  if constexpr (Count > 4) convertRest<format, Count / 2>(row, x, end, dst);
}

// For Y = 100, Cb = 128 and Cr = 255, red is 100 + 178, saturated to 255; green is 100 + (-5911086
// >> 16) = 9; blue stays 100. As CMYK these become 0, 246 and 155.
template <Format format>
ORB_INLINE void convertPixel(Samples row, ptrdiff_t x, uint8_t* pixel) {
  const ChromaTables& tables = orbJpegYCbCrToRGBTables_32s;
  const int y = row.y[x], cb = row.cb[x], cr = row.cr[x];
  const uint8_t r = saturate<uint8_t>(y + tables.crToR[cr]);
  const uint8_t g = saturate<uint8_t>(y + ((tables.cbToG[cb] + tables.crToG[cr]) >> 16));
  const uint8_t b = saturate<uint8_t>(y + tables.cbToB[cb]);

  constexpr uint8_t inversion = format == Format::cmyk ? 255 : 0;
  pixel[0] = (format == Format::bgr ? b : r) ^ inversion;
  pixel[1] = g ^ inversion;
  pixel[2] = (format == Format::bgr ? r : b) ^ inversion;
  if constexpr (format == Format::cmyk) pixel[3] = row.k[x];
}

template <Format format>
ORB_INLINE void convertRow(Samples row, uint8_t* dst, int width) {
  constexpr int channels = channelsOf<format>;
  // The split depends on the width and not on the number of lanes, so a given column gets the same
  // arithmetic whatever the vector size.
  const ptrdiff_t vectorWidth = vectorWidthOf(width);
  if constexpr (simd::available) {
    ptrdiff_t x = 0;
    // The bound is signed: for a row narrower than a vector it is negative, and the loop is
    // skipped.
    for (; x <= vectorWidth - U8::lanes; x += U8::lanes)
      convertVector<format, U8::lanes>(row, x, dst + channels * x);
    convertRest<format, U8::lanes / 2>(row, x, vectorWidth, dst);
  }
  for (ptrdiff_t x = vectorWidth; x < width; ++x) convertPixel<format>(row, x, dst + channels * x);
}

template <Format format>
OrbStatus convert(const uint8_t* const* src, int srcStep, uint8_t* dst, int dstStep,
                  OrbiRoiSize size) {
  if (!dst || anyPlaneNull(src, channelsOf<format>)) return orbStatusNullPointer;
  if (srcStep < 1 || dstStep < 1) return orbStatusStepError;
  if (isEmpty(size)) return orbStatusSizeError;

  for (int y = 0; y < size.height; ++y) {
    // The three-plane functions pass an array of three pointers, so src[3] must not be read for
    // them. The null that stands in for K is never dereferenced, since only the CMYK code uses it.
    const auto rowOf = [&](int plane) {
      return plane < channelsOf<format> ? rowAt(src[plane], srcStep, y) : nullptr;
    };
    convertRow<format>({rowOf(0), rowOf(1), rowOf(2), rowOf(3)}, rowAt(dst, dstStep, y),
                       size.width);
  }
  return orbStatusNoError;
}

}  // namespace

OrbStatus orbiYCbCrToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst,
                                       int dstStep, OrbiRoiSize roiSize) {
  return convert<Format::rgb>(pSrc, srcStep, pDst, dstStep, roiSize);
}

OrbStatus orbiYCbCrToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst,
                                       int dstStep, OrbiRoiSize roiSize) {
  return convert<Format::bgr>(pSrc, srcStep, pDst, dstStep, roiSize);
}

OrbStatus orbiYCCKToCMYK_JPEG_8u_P4C4R(const uint8_t* const pSrc[4], int srcStep, uint8_t* pDst,
                                       int dstStep, OrbiRoiSize roiSize) {
  return convert<Format::cmyk>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // namespace orb::ORB_LEVEL::jpeg
