/*
 * Hands the copies and the 8-bit and 16-bit conversions of this module to the export macro.
 */
#include "core/entry.h"
#include "orb/image.h"

ORB_EXPORT(image, orbiCopy_8u_C1R);
ORB_EXPORT(image, orbiCopy_8u_C3R);
ORB_EXPORT(image, orbiCopy_16s_C1R);
ORB_EXPORT(image, orbiConvert_16s8u_C1R);
ORB_EXPORT(image, orbiConvert_16u8u_C1R);
ORB_EXPORT(image, orbiConvert_8u16s_C1R);
ORB_EXPORT(image, orbiConvert_8u16u_C1R);
