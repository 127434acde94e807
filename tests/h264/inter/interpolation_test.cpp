/*
 * Checks luma and chroma interpolation against a plain model, Frame, that computes one sample at a
 * time from the formulas. Random frames are copied into Planes with varying gaps, directions and
 * alignment, the library predicts a block, and matches() compares it with the model. The padded
 * forms get exactly the samples the filter needs, while the motion block forms get a whole frame
 * and must replicate its edges. The last tests fix the order of the argument checks. Both sample
 * widths share the templates, so a change there affects both.
 */
#include <algorithm>
#include <climits>

#include "tests/support/harness.h"

namespace orb::test {
namespace {

// A reference frame and the formulas of ITU-T H.264, 8.4.2.2, in wide integers.
template <class Sample>
struct Frame {
  int width, height, bitDepth;
  std::vector<Sample> samples;

  // Clamping the coordinates replicates the edge samples without end. 64 bits leave room for
  // vectors and positions near the limits of int.
  int64_t at(int64_t x, int64_t y) const {
    return samples[size_t(std::clamp<int64_t>(y, 0, height - 1) * width +
                          std::clamp<int64_t>(x, 0, width - 1))];
  }

  // In half samples.
  int64_t lumaHalf(int64_t x, int64_t y) const {
    // The taps add up to 32, hence a shift of 5 for each filtered direction. In the middle of four
    // samples both directions are summed at full precision and rounded once, with 512 and a shift
    // of 10; rounding after each direction would give other results.
    constexpr int taps[6] = {1, -5, 20, 20, -5, 1};
    const int columns = x & 1 ? 6 : 1, rows = y & 1 ? 6 : 1,
              shift = int(x & 1) * 5 + int(y & 1) * 5;
    // Whole samples return before the clip, so values above the bit depth pass through unchanged.
    if (shift == 0) return at(x >> 1, y >> 1);
    int64_t sum = 0;
    // A filtered direction starts 6 / 3 = 2 samples before the position and ends 3 after it; an
    // unfiltered one has a single tap at offset 1 / 3 = 0.
    for (int j = 0; j < rows; ++j)
      for (int i = 0; i < columns; ++i)
        sum += (x & 1 ? taps[i] : 1) * (y & 1 ? taps[j] : 1) *
               at((x >> 1) + i - columns / 3, (y >> 1) + j - rows / 3);
    // Depths outside 0 to 16 act like the nearest limit: 17 clips at 65535, and INT_MIN at 0.
    return std::clamp<int64_t>((sum + (1 << (shift - 1))) >> shift, 0,
                               (1 << std::clamp(bitDepth, 0, 16)) - 1);
  }

  // In quarter samples. A diagonal position takes the two neighbours that are half samples.
  int64_t luma(int64_t x, int64_t y) const {
    // An even coordinate gives the same half position twice, an odd one its two neighbours.
    int64_t left = x >> 1, right = (x + 1) >> 1;
    const int64_t top = y >> 1, bottom = (y + 1) >> 1;
    if (left == right && top == bottom) return lumaHalf(left, top);
    // At (1, 1) the pair (0, 0) and (1, 1) would be a whole sample and the centre, so the swap
    // selects (1, 0) and (0, 1). At (3, 1) the pair (1, 0) and (2, 1) is already right.
    if (x & y & 1 && (left + top) % 2 == 0) std::swap(left, right);
    return (lumaHalf(left, top) + lumaHalf(right, bottom) + 1) >> 1;
  }

