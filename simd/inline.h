// Forced inlining.
#pragma once

// Besides saving a call, this keeps a function that several levels share from being emitted: the
// linker would pick one copy for all of them, perhaps one with instructions that some lack.
#define ORB_INLINE [[gnu::always_inline]] inline

// The same for a lambda. It goes after the parameters.
#define ORB_INLINE_LAMBDA __attribute__((always_inline))
