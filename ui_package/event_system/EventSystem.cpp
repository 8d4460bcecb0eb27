#include "ui_package/event_system/EventSystem.h"

#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/cameras/Camera.h"
#include "script_api/debug/Debug.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "script_api/system/Layers.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/event_system/BaseInputModule.h"
#include "ui_package/event_system/BaseRaycaster.h"
#include "ui_package/event_system/EventDispatch.h"

#include <algorithm>
#include <string>

namespace UIPackage
{
namespace
{
// -1 when the first value sorts first (the greater one), 1 when the second does, 0 when they are equal.
template <typename T> int32_t GreaterFirst(T lhs, T rhs)
{
    return lhs > rhs ? -1 : (lhs < rhs ? 1 : 0);
}
} // namespace

void EventSystem::Construct()
{
    UIBehaviour::Construct();
    m_SystemInputModules = script_runtime::New<ScriptingList<BaseInputModule*>>();
    m_SendNavigation = true;
    m_DragThreshold = kDefaultDragThreshold;
}

BaseEventData* EventSystem::get_baseEventDataCache()
{
    if (m_DummyData == nullptr)
    {
        m_DummyData = script_runtime::New<BaseEventData>();
        m_DummyData->Construct(this);
    }
    return m_DummyData;
}

void EventSystem::UpdateModules()
{
    get_gameObject()->GetComponents<BaseInputModule>(m_SystemInputModules);
    for (int32_t i = m_SystemInputModules->GetCount() - 1; i >= 0; --i)
    {
        BaseInputModule* module = (*m_SystemInputModules)[i];
        if (IsEngineNull(module) || !module->IsActive())
            m_SystemInputModules->RemoveAt(i);
    }
}

void EventSystem::SetSelectedGameObject(OxlenEngine::GameObject* selected, BaseEventData* pointer)
{
    if (m_SelectionGuard)
    {
        const std::string text =
            std::string(Texts::kSelectionGuardPrefix) + TextOf(selected) + Texts::kSelectionGuardSuffix;
        OxlenEngine::Debug::LogError(script_runtime::NewStringFromUtf8(text.c_str()));
        return;
    }
    m_SelectionGuard = true;
    if (EngineEqual(selected, m_CurrentSelected))
    {
        m_SelectionGuard = false;
        return;
    }
    // A handler that throws is logged by the dispatcher, so the guard is always cleared below.
    EventDispatch::Execute<IDeselectHandler>(m_CurrentSelected, pointer, EventDispatch::deselectHandler());
    m_CurrentSelected = selected;
    EventDispatch::Execute<ISelectHandler>(m_CurrentSelected, pointer, EventDispatch::selectHandler());
    m_SelectionGuard = false;
}

void EventSystem::SetSelectedGameObjectWithCache(OxlenEngine::GameObject* selected)
{
    SetSelectedGameObject(selected, get_baseEventDataCache());
}

int32_t EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs)
{
    // A result without a live module (a raycaster that left it out, or one destroyed since) skips the
    // modules' step.
    if (!EngineEqual(lhs.module, rhs.module) && IsAlive(lhs.module) && IsAlive(rhs.module))
    {
        OxlenEngine::Camera* lhsCamera = lhs.module->get_eventCamera();
        OxlenEngine::Camera* rhsCamera = rhs.module->get_eventCamera();
        if (IsAlive(lhsCamera) && IsAlive(rhsCamera))
        {
            const float lhsDepth = lhsCamera->get_depth();
            const float rhsDepth = rhsCamera->get_depth();
            if (lhsDepth != rhsDepth)
                return GreaterFirst(lhsDepth, rhsDepth);
        }
        if (int32_t order =
                GreaterFirst(lhs.module->get_sortOrderPriority(), rhs.module->get_sortOrderPriority()))
            return order;
        if (int32_t order =
                GreaterFirst(lhs.module->get_renderOrderPriority(), rhs.module->get_renderOrderPriority()))
            return order;
    }
    if (lhs.sortingLayer != rhs.sortingLayer)
        return GreaterFirst(OxlenEngine::SortingLayer::GetLayerValueFromID(lhs.sortingLayer),
                            OxlenEngine::SortingLayer::GetLayerValueFromID(rhs.sortingLayer));
    if (int32_t order = GreaterFirst(lhs.sortingOrder, rhs.sortingOrder))
        return order;
    if (int32_t order = GreaterFirst(lhs.depth, rhs.depth))
        return order;
    if (lhs.distance != rhs.distance)
        return lhs.distance < rhs.distance ? -1 : 1;
    return lhs.index < rhs.index ? -1 : (lhs.index > rhs.index ? 1 : 0);
}

void EventSystem::RaycastAll(PointerEventData* eventData, ScriptingList<RaycastResult>* raycastResults)
{
    raycastResults->Clear();
    ScriptingList<BaseRaycaster*>* raycasters = RaycasterRegistry::GetRaycasters();
    // The count is read again each step: raycasters enabled meanwhile are visited too.
    for (int32_t i = 0; i < raycasters->GetCount(); ++i)
    {
        BaseRaycaster* raycaster = (*raycasters)[i];
        if (IsEngineNull(raycaster) || !raycaster->IsActive())
            continue;
        raycaster->Raycast(eventData, raycastResults);
    }
    // A merge sort: it respects the comparison's order and stays within the list even if the modules'
    // answers change between comparisons.
    if (raycastResults->GetCount() > 1)
        std::stable_sort(
            raycastResults->items->Elements(), raycastResults->items->Elements() + raycastResults->GetCount(),
            [](const RaycastResult& lhs, const RaycastResult& rhs) { return RaycastComparer(lhs, rhs) < 0; });
}

bool EventSystem::IsPointerOverGameObject(int32_t pointerId)
{
    if (IsEngineNull(m_CurrentInputModule))
        return false;
    return m_CurrentInputModule->IsPointerOverGameObject(pointerId);
}

void EventSystem::OnEnable()
{
    UIBehaviour::OnEnable();
    if (IsEngineNull(s_Current))
        s_Current = this;
}

void EventSystem::OnDisable()
{
    if (IsAlive(m_CurrentInputModule))
    {
        m_CurrentInputModule->DeactivateModule();
        m_CurrentInputModule = nullptr;
    }
    if (EngineEqual(s_Current, this))
        s_Current = nullptr;
    UIBehaviour::OnDisable();
}

void EventSystem::Update()
{
    if (!EngineEqual(s_Current, this))
        return;
    for (int32_t i = 0; i < m_SystemInputModules->GetCount(); ++i)
        if (IsAlive((*m_SystemInputModules)[i]))
            (*m_SystemInputModules)[i]->UpdateModule();

    bool changedModule = false;
    for (int32_t i = 0; i < m_SystemInputModules->GetCount(); ++i)
    {
        BaseInputModule* module = (*m_SystemInputModules)[i];
        if (IsAlive(module) && module->IsModuleSupported() && module->ShouldActivateModule())
        {
            if (!EngineEqual(m_CurrentInputModule, module))
            {
                ChangeEventModule(module);
                changedModule = true;
            }
            break;
        }
    }

    if (IsEngineNull(m_CurrentInputModule))
    {
        for (int32_t i = 0; i < m_SystemInputModules->GetCount(); ++i)
        {
            BaseInputModule* module = (*m_SystemInputModules)[i];
            if (IsAlive(module) && module->IsModuleSupported())
            {
                ChangeEventModule(module);
                changedModule = true;
                break;
            }
        }
        // The fallback module processes from the next frame on.
        return;
    }

    if (!changedModule && IsAlive(m_CurrentInputModule))
        m_CurrentInputModule->Process();
}

void EventSystem::ChangeEventModule(BaseInputModule* module)
{
    if (EngineEqual(m_CurrentInputModule, module))
        return;
    if (IsAlive(m_CurrentInputModule))
        m_CurrentInputModule->DeactivateModule();
    if (IsAlive(module))
        module->ActivateModule();
    m_CurrentInputModule = module;
}

ScriptingString* EventSystem::ToString()
{
    const std::string moduleText =
        IsAlive(m_CurrentInputModule) ? OxlenEngine::ObjectText(m_CurrentInputModule) : Texts::kNoInputModule;
    const std::string text =
        std::string(Texts::kSelectedLabel) + TextOf(m_CurrentSelected) + "\n\n\n" + moduleText;
    return script_runtime::NewStringFromUtf8(text.c_str());
}

