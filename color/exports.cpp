#include "core/entry.h"
#include "orb/color.h"
