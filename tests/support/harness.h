// What a family's tests include.
#pragma once

#include <gtest/gtest.h>

#include "orb.h"
#include "tests/support/fixture.h"
#include "tests/support/guarded.h"
#include "tests/support/heap.h"
#include "tests/support/levels.h"
#include "tests/support/processor.h"
#include "tests/support/random.h"
