// Inverse quantisation of whole blocks, and its specification records.
#include "core/checks.h"
#include "mpeg4/samples.h"
#include "mpeg4/texture/quant_spec.h"

namespace orb::ORB_LEVEL::mpeg4 {
namespace {

// Turns quantised levels back into coefficients in place, guided by a record that an Init call has
// built in the caller's buffer. A record with a matrix selects Method1, followed by mismatch
// control; one without selects Method2. Either method runs on vectors where the level has them and
// the factors fit, otherwise one coefficient at a time. Intra blocks scale their first coefficient
// separately and store it last.
constexpr int specSize = 156;
// The size includes up to 15 bytes skipped for alignment, so the record itself may take 141.
static_assert(bufferSizeFor<QuantRecord> <= specSize);

// Up to here QP times a weight fits an unsigned lane.
constexpr int maxLaneQp = 0xFFFF / 255;

// The methods on a vector of magnitudes. What is too large for any bit depth comes out as 32768 or
// more, and need not be exact.
template <bool Inter, class V>
ORB_INLINE V scaledMagnitudes(const Method1<Inter>& method, V magnitudes, int position) {
  // Level 3 becomes 7, but level 0 becomes 1, which is why dequantiseInLanes has to mask the zeros
  // afterwards.
  if constexpr (Inter) magnitudes = magnitudes + magnitudes + V::splat(1);
  const V scale = V::loadAligned(method.weights + position) * V::splat(method.qp);
  // Joins both halves of the 32-bit product, shifted. With a shift of 4, 1000 * 200 has a high
  // half of 3 and a low half of 3392, giving 12288 + 212 = 12500. The limit on `high`, here 8,
  // keeps the left shift from pushing bits out, so a huge product cannot come back small.
  const V high = min(mulHigh(magnitudes, scale), V::splat(1 << (method.shift - 1)));
  return high << (16 - method.shift) | (magnitudes * scale) >> method.shift;
}

template <class V>
ORB_INLINE V scaledMagnitudes(const Method2& method, V magnitudes, int /*position*/) {
  const V scale = V::splat(method.scale);
  // A product beyond 16 bits becomes all ones, which the caller's unsigned minimum then cuts to
  // the limit. The saturated addition keeps the offset from wrapping a product just below that.
  const V overflows = as<uint16_t>(as<int16_t>(mulHigh(magnitudes, scale)) > I16::zero());
  return addSaturated(magnitudes * scale, V::splat(method.offset)) | overflows;
}

// It goes on to the end of the vector that holds `last`, where the levels are 0 and stay so.
template <class Method>
int dequantiseInLanes(int16_t* block, int last, const Method method) {
  I16 parities = I16::zero();
  for (int i = 0; i <= last; i += I16::lanes) {
    const I16 levels = I16::load(block + i), signs = levels >> 15;
    // `signs` is -1 for negative levels, so their limit is one higher: a `max` of 2047 allows
    // -2048..2047.
    const U16 magnitudes = min(scaledMagnitudes(method, as<uint16_t>(abs(levels)), i),
                               as<uint16_t>(I16::splat(method.max) - signs));
    const I16 values = andNot(negatedWhere(signs, as<int16_t>(magnitudes)), levels == I16::zero());
    store(block + i, values);
    parities = parities ^ values;
  }
  // The shift leaves just bit 0 of each lane, as its sign, so the mask has one bit per odd value
  // and its parity is that of the sum.
  return __builtin_parity(byteMask(parities << 15));
}

// Dequantises positions 0..last. Bit 0 of the result is that of the coefficients' sum.
template <class Method>
int orbiQuantInvMethod(int16_t* block, int last, const Method method, bool fitsLanes = true) {
  if constexpr (simd::available) {
    if (fitsLanes) return dequantiseInLanes(block, last, method);
  }
  int sum = 0;
  for (int i = 0; i <= last; ++i) {
    const int quantised = loadUnaligned(block + i);
    if (quantised == 0) continue;
    const int value = method(SignedMagnitude::of(quantised), i);
    storeUnaligned(block + i, int16_t(value));
    sum += value;
  }
  // The vector path returns only a parity, so callers may rely on nothing but bit 0.
  return sum;
}

template <bool Inter>
int applyMatrix(int16_t* block, int last, const QuantRecord& record, int qp) {
  // The largest weight is 255: a QP of 257 gives 65535 and still fits a lane, while 258 gives
  // 65790 and takes the scalar loop.
  return orbiQuantInvMethod(
      block, last, Method1<Inter>{record.weights, qp, record.maxCoefficient()}, qp <= maxLaneQp);
}

int dcScaler(int qp, bool isLuma) {
  if (qp <= 4) return 8;
  // For example, QP 10 gives 18 for luma and (10 + 13) / 2 = 11 for chroma.
  if (isLuma) return qp <= 8 ? 2 * qp : qp <= 24 ? qp + 8 : 2 * qp - 16;
  return qp <= 24 ? (qp + 13) / 2 : qp - 6;
}

void dequantiseIntra(int16_t* block, int last, const QuantRecord& record, int qp, bool isLuma) {
  const int max = record.maxCoefficient();
  // This has to be read before a method overwrites position 0.
  const int dc = std::clamp(loadUnaligned(block) * dcScaler(qp, isLuma), -max - 1, max);
  if (last < 1) {
    // Here `dc` is the whole sum. If it is even, mismatch control makes the last coefficient, a 0,
    // into 1.
    if (record.hasMatrix && dc % 2 == 0) storeUnaligned(block + lastCoefficient, 1);
  } else if (record.hasMatrix) {
    // Position 0 goes through the method with the rest, and its true value then takes its place.
    const int sum = applyMatrix<false>(block, last, record, qp);
    // Position 0 still holds the method's value, so the sum trades that for `dc` before the final
    // store.
    controlMismatch(block, sum - loadUnaligned(block) + dc);
  } else {
    orbiQuantInvMethod(block, last, Method2(qp, max));
  }
  storeUnaligned(block, int16_t(dc));
}

OrbStatus initRecord(const uint8_t* matrix, void* pSpec, int bitsPerPixel, uint32_t magic) {
  if (!pSpec) return orbStatusNullPointer;
  if (bitsPerPixel < 4 || bitsPerPixel > 12) return orbStatusOutOfRange;

  // The record's place depends on the buffer's address, so its bytes cannot simply be copied to a
  // buffer of different alignment.
  auto& record = recordIn<QuantRecord>(pSpec);
  record.magic = magic;
  record.bitsPerPixel = bitsPerPixel;
  for (int i = 0; matrix && i < coefficientCount; ++i) {
    if (matrix[i] == 0) return orbStatusQuantError;
    record.weights[i] = matrix[i];
  }
  record.hasMatrix = matrix != nullptr;
  return orbStatusNoError;
}

}  // namespace

void orbiQuantInvInterBlock_MPEG4_16s(int16_t* block, const QuantRecord& record, int qp) {
  // No `last` is passed in, so all 64 positions are processed; levels of 0 stay 0. Nothing is
  // checked here and no status returned, so the record and QP must be valid already.
  if (record.hasMatrix)
    controlMismatch(block, applyMatrix<true>(block, lastCoefficient, record, qp));
  else orbiQuantInvMethod(block, lastCoefficient, Method2(qp, record.maxCoefficient()));
}

OrbStatus orbiQuantInvIntraGetSize_MPEG4(int* pSpecSize) {
  if (!pSpecSize) return orbStatusNullPointer;
  *pSpecSize = specSize;
  return orbStatusNoError;
}

OrbStatus orbiQuantInvInterGetSize_MPEG4(int* pSpecSize) {
  return mpeg4::orbiQuantInvIntraGetSize_MPEG4(pSpecSize);
}

OrbStatus orbiQuantInvIntraInit_MPEG4(const uint8_t* pMatrix, OrbiQuantInvIntraSpec_MPEG4* pSpec,
                                      int bitsPerPixel) {
  return initRecord(pMatrix, pSpec, bitsPerPixel, intraMagic);
}

OrbStatus orbiQuantInvInterInit_MPEG4(const uint8_t* pMatrix, OrbiQuantInvInterSpec_MPEG4* pSpec,
                                      int bitsPerPixel) {
  return initRecord(pMatrix, pSpec, bitsPerPixel, interMagic);
}

OrbStatus orbiQuantInvIntra_MPEG4_16s_C1I(int16_t* pCoeffs, int last,
                                          const OrbiQuantInvIntraSpec_MPEG4* pSpec, int qp,
                                          int blockType) {
  if (!pCoeffs) return orbStatusNullPointer;
  if (const OrbStatus status = checkQuantiser(pSpec, intraMagic, qp)) return status;
  // A `last` above 63 is cut to the block, and one below 1 means that only the first coefficient
  // is dequantised.
  dequantiseIntra(pCoeffs, std::min(last, lastCoefficient), recordIn<const QuantRecord>(pSpec), qp,
                  blockType == 0);
  return orbStatusNoError;
}

}  // namespace orb::ORB_LEVEL::mpeg4
