/*
 * Puts the delegate operations in place at start and empties the runtime's DelegateOperations slot
 * with null at stop.
 */
#include "script_api/startup/ScriptApiStartup.h"

#include "Platform/script_runtime/AppDomain.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "script_api/delegates/CoreDelegateOperations.h"

void StartScriptApi()
{
    OxlenEngine::InstallCoreDelegateOperations();
}

void StopScriptApi()
{
    ServiceSlot<script_runtime::DelegateOperations>::Install(nullptr);
}
