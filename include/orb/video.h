/* Packed 4:2:2 resizing and deinterlacing. */
#ifndef ORB_VIDEO_H
#define ORB_VIDEO_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif
