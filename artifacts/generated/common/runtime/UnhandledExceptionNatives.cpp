/*
 * Ends the process from the main thread through _exit, which skips atexit handlers and static
 * destructors.
 */
#include "artifacts/generated/common/runtime/UnhandledExceptionNatives.h"

#include "Runtime/foundation/threads/Thread.h"

#include <cstdio>
#include <unistd.h>

namespace unhandled_exception_natives
{
void NativeUnhandledExceptionHandler()
{
    if (!Thread::CurrentThreadIsMainThread())
        return;
    // _exit leaves stdio buffers unwritten, so text still held in them would be lost without these
    // two flushes.
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(1);
}
} // namespace unhandled_exception_natives
