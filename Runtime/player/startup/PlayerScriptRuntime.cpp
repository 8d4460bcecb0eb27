/*
 * Keeps one flag around Mono's start and stop, so a repeated start reports success without calling
 * StartMono again, and a stop clears the flag first and calls StopMono once for each start.
 */
#include "Runtime/player/startup/PlayerScriptRuntime.h"

#include "Runtime/Mono/startup/MonoStartup.h"
#include "Runtime/player/PlayerStartup.h"

namespace
{
bool s_ScriptRuntimeRunning = false;
} // namespace

bool StartPlayerScriptRuntime(const char*, const char*, int, const char* const*)
{
    if (s_ScriptRuntimeRunning)
        return true;
    StartMono(GetPlayerTables().scriptContent);
    s_ScriptRuntimeRunning = true;
    return true;
}

void StopPlayerScriptRuntime()
{
    if (!s_ScriptRuntimeRunning)
        return;
    s_ScriptRuntimeRunning = false;
    StopMono();
}

bool IsPlayerScriptRuntimeRunning()
{
    return s_ScriptRuntimeRunning;
}
