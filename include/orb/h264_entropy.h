/* H.264: code tables, Exp-Golomb codes and CAVLC residual blocks. */
#ifndef ORB_H264_ENTROPY_H
#define ORB_H264_ENTROPY_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif
