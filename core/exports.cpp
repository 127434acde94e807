/*
 * Builds the table of six levels and the entry point of each exported allocation and vector
 * function; the allocators put one function in all six places.
 */
#include "core/allocator.h"
#include "core/entry.h"
#include "orb/core.h"

ORB_EXPORT_AS(orbsMalloc_8u, orb::allocateBytes);
ORB_EXPORT_AS(orbiMalloc_8u_C2, orb::allocateImage<uint8_t>);
ORB_EXPORT_AS(orbiMalloc_16s_C1, orb::allocateImage<int16_t>);
ORB_EXPORT_AS(orbsFree, orbFree);
ORB_EXPORT_AS(orbiFree, orbFree);

ORB_EXPORT(core, orbsCopy_8u);
ORB_EXPORT(core, orbsCopy_16s);
ORB_EXPORT(core, orbsMove_8u);
ORB_EXPORT(core, orbsSet_8u);
ORB_EXPORT(core, orbsSet_16s);
ORB_EXPORT(core, orbsZero_8u);
ORB_EXPORT(core, orbsZero_16s);
ORB_EXPORT(core, orbsLShiftC_16s);
