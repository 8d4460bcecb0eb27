/*
 * Runs a script's GUI callback between matching begin and end steps on the clip stack, the GUI
 * state and the script side. A normal return undoes the three in reverse order. An exception takes
 * a separate way out, where the script side first decides whether it counts as an accepted exit or
 * as an error to log.
 */
#include "Runtime/imgui/GUIBehaviourEvent.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/imgui/GUIState.h"

#include <initializer_list>

namespace
{
// Null when no script manager exists; callers then skip the script-side steps.
const CommonScriptingClasses* FindCommonClasses()
{
    MonoManager* scripts = GetMonoManagerIfExists();
    return scripts != nullptr ? &scripts->GetCommonClasses() : nullptr;
}

// The invocation logs an exception itself.
void InvokeWithInts(ScriptingMethod method, std::initializer_list<int32_t> arguments)
{
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    for (int32_t argument : arguments)
        invocation.Arguments().AddInt(argument);
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);
}

} // namespace

bool InvokeEndGUIFromException(ScriptingObject* exception)
{
    const CommonScriptingClasses* common = FindCommonClasses();
    if (common == nullptr || common->gUIUtilityEndGUIFromException == nullptr)
        return false;
    ScriptingInvocation invocation(common->gUIUtilityEndGUIFromException);
    invocation.Arguments().AddObject(exception);
    // Receives an exception thrown by the handler itself, so that it stays apart from the one
    // being handled.
    ScriptingObject* thrown = nullptr;
    return invocation.InvokeBoolean(&thrown);
}

bool DoBehaviourGUIEvent(ObjectGUIState& objectState, int32_t layoutFlag, int32_t skinMode,
                         ScriptingMethod onGUI, ScriptingObject* instance, int32_t instanceID)
{
    GUIState& state = *GetGUIState();
    const CommonScriptingClasses* common = FindCommonClasses();
    // The clip frame is opened before the GUI state and closed after it, so script code runs with
    // both in place.
    state.clip.BeginFrame(state.GetEvent());
    state.BeginOnGUI(objectState);
    if (common != nullptr)
        InvokeWithInts(common->gUIUtilityBeginGUI, {skinMode, instanceID, layoutFlag});

    ScriptingInvocation invocation(onGUI);
    invocation.target = instance;
    // Logging is held back because the exception may yet be accepted; a refused one is logged
    // below.
    invocation.logException = false;
    ScriptingObject* exception = nullptr;
    invocation.Invoke(&exception);

    if (exception != nullptr)
    {
        const bool accepted = InvokeEndGUIFromException(exception);
        // The callback may have stopped with clips still pushed, so the stack is emptied here
        // instead of being closed by EndFrame.
        state.clip.Clear();
        state.EndOnGUI();
        if (!accepted)
        {
            LogScriptingException(exception, instanceID, nullptr);
            return false;
        }
        // An accepted exception still reports whether the event was used before the callback was
        // left.
        return state.GetEvent().type == kGUIUsed;
    }
    if (common != nullptr)
        InvokeWithInts(common->gUIUtilityEndGUI, {layoutFlag});
    state.EndOnGUI();
    state.clip.EndFrame(state.GetEvent());
    // Read last, so a change of the event's type during the closing steps counts too.
    return state.GetEvent().type == kGUIUsed;
}
