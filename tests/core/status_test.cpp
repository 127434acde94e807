/*
 * Pins the message texts of chosen status codes, the single answer for codes that have none, and
 * the number of codes that have one.
 */
#include <string_view>

#include "tests/support/harness.h"

namespace orb::test {
namespace {

TEST(Status, CodesHaveTheirMessages) {
  EXPECT_STREQ(orbGetStatusString(0), "No error, it's OK");
  EXPECT_STREQ(orbGetStatusString(-8), "Null pointer error");
  EXPECT_STREQ(orbGetStatusString(-9999), "The requested mode is currently not supported");
  EXPECT_STREQ(orbGetStatusString(38), "The Kernel is not symmetric");
  // Callers may compare the texts, so their slips stay.
  EXPECT_STREQ(orbGetStatusString(-80), "Frame width is less then 8");
  EXPECT_STREQ(orbGetStatusString(13),
               "Quantized LP syntethis filter stability check is applied at the low boundary of "
               "[0,pi]");
  // Only the equality of the two texts matters here, not their wording.
  EXPECT_STREQ(orbGetStatusString(-105), orbGetStatusString(orbStatusBitOffsetError));
}

TEST(Status, OtherValuesAreUnknown) {
  constexpr std::string_view unknown = "Unknown Status Code";
  // Most of these are gaps between known codes; 39 lies just past 38, and INT_MIN is far below the
  // lowest.
  for (const int code : {-1, -3, -68, -84, -89, -165, -210, 39, INT_MIN})
    EXPECT_EQ(orbGetStatusString(code), unknown) << code;
  // Counting over -10000 to 99 notices a message that was added or lost without naming each code.
  // Whoever adds one has to raise the 240.
  int known = 0;
  for (int code = -10000; code < 100; ++code) known += orbGetStatusString(code) != unknown;
  EXPECT_EQ(known, 240);
}

}  // namespace
}  // namespace orb::test
