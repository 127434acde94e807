/*
 * Caps the instruction sets that FFmpeg's libraries may use at SSE4.1, overriding what they detect
 * themselves.
 */
#pragma once

extern "C" {
#include <libavutil/cpu.h>
}

namespace orb::bench {

inline void holdFfmpegToLevel5() {
  av_force_cpu_flags(AV_CPU_FLAG_MMX | AV_CPU_FLAG_MMXEXT | AV_CPU_FLAG_CMOV | AV_CPU_FLAG_SSE |
                     AV_CPU_FLAG_SSE2 | AV_CPU_FLAG_SSE3 | AV_CPU_FLAG_SSSE3 | AV_CPU_FLAG_SSE4);
}

}  // namespace orb::bench
