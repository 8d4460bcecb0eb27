/*
 * Answers the post-load queue's question for a behaviour's execution order by going from the
 * object to its script, through one stateless shared instance.
 */
#include "Runtime/Mono/ScriptExecutionOrder.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/objects/classes/DynamicCast.h"
#include "Runtime/objects/registry/PPtr.h"

namespace
{
class BehaviourExecutionOrders final : public ScriptExecutionOrderSource
{
public:
    int32_t GetScriptExecutionOrder(Object& behaviour) override
    {
        auto* scriptBehaviour = DynamicCast<MonoBehaviour>(&behaviour);
        MonoScript* script = scriptBehaviour != nullptr
                                 ? DereferencePPtr<MonoScript>(scriptBehaviour->GetScriptInstanceID())
                                 : nullptr;
        // Order 0 stands for an object that is no script behaviour as well as for one whose script
        // can't be resolved.
        return script != nullptr ? script->GetExecutionOrder() : 0;
    }
};

BehaviourExecutionOrders s_ExecutionOrders;
} // namespace

ScriptExecutionOrderSource& GetScriptExecutionOrders()
{
    return s_ExecutionOrders;
}
