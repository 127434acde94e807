/* H.264: intra prediction and macroblock reconstruction. */
#ifndef ORB_H264_RECONSTRUCT_H
#define ORB_H264_RECONSTRUCT_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif
