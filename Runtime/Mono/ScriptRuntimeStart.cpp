#include "Runtime/Mono/ScriptRuntimeStart.h"

#include "Runtime/Mono/PluginMessageScripts.h"
#include "Runtime/Mono/RuntimeInitializeOnLoadManager.h"
#include "Runtime/Mono/ScriptLiveness.h"
#include "Runtime/Mono/ScriptRuntimeServices.h"
#include "Runtime/Mono/ScriptStaticCalls.h"
#include "Runtime/Mono/ScriptTypes.h"
#include "Runtime/foundation/logging/Logging.h"

bool StartScriptRuntime(const char*, const char*, int, const char**)
{
    ScriptRuntimeContent* content = ServiceSlot<ScriptRuntimeContent>::Get();
    if (content != nullptr)
        content->RegisterAllBindings();
    size_t imageCount = 0;
    const script_runtime::ImageDefinition* images =
        content != nullptr ? content->GetImages(imageCount) : nullptr;
    StartScriptRuntimeServices(kScriptDomainName, images, imageCount);
    ServiceSlot<PluginMessageScriptService>::Install(&GetPluginMessageScripts());
    ServiceSlot<ScriptStaticCallService>::Install(&GetScriptStaticCalls());
    ServiceSlot<ScriptTypeService>::Install(&GetScriptTypes());
    ServiceSlot<ScriptLivenessService>::Install(&GetScriptLiveness());
    ServiceSlot<RuntimeInitializeOnLoadServices>::Install(&GetRuntimeInitializeOnLoadRunner());
    return true;
}

void StopScriptRuntime()
{
    SetScriptingMessageHook(nullptr);
    ServiceSlot<PluginMessageScriptService>::Install(nullptr);
    ServiceSlot<ScriptStaticCallService>::Install(nullptr);
    ServiceSlot<ScriptTypeService>::Install(nullptr);
    ServiceSlot<ScriptLivenessService>::Install(nullptr);
    ServiceSlot<RuntimeInitializeOnLoadServices>::Install(nullptr);
    StopScriptRuntimeServices();
}
