#include "Runtime/Mono/ScriptLiveness.h"

#include "Platform/script_runtime/Liveness.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/FindObjects.h"

namespace
{
// How many found script objects are handed over at a time.
constexpr int32_t kReportBatch = 1024;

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
        if (instanceID != 0)
            target.reachable(instanceID, target.context);
    }
}

class RuntimeScriptLiveness final : public ScriptLivenessService
{
public:
    void BeginLivenessWalk(ReachableCallback reachable, void* context) override
    {
        if (!HasManagerInSlot(kMonoManagerSlot))
            return;
        ScriptingClass* engineObject = GetScriptingManager().GetCommonClasses().object;
        if (engineObject == nullptr)
            return;
        WalkTarget target{reachable, context};
        script_runtime::LivenessState* state = script_runtime::BeginLiveness(
            engineObject, kReportBatch, &ReportFound, &target, nullptr, nullptr);
        script_runtime::MarkFromStatics(state);
        dynamic_array<Object*> behaviours;
        FindObjectsOfClass(static_cast<int32_t>(ClassID::MonoBehaviour), behaviours, false);
        for (Object* object : behaviours)
        {
            auto* behaviour = static_cast<MonoBehaviour*>(object);
            if (ScriptingObject* instance = behaviour->GetInstance())
                script_runtime::MarkFromRoot(instance, state);
            for (const Coroutine* record = behaviour->GetFirstCoroutine(); record != nullptr;
                 record = record->next)
                if (record->enumerator != nullptr)
                    script_runtime::MarkFromRoot(record->enumerator, state);
        }
        script_runtime::EndLiveness(state);
    }
    void FinishLivenessWalk() override {}
    void RunDestructionCallbacks(Object& behaviour) override
    {
        static_cast<MonoBehaviour&>(behaviour).WillUnload();
    }
};
} // namespace

ScriptLivenessService& GetScriptLiveness()
{
    static RuntimeScriptLiveness service;
    return service;
}
