// Entry points. A family's exports.cpp has one ORB_EXPORT line for each of its functions.
//
// An entry point loads the level and jumps through a constant table, leaving the arguments where
// the caller put them. C++ cannot promise that (a 32-bit compiler copies records passed by value
// even in a tail call), so those two instructions are written out.
#pragma once

#include <cstdint>

// The level, 0..5. Written once while the library is loaded; not exported.
extern "C" int32_t orbCpuVariant;

namespace orb {

inline constexpr int levelCount = 6;

// Level 1's vectors live in the x87 registers, which every caller expects to find empty. Emptying
// them here, around the whole call, means that no path through a kernel can forget to.
template <auto function>
struct EmptyingVectorState;

template <class Result, class... Arguments, Result (*function)(Arguments...)>
struct EmptyingVectorState<function> {
  static Result call(Arguments... arguments) {
    const Result result = function(arguments...);
    asm volatile("emms" ::: "memory");
    return result;
  }
};

}  // namespace orb

// Declares orb::level0::family::name to orb::level5::family::name with the function type `Type`.
// clang-format off
#define ORB_DECLARE_LEVELS(family, name, Type) \
  namespace orb::level0::family { Type name; } \
  namespace orb::level1::family { Type name; } \
  namespace orb::level2::family { Type name; } \
  namespace orb::level3::family { Type name; } \
  namespace orb::level4::family { Type name; } \
  namespace orb::level5::family { Type name; }

// Those six functions, as the initialiser of a table.
#define ORB_LEVELS(family, name)                                \
  {orb::level0::family::name,                                   \
   orb::EmptyingVectorState<orb::level1::family::name>::call,   \
   orb::level2::family::name, orb::level3::family::name,        \
   orb::level4::family::name, orb::level5::family::name}

// Exports `name`, which the family defines once in the namespace orb::ORB_LEVEL::family.
#define ORB_EXPORT(family, name)                                                                \
  ORB_DECLARE_LEVELS(family, name, decltype(::name))                                            \
  extern "C" decltype(&name) const name##Levels[orb::levelCount] = ORB_LEVELS(family, name);    \
  asm(ORB_ENTRY_POINT(#name))

// Exports `name` with the same function at every level.
#define ORB_EXPORT_AS(name, function)                                   \
  extern "C" decltype(&name) const name##Levels[orb::levelCount] = {    \
      function, function, function, function, function, function};      \
  asm(ORB_ENTRY_POINT(#name))

#if defined(__x86_64__)
#define ORB_SYMBOL(name) name
#define ORB_JUMP(name)                          \
  "movl orbCpuVariant(%rip), %eax\n"            \
  "leaq " name "Levels(%rip), %r11\n"           \
  "jmp *(%r11,%rax,8)\n"
#elif defined(_WIN32)
#define ORB_SYMBOL(name) "_" name
#define ORB_JUMP(name)                          \
  "movl _orbCpuVariant, %eax\n"                 \
  "jmp *_" name "Levels(,%eax,4)\n"
#else  // Position-independent 32-bit code must first learn where it is.
#define ORB_SYMBOL(name) name
#define ORB_JUMP(name)                          \
  "call 1f\n"                                   \
  "1: popl %ecx\n"                              \
  "movl orbCpuVariant-1b(%ecx), %eax\n"         \
  "jmp *" name "Levels-1b(%ecx,%eax,4)\n"
#endif

// ORB_PUBLIC marks the definition of a service: an export that is the same at every level and has
// no entry point.
#if !defined(_WIN32)
#define ORB_PUBLIC [[gnu::visibility("default")]]
#define ORB_DESCRIBE(name) ".type " name ", @function\n.size " name ", .-" name "\n"
#elif defined(ORB_SHARED_LIBRARY)
#define ORB_PUBLIC [[gnu::dllexport]]
#define ORB_DESCRIBE(name) ".section .drectve\n.ascii \" -export:" name "\"\n.text\n"
#else
#define ORB_PUBLIC
#define ORB_DESCRIBE(name)
#endif

#define ORB_ENTRY_POINT(name)                   \
  ".text\n"                                     \
  ".p2align 4\n"                                \
  ".globl " ORB_SYMBOL(name) "\n"               \
  ORB_SYMBOL(name) ":\n"                        \
  ORB_JUMP(name)                                \
  ORB_DESCRIBE(name)
// clang-format on
