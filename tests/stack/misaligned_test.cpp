// The library realigns the stack where it needs to, since 32-bit Windows callers align it to 4
// bytes only.
#include <memory>
#include <set>

#include "tests/stack/calls.h"
#include "tests/support/harness.h"

namespace orb::test {
namespace {

// Calls body(*calls) with the stack pointer `offset` bytes below a multiple of 16 at the call,
// where an aligned caller leaves it at one.
extern "C" void callWithStackOffset(void (*body)(Calls&), Calls* calls,
                                    int offset) asm("orb_callWithStackOffset");
asm(R"(
  .text
orb_callWithStackOffset:
  pushl %ebp
  movl %esp, %ebp
  movl 8(%ebp), %edx
  movl 12(%ebp), %ecx
  andl $-16, %esp
  subl 16(%ebp), %esp
  subl $12, %esp
  pushl %ecx
  call *%edx
  movl %ebp, %esp
  popl %ebp
  ret
)");

std::unique_ptr<Calls> prepared() {
  auto calls = std::make_unique<Calls>();
  Random random;
  for (uint8_t& byte : calls->picture) byte = uint8_t(random.next());
  for (int16_t& coefficient : calls->coefficients) coefficient = int16_t(random.between(-99, 99));
  for (int16_t& residual : calls->residuals) residual = int16_t(random.between(-30, 30));
  const std::vector<uint8_t> steps = random.values<uint8_t>(64, 1, 40);
  orbiQuantInvTableInit_JPEG_8u16u(steps.data(), calls->quantisation);

  Calls::Results& r = calls->results;
  std::copy_n(calls->coefficients, 64, r.block);
  std::copy_n(calls->residuals, 16 * 16, r.residuals);
  std::copy_n(calls->picture, side * side, r.deblocked);
  std::copy_n(calls->picture, 16 * 16, r.macroblock);
  return calls;
}

LEVEL_TEST(MisalignedStack, GivesTheResultsOfAnAlignedOne) {
  const auto expected = prepared();
  callEveryFamily(*expected);
  EXPECT_EQ(std::vector(expected->results.statuses, std::end(expected->results.statuses)),
            std::vector<OrbStatus>(callCount, orbStatusNoError));

  // Whatever the offset of each call in callEveryFamily, one of these makes it 4, 8 or 12.
  std::set<int> stackOffsets;
  for (const int offset : {0, 4, 8, 12}) {
    const auto calls = prepared();
    callWithStackOffset(callEveryFamily, calls.get(), offset);
    EXPECT_FALSE(std::memcmp(&calls->results, &expected->results, sizeof calls->results))
        << "with the stack " << offset << " bytes off";
    stackOffsets.insert(calls->stackOffset);
  }
  EXPECT_EQ(stackOffsets.size(), 4u) << "callEveryFamily aligned the stack itself";
}

}  // namespace
}  // namespace orb::test
