/*
 * Gives serialization its three views of the script runtime: binding a behaviour to its script,
 * locating a behaviour's instance data and attaching the preload thread. Each is a small object
 * without data of its own, handed out by a getter and reached through a service slot. Objects
 * arrive as plain Object references and are checked by DynamicCast, so one that is no script
 * behaviour is skipped or gives an empty range.
 */
#include "Runtime/Mono/ScriptSerializationServices.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/objects/classes/DynamicCast.h"

namespace
{
class BehaviourScriptBinding final : public ScriptBehaviourBinding
{
public:
    // The script's class comes from the script asset; a script not yet read binds no class, and the
    // behaviour's own read of its script reference binds it later.
    void BindToScript(Object& behaviour, int32_t, Object* script) override
    {
        auto* scriptBehaviour = DynamicCast<MonoBehaviour>(&behaviour);
        if (scriptBehaviour == nullptr)
            return;
        scriptBehaviour->BindScript(nullptr, nullptr, DynamicCast<MonoScript>(script));
    }
};

class BehaviourScriptDataRanges final : public ScriptDataRangeSource
{
public:
    ScriptDataRange GetScriptDataRange(Object& behaviour) override
    {
        auto* scriptBehaviour = DynamicCast<MonoBehaviour>(&behaviour);
        ScriptingObject* instance = scriptBehaviour != nullptr ? scriptBehaviour->GetInstance() : nullptr;
        // Covers both an object of another type and a behaviour whose script instance does not
        // exist; the caller gets a value-initialised range.
        if (instance == nullptr)
            return {};
        // The range points at the live instance, not at a copy, and its length comes from the
        // behaviour's script class.
        return {instance,
                static_cast<size_t>(ScriptingClassGetInstanceSize(scriptBehaviour->GetScriptClass()))};
    }
};

class RuntimePreloadDomain final : public PreloadScriptDomain
{
public:
    void* GetDomain() override { return ScriptingGetDomain(); }
    void AttachCurrentThread(void* domain) override
    {
        // The cast is unchecked, so the pointer has to be one that GetDomain returned.
        ScriptingThreadAttach(static_cast<ScriptingDomain*>(domain));
    }
    void DetachCurrentThread() override
    {
        // Acts on the calling thread, so it must run on the thread that was attached; one with no
        // current script thread is left alone.
        if (ScriptingThread* thread = ScriptingThreadCurrent())
            ScriptingThreadDetach(thread);
    }
};

BehaviourScriptBinding s_Binding;
BehaviourScriptDataRanges s_DataRanges;
RuntimePreloadDomain s_PreloadDomain;
} // namespace

ScriptBehaviourBinding& GetScriptBehaviourBinding()
{
    return s_Binding;
}

ScriptDataRangeSource& GetScriptDataRanges()
{
    return s_DataRanges;
}

PreloadScriptDomain& GetPreloadScriptDomain()
{
    return s_PreloadDomain;
}
