// The whole vector vocabulary.
#pragma once

#include "simd/arithmetic.h"
#include "simd/doubles.h"
#include "simd/floats.h"
#include "simd/lanes.h"
#include "simd/one_lane.h"
#include "simd/pixels.h"
#include "simd/tiles.h"
#include "simd/transpose.h"
#include "simd/vector.h"
#include "simd/widths.h"
