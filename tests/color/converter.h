// The converters as rows of a table: how to call one, and what it should do.
#pragma once

#include <algorithm>
#include <functional>
#include <tuple>

#include "tests/color/picture.h"

namespace orb::test {

// An export of any signature.
class Export {
 public:
  // One argument of a call. The type of the function's parameter decides which of the two members
  // is read.
  struct Argument {
    void* pointer = nullptr;
    int value = 0;
  };

  // Not explicit, so that a row of a table can name the function itself.
  template <class... Parameters>
  Export(OrbStatus (*function)(Parameters...))
      : call_([function](const std::vector<Argument>& arguments, OrbiRoiSize size) {
          auto next = arguments.begin();
          // The braces matter: they make the calls of `take` run from left to right, so each
          // parameter gets its own argument. In parentheses the order would be unspecified.
          return std::apply(function, std::tuple<Parameters...>{take<Parameters>(next, size)...});
        }) {}

  // `arguments` are all but the size.
  OrbStatus operator()(const std::vector<Argument>& arguments, OrbiRoiSize size) const {
    return call_(arguments, size);
  }

 private:
  // The size uses up no argument, wherever it stands among the parameters. Nothing checks for the
  // end of the list, so it must hold at least one argument for each other parameter.
  template <class T>
  static T take(auto& next, OrbiRoiSize size) {
    if constexpr (std::is_same_v<T, OrbiRoiSize>) return size;
    else if constexpr (std::is_pointer_v<T>) return static_cast<T>(next++->pointer);
    else return T(next++->value);
  }

  std::function<OrbStatus(const std::vector<Argument>&, OrbiRoiSize)> call_;
};

// The pixels that a converter reads and writes.
enum class Coverage {
  all,
  allLuma,
  // Covers the same pixels as evenPart, but an odd width or height must also give
  // orbStatusOddSizeWarning.
  evenPartAndWarns,
  evenPart,
  evenColumns,
  fourColumns,
  // Covers what fourColumns does, but sizes that are not whole blocks of four by two are left out
  // of the checks.
  exactlyFourColumns
};

// Which error wins when the size is bad and a pointer inside an array, or the array of steps, is
// null. A null pointer passed directly comes before the size in both cases.
enum class Checks { planesFirst, sizeFirst };

struct Conversion;
// The value of the destination's sample for pixel (x, y).
using Model = std::function<int(const Conversion&, int channel, int x, int y)>;

struct Converter {
  Export function;
  // References, so the formats must outlive the converter; models may also compare their
  // addresses.
  const Format &from, &to;
  Coverage coverage;
  // A height of 0 means that there is no least height.
  OrbiRoiSize least;
  Checks checks;
  Model model;
};

enum class Spacing { gapless, ragged, aligned };

struct Shape {
  OrbiRoiSize size;
  Spacing spacing = Spacing::ragged;
  // Of an aligned shape: the address (2i) or the step (2i + 1) of plane i is only a multiple of 8.
  // Planes are counted through source and destination.
  int spoiled = -1;
};

// Passed after all other arguments of each call. A function without a parameter for it never takes
// it.
inline constexpr int alpha = 0x5C;

// One call: a source of noise and a destination, with exactly the samples that it should touch.
struct Conversion {
  Conversion(const Converter& toCall, const Shape& ofShape);
  // `arguments` points into this object's own arrays, which a copy would still share.
  Conversion(const Conversion&) = delete;

  OrbStatus run() const { return converter.function(arguments, shape.size); }
  void fillSource(Color color);
  // Runs it, and compares the status and every sample with the converter's model.
  testing::AssertionResult matchesModel() const;

  const Converter& converter;
  const Shape shape;
  // Read from `shape`, which must therefore be declared first.
  const int width = shape.size.width, height = shape.size.height;
  Picture src, dst;
  std::vector<Export::Argument> arguments;
  std::vector<uint8_t*> planeArrays[2];

 private:
  void addPlanes(Picture& picture);
  void addArguments(const Picture& picture, std::vector<uint8_t*>& planes, std::vector<int>& steps);

