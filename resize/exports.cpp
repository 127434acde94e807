#include "core/entry.h"
#include "orb/resize.h"
