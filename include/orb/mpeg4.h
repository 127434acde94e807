/* MPEG-4 part 2 and H.263: motion compensation, warping, texture decoding and post-filters. */
#ifndef ORB_MPEG4_H
#define ORB_MPEG4_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif
