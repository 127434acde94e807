# The two libraries, and the six levels that go into each.

set(ORB_LEVELS 0 1 2 3 4 5)

# Each level's instruction sets, as the compiler and as the assembler name them.
set(ORB_LEVEL0_FLAGS "")
set(ORB_LEVEL1_FLAGS -mmmx -msse)
set(ORB_LEVEL2_FLAGS -msse2 -mfpmath=sse)
set(ORB_LEVEL3_FLAGS -msse3 -mfpmath=sse)
set(ORB_LEVEL4_FLAGS -mssse3 -mfpmath=sse)
set(ORB_LEVEL5_FLAGS -msse4.1 -mfpmath=sse)
set(ORB_ASSEMBLER_LIMITS i686 i686+mmx+sse i686+mmx+sse2 i686+mmx+sse3 i686+mmx+ssse3
                         i686+mmx+sse4.1)

function(orb_library_options target)
  target_include_directories(${target} PRIVATE ${orb_SOURCE_DIR} ${orb_SOURCE_DIR}/include)
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    INTERPROCEDURAL_OPTIMIZATION OFF)
  # The vector code is the code that was written as such: left to itself the compiler vectorises
  # level 0 and the few last samples of every row.
  target_compile_options(${target} PRIVATE
    -fno-exceptions -fno-rtti -ffp-contract=off -fno-math-errno -fno-tree-vectorize
    $<$<CXX_COMPILER_ID:Clang>:-fno-slp-vectorize>)
  # A vector kernel that a level never calls is dropped there, also in a debug build, in silence.
  target_compile_options(${target} PRIVATE -Wno-psabi
    $<$<CXX_COMPILER_ID:GNU>:-ftoplevel-reorder -fno-semantic-interposition>
    $<$<CXX_COMPILER_ID:Clang>:-Wno-unneeded-internal-declaration -Wno-unneeded-member-function>)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    # Windows callers align the stack to 4 bytes only.
    target_compile_options(${target} PRIVATE -march=i686 -mtune=generic -mstackrealign)
  endif()
endfunction()

# Makes `target` compile its sources for one level.
function(orb_level_options target level)
  orb_library_options(${target})
  target_compile_definitions(${target} PRIVATE ORB_LEVEL=level${level} ORB_LEVEL_NUMBER=${level})
  target_compile_options(${target} PRIVATE ${ORB_LEVEL${level}_FLAGS})
  if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # The assembler refuses an instruction above the level, which an emulator may let pass.
    list(GET ORB_ASSEMBLER_LIMITS ${level} limit)
    target_compile_options(${target} PRIVATE -Wa,-march=${limit})
  endif()
endfunction()

add_library(orb SHARED)
add_library(orb_static STATIC)
target_compile_definitions(orb PRIVATE ORB_SHARED_LIBRARY)

foreach(level IN LISTS ORB_LEVELS)
  add_library(orb_level${level} OBJECT)
  orb_level_options(orb_level${level} ${level})
endforeach()

foreach(library orb orb_static)
  add_library(orb::${library} ALIAS ${library})
  orb_library_options(${library})
  target_include_directories(${library} INTERFACE
    $<BUILD_INTERFACE:${orb_SOURCE_DIR}/include>)
  foreach(level IN LISTS ORB_LEVELS)
    target_sources(${library} PRIVATE $<TARGET_OBJECTS:orb_level${level}>)
  endforeach()
endforeach()

set_target_properties(orb_static PROPERTIES OUTPUT_NAME orb)
if(WIN32)
  set_target_properties(orb PROPERTIES PREFIX "")
  target_link_options(orb PRIVATE -static)  # No DLL of the compiler's is needed at run time.
else()
  set_target_properties(orb PROPERTIES
    VERSION ${PROJECT_VERSION} SOVERSION ${PROJECT_VERSION_MAJOR})
  # A 32-bit build takes its 64-bit division from the compiler's support library.
  target_link_options(orb PRIVATE -static-libgcc LINKER:-Bsymbolic,--as-needed)
  target_link_libraries(orb_static INTERFACE m)
endif()

# Files that are compiled once, for any processor: entry points, tables, services.
function(orb_sources)
  target_sources(orb PRIVATE ${ARGN})
  target_sources(orb_static PRIVATE ${ARGN})
endfunction()

# Files that are compiled once for each level.
function(orb_kernels)
  foreach(level IN LISTS ORB_LEVELS)
    target_sources(orb_level${level} PRIVATE ${ARGN})
  endforeach()
endfunction()
