#pragma once
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstdarg>
#include <cstdint>

// What the fuzz targets share: a check that stops the run where the fuzzer sees it, and a quiet console, so
// the engine's reports of refused input do not flood the fuzzer's output.
inline void FuzzCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}

inline int DiscardConsoleLine(int32_t, const char*, va_list)
{
    return 0;
}

inline void InstallQuietConsole()
{
    ServiceSlot<ConsoleLogHook>::Install(&DiscardConsoleLine);
}
