/*
 * Walks the managed heap for the unused-asset collection and turns the engine objects it reaches
 * into instance IDs. BeginLivenessWalk opens one shared state and marks from the static fields,
 * ReportBehaviourReferences adds the roots of one behaviour at a time, and FinishLivenessWalk
 * closes the state. Found objects come back through ReportFound, which forwards them to the
 * callback held in the shared target at that moment.
 */
#include "Runtime/Mono/ScriptLiveness.h"

#include "Platform/script_runtime/Liveness.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/objects/managers/ManagerTable.h"

namespace
{
// Found script objects are handed over one at a time, so that each reaches the caller that marked it.
constexpr int32_t kReportBatch = 1;

struct WalkTarget
{
    ReachableCallback reachable;
    void* context;
};

void ReportFound(ScriptingObject** objects, int32_t count, void* userData)
{
    auto& target = *static_cast<WalkTarget*>(userData);
    for (int32_t index = 0; index < count; ++index)
    {
        const int32_t instanceID = ScriptingObjectGetInstanceID(objects[index]);
        // ID 0 names no engine object, so it is not reported.
        if (instanceID != 0)
            target.reachable(instanceID, target.context);
    }
}

class RuntimeScriptLiveness final : public ScriptLivenessService
{
public:
    void BeginLivenessWalk(ReachableCallback reachable, void* context) override
    {
        // A second begin while a walk is open changes nothing: the open state and its target stay
        // as they are.
        if (m_State != nullptr || !HasManagerInSlot(kMonoManagerSlot))
            return;
        ScriptingClass* engineObject = GetScriptingManager().GetCommonClasses().object;
        if (engineObject == nullptr)
            return;
        m_Target = {reachable, context};
        // The walk is given the address of m_Target, not a callback of its own, so the target must
        // be filled before marking starts and must stay in place until EndLiveness.
        m_State = script_runtime::BeginLiveness(engineObject, kReportBatch, &ReportFound, &m_Target, nullptr,
                                                nullptr);
        script_runtime::MarkFromStatics(m_State);
    }

    void FinishLivenessWalk() override
    {
        // Covers a begin that returned early and a repeated finish.
        if (m_State == nullptr)
            return;
        script_runtime::EndLiveness(m_State);
        m_State = nullptr;
    }

    void ReportBehaviourReferences(Object& object, ReachableCallback reachable, void* context) override
    {
        auto& behaviour = static_cast<MonoBehaviour&>(object);
        // The script reference is a plain instance ID, so it is reported even when no walk is
        // open.
        if (behaviour.GetScriptInstanceID() != 0)
            reachable(behaviour.GetScriptInstanceID(), context);
        if (m_State == nullptr)
            return;
        // Redirects the reports of the marks below to this call's callback; without it they would
        // go to the previous caller.
        m_Target = {reachable, context};
        if (ScriptingObject* instance = behaviour.GetInstance())
            script_runtime::MarkFromRoot(instance, m_State);
        // Each enumerator is marked as a root of its own, so what it holds is found even if the
        // instance has no reference to it.
        for (const Coroutine* record = behaviour.GetFirstCoroutine(); record != nullptr;
             record = record->next)
            if (record->enumerator != nullptr)
                script_runtime::MarkFromRoot(record->enumerator, m_State);
    }

    void RunDestructionCallbacks(Object& behaviour) override
    {
        static_cast<MonoBehaviour&>(behaviour).NotifyUnloading();
    }

private:
    script_runtime::LivenessState* m_State = nullptr;
    WalkTarget m_Target{};
};
} // namespace

ScriptLivenessService& GetScriptLiveness()
{
    static RuntimeScriptLiveness service;
    return service;
}
