#pragma once

// The native of OxlenEngine.UnhandledExceptionHandler, called after script code has logged an unhandled
// exception: on the main thread the console is flushed and the process ends at once with status 1, running
// no more script code; on any other thread it returns.
namespace unhandled_exception_natives
{
void NativeUnhandledExceptionHandler();
} // namespace unhandled_exception_natives
