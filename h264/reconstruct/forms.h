// What sets the reconstruction functions apart, and the arguments that they share.
#pragma once

#include "core/checks.h"
#include "h264/reconstruct/area.h"
#include "h264/reconstruct/tables.h"

namespace orb::ORB_LEVEL::h264::reconstruct {

using namespace orb::h264::reconstruct;

inline constexpr int atNoLevel = 6;

// Which coded blocks wrapping code does not transform.
enum class Shortcut {
  none,
  allZero,      // A block of zeros, which does not even clamp its samples.
  noAcLevels,   // One with nothing but a DC. It is only dequantised, and adds one value throughout.
  noAcSurvives  // The same, judged by what dequantisation leaves of the levels.
};

// How a function turns coefficient blocks into residuals. Within H.264's limits every form gives
// the same samples at every level; what differs is overflow, and what a consumed block holds.
struct Form {
  int blockSize = 4;
  // 16-bit samples and 32-bit coefficients, whose arithmetic wraps at every level.
  bool highDepth = false;
  // The factors are built in, and there is no transform bypass.
  bool flat = false;
  // From this level on the transforms saturate at 16 bits. Below it they wrap.
  int saturatesFrom = 2;
  // From this level on a consumed block is left as it was. Below it, it receives its residual,
  // unless it takes the shortcut.
  int keepsLevelsFrom = atNoLevel;
  Shortcut shortcut = Shortcut::none;
  // Saturating code must equal wrapping code wherever the transform's sums fit 16 bits: it rounds
  // without overflow, and it stores the DC in a bypassed block.
  bool followsWrappingCode = false;
};

constexpr Form atHighDepth(Form form) {
  form.highDepth = true;
  return form;
}

template <Form form>
inline constexpr bool saturates = !form.highDepth && level >= form.saturatesFrom;

template <Form form>
using SampleOfForm = std::conditional_t<form.highDepth, uint16_t, uint8_t>;

// The arguments that describe one plane of a macroblock.
template <class Sample>
struct CodedPlane {
  CoefficientOf<Sample>** stream;
  Area<Sample> samples;
  uint32_t cbp;
  int qp;
  const int16_t* scaleTable = nullptr;  // Flat forms have none.
  bool bypassFlag = false;

  ORB_INLINE bool bypassed() const { return bypassFlag && qp == 0; }
};

template <Form form>
using PlaneOfForm = CodedPlane<SampleOfForm<form>>;

template <class Record>
using SampleOfRecord = std::remove_pointer_t<decltype(Record::pSrcDst)>;

// A null record gives a plane of null pointers, which fails the checks with the same status.
template <class Record, class Sample = SampleOfRecord<Record>>
ORB_INLINE CodedPlane<Sample> planeOf(const Record* record) {
  if (!record) return {};
  Area<Sample> samples = {record->pSrcDst, record->srcDstStep};
  if constexpr (sizeof(Sample) == 2) samples.range = {record->bitDepth};
  return {record->ppSrcCoeff,     samples, record->cbp, record->QP, record->pScaleTable,
          record->bypassFlag != 0};
}

enum class Steps { any, positive };

template <Form form>
ORB_INLINE bool lacksPointer(const PlaneOfForm<form>& plane) {
  return anyNull(plane.stream, plane.samples.first) || !*plane.stream ||
         (!form.flat && !plane.scaleTable);
}

// Each bit of depth beyond 8 makes room for six more values.
template <class Sample>
ORB_INLINE bool hasValidQp(const CodedPlane<Sample>& plane, int highestAt8Bits) {
  const int bitDepth = plane.samples.range.bitDepth;
  return bitDepth >= 0 && plane.qp >= 0 &&
         plane.qp <= addWrapping(highestAt8Bits, mulWrapping(6, bitDepth - 8));
}

// The checks that every function begins with.
template <Form form, class... Planes>
ORB_INLINE OrbStatus checkPlanes(Steps steps, int highestQp, const Planes&... planes) {
  if ((lacksPointer<form>(planes) || ...)) return orbStatusNullPointer;
  if (steps == Steps::positive && ((planes.samples.step < 1) || ...)) return orbStatusStepError;
  return (hasValidQp(planes, highestQp) && ...) ? orbStatusNoError : orbStatusOutOfRange;
}

template <Form form>
inline constexpr Steps usualSteps = form.highDepth ? Steps::positive : Steps::any;

}  // namespace orb::ORB_LEVEL::h264::reconstruct
