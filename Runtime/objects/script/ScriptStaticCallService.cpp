/*
 * Holds the installed static-call service as a plain pointer; setting another replaces it without
 * deleting the former.
 */
#include "Runtime/objects/script/ScriptStaticCallService.h"

namespace
{
ScriptStaticCallService* g_ScriptStaticCallService = nullptr;
}

void SetScriptStaticCallService(ScriptStaticCallService* service)
{
    g_ScriptStaticCallService = service;
}

ScriptStaticCallService* GetScriptStaticCallService()
{
    return g_ScriptStaticCallService;
}
