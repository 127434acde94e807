#include "core/entry.h"
#include "orb/h264_deblock.h"
