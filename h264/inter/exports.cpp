/*
 * Hands the h264 prediction functions to ORB_EXPORT, one line each, and pins the sizes of four
 * parameter structures at compile time.
 */
#include "core/entry.h"
#include "orb/h264_inter.h"

ORB_EXPORT(h264, orbiInterpolateLuma_H264_8u_C1R);
ORB_EXPORT(h264, orbiInterpolateLuma_H264_16u_C1R);
ORB_EXPORT(h264, orbiInterpolateLumaBlock_H264_8u_P1R);
ORB_EXPORT(h264, orbiInterpolateLumaBlock_H264_16u_P1R);
ORB_EXPORT(h264, orbiInterpolateChromaBlock_H264_8u_P2R);
ORB_EXPORT(h264, orbiInterpolateChromaBlock_H264_16u_P2R);
ORB_EXPORT(h264, orbiInterpolateBlock_H264_8u_P3P1R);
ORB_EXPORT(h264, orbiBidir_H264_16u_P2P1R);
ORB_EXPORT(h264, orbiBiDirWeightBlock_H264_8u_P3P1R);
ORB_EXPORT(h264, orbiBidirWeight_H264_16u_P2P1R);
ORB_EXPORT(h264, orbiBiDirWeightBlockImplicit_H264_8u_P3P1R);
ORB_EXPORT(h264, orbiBidirWeightImplicit_H264_16u_P2P1R);
ORB_EXPORT(h264, orbiUniDirWeightBlock_H264_8u_C1R);
ORB_EXPORT(h264, orbiUnidirWeight_H264_16u_IP2P1R);

// These sizes apply where a pointer takes four bytes; with wider pointers the first operand makes
// each check pass. A field change that alters a size stops the 32-bit build here.
static_assert(sizeof(void*) != 4 || sizeof(OrbiLumaInterpolation_16u) == 36);
static_assert(sizeof(void*) != 4 || sizeof(OrbiMotionBlock_8u) == 56);
static_assert(sizeof(void*) != 4 || sizeof(OrbiMotionBlock_16u) == 60);
static_assert(sizeof(void*) != 4 || sizeof(OrbiBidirPair_16u) == 36);
