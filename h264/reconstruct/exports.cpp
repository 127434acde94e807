#include "core/entry.h"
#include "orb/h264_reconstruct.h"