  std::vector<int> stepArrays_[2];
};

// For 7 x 5 pixels, evenPart gives 6 x 4 and the two kinds of four columns give 4 x 4; allLuma
// gives 7 x 5 for luma and 6 x 4 for chroma.
inline OrbiRoiSize coveredPart(Coverage coverage, OrbiRoiSize size, bool isChromaPlane) {
  const OrbiRoiSize even{size.width & ~1, size.height & ~1};
  switch (coverage) {
    case Coverage::all: return size;
    case Coverage::allLuma: return isChromaPlane ? even : size;
    case Coverage::evenColumns: return {even.width, size.height};
    case Coverage::evenPart:
    case Coverage::evenPartAndWarns: return even;
    default: return {size.width & ~3, even.height};
  }
}

// Divides by a power of two and rounds up: 7 columns at a shift of 1 need 4 samples.
inline int shiftedUp(int count, int shift) { return (count + (1 << shift) - 1) >> shift; }

inline PlaneLayout layoutOf(const Shape& shape, int index, int rowBytes) {
  if (shape.spacing == Spacing::gapless) return {};
  if (shape.spacing == Spacing::ragged)
    return {.gap = index + 1, .bottomUp = (shape.size.width + index) % 3 == 0};
  // Pads the step to a multiple of 16: 42 bytes get a gap of 6. A spoiled step gets 8 more, 56 in
  // all, which is a multiple of 8 but not of 16.
  return {.gap = (-rowBytes & 15) + (shape.spoiled == 2 * index + 1 ? 8 : 0),
          .alignment = {shape.spoiled == 2 * index ? 8 : 16}};
}

inline Conversion::Conversion(const Converter& toCall, const Shape& ofShape)
    : converter(toCall), shape(ofShape), src(toCall.from), dst(toCall.to) {
  // Both pictures get their planes before any argument is listed; the source's arguments then come
  // before the destination's, as in the signatures.
  addPlanes(src);
  addPlanes(dst);
  addArguments(src, planeArrays[0], stepArrays_[0]);
  addArguments(dst, planeArrays[1], stepArrays_[1]);
  arguments.push_back({.value = alpha});

  Random random(width * height);
  for (auto& plane : src.planes)
    for (int y = 0; y < plane.height(); ++y)
      std::generate_n(plane.address(0, y), plane.width(), [&] { return uint8_t(random.next()); });
}

inline void Conversion::addPlanes(Picture& picture) {
  for (const PlaneFormat& plane : picture.format.planes) {
    const OrbiRoiSize part = coveredPart(converter.coverage, shape.size, plane.xShift > 0);
    const int rows = shiftedUp(part.height, plane.yShift);
    // With no rows to cover, the plane still gets one row, of no bytes, so that there is a plane
    // to point to.
    const int rowBytes = rows ? plane.bytes * shiftedUp(part.width, plane.xShift) : 0;
    PlaneLayout layout = layoutOf(shape, int(src.planes.size() + dst.planes.size()), rowBytes);
    // Without steps the function can only derive them from the width, so the gap makes up for
    // columns that are not covered: 7 columns with 6 covered get a gap of 1.
    if (picture.format.passing == Passing::arrayWithoutSteps)
      layout = {.gap = (width >> plane.xShift) - rowBytes};
    // An odd gap would put every other row of 16-bit pixels at an odd address.
    if (&picture == &dst && picture.format.hasFields()) layout.gap *= 2;
    picture.planes.emplace_back(rowBytes, std::max(rows, 1), layout);
  }
}

inline void Conversion::addArguments(const Picture& picture, std::vector<uint8_t*>& planes,
                                     std::vector<int>& steps) {
  // A destination of 16-bit pixels ignores the lowest bit of its step.
  const int ignoredBit = &picture == &dst && picture.format.hasFields() ? height % 2 : 0;
  for (const auto& plane : picture.planes) {
    if (picture.format.passing == Passing::pointers) {
      arguments.push_back({plane.data()});
      arguments.push_back({.value = plane.step() + ignoredBit});
    } else {
      planes.push_back(plane.data());
      steps.push_back(plane.step());
    }
  }
  // Taken after the loop, as a growing vector may move its elements.
  if (picture.format.passing != Passing::pointers) arguments.push_back({planes.data()});
  if (picture.format.passing == Passing::arrays) arguments.push_back({steps.data()});
}

inline void Conversion::fillSource(Color color) {
  src.forEachSample([&](int channel, int x, int y) {
    // A Color has three channels; a fourth keeps its noise.
    if (channel < 3) src.set(channel, x, y, color[channel]);
  });
}

inline testing::AssertionResult Conversion::matchesModel() const {
  const bool warns = converter.coverage == Coverage::evenPartAndWarns && (width | height) % 2;
  if (const OrbStatus status = run(); status != (warns ? orbStatusOddSizeWarning : 0))
    return testing::AssertionFailure() << width << " x " << height << " gives status " << status;

  auto result = testing::AssertionSuccess();
  dst.forEachSample([&](int channel, int x, int y) {
    // A field of 5 bits drops 3, so an expected 82 becomes 80.
    const int dropped = 8 - dst.format.channels[channel].bits;
    const int expected = converter.model(*this, channel, x, y) >> dropped << dropped;
    // Keeps the first mismatch and passes over the rest.
    if (dst.at(channel, x, y) == expected || !result) return;
    result = testing::AssertionFailure()
             << "channel " << channel << " at (" << x << ", " << y << ") of " << width << " x "
             << height << " is " << dst.at(channel, x, y) << ", not " << expected;
  });
  return result;
}

}  // namespace orb::test
