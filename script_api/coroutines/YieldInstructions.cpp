/*
 * Implements the wait instruction that carries a value and the finalisers of the two engine
 * handles, and registers the whole family with the script image. Each finaliser forwards to its
 * class's release method, which calls the engine through a named slot with the handle object
 * itself as argument.
 */
#include "script_api/coroutines/YieldInstructions.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// Indices into the slot table below; the order of the two has to agree.
enum YieldInstructionBinding
{
    kReleaseCoroutine,
    kInternalDestroy,
};

NamedBindingSlot g_YieldInstructionBindings[] = {
    {"OxlenEngine.Coroutine::ReleaseCoroutine()", {}},
    {"OxlenEngine.AsyncOperation::InternalDestroy()", {}},
};

using InstanceAction = void (*)(ScriptingObject*);
} // namespace

std::span<NamedBindingSlot> YieldInstructionBindingSlots()
{
    return g_YieldInstructionBindings;
}

void WaitForSeconds::Construct(float seconds)
{
    YieldInstruction::Construct();
    m_Seconds = seconds;
}

void Coroutine::ReleaseCoroutine()
{
    // The engine is given the handle object, not m_Ptr, so it has to find the record through the
    // object's field.
    g_YieldInstructionBindings[kReleaseCoroutine].Get<InstanceAction>()(this);
}

void Coroutine::Finalize()
{
    ReleaseCoroutine();
}

void AsyncOperation::InternalDestroy()
{
    g_YieldInstructionBindings[kInternalDestroy].Get<InstanceAction>()(this);
}

void AsyncOperation::Finalize()
{
    InternalDestroy();
}

void RegisterYieldInstructions(script_runtime::ImageBuilder& image)
{
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    // Virtual, so that these methods take the place of System.Object's Finalize and the collector
    // runs them; private, so that scripts do not call them by name.
    constexpr uint16_t kFinalizer = kMethodAttributePrivate | kMethodAttributeVirtual;
    image.Class<YieldInstruction, ScriptingObject>("OxlenEngine", "YieldInstruction")
        .Constructor<&YieldInstruction::Construct>();
    image.Class<WaitForSeconds, YieldInstruction>("OxlenEngine", "WaitForSeconds", kSealed)
        .Field<&WaitForSeconds::m_Seconds>("m_Seconds", kFieldAttributePrivate)
        .Constructor<&WaitForSeconds::Construct>();
    image.Class<WaitForFixedUpdate, YieldInstruction>("OxlenEngine", "WaitForFixedUpdate", kSealed)
        .Constructor<&WaitForFixedUpdate::Construct>();
    image.Class<WaitForEndOfFrame, YieldInstruction>("OxlenEngine", "WaitForEndOfFrame", kSealed)
        .Constructor<&WaitForEndOfFrame::Construct>();
    // No constructor is registered for this class, unlike the others here, because its handles
    // come from the engine.
    image.Class<Coroutine, YieldInstruction>("OxlenEngine", "Coroutine", kSealed)
        .Field<&Coroutine::m_Ptr>("m_Ptr", kFieldAttributePrivate)
        .Method<&Coroutine::ReleaseCoroutine>("ReleaseCoroutine", kMethodAttributePrivate)
        .Method<&Coroutine::Finalize>("Finalize", kFinalizer);
    image.Class<AsyncOperation, YieldInstruction>("OxlenEngine", "AsyncOperation")
        .Field<&AsyncOperation::m_Ptr>("m_Ptr", kFieldAttributePrivate)
        .Constructor<&AsyncOperation::Construct>()
        .Method<&AsyncOperation::InternalDestroy>("InternalDestroy", kMethodAttributePrivate)
        .Method<&AsyncOperation::Finalize>("Finalize", kFinalizer);
}
} // namespace OxlenEngine
