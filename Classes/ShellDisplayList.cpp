#include "Classes/ShellDisplayList.h"

#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/platform_ios/entry/DeferredShellEvents.h"
#include "Runtime/player/startup/PlayerScriptRuntime.h"

void UpdateDisplayListInScripts(const std::vector<const void*>& screens)
{
    RaiseDeferredShellEvent(kDeferredDisplaysChanged);
    if (!IsPlayerScriptRuntimeRunning())
        return;
    MonoManager* scripts = GetMonoManagerIfExists();
    if (scripts == nullptr)
        return;
    const CommonScriptingClasses& common = scripts->GetCommonClasses();
    if (common.displayRecreateDisplayList == nullptr || common.systemIntPtr == nullptr)
        return;
    ScriptingArray* addresses =
        ScriptingArrayNew(common.systemIntPtr, sizeof(void*), static_cast<uint32_t>(screens.size()));
    for (size_t i = 0; i < screens.size(); ++i)
        ScriptingArraySetPointer(addresses, static_cast<int32_t>(i), const_cast<void*>(screens[i]));
    void* arguments[] = {addresses};
    ScriptingObject* exception = nullptr;
    ScriptingMethodInvoke(common.displayRecreateDisplayList, nullptr, arguments, &exception);
    if (exception != nullptr)
        LogScriptingException(exception, 0, nullptr);
}
