/*
 * Holds the installed script type service, null until set; its lifetime is the installer's
 * concern.
 */
#include "Runtime/objects/script/ScriptTypeService.h"

namespace
{
ScriptTypeService* g_ScriptTypeService = nullptr;
}

void SetScriptTypeService(ScriptTypeService* service)
{
    g_ScriptTypeService = service;
}

ScriptTypeService* GetScriptTypeService()
{
    return g_ScriptTypeService;
}
