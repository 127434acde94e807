// The kernels that no core chooses, called through the table with weights of the test's own.
#include "resize/kernel_table.h"

#include "tests/resize/filter_models.h"

ORB_DECLARE_LEVELS(resize, orbiResizeKernelTable, extern const orb::resize::KernelTable)
using CopyRow = OrbStatus(const float*, float*, int);
ORB_DECLARE_LEVELS(resize, orbsCopyRow_32f, CopyRow)

namespace orb::test {
namespace {

// The entries stand in the order of the levels, because level() is the index.
const KernelTable& table() {
  static const KernelTable* const tables[] = {
      &level0::resize::orbiResizeKernelTable, &level1::resize::orbiResizeKernelTable,
      &level2::resize::orbiResizeKernelTable, &level3::resize::orbiResizeKernelTable,
      &level4::resize::orbiResizeKernelTable, &level5::resize::orbiResizeKernelTable};
  return *tables[level()];
}

// An image that the taps just fill, and weights that drive many sums out of the samples' range.
template <class T, int Taps>
struct Resampling {
  // The taps before the sample that a position names: 1 of 4, or 2 of 6.
  static constexpr int before = Taps / 2 - 1;

  Resampling(int columnCount, Layout pixelLayout)
      : width(columnCount),
        layout(pixelLayout),
        xWeights(noise<float>(Taps * width, 2)),
        yWeights(noise<float>(Taps * yIndex.size(), 3)) {
    // Two columns in three move on by a sample: 0, 0, 1, 2, 2, 3. The image is made afterwards,
    // since the last index plus the taps gives its size.
    for (int x = 0; x < width; ++x) xIndex.push_back(x * 2 / 3);
    image = noiseImage<T>({xIndex.back() + Taps, yIndex.back() + Taps}, layout);
  }

  // across(taps, weights, column) and down(taps, weights) are the kernel's two passes.
  void check(Kernel* kernel, int weightOffset, auto across, auto down) const {
    const Plane<T> src(image.size.width * layout.stride, image.size.height, image.samples);
    const Plane<T> dst(width * layout.stride, int(yIndex.size()));
    // The offset is in bytes. It decides which columns have aligned weights, and with that the
    // order of sums that checkNoBorder expects.
    const Buffer<float> columnWeights(xWeights, {weightOffset});
    const auto rowLength = ptrdiff_t(rowBufferLength(width, layout.channels));
    const Buffer<float> rowBuffers((Taps + 1) * rowLength, {0});
    // The tables count from the first tap, but the kernel's source pointer stands `before` samples
    // in and `before` rows down. Index 0 thus reads from the image's very edge, and the model
    // below adds `before` to each index for the same reason.
    kernel({src.address(before * layout.stride, before), dst.data(), src.step(), dst.step(),
            layout.stride, layout.channels, tablesOf(xIndex, columnWeights.data()),
            tablesOf(yIndex, yWeights.data()), rowBuffers.data(), rowLength});

    EXPECT_TRUE(matchesPixels(dst, layout, [&](int x, int y, int c) {
      const auto horizontal = [&](int row) {
        return across(tapsAt<Taps>(image, xIndex[x] + before, row, c), &xWeights[Taps * x], x);
      };
      return twoPasses<Taps>(yIndex[y] + before, horizontal,
                             [&](Values<Taps> s) { return down(s, &yWeights[Taps * y]); });
    }));
  }

  // Offers the same floats under both types, so that one Resampling serves the cubic and the
  // Lanczos kernels. The result only points into `index` and `weights`, which must outlive the
  // kernel's call.
  static AxisTables tablesOf(const std::vector<int32_t>& index, const float* weights) {
    return {.count = int(index.size()),
            .index = index.data(),
            .coefficients = reinterpret_cast<const OrbiResizeCubicCoef*>(weights),
            .lanczos = weights};
  }

