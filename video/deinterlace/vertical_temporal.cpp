// Content-adaptive vertical-temporal deinterlacing. An odd row is interpolated from four even rows,
// and the odd field adds only its vertical detail.
#include <algorithm>
#include <cstdlib>

#include "core/scalar.h"
#include "video/deinterlace/rows.h"

namespace orb::ORB_LEVEL::video {
namespace {

constexpr int largestDetail = 8 * 255;

// Both formulas serve an int and 16-bit lanes alike.
template <class Number>
ORB_INLINE Number detailOf(Number up2, Number centre, Number down2) {
  return (centre + centre - up2 - down2) << 2;
}

// In sixteenths, from the sums of the even rows that are one and three rows away.
template <class Number>
ORB_INLINE Number interpolated(Number near, Number far) {
  return (near << 3) - near + far;
}

// Where the detail is below the threshold, the result stays between the samples above and below.
struct VerticalTemporal {
  int threshold;  // Fits a signed lane.

  ORB_INLINE uint8_t onSamples(int up3, int up2, int up, int centre, int down, int down2,
                               int down3) const {
    const int detail = detailOf(up2, centre, down2);
    const int value = (interpolated(up + down, up3 + down3) + detail + 8) >> 4;
    const int low = std::min(up, down), high = up + down - low;
    const int confined = std::min(std::max(value, low), high);
    return saturate<uint8_t>(choose(std::abs(detail) < threshold, confined, value));
  }

  ORB_INLINE U8 onVectors(U8 up3, U8 up2, U8 up, U8 centre, U8 down, U8 down2, U8 down3) const {
    struct Half {
      I16 value, isSmooth;
    };
    const auto half = [&](auto widen) ORB_INLINE_LAMBDA {
      const I16 detail = detailOf(widen(up2), widen(centre), widen(down2));
      const I16 sum = interpolated(widen(up) + widen(down), widen(up3) + widen(down3)) + detail;
      return Half{(sum + I16::splat(8)) >> 4, abs(detail) < I16::splat(threshold)};
    };
    const Half low = half([](U8 samples) ORB_INLINE_LAMBDA { return widenLow(samples); });
    const Half high = half([](U8 samples) ORB_INLINE_LAMBDA { return widenHigh(samples); });
    const U8 value = narrow<uint8_t>(low.value, high.value);
    const U8 isSmooth = as<uint8_t>(narrow<int8_t>(low.isSmooth, high.isSmooth));
    return select(isSmooth, clamp(value, min(up, down), max(up, down)), value);
  }
};

// A row outside the plane is replaced by the nearest one of its field.
void orbiCAVTRow(Image<const uint8_t> src, OrbiRoiSize size, int y, VerticalTemporal filter,
                 uint8_t* dst) {
  const auto even = [&](int64_t offset) {
    return src.row(ptrdiff_t(std::clamp<int64_t>(y + offset, 0, size.height - 2)));
  };
  const auto odd = [&](int64_t offset) {
    return src.row(ptrdiff_t(std::clamp<int64_t>(y + offset, 1, size.height - 1)));
  };
  filterRow(filter, dst, size.width, even(-3), odd(-2), even(-1), odd(0), even(1), odd(2), even(3));
}

}  // namespace

OrbStatus orbiDeinterlaceFilterCAVT_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                           int dstStep, uint16_t threshold, OrbiRoiSize roiSize) {
  if (anyNull(pSrc, pDst)) return orbStatusNullPointer;
  if (isBelow(roiSize, 1, 8) || roiSize.height % 2 != 0) return orbStatusSizeError;

  const Image src{pSrc, srcStep};
  const Image dst{pDst, dstStep};
  const VerticalTemporal filter{std::min<int>(threshold, largestDetail + 1)};
  for (int y = 0; y < roiSize.height; y += 2) {
    copyRow(src.row(y), dst.row(y), roiSize.width);
    orbiCAVTRow(src, roiSize, y + 1, filter, dst.row(y + 1));
  }
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::video
