// A small encoder of coefficient events, from the standards' tables.
#pragma once

#include "tests/mpeg4/inputs.h"
#include "tests/support/bits.h"

namespace orb::test {

// `run` zeros, then `level`; `last` is 1 for the final event of a block.
struct Event {
  int last, run, level;
};

struct CodedEvent {
  std::string bits;
  Event event;
};

// The codewords of one column of a table, each with both signs.
inline std::vector<CodedEvent> codewords(const std::string& table, int column) {
  std::vector<CodedEvent> result;
  for (const std::string& line : fixtureLines(table)) {
    std::istringstream fields(line);
    std::string bits;
    Event event = {};
    fields >> bits;
    // A line holds a codeword and then one triple per column. Reading goes on over the same event
    // until the wanted column has overwritten the earlier ones.
    for (int i = 0; i <= column; ++i) fields >> event.last >> event.run >> event.level;
    // The sign is the last bit of the codeword, 1 for negative.
    result.push_back({bits + "0", event});
    result.push_back({bits + "1", {event.last, event.run, -event.level}});
  }
  return result;
}

inline const std::string escape = "0000011";

// Adds the three escapes to the plain table. The first extends the level by the largest one coded
// for that last and run: with a maximum of 3, level -1 becomes -4. The second extends the run by
// the longest for that level, plus one: with a maximum of 5, run 2 becomes 8. The third writes all
// fields at fixed length, between marker bits.
inline std::vector<CodedEvent> ordinaryEvents(int column) {
  // A separate copy, because result grows inside the loop that walks over this one.
  const auto plain = codewords("tcoef.txt", column);
  auto result = plain;
  for (const auto& [bits, event] : plain) {
    const auto [last, run, level] = event;
    int levelMax = 0, runMax = 0;
    for (const auto& [unused, other] : plain) {
      if (other.last == last && other.run == run) levelMax = std::max(levelMax, other.level);
      if (other.last == last && other.level == level) runMax = std::max(runMax, other.run);
    }
    result.push_back(
        {escape + "0" + bits, {last, run, level + (level < 0 ? -levelMax : levelMax)}});
    result.push_back({escape + "10" + bits, {last, run + runMax + 1, level}});
  }
  for (const Event e : {Event{0, 0, 2047}, {1, 63, -2047}, {0, 21, -1}, {1, 2, 300}})
    result.push_back(
        {escape + "11" + field(e.last, 1) + field(e.run, 6) + "1" + field(e.level, 12) + "1", e});
  return result;
}

inline std::vector<CodedEvent> reversibleEvents(int column) {
  auto result = codewords("reversible.txt", column);
  for (const Event e : {Event{0, 0, 2047}, {1, 63, -2047}, {0, 21, -1}, {1, 2, 300}})
    result.push_back({"00001" + field(e.last, 1) + field(e.run, 6) + "1" +
                          field(std::abs(e.level), 11) + "10000" + field(e.level < 0, 1),
                      e});
  return result;
}

inline std::vector<CodedEvent> h263Events(int column, bool modifiedQuant) {
  auto result = codewords("tcoef.txt", column);
  for (const Event e : {Event{0, 0, 127}, {1, 62, -127}, {0, 21, -1}})
    result.push_back({escape + field(e.last, 1) + field(e.run, 6) + field(e.level, 8), e});
  // The level byte 10000000 announces an 11-bit level, lower five bits first: 33 is sent as 00001
  // and then 000001. 1023 and -1024 are the ends of that range.
  if (modifiedQuant)
    for (const Event e : {Event{0, 0, 1023}, {1, 5, -1024}, {1, 0, 33}, {0, 3, 32}, {0, 9, -200}})
      result.push_back({escape + field(e.last, 1) + field(e.run, 6) + "10000000" +
                            field(e.level, 5) + field(e.level >> 5, 6),
                        e});
  return result;
}

// Bits that start `offset` bits into a buffer, and are followed by `padding` whole bytes. The bits
// around them are all `filler`.
class Stream {
 public:
  explicit Stream(const std::string& bits, int offset = 0, int padding = 4, char filler = '1')
      : bitOffset(offset),
        bytes_(packBits<uint8_t>(std::string(offset, filler) + bits, filler, padding)),
        start_(offset) {
    // Set here and not in the initialiser list, because bytes_ is declared later and would not
    // exist yet.
    next = bytes_.data();
  }

  int consumed() const {
    // A reader must carry whole bytes into `next`. Starting at offset 3, ten bits end one byte on
    // at offset 5: 8 + 5 - 3.
    EXPECT_TRUE(bitOffset >= 0 && bitOffset <= 7);
    return int(8 * (next - bytes_.data())) + bitOffset - start_;
  }

  const uint8_t* next;
  int bitOffset;

 private:
  Buffer<uint8_t> bytes_;
  int start_;
};

}  // namespace orb::test
