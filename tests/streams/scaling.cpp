/*
 * Reads scaling lists from a parameter set and multiplies them by the standard's position factors
 * to get the tables used in dequantisation. Lists stay in scan order while they are parsed and
 * inherited, and change to raster order only when the tables are filled. Each table covers six QP
 * rows, as the factors repeat with a period of 6 in QP.
 */
#include "tests/streams/scaling.h"

#include "tests/h264/entropy/cavlc_tables.h"

namespace orb::streams {
namespace {

constexpr int flatWeight = 16;

// Tables 7-3 and 7-4, intra then inter.
constexpr std::array<uint8_t, 16> default4x4[2] = {
    {6, 13, 13, 20, 20, 20, 28, 28, 28, 28, 32, 32, 32, 37, 37, 42},
    {10, 14, 14, 20, 20, 20, 24, 24, 24, 24, 27, 27, 27, 30, 30, 34}};
constexpr std::array<uint8_t, 64> default8x8[2] = {
    {6,  10, 10, 13, 11, 13, 16, 16, 16, 16, 18, 18, 18, 18, 18, 23, 23, 23, 23, 23, 23, 25,
     25, 25, 25, 25, 25, 25, 27, 27, 27, 27, 27, 27, 27, 27, 29, 29, 29, 29, 29, 29, 29, 31,
     31, 31, 31, 31, 31, 33, 33, 33, 33, 33, 36, 36, 36, 36, 38, 38, 38, 40, 40, 42},
    {9,  13, 13, 15, 13, 15, 17, 17, 17, 17, 19, 19, 19, 19, 19, 21, 21, 21, 21, 21, 21, 22,
     22, 22, 22, 22, 22, 22, 24, 24, 24, 24, 24, 24, 24, 24, 25, 25, 25, 25, 25, 25, 25, 27,
     27, 27, 27, 27, 27, 28, 28, 28, 28, 28, 30, 30, 30, 30, 32, 32, 32, 33, 33, 35}};

template <size_t size>
std::array<uint8_t, size> parseList(BitReader& bits, const std::array<uint8_t, size>& fallBack,
                                    const std::array<uint8_t, size>& byDefault) {
  // A list that is not sent takes the caller's fall-back, which is a different thing from the
  // default list chosen below.
  if (!bits.flag()) return fallBack;
  std::array<uint8_t, size> list;
  uint8_t next = 8;
  for (size_t i = 0; i < size; ++i) {
    // The sum wraps modulo 256 through uint8_t: 200 + 100 gives 44. Once `next` is 0 no more
    // deltas are read, and the last weight repeats to the end of the list.
    if (next != 0) next = uint8_t(next + bits.se("delta_scale", -128, 127));
    // A first delta of -8 takes the starting 8 to 0, which signals the default list. No further
    // deltas are in the stream then.
    if (next == 0 && i == 0) return byDefault;
    list[i] = next != 0 ? next : list[i - 1];
  }
  return list;
}

// normAdjust4x4 and normAdjust8x8 of clause 8.5.9, for a raster index.
int normAdjust4x4(int qp, int index) {
  constexpr int factors[6][3] = {{10, 13, 16}, {11, 14, 18}, {13, 16, 20},
                                 {14, 18, 23}, {16, 20, 25}, {18, 23, 29}};
  // Counts the odd coordinates: none selects the first factor, one the second and two the third.
  // Index 5 is row 1, column 1, so for qp 0 it gets 16. Here qp is already reduced to 0 to 5.
  return factors[qp][index % 2 + index / 4 % 2];
}

int normAdjust8x8(int qp, int index) {
  constexpr int factors[6][6] = {{20, 18, 32, 19, 25, 24}, {22, 19, 35, 21, 28, 26},
                                 {26, 23, 42, 24, 33, 31}, {28, 25, 45, 26, 35, 33},
                                 {32, 28, 51, 30, 40, 38}, {36, 32, 58, 34, 46, 43}};
  // The kind of a position repeats every four rows and columns. Index 10 is row 1, column 2, so
  // its kind is 5 and its factor for qp 0 is 24.
  constexpr int kinds[4][4] = {{0, 3, 4, 3}, {3, 1, 5, 1}, {4, 5, 2, 5}, {3, 1, 5, 1}};
  return factors[qp][kinds[index / 8 % 4][index % 4]];
}

template <size_t size>
void fillTables(int16_t (&tables)[6][size], const uint8_t* list, const auto& scan,
                int normAdjust(int, int)) {
  // Weights are indexed by scan position, factors and results by raster position. A null list
  // means flat weights, so entry 0 of a 4x4 table for qp 0 is 16 * 10 = 160. The largest product,
  // 255 * 58 = 14790, fits in int16_t.
  for (int qp = 0; qp < 6; ++qp)
    for (size_t i = 0; i < size; ++i)
      tables[qp][scan[i]] = int16_t((list ? list[i] : flatWeight) * normAdjust(qp, scan[i]));
}

}  // namespace

ScalingLists defaultScalingLists() {
  ScalingLists lists;
  for (const int inter : {0, 1}) {
    std::ranges::fill(lists.of4x4[inter], default4x4[inter]);
    lists.of8x8[inter] = default8x8[inter];
  }
  return lists;
}

ScalingLists parseScalingLists(BitReader& bits, bool with8x8, const ScalingLists& fallBack) {
  ScalingLists lists = fallBack;
  for (const int inter : {0, 1}) {
    // Starts again from the fall-back's luma list for intra and for inter, so that inter luma
    // never inherits from intra chroma. After that, an absent list repeats the one just settled,
    // whether that was read, inherited or the default.
    auto previous = fallBack.of4x4[inter][0];
    for (auto& list : lists.of4x4[inter])
      list = previous = parseList(bits, previous, default4x4[inter]);
  }
  // These lists follow the six 4x4 lists in the stream. When they are not sent, the copy of the
  // fall-back made at the start remains.
  if (with8x8)
    for (const int inter : {0, 1})
      lists.of8x8[inter] = parseList(bits, fallBack.of8x8[inter], default8x8[inter]);
  return lists;
}

// Flat means that no lists were given. Lists whose weights all happen to be 16 do not count as
// flat, and give the same tables.
ScaleTables::ScaleTables(const ScalingLists* lists) : isFlat_(!lists) {
  for (const int inter : {0, 1}) {
    for (const int plane : {0, 1, 2})
      fillTables(of4x4_[inter][plane], lists ? lists->of4x4[inter][plane].data() : nullptr,
                 test::zigzagScan4x4, normAdjust4x4);
    fillTables(of8x8_[inter], lists ? lists->of8x8[inter].data() : nullptr, zigzagScan8x8,
               normAdjust8x8);
  }
}

}  // namespace orb::streams
