/* The types that all of orb's families share. */
#ifndef ORB_TYPES_H
#define ORB_TYPES_H

#include <stdint.h>

/* 0 is success, a negative value an error, a positive one a warning after a normal return.
 * orbGetStatusString gives the message of each. */
typedef int32_t OrbStatus;

enum {
  orbStatusNoError = 0,

  orbStatusUnknownError = -2,
  orbStatusBadArgument = -5,
  orbStatusSizeError = -6,
  orbStatusNullPointer = -8,
  orbStatusMemoryError = -9,
  orbStatusOutOfRange = -11,
  orbStatusStepError = -14,
  orbStatusContextMismatch = -17,
  orbStatusThresholdError = -18,
  orbStatusFlipModeError = -21,
  orbStatusInterpolationError = -22,
  orbStatusResizeFactorError = -23,
  orbStatusShiftError = -32,
  orbStatusMaskSizeError = -33,
  orbStatusAnchorError = -34,
  orbStatusChannelOrderError = -60,
  orbStatusOutOfBuffer = -62,
  orbStatusJpegCoeffError = -63,
  orbStatusJpegHuffTableError = -64,
  orbStatusVlcCodeError = -74,
  orbStatusPredictionError = -117,
  orbStatusStreamCodeError = -191,
  orbStatusQuantError = -192,
  orbStatusBitOffsetError = -193,
  orbStatusOutputSizeError = -201,
  orbStatusModeNotSupported = -9999,

  orbStatusJpegMarkerWarning = 10,
  orbStatusFlooredWarning = 11,
  orbStatusFloorWarning = 11,
  orbStatusCpuVendorWarning = 20,
  orbStatusNoIntersectionWarning = 29,
  orbStatusOddSizeWarning = 35
};

/* The size of a region, in pixels. */
typedef struct OrbiRoiSize {
  int width;
  int height;
} OrbiRoiSize;

/* A column and a row. */
typedef struct OrbiPoint {
  int x;
  int y;
} OrbiPoint;

/* A region of an image: its top left pixel and its size. */
typedef struct OrbiRoiRect {
  int x;
  int y;
  int width;
  int height;
} OrbiRoiRect;

#endif
