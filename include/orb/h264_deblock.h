/* H.264: the deblocking filters. */
#ifndef ORB_H264_DEBLOCK_H
#define ORB_H264_DEBLOCK_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif
