/*
 * Delivers a native culling group's state changes to a script callback and forwards the group's
 * disposal to the engine. Events arrive as a raw address and a count; SendEvents walks them in
 * order and hands each record by value to the callback stored in the group. Dispose and
 * FinalizerFailure go through binding slots, which must be filled before either is called.
 */
#include "script_api/system/CullingGroup.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// Used as indices into g_CullingGroupBindings, so the order here must match the order of the
// table.
enum CullingGroupBinding
{
    kCullingGroupDispose,
    kFinalizerFailure,
};

NamedBindingSlot g_CullingGroupBindings[] = {
    {"OxlenEngine.CullingGroup::Dispose()", {}},
    {"OxlenEngine.CullingGroup::FinalizerFailure()", {}},
};
} // namespace

std::span<NamedBindingSlot> CullingGroupBindingSlots()
{
    return g_CullingGroupBindings;
}

void CullingGroupStateChanged::Invoke(CullingGroupEvent sphere)
{
    // The argument array holds the address of each argument, not its value. It points at this
    // call's own copy of the record, which lives only until Invoke returns.
    void* arguments[] = {&sphere};
    InvokeWithArguments(arguments);
}

// A non-null m_Ptr is taken to mean that Dispose has not run. The finaliser only reports this and
// does not release the native group itself.
void CullingGroup::Finalize()
{
    if (m_Ptr != nullptr)
        FinalizerFailure();
}

void CullingGroup::SendEvents(CullingGroup* group, intptr_t eventsAddress, int32_t count)
{
    // The code below dereferences group, so it relies on the raise not returning.
    if (group == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    if (group->m_OnStateChanged == nullptr || count <= 0)
        return;
    // The records are read in place with a stride of 8 bytes: index at offset 0, previous state at
    // 4, new state at 5. With a count of 3 they start at offsets 0, 8 and 16, so the memory must
    // stay valid until the last callback has returned.
    const auto* events = reinterpret_cast<const CullingGroupEvent*>(eventsAddress);
    for (int32_t i = 0; i < count; ++i)
    {
        // A handler may replace the callback while it runs; the next record then goes to the new
        // one.
        CullingGroupStateChanged* callback = group->m_OnStateChanged;
        if (callback == nullptr)
            script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
        callback->Invoke(events[i]);
    }
}

void CullingGroup::Dispose()
{
    g_CullingGroupBindings[kCullingGroupDispose].Get<void (*)(ScriptingObject*)>()(this);
}

void CullingGroup::FinalizerFailure()
{
    g_CullingGroupBindings[kFinalizerFailure].Get<void (*)(ScriptingObject*)>()(this);
}

void RegisterCullingGroup(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // Family access (protected), as a finaliser is declared.
    constexpr uint16_t kProtectedVirtual = 0x4 | kMethodAttributeVirtual;
    image.ValueType<CullingGroupEvent>("OxlenEngine", "CullingGroupEvent")
        .Field<&CullingGroupEvent::m_Index>("m_Index", kFieldAttributePrivate)
        .Field<&CullingGroupEvent::m_PrevState>("m_PrevState", kFieldAttributePrivate)
        .Field<&CullingGroupEvent::m_ThisState>("m_ThisState", kFieldAttributePrivate);
    // The class pointer is kept because the delegate type registered next is nested in it, so the
    // group has to come first.
    ScriptingClass* group =
        image.Class<CullingGroup, ScriptingObject>("OxlenEngine", "CullingGroup", kTypeAttributePublic)
            .Field<&CullingGroup::m_Ptr>("m_Ptr", kFieldAttributePrivate)
            .Field<&CullingGroup::m_OnStateChanged>("m_OnStateChanged", kFieldAttributePrivate)
            .Method<&CullingGroup::Finalize>("Finalize", kProtectedVirtual)
            .Method<&CullingGroup::SendEvents>("SendEvents", kPrivate)
            .Method<&CullingGroup::Dispose>("Dispose")
            .Method<&CullingGroup::FinalizerFailure>("FinalizerFailure", kPrivate)
            .Get();
    image
        .Class<CullingGroupStateChanged, ScriptingMulticastDelegate>(
            "", "StateChanged", kTypeAttributePublic | kTypeAttributeSealed)
        .NestedIn(group)
        .Field<&Delegate::m_Target>("m_target", kFieldAttributePrivate)
        .Field<&Delegate::m_Method>("m_method", kFieldAttributePrivate)
        .Field<&Delegate::m_NativeFunction>("m_native", kFieldAttributePrivate)
        .Field<&Delegate::m_NativeThunk>("m_thunk", kFieldAttributePrivate)
        .Method<&CullingGroupStateChanged::Invoke>("Invoke",
                                                   kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace OxlenEngine
