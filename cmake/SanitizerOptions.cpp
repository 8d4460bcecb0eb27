// The sanitizers' default options, compiled into every executable of a sanitizer build, so that ./test.sh,
// CI, ctest and an executable started by hand all run with the same ones. Options given in ASAN_OPTIONS,
// UBSAN_OPTIONS, LSAN_OPTIONS or TSAN_OPTIONS come after these and win. The definitions are weak: an
// executable that needs more defines the function itself, starting from the same options.
#include "cmake/SanitizerOptions.h"

extern "C"
{
    __attribute__((weak, visibility("default"), used)) const char* __asan_default_options()
    {
        return OXLEN_ASAN_OPTIONS;
    }

    __attribute__((weak, visibility("default"), used)) const char* __ubsan_default_options()
    {
        return OXLEN_UBSAN_OPTIONS;
    }

    __attribute__((weak, visibility("default"), used)) const char* __tsan_default_options()
    {
        return OXLEN_TSAN_OPTIONS;
    }
}
