#include "resize/coordinates.h"

#include "core/precision.h"

namespace orb::ORB_LEVEL::resize {
namespace {

// A position, and the sample from which it is measured.
struct Place {
  int index;
  double position;

  double fraction() const { return position - index; }
};

Place placeInRegion(const Axis& axis, double position) {
  const double nudged = position + tolerance;
  if (nudged >= axis.length) return {axis.length - 1, axis.length - 1.0};
  if (nudged >= 0) return {int(nudged), position};
  return {0, 0};
}

// Moves the index so that the image has `before` samples before it and `after` samples after it.
Place keepTapsInImage(const Axis& axis, Place place, int before, int after) {
  const int first = -axis.origin, last = axis.imageLength - 1 - axis.origin;
  if (place.index == last) return {last - after, double(last)};
  if (place.index < first + before) return {first + before, place.position};
  if (place.index > last - after) return {last - after, place.position};
  return place;
}

// Calls record(i, fraction) for each entry. The `Taps` samples around its index lie in the image.
template <int Taps, class Record>
void buildTable(const Axis& axis, int32_t* index, Record record) {
  // Accumulated: i x step would round differently, and now and then choose another sample.
  double position = axis.grid.start;
  for (int i = 0; i < axis.count; ++i, position += axis.grid.step) {
    Place place = placeInRegion(axis, position);
    if constexpr (Taps > 0) place = keepTapsInImage(axis, place, Taps / 2 - 1, Taps / 2);
    index[i] = place.index;
    record(i, place.fraction());
  }
}

auto storeIn(float* fractions) {
  return [=](int i, double fraction) { fractions[i] = roundedToFloat(fraction); };
}

}  // namespace

void buildNearestTable(const Axis& axis, int32_t* index) {
  buildTable<0>(axis, index, [](int, double) {});
}

void buildLinearTable(const Axis& axis, int32_t* index, WeightPair* weights) {
  buildTable<2>(axis, index, [=](int i, double fraction) {
    const int weight = int(fraction * weightOne + tolerance);
    weights[i] = {int16_t(weightOne - weight), int16_t(weight)};
  });
}

void buildLinearTable(const Axis& axis, int32_t* index, float* fractions) {
  buildTable<2>(axis, index, storeIn(fractions));
}

void buildCubicTable(const Axis& axis, int32_t* index, float* fractions) {
  buildTable<4>(axis, index, storeIn(fractions));
}

void buildFractionTable(const Axis& axis, int32_t* index, float* fractions) {
  buildTable<0>(axis, index, storeIn(fractions));
}

}  // namespace orb::ORB_LEVEL::resize
