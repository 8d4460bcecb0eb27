#include "Runtime/player/startup/PlayerScriptRuntime.h"

#include "Platform/script_runtime/Heap.h"
#include "Runtime/Mono/ScriptRuntimeStart.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/player/services/ScriptRuntimeServices.h"

namespace
{
bool s_ScriptRuntimeRunning = false;

// The player loop's script steps over the running runtime. No script image sends mouse events or brings the
// networking assembly yet, so those steps find no method and do nothing.
class PlayerScriptSteps final : public ScriptRuntimeServices
{
public:
    void CollectGarbage() override
    {
        script_runtime::CollectGarbage();
        script_runtime::RunPendingFinalizers();
    }
    void RunPendingFinalizers() override { script_runtime::RunPendingFinalizers(); }
    void SendMouseEvents(int32_t) override {}
    void UpdateNetworkIdentities() override {}
};

PlayerScriptSteps s_ScriptSteps;
} // namespace

bool StartPlayerScriptRuntime(const char* assembliesFolder, const char* configurationFolder,
                              int argumentCount, const char* const* arguments)
{
    if (s_ScriptRuntimeRunning)
        return true;
    s_ScriptRuntimeRunning = StartScriptRuntime(assembliesFolder, configurationFolder, argumentCount,
                                                const_cast<const char**>(arguments));
    if (s_ScriptRuntimeRunning)
        ServiceSlot<ScriptRuntimeServices>::Install(&s_ScriptSteps);
    return s_ScriptRuntimeRunning;
}

void StopPlayerScriptRuntime()
{
    if (!s_ScriptRuntimeRunning)
        return;
    s_ScriptRuntimeRunning = false;
    ServiceSlot<ScriptRuntimeServices>::Install(nullptr);
    StopScriptRuntime();
}

bool IsPlayerScriptRuntimeRunning()
{
    return s_ScriptRuntimeRunning;
}
