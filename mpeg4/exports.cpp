#include "core/entry.h"
#include "orb/mpeg4.h"
