// The sanitizers' default options, compiled into every executable of a sanitizer build, so that ./test.sh,
// CI, ctest and an executable started by hand all run with the same ones. Options given in ASAN_OPTIONS,
// UBSAN_OPTIONS, LSAN_OPTIONS or TSAN_OPTIONS come after these and win; a suppressions file given there
// adds to the compiled-in suppressions. The definitions are weak: an
// executable that needs more defines the function itself, starting from the same options.
#include "cmake/SanitizerOptions.h"

#include <cstdlib>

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

    __attribute__((weak, visibility("default"), used)) const char* __lsan_default_suppressions()
    {
        return OXLEN_LSAN_SUPPRESSIONS;
    }

    __attribute__((weak, visibility("default"), used)) const char* __tsan_default_options()
    {
        return OXLEN_TSAN_OPTIONS;
    }
}

#if defined(__SANITIZE_THREAD__)
#define OXLEN_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define OXLEN_THREAD_SANITIZER 1
#endif
#endif

#if defined(OXLEN_THREAD_SANITIZER)
// Mesa's software rasterizer (llvmpipe) destroys a fence's mutex and condition variable on the calling thread
// (in glReadPixels, glBlitFramebuffer, glFinish, context destruction) while its rasterizer thread may still
// be inside the broadcast that signalled the fence: a race within the driver, which the thread sanitizer
// reports on every read-back of a drawing. Under this sanitizer llvmpipe rasterizes on the calling thread,
// unless LP_NUM_THREADS is set, so that the reports left are those of the engine's own threads.
__attribute__((constructor)) static void RasterizeOnTheCallingThread()
{
    setenv("LP_NUM_THREADS", "0", 0);
}
#endif
