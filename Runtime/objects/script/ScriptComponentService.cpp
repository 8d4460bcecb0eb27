/*
 * Holds the installed component script service; the pointer is null until set, so callers must
 * test it.
 */
#include "Runtime/objects/script/ScriptComponentService.h"

namespace
{
ScriptComponentService* g_ScriptComponentService = nullptr;
}

void SetScriptComponentService(ScriptComponentService* service)
{
    g_ScriptComponentService = service;
}

ScriptComponentService* GetScriptComponentService()
{
    return g_ScriptComponentService;
}
