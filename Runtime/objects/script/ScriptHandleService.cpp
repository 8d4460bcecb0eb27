/*
 * Holds the installed handle service; TeardownObject skips its script-side ID write when there is
 * none.
 */
#include "Runtime/objects/script/ScriptHandleService.h"

namespace
{
ScriptHandleService* g_ScriptHandleService = nullptr;
}

void SetScriptHandleService(ScriptHandleService* service)
{
    g_ScriptHandleService = service;
}

ScriptHandleService* GetScriptHandleService()
{
    return g_ScriptHandleService;
}
