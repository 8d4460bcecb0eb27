/*
 * Provides the shared groundwork for input modules: reusable event data, direction finding for
 * axis input, and the exit and enter events sent as a pointer moves between objects. A module
 * tells the event system on its own game object when it is enabled or disabled, so that the system
 * can update its modules. Hover state lives in the pointer's event data, as the current target and
 * a list of hovered objects, and HandlePointerExitAndEnter keeps the two in step.
 */
#include "ui_package/event_system/BaseInputModule.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/transforms/TransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/event_system/EventDispatch.h"
#include "ui_package/event_system/EventSystem.h"

#include <cmath>

namespace UIPackage
{
namespace
{
constexpr float kDefaultMoveDeadZone = 0.6f;

void SendPointerExit(OxlenEngine::GameObject* target, PointerEventData* data)
{
    EventDispatch::Execute<IPointerExitHandler>(target, data, EventDispatch::pointerExitHandler());
}

void SendPointerEnter(OxlenEngine::GameObject* target, PointerEventData* data)
{
    EventDispatch::Execute<IPointerEnterHandler>(target, data, EventDispatch::pointerEnterHandler());
}
} // namespace

void BaseInputModule::Construct()
{
    UIBehaviour::Construct();
    m_RaycastResultCache = script_runtime::New<ScriptingList<RaycastResult>>();
}

// Hands out one object that is created on first use and overwritten on every call. A caller must
// read what it needs before asking again and should not keep the reference.
AxisEventData* BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone)
{
    if (m_AxisEventData == nullptr)
    {
        m_AxisEventData = script_runtime::New<AxisEventData>();
        m_AxisEventData->Construct(get_eventSystem());
    }
    // Clears state left by the previous event, so it has to come before the new vector and
    // direction are stored.
    m_AxisEventData->Reset();
    m_AxisEventData->moveVector = OxlenEngine::Vector2{x, y};
    m_AxisEventData->moveDir = DetermineMoveDirectionWithDeadZone(x, y, moveDeadZone);
    return m_AxisEventData;
}

// Works like GetAxisEventData with a separate cached object, so the two results do not disturb
// each other.
BaseEventData* BaseInputModule::GetBaseEventData()
{
    if (m_BaseEventData == nullptr)
    {
        m_BaseEventData = script_runtime::New<BaseEventData>();
        m_BaseEventData->Construct(get_eventSystem());
    }
    m_BaseEventData->Reset();
    return m_BaseEventData;
}

// The base class goes first, and the event system is looked up again at every enabling.
// UpdateModules comes last, when the field is set.
void BaseInputModule::OnEnable()
{
    UIBehaviour::OnEnable();
    m_EventSystem = GetComponent<EventSystem>();
    if (m_EventSystem == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    m_EventSystem->UpdateModules();
}

// The mirror image of OnEnable: the event system is told before the base class finishes disabling.
// The field keeps its value afterwards.
void BaseInputModule::OnDisable()
{
    if (m_EventSystem == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    m_EventSystem->UpdateModules();
    UIBehaviour::OnDisable();
}

// Takes the first candidate whose object is alive, so the order of the list decides and must
// already be the order of preference. With an empty list or no living object, the result is a
// value-initialised RaycastResult.
RaycastResult BaseInputModule::FindFirstRaycast(ScriptingList<RaycastResult>* candidates)
{
    for (int32_t i = 0; i < candidates->GetCount(); ++i)
        if (IsAlive((*candidates)[i].gameObject))
            return (*candidates)[i];
    return RaycastResult{};
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y)
{
    return DetermineMoveDirectionWithDeadZone(x, y, kDefaultMoveDeadZone);
}

MoveDirection BaseInputModule::DetermineMoveDirectionWithDeadZone(float x, float y, float deadZone)
{
    // Compares squared lengths, which spares a square root. A vector exactly as long as the dead
    // zone counts as a move.
    if (x * x + y * y < deadZone * deadZone)
        return MoveDirection::None;
    // The longer axis wins and a tie goes to the vertical one: (0.7, -0.2) gives Right, while
    // (0.5, 0.5) gives Up.
    if (std::fabs(x) > std::fabs(y))
        return x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

// For each ancestor of g1, starting with g1 itself, the whole chain of g2 is searched, so the
// first match is the nearest shared object. If one object is an ancestor of the other, that
// ancestor is the result. Separate hierarchies give null.
OxlenEngine::GameObject* BaseInputModule::FindCommonRoot(OxlenEngine::GameObject* g1,
                                                         OxlenEngine::GameObject* g2)
{
    if (IsEngineNull(g1) || IsEngineNull(g2))
        return nullptr;
    for (OxlenEngine::Transform* t1 = g1->get_transform(); t1 != nullptr; t1 = t1->get_parentInternal())
        for (OxlenEngine::Transform* t2 = g2->get_transform(); t2 != nullptr; t2 = t2->get_parentInternal())
            if (EngineEqual(t1, t2))
                return t1->get_gameObject();
    return nullptr;
}

// Sends events just for the part of the hierarchy that changes. Going from C in A/B/C to D in A/D,
// the common root is A: C and B get exits, D gets an enter, and A stays hovered without an event.
// Moving from C up to its parent B sends C an exit and B nothing, as B is then the root.
void BaseInputModule::HandlePointerExitAndEnter(PointerEventData* currentPointerData,
                                                OxlenEngine::GameObject* newEnterTarget)
{
    // Without both ends there is no path to compare, so everything still listed as hovered gets an
    // exit. If there is a new target, the method goes on and enters its whole chain.
    if (IsEngineNull(newEnterTarget) || IsEngineNull(currentPointerData->pointerEnter))
    {
        ScriptingList<OxlenEngine::GameObject*>* hovered = currentPointerData->hovered;
        for (int32_t i = 0; i < hovered->GetCount(); ++i)
            SendPointerExit((*hovered)[i], currentPointerData);
        hovered->Clear();
        if (IsEngineNull(newEnterTarget))
        {
            currentPointerData->pointerEnter = newEnterTarget;
            return;
        }
    }

    // The pointer is still on the same living object, so repeated calls, such as one per frame,
    // send no events.
    if (EngineEqual(currentPointerData->pointerEnter, newEnterTarget) && IsAlive(newEnterTarget))
        return;

    OxlenEngine::GameObject* commonRoot = FindCommonRoot(currentPointerData->pointerEnter, newEnterTarget);

    if (IsAlive(currentPointerData->pointerEnter))
    {
        for (OxlenEngine::Transform* t = currentPointerData->pointerEnter->get_transform(); t != nullptr;
             t = t->get_parentInternal())
        {
            // The root is tested for life before its transform is read. Without a living root the
            // walk runs to the top of the hierarchy.
            if (IsAlive(commonRoot) && EngineEqual(commonRoot->get_transform(), t))
                break;
            SendPointerExit(t->get_gameObject(), currentPointerData);
            currentPointerData->hovered->Remove(t->get_gameObject());
        }
    }

    // Set between the two walks, so exit handlers still find the old target in the event data and
    // enter handlers find the new one.
    currentPointerData->pointerEnter = newEnterTarget;
    // Exit handlers have run since the target was last tested, so it is tested again before its
    // transform is used.
    if (IsAlive(newEnterTarget))
    {
        for (OxlenEngine::Transform* t = newEnterTarget->get_transform(); t != nullptr;
             t = t->get_parentInternal())
        {
            if (EngineEqual(t->get_gameObject(), commonRoot) && IsAlive(commonRoot))
                break;
            // Runs from the target upwards, so a child is entered before its parent. Each object
            // is also recorded as hovered, which is what the exit pass at the top relies on later.
            SendPointerEnter(t->get_gameObject(), currentPointerData);
            currentPointerData->hovered->Add(t->get_gameObject());
        }
    }
}

void RegisterBaseInputModule(script_runtime::ImageBuilder& image)
{
    // Declares that the module needs an EventSystem on the same game object, which is where
    // OnEnable looks for it.
    auto* requiresEventSystem = script_runtime::New<OxlenEngine::RequiredComponentsAttribute>();
    requiresEventSystem->Construct(
        static_cast<ScriptingTypeObject*>(OxlenEngine::SystemTypeOf<EventSystem>()));
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    constexpr uint16_t kHook = kMethodAttributeFamily | kMethodAttributeVirtual;
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    using M = BaseInputModule;
    // Both direction methods are registered under one name, so scripts see two overloads that
    // differ by the dead zone parameter. Process is abstract and has to come from the concrete
    // module.
    image
        .Class<M, UIBehaviour>(kEventSystemsNamespace, "BaseInputModule",
                               kTypeAttributePublic | kTypeAttributeAbstract)
        .AttributeObject(requiresEventSystem)
        .Field<&M::m_RaycastResultCache>("m_RaycastResultCache", kPrivate)
        .Field<&M::m_AxisEventData>("m_AxisEventData", kPrivate)
        .Field<&M::m_EventSystem>("m_EventSystem", kPrivate)
        .Field<&M::m_BaseEventData>("m_BaseEventData", kPrivate)
        .Constructor<&M::Construct>()
        .Method<&M::get_eventSystem>("get_eventSystem")
        .AbstractMethod<void()>("Process")
        .Method<&M::GetAxisEventData>("GetAxisEventData", kVirtual)
        .Method<&M::GetBaseEventData>("GetBaseEventData", kVirtual)
        .Method<&M::IsPointerOverGameObject>("IsPointerOverGameObject", kVirtual)
        .Method<&M::ShouldActivateModule>("ShouldActivateModule", kVirtual)
        .Method<&M::DeactivateModule>("DeactivateModule", kVirtual)
        .Method<&M::ActivateModule>("ActivateModule", kVirtual)
        .Method<&M::UpdateModule>("UpdateModule", kVirtual)
        .Method<&M::IsModuleSupported>("IsModuleSupported", kVirtual)
        .Method<&M::OnEnable>("OnEnable", kHook)
        .Method<&M::OnDisable>("OnDisable", kHook)
        .Method<&M::FindFirstRaycast>("FindFirstRaycast", kMethodAttributeFamily)
        .Method<&M::DetermineMoveDirection>("DetermineMoveDirection", kMethodAttributeFamily)
        .Method<&M::DetermineMoveDirectionWithDeadZone>("DetermineMoveDirection", kMethodAttributeFamily)
        .Method<&M::FindCommonRoot>("FindCommonRoot", kMethodAttributeFamily)
        .Method<&M::HandlePointerExitAndEnter>("HandlePointerExitAndEnter", kMethodAttributeFamily);
}
} // namespace UIPackage
