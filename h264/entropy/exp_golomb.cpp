// The Exp-Golomb codes ue(v) and se(v).
#include "core/checks.h"
#include "h264/entropy/bit_reader.h"

namespace orb::ORB_LEVEL::h264 {

OrbStatus orbiDecodeExpGolombOne_H264_1u32s(uint32_t** ppBitStream, int* pBitOffset, int32_t* pDst,
                                            int isSigned) {
  if (anyNull(ppBitStream, pBitOffset, pDst) || !*ppBitStream) return orbStatusNullPointer;
  // The cast makes a negative offset huge, so one comparison covers both ends of 0 to 31.
  if (uint32_t(*pBitOffset) > 31) return orbStatusBadArgument;

  entropy::BitReader bits(ppBitStream, pBitOffset);
  const uint32_t next = bits.peek();
  // __builtin_clz is undefined for 0. The position stays uncommitted.
  if (next == 0) return orbStatusVlcCodeError;
  const int zeros = __builtin_clz(next);
  bits.skip(zeros);
  // The leading 1 is read along with the suffix: 00101 has two zeros and gives 101, which is 5.
  // Unsigned that means 4, signed -2.
  const uint32_t codeNumPlusOne = bits.orbiGetBits_H264(zeros + 1);
  bits.commit();

  const auto magnitude = int32_t(codeNumPlusOne / 2);
  if (isSigned) *pDst = codeNumPlusOne % 2 ? -magnitude : magnitude;
  else *pDst = int32_t(codeNumPlusOne - 1);
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::h264
