/* Image resizing. */
#ifndef ORB_RESIZE_H
#define ORB_RESIZE_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif
