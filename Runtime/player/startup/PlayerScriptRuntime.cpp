#include "Runtime/player/startup/PlayerScriptRuntime.h"

#include "Runtime/Mono/ScriptRuntimeStart.h"

namespace
{
bool s_ScriptRuntimeRunning = false;
} // namespace

bool StartPlayerScriptRuntime(const char* assembliesFolder, const char* configurationFolder,
                              int argumentCount, const char* const* arguments)
{
    if (s_ScriptRuntimeRunning)
        return true;
    s_ScriptRuntimeRunning = StartScriptRuntime(assembliesFolder, configurationFolder, argumentCount,
                                                const_cast<const char**>(arguments));
    return s_ScriptRuntimeRunning;
}

void StopPlayerScriptRuntime()
{
    if (!s_ScriptRuntimeRunning)
        return;
    s_ScriptRuntimeRunning = false;
    StopScriptRuntime();
}

bool IsPlayerScriptRuntimeRunning()
{
    return s_ScriptRuntimeRunning;
}
