#pragma once

// The solver's innermost loops start on a cache line of their own, so that
// their speed does not hang on where the linker happens to place them
// (which moved them by a tenth between builds that changed other code).
#if defined(__GNUC__)
#define VANTREL_HOT_CODE __attribute__((aligned(64)))
#else
#define VANTREL_HOT_CODE
#endif
