/* Status messages, aligned memory and one-dimensional vectors. */
#ifndef ORB_CORE_H
#define ORB_CORE_H

#include "types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The English message of a status, or "Unknown Status Code". Never null; the text is constant. */
const char* orbGetStatusString(OrbStatus status);

/* ---- Memory ---- */

/* Allocates `length` bytes, not initialised, at a multiple of 32. Returns null if `length` is below
 * 1 or the heap refuses. */
void* orbMalloc(int length);
uint8_t* orbsMalloc_8u(int length);

/* Allocates an image of two bytes a pixel whose rows all start at a multiple of 32, and stores its
 * step in bytes.
 *
 * Returns null if `pStep` is null; if a side is below 1 or the step does not fit an int (the step
 * stored is then 0); or if the image's bytes do not fit an int or the heap refuses. */
uint8_t* orbiMalloc_8u_C2(int width, int height, int* pStep);
int16_t* orbiMalloc_16s_C1(int width, int height, int* pStep);

/* Releases a block from any of the allocators above. Null is ignored. */
void orbFree(void* ptr);
void orbsFree(void* ptr);
void orbiFree(void* ptr);

/* The first address from `ptr` on that is a multiple of `alignment`, a power of two. The alignment
 * is not checked: 0 gives null. */
void* orbAlignPtr(void* ptr, int alignment);

/* ---- Vectors ----
 *
 * Lengths count elements. Statuses: orbStatusNullPointer; orbStatusSizeError for a length below 1.
 */

/* Copies between ranges that do not overlap. */
OrbStatus orbsCopy_8u(const uint8_t* pSrc, uint8_t* pDst, int length);
OrbStatus orbsCopy_16s(const int16_t* pSrc, int16_t* pDst, int length);

/* Copies between ranges that may overlap. */
OrbStatus orbsMove_8u(const uint8_t* pSrc, uint8_t* pDst, int length);

/* Sets every element to `value`. */
OrbStatus orbsSet_8u(uint8_t value, uint8_t* pDst, int length);
OrbStatus orbsSet_16s(int16_t value, int16_t* pDst, int length);

/* Sets every element to 0. */
OrbStatus orbsZero_8u(uint8_t* pDst, int length);
OrbStatus orbsZero_16s(int16_t* pDst, int length);

/* pDst[i] = the low 16 bits of pSrc[i] << shift, so 0 from a shift of 16 on. `pDst` may be `pSrc`.
 * A negative shift gives orbStatusShiftError, after the other checks. */
OrbStatus orbsLShiftC_16s(const int16_t* pSrc, int shift, int16_t* pDst, int length);

#ifdef __cplusplus
}
#endif

#endif
