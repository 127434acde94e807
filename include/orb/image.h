/* Images: copying, converting, filling, mirroring, box filtering and arithmetic. */
#ifndef ORB_IMAGE_H
#define ORB_IMAGE_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif
