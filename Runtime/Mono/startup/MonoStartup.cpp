/*
 * Brings the script runtime up and down and connects the engine to it through service slots.
 * StartMono initialises the runtime first and fills the slots afterwards; StopMono empties the
 * service slots, shuts the runtime down and removes the exception hook last. The slots are given
 * addresses, so the objects behind them have to stay alive until StopMono has cleared them.
 */
#include "Runtime/Mono/startup/MonoStartup.h"

#include "Platform/script_runtime/Heap.h"
#include "Runtime/Mono/PluginMessageScripts.h"
#include "Runtime/Mono/ScriptExecutionOrder.h"
#include "Runtime/Mono/ScriptFieldRenamings.h"
#include "Runtime/Mono/ScriptLiveness.h"
#include "Runtime/Mono/ScriptSerializationServices.h"
#include "Runtime/Mono/ScriptStaticCalls.h"
#include "Runtime/Mono/ScriptTypes.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/script/ScriptHandleService.h"

namespace
{
// The object model's script-side handles, over the runtime's strong handles and the engine object layout.
class RuntimeScriptHandleService final : public ScriptHandleService
{
public:
    // The leading :: matters here and in the methods below. They share their names with the global
    // functions they forward to, so an unqualified call would find the method itself and recurse
    // without end.
    ScriptingGCHandle ScriptingGCHandleNew(ScriptingObject* scriptObject) override
    {
        return ::ScriptingGCHandleNew(scriptObject);
    }
    void ScriptingGCHandleFree(ScriptingGCHandle handle) override { ::ScriptingGCHandleFree(handle); }
    void ScriptingObjectSetInstanceID(ScriptingObject* scriptObject, int32_t instanceID) override
    {
        ::ScriptingObjectSetInstanceID(scriptObject, instanceID);
    }
    void ScriptingObjectSetCachedPtr(ScriptingObject* scriptObject, Object* object) override
    {
        ::ScriptingObjectSetCachedPtr(scriptObject, object);
    }
};

// Static storage keeps the object alive for as long as its address sits in the slot.
RuntimeScriptHandleService g_HandleService;

void LogFinalizerException(ScriptingObject* exception)
{
    LogScriptingException(exception, 0, "");
}
} // namespace

void StartMono(const ScriptRuntimeContent& content)
{
    // The function pointer defaults to null; in that case no bindings are registered here and the
    // start goes on.
    if (content.registerBindings != nullptr)
        content.registerBindings();
    script_runtime::Initialize(kScriptDomainName, content.images, content.imageCount);
    DeclareScriptFieldRenamings();
    ServiceSlot<script_runtime::UnhandledExceptionHook>::Install(&LogFinalizerException);
    ServiceSlot<ScriptHandleService>::Install(&g_HandleService);
    ServiceSlot<PluginMessageScriptService>::Install(&GetPluginMessageScripts());
    ServiceSlot<ScriptStaticCallService>::Install(&GetScriptStaticCalls());
    ServiceSlot<ScriptTypeService>::Install(&GetScriptTypes());
    ServiceSlot<ScriptLivenessService>::Install(&GetScriptLiveness());
    ServiceSlot<ScriptExecutionOrderSource>::Install(&GetScriptExecutionOrders());
    ServiceSlot<ScriptBehaviourBinding>::Install(&GetScriptBehaviourBinding());
    ServiceSlot<ScriptDataRangeSource>::Install(&GetScriptDataRanges());
    ServiceSlot<PreloadScriptDomain>::Install(&GetPreloadScriptDomain());
}

void StopMono()
{
    ServiceSlot<ScriptingMessageHook>::Install(nullptr);
    // From here the services leave in the reverse order of their installation in StartMono.
    ServiceSlot<PreloadScriptDomain>::Install(nullptr);
    ServiceSlot<ScriptDataRangeSource>::Install(nullptr);
    ServiceSlot<ScriptBehaviourBinding>::Install(nullptr);
    ServiceSlot<ScriptExecutionOrderSource>::Install(nullptr);
    ServiceSlot<ScriptLivenessService>::Install(nullptr);
    ServiceSlot<ScriptTypeService>::Install(nullptr);
    ServiceSlot<ScriptStaticCallService>::Install(nullptr);
    ServiceSlot<PluginMessageScriptService>::Install(nullptr);
    ServiceSlot<ScriptHandleService>::Install(nullptr);
    script_runtime::Shutdown();
    // Cleared only after Shutdown, so an exception that escapes a finaliser during the shutdown
    // still finds the hook and reaches the log.
    ServiceSlot<script_runtime::UnhandledExceptionHook>::Install(nullptr);
}