  int width;
  Layout layout;
  // The steps between rows grow from 0 to 7, so rows are repeated, partly shared and skipped
  // altogether. `yIndex` must be declared before `yWeights`, whose length is taken from it during
  // construction.
  std::vector<int32_t> xIndex, yIndex = {0, 0, 1, 3, 6, 10, 15, 21, 28};
  std::vector<float> xWeights, yWeights;
  Image<T> image;
};

// Widths below four, widths that leave 3 or 1 columns after groups of four, and one that leaves
// none.
constexpr int widths[] = {1, 2, 7, 13, 16};

template <class T>
void checkCoefficients(int width, Layout layout) {
  // Below level 2 the sum is in double, from the last tap to the first. Above, one channel has two
  // groupings: at a width of 7, columns 0 to 3 use the first and columns 4 to 6 the second.
  const auto across = [&](Values<4> s, const float* w, int x) {
    const auto d = products<double>(s, w);
    const auto m = products<float>(s, w);
    if (level() < 2) return float(((d[3] + d[2]) + d[1]) + d[0]);
    if (layout.channels > 1) return (m[0] + m[3]) + (m[1] + m[2]);
    return x < width / 4 * 4 ? (m[0] + m[1]) + (m[2] + m[3]) : (m[0] + m[2]) + (m[1] + m[3]);
  };
  const auto down = [](Values<4> s, const float* w) {
    const auto d = products<double>(s, w);
    const auto n = products<float>(s, w);
    return level() < 2 ? toSample<T>(((d[0] + d[1]) + d[2]) + d[3])
                       : toSample<T>((n[0] + n[1]) + (n[2] + n[3]));
  };
  const auto& kernels = layout.channels == 1 ? table().cubicCoefC1 : table().cubicCoefCn;
  Resampling<T, 4>(width, layout).check(kernels[dataTypeOf<T>], 0, across, down);
}

template <class T>
void checkNoBorder(int width, Layout layout, int weightOffset) {
  const auto across = [&](Values<6> s, const float* w, int x) {
    const auto t = products<double>(s, w);
    if (level() < 2) return float(((((t[5] + t[4]) + t[3]) + t[2]) + t[1]) + t[0]);
    // Six floats take 24 bytes, so the weights of every other column are aligned to 16: the even
    // ones at offset 0, the odd ones at offset 8. The last column of an odd width is summed like
    // an aligned one at either offset.
    const bool aligned = (weightOffset + 24 * x) % 16 == 0;
    return singleSixTaps(s, w, layout.channels, aligned || (width % 2 == 1 && x == width - 1));
  };
  const auto& kernels =
      layout.channels == 1 ? table().lanczosNoBorderC1 : table().lanczosNoBorderCn;
  Resampling<T, 6>(width, layout)
      .check(kernels[dataTypeOf<T>], weightOffset, across, sixTapsDown<T>);
}

LEVEL_TEST(KernelTable, CoefficientKernelsFollowTheirModel) {
  for (const int width : widths)
    for (const Layout layout : layouts) {
      checkCoefficients<uint8_t>(width, layout);
      checkCoefficients<uint16_t>(width, layout);
      checkCoefficients<float>(width, layout);
      checkCoefficients<int16_t>(width, layout);
    }
}

LEVEL_TEST(KernelTable, NoBorderKernelsFollowTheirModel) {
  for (const int width : widths)
    for (const Layout layout : layouts) {
      checkNoBorder<uint8_t>(width, layout, 0);
      checkNoBorder<uint16_t>(width, layout, 8);
      checkNoBorder<float>(width, layout, 0);
      checkNoBorder<float>(width, layout, 8);
      checkNoBorder<int16_t>(width, layout, 0);
    }
}

LEVEL_TEST(KernelTable, RowCopyChecksItsArguments) {
  static CopyRow* const copies[] = ORB_LEVELS(resize, orbsCopyRow_32f);
  const Buffer<float> src(noise<float>(5)), dst(5);
  // The length is bad here too, so this also fixes that pointers are checked before the length.
  EXPECT_EQ(copies[level()](nullptr, dst.data(), 0), orbStatusNullPointer);
  EXPECT_EQ(copies[level()](src.data(), dst.data(), 0), orbStatusSizeError);
  EXPECT_EQ(copies[level()](src.data(), dst.data(), 5), orbStatusNoError);
  EXPECT_EQ(dst.values(), src.values());
}

}  // namespace
}  // namespace orb::test
