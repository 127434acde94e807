/* orb: the routines that H.264, MPEG-4, H.263 and JPEG decoders spend their time in, with colour
 * conversion, resizing and deinterlacing.
 *
 * Levels. Every routine exists at six processor levels, and the library picks one when it is
 * loaded: 0 plain code, 1 MMX and SSE, 2 SSE2, 3 SSE3, 4 SSSE3, 5 SSE4.1. All levels give the same
 * results unless a function's comment says otherwise.
 *
 * Names. "orbs" works on vectors and "orbi" on images. After the operation come the data types,
 * source first (8u, 16s, ...; 1u is a bit stream), and the layout: C1 to C4 interleaved channels,
 * AC4 three channels in four bytes, P2 to P4 planes, I in place, R a region with row steps, Sfs a
 * scale factor, S saturated.
 *
 * Memory. The caller owns every buffer. None needs any alignment, and nothing outside it is read or
 * written, unless a function's comment says so. A step is the distance from one row to the next in
 * bytes, except in the H.264 functions on 16-bit samples, where it counts samples.
 *
 * Statuses. A function's comment lists its checks in their order; the first that fails gives the
 * status, and nothing has been written by then.
 *
 * Threads. The library keeps no state but the level, so calls that share no output may run at once.
 */
#ifndef ORB_H
#define ORB_H

#include "orb/color.h"
#include "orb/core.h"
#include "orb/h264_deblock.h"
#include "orb/h264_entropy.h"
#include "orb/h264_inter.h"
#include "orb/h264_reconstruct.h"
#include "orb/image.h"
#include "orb/jpeg.h"
#include "orb/mpeg4.h"
#include "orb/resize.h"
#include "orb/video.h"

#endif
