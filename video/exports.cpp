#include "core/entry.h"
#include "orb/video.h"
