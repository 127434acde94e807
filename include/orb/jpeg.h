/* JPEG decoding, and the 8x8 inverse DCTs that video decoders share with it. */
#ifndef ORB_JPEG_H
#define ORB_JPEG_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif
