// A macroblock's inputs as plain values, and a call of a function on them in guarded memory.
#pragma once

#include <array>
#include <deque>
#include <functional>

#include "tests/h264/reconstruct/functions.h"
#include "tests/support/harness.h"

namespace orb::test::reconstruct {

using Values = std::vector<int>;

// Columns -1..23 of rows -1..15.
struct Picture {
  // Columns up to 23 span a luma macroblock and the 8 samples to its top right; one more column
  // and row hold the neighbours at -1.
  static constexpr int columns = 25, rows = 17;
  std::array<int, columns * rows> samples;

  // Both coordinates move up by one: (-1, -1) is index 0 and (0, 0) is index 26. Nothing checks
  // the range.
  int& operator()(int x, int y) { return samples[(y + 1) * columns + x + 1]; }
  int operator()(int x, int y) const { return samples[(y + 1) * columns + x + 1]; }
};

struct PlaneInput {
  Picture picture;
  uint32_t cbp = 0;  // As in a record.
  int qp = 0;
  Values table;  // Flat functions are given the table that they imply.
  int dcScale = 0;
};

struct Macroblock {
  PlaneInput planes[2];
  Values levels;
  Values modes;  // One for each block, or one in all.
  int edges = 0, lowerEdges = 0, bypass = 0, bitDepth = 8;
  PlaneLayout layout;
};

struct Outcome {
  OrbStatus status;
  Picture pictures[2];
  Values levels;
  // How many coefficients the stream pointer has moved on.
  ptrdiff_t consumed;
};

inline Values flatTable(int qp) {
  constexpr int normAdjust[6][3] = {{10, 16, 13}, {11, 18, 14}, {13, 20, 16},
                                    {14, 23, 18}, {16, 25, 20}, {18, 29, 23}};
  Values table;
  // Positions with both indices even take the first factor, both odd the second, mixed ones the
  // third. For QP 0 the first row is 160, 208, 160, 208 and the second 208, 256, 208, 256. The
  // table does not include the shift by QP / 6.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      table.push_back(16 * normAdjust[qp % 6][i % 2 == j % 2 ? i % 2 : 2]);
  return table;
}

// Nothing coded, and a DC prediction among samples that are all `sample`.
inline Macroblock evenMacroblock(const Function& f, int sample, int qp) {
  Macroblock mb;
  for (PlaneInput& plane : mb.planes) {
    plane.picture.samples.fill(sample);
    plane.qp = qp;
    plane.table = f.is(blocks8x8) ? Values(64, 1) : flatTable(qp);
    // The DC levels of 4:2:2 chroma are scaled for a QP three higher, so QP 0 gives 16 * 14 = 224.
    plane.dcScale = flatTable(qp + 3)[0];
  }
  // DC is mode 0 for chroma and mode 2 for luma. There must be at least one entry, since runAs
  // reads the first whatever the function.
  mb.modes.assign(f.is(intraBlocks) ? f.blocks() : 1, f.is(chroma) ? 0 : 2);
  return mb;
}

// The smallest rectangle around a macroblock and the neighbours that may be read.
struct Footprint {
  int left = 0, top = 0, right, bottom;

  Footprint(const Function& f, const Macroblock& mb) : right(f.width()), bottom(f.height()) {
    if (!f.is(intraBlocks | intraPlane)) return;
    // The flags name neighbours that are missing, so a clear flag means that one may be read.
    const auto has = [&](int flag) { return !(mb.edges & flag); };
    const bool topRight = f.is(intraBlocks) && has(orbEdgeNoTopRight);
    const bool lowerLeft = f.is(chroma) && f.is(half) && !(mb.lowerEdges & orbEdgeNoLeft);
    if (has(orbEdgeNoLeft) || has(orbEdgeNoTopLeft) || lowerLeft) left = -1;
    if (has(orbEdgeNoTop) || has(orbEdgeNoTopLeft) || topRight) top = -1;
    // For 8x8 blocks this takes in column 23, the last of a Picture.
    if (topRight) right += f.blockSize();
  }

  void forEach(auto visit) const {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) visit(x, y);
  }
};

using Tamper = std::function<void(Arguments&)>;

template <class Sample, class Coefficient>
Outcome runAs(const Function& f, const Macroblock& mb, const Tamper& tamper) {
  const Footprint box(f, mb);
  const Buffer<Coefficient> levels({mb.levels.begin(), mb.levels.end()}, mb.layout.alignment);
  const Buffer<int> modes(mb.modes);
  Coefficient* stream = levels.data();
  // A deque leaves its elements in place as it grows, so the pointers already stored in `a` stay
  // valid.
  std::deque<Plane<Sample>> planes;
  std::deque<Buffer<int16_t>> tables;
  Arguments a = {{}, {}, {modes.data()}, mb.modes[0], mb.edges, mb.lowerEdges, mb.bypass};
  for (int p = 0; p < f.planes(); ++p) {
    const PlaneInput& in = mb.planes[p];
    PlaneLayout layout = mb.layout;
    // Planes with records of their own get different steps, which exposes a function that uses one
    // step for both. Without records they share a step, so the layouts must agree.
    if (p == 1 && f.takesRecords()) layout.gap += 6;
    // The plane holds just the box, so sample (x, y) of the picture lies at (x - left, y - top),
    // and the function is given the address of the picture's (0, 0).
    auto& plane = planes.emplace_back(box.right - box.left, box.bottom - box.top, layout);
    box.forEach([&](int x, int y) { plane.set(x - box.left, y - box.top, in.picture(x, y)); });
    tables.emplace_back(std::vector<int16_t>(in.table.begin(), in.table.end()), layout.alignment);
    (p ? a.v : a.u) = PlaneArguments{{&stream},
                                     {plane.address(-box.left, -box.top)},
                                     plane.step() / int{sizeof(Sample)},
                                     in.cbp,
                                     in.qp,
                                     {tables.back().data()},
                                     p ? -1 : mb.bitDepth,
                                     in.dcScale};
  }
  if (tamper) tamper(a);

  const OrbStatus status = f.call(a);
  const auto after = levels.values();
  // Starts from the input pictures, so whatever lies outside the box compares as unchanged.
  Outcome out = {status,
                 {mb.planes[0].picture, mb.planes[1].picture},
                 {after.begin(), after.end()},
                 stream - levels.data()};
  for (int p = 0; p < f.planes(); ++p)
    box.forEach(
        [&](int x, int y) { out.pictures[p](x, y) = planes[p].at(x - box.left, y - box.top); });
  return out;
}

// `tamper` may change the arguments just before the call.
inline Outcome run(const Function& f, const Macroblock& mb, const Tamper& tamper = {}) {
  // The types must suit the function, since AnyPointer would hide a mismatch.
  return f.is(high) ? runAs<uint16_t, int32_t>(f, mb, tamper)
                    : runAs<uint8_t, int16_t>(f, mb, tamper);
}

inline testing::AssertionResult agree(const Outcome& actual, const Outcome& expected) {
  const auto differ = [](const std::string& what, ptrdiff_t is, ptrdiff_t shouldBe) {
    return testing::AssertionFailure() << what << " is " << is << ", not " << shouldBe;
  };
  if (actual.status != expected.status) return differ("status", actual.status, expected.status);
  if (actual.consumed != expected.consumed)
    return differ("stream position", actual.consumed, expected.consumed);
  // The neighbours are compared too, so a write to one that lies in the box is noticed.
  for (int p = 0; p < 2; ++p)
    for (int y = -1; y < Picture::rows - 1; ++y)
      for (int x = -1; x < Picture::columns - 1; ++x)
        if (actual.pictures[p](x, y) != expected.pictures[p](x, y))
          return differ(testing::PrintToString(std::tuple("plane, x, y", p, x, y)),
                        actual.pictures[p](x, y), expected.pictures[p](x, y));
  // The expected levels set the count, and there must not be more of them than actual ones.
  for (size_t i = 0; i < expected.levels.size(); ++i)
    if (actual.levels[i] != expected.levels[i])
      return differ("coefficient " + std::to_string(i), actual.levels[i], expected.levels[i]);
  return testing::AssertionSuccess();
}

// The outcome of a call that has changed nothing.
inline Outcome unchanged(const Macroblock& mb, OrbStatus status) {
  return {status, {mb.planes[0].picture, mb.planes[1].picture}, mb.levels, 0};
}

}  // namespace orb::test::reconstruct
