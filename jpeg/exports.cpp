#include "core/entry.h"
#include "orb/jpeg.h"
