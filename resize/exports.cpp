/*
 * Hands six resize functions, for 8-bit and 16-bit samples, to ORB_EXPORT one by one.
 */
#include "core/entry.h"
#include "orb/resize.h"

ORB_EXPORT(resize, orbiResize_8u_C1R);
ORB_EXPORT(resize, orbiResize_8u_C3R);
ORB_EXPORT(resize, orbiResize_8u_C4R);
ORB_EXPORT(resize, orbiResize_16u_C1R);
ORB_EXPORT(resize, orbiResize_16u_C3R);
ORB_EXPORT(resize, orbiResize_16u_C4R);