  // In eighth samples.
  int64_t chroma(int64_t x, int64_t y) const {
    // The four weights add up to 64, for example 16 each at dx = dy = 4. With dx = 0 the right
    // column has weight 0, so its samples do not matter.
    const int64_t dx = x & 7, dy = y & 7, left = x >> 3, top = y >> 3;
    return ((8 - dx) * (8 - dy) * at(left, top) + dx * (8 - dy) * at(left + 1, top) +
            (8 - dx) * dy * at(left, top + 1) + dx * dy * at(left + 1, top + 1) + 32) >>
           6;
  }
};

// Half the samples are black or white, so that the filters clip.
template <class Sample>
Frame<Sample> randomFrame(Random& random, OrbiRoiSize size, int bitDepth = 8 * sizeof(Sample)) {
  const int white = (1 << bitDepth) - 1;
  auto samples = random.values<Sample>(size.width * size.height, 0, white);
  for (Sample& sample : samples)
    if (random.next() % 2) sample = Sample(sample % 2 ? white : 0);
  return {size.width, size.height, bitDepth, samples};
}

// The 16-bit forms count steps in samples, so gaps are even there.
template <class Sample>
PlaneLayout randomLayout(Random& random, bool mayBeBottomUp = true) {
  const Alignment alignment = {random.next() % 2 ? random.between(0, 63) : -1};
  return {random.between(0, 3) * int(sizeof(Sample)), mayBeBottomUp && random.next() % 2,
          alignment};
}

// Plane counts its step in bytes, the 16-bit forms in samples.
template <class Sample>
int stepOf(const Plane<Sample>& plane) {
  return plane.step() / int(sizeof(Sample));
}

constexpr OrbiRoiSize lumaPartitions[] = {{16, 16}, {16, 8}, {8, 16}, {8, 8},
                                          {8, 4},   {4, 8},  {4, 4}};
constexpr OrbiRoiSize otherLumaSizes[] = {{4, 16}, {16, 4}, {12, 12}, {20, 4}, {24, 8}, {28, 36}};
constexpr OrbiRoiSize chromaSizes[] = {{2, 2}, {2, 4}, {2, 8},  {4, 2}, {4, 4},  {4, 8},  {4, 16},
                                       {8, 4}, {8, 8}, {8, 16}, {6, 6}, {10, 2}, {12, 2}, {14, 18}};

// The source that the library gets is exactly the area it may read.
template <class Sample>
void checkPaddedLuma(Random& random, OrbiRoiSize size, int dx, int dy, auto makeFrame) {
  // A fractional direction needs 2 samples before the block and 3 after it. A width of 8 with dx =
  // 1 makes a source of 13 columns with the block starting at column 2. Without a fraction nothing
  // is added.
  const int left = dx ? 2 : 0, top = dy ? 2 : 0;
  const Frame<Sample> frame = makeFrame({size.width + (dx ? 5 : 0), size.height + (dy ? 5 : 0)});
  constexpr bool bytes = sizeof(Sample) == 1;
  // Only bytes may be stored bottom-up here, because the 16-bit form rejects negative steps.
  const Plane<Sample> src(frame.width, frame.height, frame.samples,
                          randomLayout<Sample>(random, bytes));
  const Plane<Sample> dst(size.width, size.height, randomLayout<Sample>(random, bytes));
  if constexpr (bytes) {
    ASSERT_EQ(orbiInterpolateLuma_H264_8u_C1R(src.address(left, top), src.step(), dst.data(),
                                              dst.step(), dx, dy, size),
              orbStatusNoError);
  } else {
    const OrbiLumaInterpolation_16u params = {
        src.address(left, top), stepOf(src), dst.data(), stepOf(dst), dx, dy, size, frame.bitDepth};
    ASSERT_EQ(orbiInterpolateLuma_H264_16u_C1R(&params), orbStatusNoError);
  }
  EXPECT_TRUE(matches(
      dst, [&](int x, int y) { return frame.luma(4 * (left + x) + dx, 4 * (top + y) + dy); }))
      << "at (" << dx << ", " << dy << ") / 4, bit depth " << frame.bitDepth;
}

template <class Sample>
void checkAllLumaPositions(Random& random, OrbiRoiSize size, auto makeFrame) {
  // Positions run row by row: 6 is dx = 2, dy = 1.
  for (int position = 0; position < 16; ++position)
    checkPaddedLuma<Sample>(random, size, position % 4, position / 4, makeFrame);
}

LEVEL_TEST(LumaInterpolation, FollowsTheFormulasAtEveryPositionAndSize) {
  Random random;
  const auto bytes = [&](OrbiRoiSize size) { return randomFrame<uint8_t>(random, size); };
  const auto words = [&](OrbiRoiSize size) {
    // Draws of 16 to 20 all become 16, so the full depth comes up more often than the others.
    return randomFrame<uint16_t>(random, size, std::min(random.between(1, 20), 16));
  };
  for (const OrbiRoiSize size : lumaPartitions) {
    checkAllLumaPositions<uint8_t>(random, size, bytes);
    checkAllLumaPositions<uint16_t>(random, size, words);
  }
  // Bytes only: the 16-bit form refuses sizes that are not partitions, such as 4x16.
  for (const OrbiRoiSize size : otherLumaSizes) checkAllLumaPositions<uint8_t>(random, size, bytes);
}

// White where the product of the taps is positive, or where it is negative.
template <class Sample>
void checkExtremeSums(Random& random) {
  // The taps are negative at indices 1 and 4, where i % 3 == 1, so the product of two taps is
  // positive where both or neither index is of that kind. For bytes, white on all positive
  // products sums to (42 * 42 + 10 * 10) * 255 = 475320, far beyond 16 bits. Sample(-1) is white
  // at either width.
  for (const bool positive : {true, false})
    checkAllLumaPositions<Sample>(random, {8, 8}, [=](OrbiRoiSize size) {
      Frame<Sample> frame = {size.width, size.height, 8 * sizeof(Sample), {}};
      for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
          frame.samples.push_back(Sample(((x % 3 == 1) == (y % 3 == 1)) == positive ? -1 : 0));
      return frame;
    });
}

LEVEL_TEST(LumaInterpolation, ExtremeSumsDoNotOverflow) {
  Random random;
  checkExtremeSums<uint8_t>(random);
  checkExtremeSums<uint16_t>(random);
}

LEVEL_TEST(LumaInterpolation, TakesAnyBitDepthAndSamplesAboveIt) {
  Random random;
  for (const int bitDepth : {INT_MIN, 0, 10, 17, 32})
    checkAllLumaPositions<uint16_t>(random, {4, 4}, [&](OrbiRoiSize size) {
      Frame<uint16_t> frame = randomFrame<uint16_t>(random, size);
      // Set after the samples were drawn from all 16 bits, so many lie above a depth of 10.
      // Filtered positions must clip them and whole positions must not.
      frame.bitDepth = bitDepth;
      return frame;
    });
}

enum Component { luma, chroma };

OrbStatus predict(Component component, const OrbiMotionBlock_8u* block) {
  return component == luma ? orbiInterpolateLumaBlock_H264_8u_P1R(block)
                           : orbiInterpolateChromaBlock_H264_8u_P2R(block);
}

OrbStatus predict(Component component, const OrbiMotionBlock_16u* block) {
  return component == luma ? orbiInterpolateLumaBlock_H264_16u_P1R(block)
                           : orbiInterpolateChromaBlock_H264_16u_P2R(block);
}

template <class Sample>
using MotionBlock =
    std::conditional_t<sizeof(Sample) == 1, OrbiMotionBlock_8u, OrbiMotionBlock_16u>;

struct Motion {
  OrbiRoiSize frameSize, blockSize;
  OrbiPoint position, vector;
};

template <class Sample>
void checkMotionOf(Random& random, Component component, const Motion& motion) {
  const OrbiRoiSize frameSize = motion.frameSize, size = motion.blockSize;
  // This is the depth of the samples and of the model. Chroma uses all 16 bits although the block
  // says 10, which shows that the field has no effect there.
  const int bitDepth = sizeof(Sample) == 1 ? 8 : component == luma ? 10 : 16;
  const Frame<Sample> frames[2] = {randomFrame<Sample>(random, frameSize, bitDepth),
                                   randomFrame<Sample>(random, frameSize, bitDepth)};
  // Both planes share a layout because the block has a single step for its sources and one for its
  // destinations.
  const PlaneLayout srcLayout = randomLayout<Sample>(random),
                    dstLayout = randomLayout<Sample>(random);
  const Plane<Sample> src[2] = {{frameSize.width, frameSize.height, frames[0].samples, srcLayout},
                                {frameSize.width, frameSize.height, frames[1].samples, srcLayout}};
  const Plane<Sample> dst[2] = {{size.width, size.height, dstLayout},
                                {size.width, size.height, dstLayout}};

  MotionBlock<Sample> block{};
  block.srcStep = stepOf(src[0]), block.dstStep = stepOf(dst[0]);
  block.frameSize = frameSize, block.blockSize = size;
  block.blockPos = motion.position, block.motionVector = motion.vector;
  if constexpr (sizeof(Sample) == 2) block.bitDepth = 10;  // Which chroma ignores.
  // Luma vectors count quarter samples and chroma vectors eighths. Luma leaves the second pair of
  // pointers null.
  const int planes = component == luma ? 1 : 2, unit = component == luma ? 4 : 8;
  for (int i = 0; i < planes; ++i) block.pSrc[i] = src[i].data(), block.pDst[i] = dst[i].data();
  ASSERT_EQ(predict(component, &block), orbStatusNoError);

  for (int i = 0; i < planes; ++i) {
    const auto expected = [&](int64_t x, int64_t y) {
      // x is already 64 bits wide, so neither the sum nor the product can overflow, even with a
      // position of INT_MIN.
      x = unit * (x + motion.position.x) + motion.vector.x;
      y = unit * (y + motion.position.y) + motion.vector.y;
      return component == luma ? frames[i].luma(x, y) : frames[i].chroma(x, y);
    };
    EXPECT_TRUE(matches(dst[i], expected))
        << "plane " << i << " of " << planes << ", " << bitDepth << " bits, vector ("
        << motion.vector.x << ", " << motion.vector.y << ")";
  }
}

void checkMotion(Random& random, Component component, const Motion& motion) {
  checkMotionOf<uint8_t>(random, component, motion);
  checkMotionOf<uint16_t>(random, component, motion);
}

LEVEL_TEST(ChromaInterpolation, FollowsTheFormulaAtEveryPositionAndSize) {
  Random random;
  for (const OrbiRoiSize size : chromaSizes)
    for (int position = 0; position < 64; ++position) {
      // The frame is exactly the area that the filter reads.
      const int dx = position % 8, dy = position / 8;
      checkMotion(random, chroma,
                  {{size.width + (dx != 0), size.height + (dy != 0)}, size, {0, 0}, {dx, dy}});
    }
}

// Cr is predicted from the block that Cb is written to, inside the frame and across its edge.
LEVEL_TEST(ChromaInterpolation, FinishesCbBeforeCr) {
  for (const int width : {6, 8})
    for (const int vector : {-3, 3}) {
      // Cb is 200 throughout, and Cr is 200 except for zeros in the columns that Cb is about to
      // overwrite. Once Cb is finished, Cr reads 200 everywhere; a Cr predicted earlier or in step
      // with Cb would mix in zeros.
      const Plane<uint8_t> cb(9, 4, std::vector<uint8_t>(36, 200)),
          cr(9, 4, std::vector<uint8_t>(36, 200));
      const Plane<uint8_t> result(9, 4);
      for (int y = 0; y < 4; ++y) std::fill_n(cr.address(0, y), width, 0);
      const OrbiMotionBlock_8u block = {{cb.data(), cr.data()},
                                        9,
                                        {cr.data(), result.data()},
                                        9,
                                        {9, 4},
                                        {width, 4},
                                        {0, 0},
                                        {vector, 0}};
      ASSERT_EQ(predict(chroma, &block), orbStatusNoError);
      // The last row is the one that an interleaved prediction would read before Cb has reached
      // it.
      for (int x = 0; x < width; ++x) EXPECT_EQ(result.at(x, 3), 200);
    }
}

LEVEL_TEST(MotionBlock, ReplicatesFromTheFirstSampleBeyondAnEdge) {
  Random random;
  for (const Component component : {luma, chroma}) {
    const int unit = component == luma ? 4 : 8;
    for (const int fraction : {0, 1})
      for (int whole = -9; whole <= 9; ++whole) {
        const int vector = whole * unit + fraction;
        checkMotion(random, component, {{12, 12}, {4, 4}, {4, 4}, {vector, 1}});
        checkMotion(random, component, {{12, 12}, {4, 4}, {4, 4}, {1, vector}});
      }
  }
}

LEVEL_TEST(MotionBlock, ClampsAnySizeIntoAnyFrame) {
  Random random;
  const auto checkSize = [&](Component component, OrbiRoiSize size) {
    for (int round = 0; round < 6; ++round) {
      // The shift binds less tightly than % and /, so the limits are 6, 12, 24, 6, 12, 24 for the
      // width and 6, 6, 12, 12, 24, 24 for the height. Frames may be smaller than the filter.
      const OrbiRoiSize frame = {random.between(1, 6 << round % 3),
                                 random.between(1, 6 << round / 2)};
      // The x component starts at 1 because a zero vector skips the clamping, and these positions
      // would then read outside the frame.
      checkMotion(random, component,
                  {frame,
                   size,
                   {random.between(-20, 8), random.between(-20, 8)},
                   {random.between(1, 40), random.between(-40, 40)}});
    }
  };
  for (const OrbiRoiSize size : lumaPartitions) checkSize(luma, size);
  for (const OrbiRoiSize size : otherLumaSizes) checkSize(luma, size);
  for (const OrbiRoiSize size : chromaSizes) checkSize(chroma, size);
}

LEVEL_TEST(MotionBlock, AnyVectorIsSafe) {
  Random random;
  // 400 is a whole number of samples in both units and -401 is not. Zero is left out because such
  // a vector ignores the frame size.
  constexpr int extremes[] = {INT_MIN, -401, 1, 400, INT_MAX};
  for (const Component component : {luma, chroma})
    for (const int a : extremes)
      for (const int b : extremes) {
        checkMotion(random, component, {{16, 16}, {8, 4}, {8, 12}, {a, b}});
        // Here the position is extreme as well, so position and vector can overflow int together.
        checkMotion(random, component, {{16, 16}, {8, 4}, {a, b}, {b, b}});
      }
}

LEVEL_TEST(MotionBlock, AZeroVectorIgnoresTheFrameSize) {
  const Plane<uint8_t> src(12, 12, Random().values<uint8_t>(144));
  for (const Component component : {luma, chroma}) {
    const Plane<uint8_t> dst(8, 4);
    // The frame is given as 1x1, so clamping would repeat a single sample. The block at (4, 8)
    // ends exactly at the corner of the 12x12 source.
    const OrbiMotionBlock_8u block = {
        {src.data(), src.data()}, 12, {dst.data(), dst.data()}, 8, {1, 1}, {8, 4}, {4, 8}, {0, 0}};
    ASSERT_EQ(predict(component, &block), orbStatusNoError);
    EXPECT_TRUE(matches(dst, [&](int x, int y) { return src.at(4 + x, 8 + y); }));
  }
}

LEVEL_TEST(LumaInterpolation, ChecksComeInOrder) {
  // Empty buffers: any access is a fault.
  const Buffer<uint8_t> noBytes(0);
  uint8_t* const bytes = noBytes.data();
  const auto narrow = orbiInterpolateLuma_H264_8u_C1R;
  // Each call also has the later faults, dx = 4 and a width of 5, so the status shows which check
  // comes first.
  EXPECT_EQ(narrow(nullptr, 0, bytes, 0, 4, 0, {5, 4}), orbStatusNullPointer);
  EXPECT_EQ(narrow(bytes, 0, nullptr, 0, 4, 0, {5, 4}), orbStatusNullPointer);
  EXPECT_EQ(narrow(bytes, 0, bytes, 0, 4, 0, {5, 4}), orbStatusBadArgument);
  EXPECT_EQ(narrow(bytes, 0, bytes, 0, 0, -1, {5, 4}), orbStatusBadArgument);
  // The height need only be a multiple of 4: -1 fails, while -4 below counts as empty and touches
  // no sample. A negative width fails.
  for (const OrbiRoiSize size : {OrbiRoiSize{6, 4}, {32, 4}, {-4, 4}, {4, 6}, {4, -1}})
    EXPECT_EQ(narrow(bytes, 0, bytes, 0, 0, 0, size), orbStatusSizeError);
  for (const OrbiRoiSize size : {OrbiRoiSize{0, 4}, {4, 0}, {16, -4}})
    EXPECT_EQ(narrow(bytes, 0, bytes, 0, 2, 2, size), orbStatusNoError);

  const Buffer<uint16_t> noWords(0);
  uint16_t* const words = noWords.data();
  const auto wide = [](const OrbiLumaInterpolation_16u& params) {
    return orbiInterpolateLuma_H264_16u_C1R(&params);
  };
  EXPECT_EQ(orbiInterpolateLuma_H264_16u_C1R(nullptr), orbStatusNullPointer);
  EXPECT_EQ(wide({nullptr, 4, words, 5, 4, 0, {5, 4}, 10}), orbStatusNullPointer);
  EXPECT_EQ(wide({words, 4, nullptr, 5, 4, 0, {5, 4}, 10}), orbStatusNullPointer);
  // A step below the width, or a negative one, is reported before the bad dx and size.
  EXPECT_EQ(wide({words, 4, words, 5, 4, 0, {5, 4}, 10}), orbStatusStepError);
  EXPECT_EQ(wide({words, 5, words, -5, 4, 0, {5, 4}, 10}), orbStatusStepError);
  EXPECT_EQ(wide({words, 5, words, 5, 0, 4, {5, 4}, 10}), orbStatusBadArgument);
  // Unlike the 8-bit form, this one accepts only partitions, so an empty size is an error too.
  for (const OrbiRoiSize size : {OrbiRoiSize{4, 16}, {16, 4}, {12, 4}, {4, 12}, {0, 4}})
    EXPECT_EQ(wide({words, 16, words, 16, 0, 0, size, 10}), orbStatusSizeError);
}

template <class Sample>
void checkBlockArguments(Component component) {
  const Buffer<Sample> nothing(0);
  // Indices 0 and 1 stand for the sources, 2 and 3 for the destinations. The vector is not zero,
  // so the shortcut for zero vectors is not taken.
  const auto statusOf = [&](OrbiRoiSize size, int nullIndex = -1) {
    MotionBlock<Sample> block{};
    for (int i = 0; i < 2; ++i) {
      if (nullIndex != i) block.pSrc[i] = nothing.data();
      if (nullIndex != 2 + i) block.pDst[i] = nothing.data();
    }
    block.blockSize = size;
    block.motionVector = {1, 1};
    return predict(component, &block);
  };
  const int unit = component == luma ? 4 : 2;
  EXPECT_EQ(predict(component, static_cast<MotionBlock<Sample>*>(nullptr)), orbStatusNullPointer);
  // 3x3 is a bad size as well, so null pointers come first. Odd indices belong to the second
  // plane, which luma does not look at, leaving only the size error.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(statusOf({3, 3}, i),
              component == luma && i % 2 ? orbStatusSizeError : orbStatusNullPointer);
  for (const OrbiRoiSize size : {OrbiRoiSize{unit / 2, 4}, {8 * unit, 4}, {-4, 4}, {4, unit / 2}})
    EXPECT_EQ(statusOf(size), orbStatusSizeError);
  // Steps and frame size are still zero here, so empty blocks must succeed without regard to them.
  for (const OrbiRoiSize size : {OrbiRoiSize{0, 4}, {4, 0}, {4, INT_MIN}})
    EXPECT_EQ(statusOf(size), orbStatusNoError);
}

LEVEL_TEST(MotionBlock, ChecksComeInOrder) {
  for (const Component component : {luma, chroma}) {
    checkBlockArguments<uint8_t>(component);
    checkBlockArguments<uint16_t>(component);
  }
}

}  // namespace
}  // namespace orb::test