void ForgetEventSystemStatics()
{
    EventSystem::s_Current = nullptr;
    RaycasterRegistry::s_Raycasters = nullptr;
    EventDispatch::s_HandlerListPool = nullptr;
}

void RegisterEventSystem(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField = script_runtime::FindImage(OxlenEngine::kOxlenEngineImageName)
                                         ->FindClass("OxlenEngine", "SerializeField");
    auto* menu = script_runtime::New<OxlenEngine::ComponentMenuAttribute>();
    menu->ConstructPath(script_runtime::NewStringFromUtf8(Texts::kEventSystemMenu));
    auto* formerSelected = script_runtime::New<OxlenEngine::FormerlySerializedAsAttribute>();
    formerSelected->Construct(script_runtime::NewStringFromUtf8("m_Selected"));

    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    constexpr uint16_t kHook = kMethodAttributeFamily | kMethodAttributeVirtual;
    using E = EventSystem;
    image.Class<E, UIBehaviour>(kEventSystemsNamespace, "EventSystem")
        .AttributeObject(menu)
        .Field<&E::m_SystemInputModules>("m_SystemInputModules", kPrivate)
        .Field<&E::m_CurrentInputModule>("m_CurrentInputModule", kPrivate)
        .Field<&E::m_FirstSelected>("m_FirstSelected", kPrivate)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(formerSelected)
        .Field<&E::m_SendNavigation>("m_SendNavigation", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&E::m_DragThreshold>("m_DragThreshold", kPrivate)
        .FieldAttribute(serializeField)
        .Field<&E::m_CurrentSelected>("m_CurrentSelected", kPrivate)
        .Field<&E::m_SelectionGuard>("m_SelectionGuard", kPrivate)
        .Field<&E::m_DummyData>("m_DummyData", kPrivate)
        .StaticField("s_Current", &EventSystem::s_Current, kPrivate | kFieldAttributeStatic)
        .Constructor<&E::Construct>()
        .Method<&E::get_current>("get_current")
        .Method<&E::set_current>("set_current")
        .Method<&E::get_sendNavigationEvents>("get_sendNavigationEvents")
        .Method<&E::set_sendNavigationEvents>("set_sendNavigationEvents")
        .Method<&E::get_pixelDragThreshold>("get_pixelDragThreshold")
        .Method<&E::set_pixelDragThreshold>("set_pixelDragThreshold")
        .Method<&E::get_currentInputModule>("get_currentInputModule")
        .Method<&E::get_firstSelectedGameObject>("get_firstSelectedGameObject")
        .Method<&E::set_firstSelectedGameObject>("set_firstSelectedGameObject")
        .Method<&E::get_currentSelectedGameObject>("get_currentSelectedGameObject")
        .Method<&E::get_lastSelectedGameObject>("get_lastSelectedGameObject")
        .MethodAttributeObject(script_runtime::NewObsoleteAttribute(Texts::kLastSelectedObsolete))
        .Method<&E::UpdateModules>("UpdateModules")
        .Method<&E::get_alreadySelecting>("get_alreadySelecting")
        .Method<&E::SetSelectedGameObject>("SetSelectedGameObject")
        .Method<&E::get_baseEventDataCache>("get_baseEventDataCache", kMethodAttributePrivate)
        .Method<&E::SetSelectedGameObjectWithCache>("SetSelectedGameObject")
        .Method<&E::RaycastComparer>("RaycastComparer", kMethodAttributePrivate)
        .Method<&E::RaycastAll>("RaycastAll")
        .Method<&E::IsPointerOverAnyGameObject>("IsPointerOverGameObject")
        .Method<&E::IsPointerOverGameObject>("IsPointerOverGameObject")
        .Method<&E::OnEnable>("OnEnable", kHook)
        .Method<&E::OnDisable>("OnDisable", kHook)
        .Method<&E::Update>("Update", kHook)
        .Method<&E::ChangeEventModule>("ChangeEventModule")
        .Method<&E::ToString>("ToString", kMethodAttributePublic | kMethodAttributeVirtual);
}
} // namespace UIPackage
