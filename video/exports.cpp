/*
 * Exports the video functions, the packed 4:2:2 resize and four deinterlacers, through ORB_EXPORT.
 */
#include "core/entry.h"
#include "orb/video.h"

ORB_EXPORT(video, orbiResizeYUV422_8u_C2R);

ORB_EXPORT(video, orbiDeinterlaceEdgeDetect_8u_C1R);
ORB_EXPORT(video, orbiDeinterlaceMedianThreshold_8u_C1R);
ORB_EXPORT(video, orbiDeinterlaceFilterTriangle_8u_C1R);
ORB_EXPORT(video, orbiDeinterlaceFilterCAVT_8u_C1R);
