/* Colour conversion, and conversion between YCbCr layouts. */
#ifndef ORB_COLOR_H
#define ORB_COLOR_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef __cplusplus
}
#endif

#endif
