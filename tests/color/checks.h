// The checks that the tables of converters share.
#pragma once

#include <span>
#include <utility>

#include "tests/color/converter.h"

namespace orb::test {

inline bool accepts(const Converter& converter, OrbiRoiSize size) {
  if (converter.coverage == Coverage::exactlyFourColumns && (size.width % 4 || size.height % 2))
    return false;
  return size.width >= converter.least.width && size.height >= converter.least.height;
}

inline std::vector<Shape> shapesToCheck() {
  std::vector<Shape> all;
  for (int width = 1; width <= 72; ++width) {
    all.push_back({{width, 2 + width / 4 % 4}, Spacing::ragged});
    all.push_back({{width, 1 + width % 5}, width % 3 ? Spacing::gapless : Spacing::aligned});
  }
  all.push_back({{44, 1}});
  all.push_back({{264, 24}});  // Enough colours to show a factor that is off by one.
  return all;
}

// Widths that cross every boundary in a row, small heights, and all spacings.
inline void checkAgainstModels(std::span<const Converter> converters) {
  for (const Converter& converter : converters) {
    SCOPED_TRACE(testing::Message() << "converter " << &converter - converters.data());
    for (const Shape& shape : shapesToCheck()) {
      if (!accepts(converter, shape.size)) continue;
      ASSERT_TRUE(Conversion(converter, shape).matchesModel());
    }
  }
}

// `sizeError` is what the converter makes of the size with all its pointers in place.
inline void checkNullPointers(const Converter& converter, OrbiRoiSize size, OrbStatus sizeError) {
  Conversion call(converter, {{4, 2}});
  const bool sizeFirst = converter.checks == Checks::sizeFirst && sizeError;
  const OrbStatus inArrays = sizeFirst ? sizeError : orbStatusNullPointer;
  const auto expectWithNull = [&](auto& pointer, OrbStatus status) {
    const auto kept = std::exchange(pointer, nullptr);
    EXPECT_EQ(converter.function(call.arguments, size), status);
    pointer = kept;
  };
  bool followsPointer = false;
  for (auto& [pointer, value] : call.arguments) {
    const bool isStepArray = followsPointer && converter.from.passing != Passing::arrayWithoutSteps;
    if (pointer) expectWithNull(pointer, isStepArray ? inArrays : orbStatusNullPointer);
    followsPointer = pointer && !isStepArray;
  }
  for (auto& planes : call.planeArrays)
    for (uint8_t*& plane : planes) expectWithNull(plane, inArrays);
}

// Null pointers, least sizes and the order of the two.
inline void checkArgumentErrors(std::span<const Converter> converters) {
  for (const Converter& converter : converters) {
    SCOPED_TRACE(testing::Message() << "converter " << &converter - converters.data());
    checkNullPointers(converter, {4, 2}, orbStatusNoError);
    checkNullPointers(converter, {0, 2}, orbStatusSizeError);

    const Conversion call(converter, {{4, 2}});
    const auto [width, height] = converter.least;
    EXPECT_EQ(converter.function(call.arguments, {width - 1, 2}), orbStatusSizeError);
    // Those that have no least height take a negative one too.
    EXPECT_EQ(converter.function(call.arguments, {4, height - 1}), height ? orbStatusSizeError : 0);
    for (const auto& plane : call.dst.planes)
      EXPECT_TRUE(matches(plane, [](int, int) { return untouched; }));
  }
}

// A flat picture of two rows, and what one sample of its conversion is at each level.
struct Example {
  const Converter& converter;
  Color color;
  int width, channel, x;
  std::array<int, 6> byLevel;
};

inline void checkExamples(std::span<const Example> examples) {
  for (const Example& example : examples) {
    Conversion call(example.converter, {{example.width, 2}});
    call.fillSource(example.color);
    call.run();
    EXPECT_EQ(call.dst.at(example.channel, example.x, 1), example.byLevel[level()])
        << "example " << &example - examples.data();
  }
}

using RealColor = std::array<double, 3>;

// Flat pictures come out within `bound` of the real numbers `exact`.
inline void checkAccuracy(std::span<const Converter> converters, RealColor (*exact)(Color),
                          double bound) {
  constexpr int width = 46, cubeCorners = 8, colors = 40;
  Random random;
  for (const Converter& converter : converters) {
    Conversion call(converter, {{width, 2}});
    for (int i = 0; i < colors; ++i) {
      Color color;
      for (int c = 0; c < 3; ++c)
        color[c] = i < cubeCorners ? 255 * (i >> c & 1) : random.between(0, 255);
      call.fillSource(color);
      call.run();
      const RealColor real = exact(call.src.color(0, 0));
      for (int c = 0; c < 3; ++c) {
        const double halfStep = (255 >> call.dst.format.channels[c].bits) / 2.0;
        for (const int x : {0, width - 1})
          ASSERT_NEAR(call.dst.at(c, x, 0) + halfStep, std::clamp(real[c], 0.0, 255.0),
                      bound + halfStep)
              << "converter " << &converter - converters.data() << ", colour " << i;
      }
    }
  }
}

}  // namespace orb::test
