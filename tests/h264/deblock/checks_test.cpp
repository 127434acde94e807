// Calls that touch no sample: their plane is an empty buffer, where any access is a fault.
#include "tests/h264/deblock/filters.h"

namespace orb::test::deblock {
namespace {

// No segment has strength 0, so no filter can skip its work for want of a strength.
constexpr PerSegment<int> mixed = {1, 4, 2, 3};

template <class Sample>
void checkNullPointers(const Filter& filter) {
  const Arguments arguments = {{0, 40}, {10, 10}, {}, {mixed, mixed, mixed, mixed}};
  const Buffer<Sample> plane(0);
  const Arrays<Sample> arrays(filter, arguments);
  // Builds a new record each time, so that exactly one pointer is null in each call.
  const auto expectRefusedWithout = [&](auto field) {
    auto record = arrays.record(plane.data(), 16);
    record.*field = nullptr;
    EXPECT_EQ(call(filter, record, arguments), orbStatusNullPointer) << filter.name;
  };
  expectRefusedWithout(&Record<Sample>::pSrcDst);
  expectRefusedWithout(&Record<Sample>::pTc0);
  expectRefusedWithout(&Record<Sample>::pBS);
  // `forBytes` describes the 8-bit function even when Sample is 16 bits wide, hence the test of
  // the size. For an 8-bit MbaffFunction the alpha and beta pointers are left out of the check.
  if (sizeof(Sample) == 1 && std::holds_alternative<MbaffFunction>(filter.forBytes)) return;
  expectRefusedWithout(&Record<Sample>::pAlpha);
  expectRefusedWithout(&Record<Sample>::pBeta);
}

LEVEL_TEST(DeblockChecks, NullPointersComeFirst) {
  for (const Filter& filter : allFilters) {
    checkNullPointers<uint8_t>(filter);
    checkNullPointers<uint16_t>(filter);
    EXPECT_EQ(filter.forWords(nullptr), orbStatusNullPointer);
    // Only the functions that take a record can be handed a null one; get_if gives null for the
    // other kind.
    if (const auto* function = std::get_if<RecordFunction>(&filter.forBytes)) {
      EXPECT_EQ((*function)(nullptr), orbStatusNullPointer);
    }
  }
}

template <class Sample>
void checkIdle(const Filter& filter, const Arguments& arguments) {
  const Buffer<Sample> nothing(0);
  const Arrays<Sample> arrays(filter, arguments);
  auto record = arrays.record(nothing.data(), 16);
  // Points the tc0 values at the empty buffer too, so reading them is a fault just like reading a
  // sample.
  record.pTc0 = nothing.data();
  EXPECT_EQ(call(filter, record, arguments), orbStatusNoError) << filter.name;
}

LEVEL_TEST(DeblockChecks, NothingToFilterReadsNoSample) {
  // The first set has usable thresholds but leaves all strengths at 0. The second has strengths
  // but an alpha of 0, and no difference of samples is below 0.
  const Arguments noStrength = {{40, 40}, {10, 10}}, noAlpha = {{0}, {10}, {}, {mixed}};
  for (const Filter& filter : allFilters) {
    checkIdle<uint8_t>(filter, noStrength);
    checkIdle<uint16_t>(filter, noStrength);
  }
  for (const Filter& filter : {lumaMbaff, chromaMbaff}) {
    checkIdle<uint8_t>(filter, noAlpha);
    checkIdle<uint16_t>(filter, noAlpha);
  }
}

LEVEL_TEST(DeblockChecks, WideMbaffReadsNoLineWithoutAStrength) {
  const Arguments lastSegment = {{40}, {10}, {}, {PerSegment<int>{0, 0, 0, 1}}};
  for (const auto& [filter, lines] : {std::pair(lumaMbaff, 2), {chromaMbaff, 1}}) {
    // Holds only the lines of the fourth segment, 8 samples each, with the edge in the middle.
    const Buffer<uint16_t> segment(8 * lines);
    const Arrays<uint16_t> arrays(filter, lastSegment);
    const auto record = arrays.record(segment.data() + 4 - 3 * lines * 8, 8);
    EXPECT_EQ(call(filter, record, lastSegment), orbStatusNoError);
  }
}

}  // namespace
}  // namespace orb::test::deblock
