/*
 * Starts and stops scripting as a whole by filling and emptying the service slots through which
 * the engine's other libraries reach it. The start takes bindings and images from the installed
 * ScriptRuntimeContent, runs the runtime, then publishes the services; the stop empties the same
 * slots before the runtime goes away. A new service needs a line in both functions, or its slot
 * would outlive the runtime.
 */
#include "Runtime/Mono/ScriptRuntimeStart.h"

#include "Runtime/Mono/PluginMessageScripts.h"
#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Mono/ScriptExecutionOrder.h"
#include "Runtime/Mono/ScriptLiveness.h"
#include "Runtime/Mono/ScriptRuntimeServices.h"
#include "Runtime/Mono/ScriptSerializationServices.h"
#include "Runtime/Mono/ScriptStaticCalls.h"
#include "Runtime/Mono/ScriptTypes.h"
#include "Runtime/foundation/logging/Logging.h"

bool StartScriptRuntime(const char*, const char*, int, const char**)
{
    // The content must be installed before this call; it is looked up once, and content installed
    // later is not seen.
    ScriptRuntimeContent* content = ServiceSlot<ScriptRuntimeContent>::Get();
    if (content != nullptr)
        content->RegisterAllBindings();
    // Stays 0 without content, so the runtime is then started with a null image list of length 0.
    size_t imageCount = 0;
    const script_runtime::ImageDefinition* images =
        content != nullptr ? content->GetImages(imageCount) : nullptr;
    StartScriptRuntimeServices(kScriptDomainName, images, imageCount);
    // Installed only now that the runtime is up, so that code finding a service in its slot can
    // call into scripts at once.
    ServiceSlot<PluginMessageScriptService>::Install(&GetPluginMessageScripts());
    ServiceSlot<ScriptStaticCallService>::Install(&GetScriptStaticCalls());
    ServiceSlot<ScriptTypeService>::Install(&GetScriptTypes());
    ServiceSlot<ScriptLivenessService>::Install(&GetScriptLiveness());
    ServiceSlot<RuntimeInitializeOnLoadServices>::Install(&GetRuntimeInitializeOnLoadRunner());
    ServiceSlot<ScriptExecutionOrderSource>::Install(&GetScriptExecutionOrders());
    ServiceSlot<ScriptBehaviourBinding>::Install(&GetScriptBehaviourBinding());
    ServiceSlot<ScriptDataRangeSource>::Install(&GetScriptDataRanges());
    ServiceSlot<PreloadScriptDomain>::Install(&GetPreloadScriptDomain());
    return true;
}

void StopScriptRuntime()
{
    // The start does not fill this slot, but it is cleared here too, ahead of the rest, so that a
    // log call made during the shutdown does not enter scripts through the hook.
    ServiceSlot<ScriptingMessageHook>::Install(nullptr);
    ServiceSlot<PluginMessageScriptService>::Install(nullptr);
    ServiceSlot<ScriptStaticCallService>::Install(nullptr);
    ServiceSlot<ScriptTypeService>::Install(nullptr);
    ServiceSlot<ScriptLivenessService>::Install(nullptr);
    ServiceSlot<RuntimeInitializeOnLoadServices>::Install(nullptr);
    ServiceSlot<ScriptExecutionOrderSource>::Install(nullptr);
    ServiceSlot<ScriptBehaviourBinding>::Install(nullptr);
    ServiceSlot<ScriptDataRangeSource>::Install(nullptr);
    ServiceSlot<PreloadScriptDomain>::Install(nullptr);
    // Comes last: the services removed above work on the runtime that this call ends.
    StopScriptRuntimeServices();
}
