/*
 * Lets the script runtime combine, remove and class-check delegates through the Delegate
 * functions, by way of one stateless object placed in a service slot.
 */
#include "script_api/delegates/CoreDelegateOperations.h"

#include "Platform/script_runtime/AppDomain.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "script_api/delegates/Delegate.h"

namespace OxlenEngine
{
namespace
{
class ScriptApiDelegateOperations final : public script_runtime::DelegateOperations
{
public:
    ScriptingDelegate* Combine(ScriptingDelegate* a, ScriptingDelegate* b) override
    {
        // The cast is unchecked: both arguments must be null or have the Delegate layout.
        return Delegate::Combine(static_cast<Delegate*>(a), static_cast<Delegate*>(b));
    }
    ScriptingDelegate* Remove(ScriptingDelegate* a, ScriptingDelegate* b) override
    {
        return Delegate::Remove(static_cast<Delegate*>(a), static_cast<Delegate*>(b));
    }
    void CheckClass(ScriptingDelegate* value, ScriptingClass* eventClass) override
    {
        CheckDelegateClass(static_cast<Delegate*>(value), eventClass);
    }
};

ScriptApiDelegateOperations g_Operations;
} // namespace

void InstallCoreDelegateOperations()
{
    // The slot gets a pointer to an object with static storage, so nothing has to free it.
    ServiceSlot<script_runtime::DelegateOperations>::Install(&g_Operations);
}
} // namespace OxlenEngine
