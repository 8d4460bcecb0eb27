/*
 * Brings the script runtime up and down together with the two hooks the engine keeps on it: the
 * handle service used by the object model and the handler for exceptions no script caught. The
 * order of calls matters in both directions, since the hooks depend on a running runtime and
 * shutting down still runs script code.
 */
#include "Runtime/Mono/ScriptRuntimeServices.h"

#include "Platform/script_runtime/Heap.h"
#include "Runtime/Mono/ScriptFieldRenamings.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/objects/script/ScriptHandleService.h"

namespace
{
// The object model's script-side handles, over the runtime's strong handles and the engine object layout.
class RuntimeScriptHandleService final : public ScriptHandleService
{
public:
    ScriptingGCHandle ScriptingGCHandleNew(ScriptingObject* scriptObject) override
    {
        // The leading :: selects the free function; without it the name would find this member and
        // call itself without end.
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

RuntimeScriptHandleService g_HandleService;

void LogFinalizerException(ScriptingObject* exception)
{
    LogScriptingException(exception, 0, "");
}
} // namespace

void StartScriptRuntimeServices(const char* domainName, const script_runtime::ImageDefinition* images,
                                size_t imageCount)
{
    script_runtime::Initialize(domainName, images, imageCount);
    // Reads the classes of the registered images, so it has to follow Initialize.
    DeclareScriptFieldRenamings();
    script_runtime::SetUnhandledExceptionHandler(&LogFinalizerException);
    ServiceSlot<ScriptHandleService>::Install(&g_HandleService);
}

void StopScriptRuntimeServices()
{
    // Emptied first, so that the object model no longer finds the service once the runtime goes
    // down.
    ServiceSlot<ScriptHandleService>::Install(nullptr);
    script_runtime::Shutdown();
    // Removed only after Shutdown, because the pending finalisers run there and their exceptions
    // still need the handler.
    script_runtime::SetUnhandledExceptionHandler(nullptr);
}
