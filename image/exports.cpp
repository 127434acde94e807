#include "core/entry.h"
#include "orb/image.h"
