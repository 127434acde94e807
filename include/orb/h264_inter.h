/* H.264: interpolation and weighted prediction. */
#ifndef ORB_H264_INTER_H
#define ORB_H264_INTER_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif
