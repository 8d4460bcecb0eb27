#include "ui_package/layout/LayoutRebuilder.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ComponentSearch.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/transforms/RectTransformHandle.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/ListPool.h"
#include "ui_package/layout/LayoutInterfaces.h"

#include <string>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;

using ComponentList = ScriptingList<api::Component*>;

// Rebuilders are equal when their roots' hash codes are.
uint64_t HashOfRebuilder(const ScriptingObject* rebuilder)
{
    return static_cast<uint32_t>(static_cast<const LayoutRebuilder*>(rebuilder)->m_CachedHashFromTransform);
}

bool RebuildersEqual(const ScriptingObject* held, const ScriptingObject* element)
{
    return element != nullptr &&
           script_runtime::IsSubclassOf(element->GetClass(), script_runtime::ClassOf<LayoutRebuilder>()) &&
           static_cast<const LayoutRebuilder*>(held)->m_CachedHashFromTransform ==
               static_cast<const LayoutRebuilder*>(element)->m_CachedHashFromTransform;
}

constexpr SetEquality kRebuilderEquality = {&HashOfRebuilder, &RebuildersEqual};

constexpr ICanvasElement::Calls kRebuilderCalls = {
    ICanvasElement::kCallsOf<LayoutRebuilder>.Rebuild,
    ICanvasElement::kCallsOf<LayoutRebuilder>.transform,
    ICanvasElement::kCallsOf<LayoutRebuilder>.LayoutComplete,
    ICanvasElement::kCallsOf<LayoutRebuilder>.GraphicUpdateComplete,
    ICanvasElement::kCallsOf<LayoutRebuilder>.IsDestroyed,
    &kRebuilderEquality,
};

void EnsureRebuilderClassInitialized()
{
    script_runtime::EnsureClassInitialized(script_runtime::ClassOf<LayoutRebuilder>());
}

// Keeps the components the predicate holds for, in their order.
template <typename Predicate> void KeepComponentsWhere(ComponentList* components, Predicate keep)
{
    int32_t kept = 0;
    for (int32_t i = 0; i < components->GetCount(); ++i)
        if (keep((*components)[i]))
            (*components)[kept++] = (*components)[i];
    while (components->GetCount() > kept)
        components->RemoveAt(components->GetCount() - 1);
}

api::RectTransform* RectChild(api::RectTransform* rect, int32_t index)
{
    return api::AsInstanceOf<api::RectTransform>(rect->GetChild(index));
}
} // namespace

bool IsDisabledBehaviour(api::Component* component)
{
    return IsInstanceOfClass(script_runtime::ClassOf<api::Behaviour>(), component) &&
           !static_cast<api::Behaviour*>(component)->get_isActiveAndEnabled();
}

void StripDisabledBehavioursFromList(ComponentList* components)
{
    KeepComponentsWhere(components,
                        [](api::Component* component) { return !IsDisabledBehaviour(component); });
}

void GetComponentsImplementing(api::Component* component, ScriptingClass* interfaceClass,
                               ComponentList* components)
{
    component->GetComponentsForListInternal(ScriptingClassGetTypeObject(interfaceClass), components);
}

void GetEnabledComponentsImplementing(api::RectTransform* rect, ScriptingClass* interfaceClass,
                                      ComponentList* components)
{
    GetComponentsImplementing(rect, interfaceClass, components);
    StripDisabledBehavioursFromList(components);
}

ComponentsImplementing::ComponentsImplementing(api::Component* component, ScriptingClass* interfaceClass,
                                               bool enabledOnly)
{
    const size_t count =
        GetComponentObjectsOfScriptClass(component, interfaceClass, m_Inline, kInline, enabledOnly);
    if (count > kInline)
    {
        m_List = ListPool<api::Component*>::Get();
        GetComponentsImplementing(component, interfaceClass, m_List);
        if (enabledOnly)
            StripDisabledBehavioursFromList(m_List);
        m_Count = m_List->GetCount();
        return;
    }
    m_Count = static_cast<int32_t>(count);
}

void ComponentsImplementing::ReleaseList()
{
    ListPool<api::Component*>::Release(m_List);
}

void LayoutRebuilder::Initialize(api::RectTransform* controller)
{
    if (controller == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    m_ToRebuild = controller;
    m_CachedHashFromTransform = controller->GetHashCode();
}

void LayoutRebuilder::Clear()
{
    m_ToRebuild = nullptr;
    m_CachedHashFromTransform = 0;
}

api::Transform* LayoutRebuilder::get_transform()
{
    return m_ToRebuild;
}

bool LayoutRebuilder::IsDestroyed()
{
    return IsEngineNull(m_ToRebuild);
}

void LayoutRebuilder::Rebuild(CanvasUpdate executing)
{
    if (executing != CanvasUpdate::Layout)
        return;
    PerformLayoutCalculation(m_ToRebuild, true);
    PerformLayoutControl(m_ToRebuild, true);
    PerformLayoutCalculation(m_ToRebuild, false);
    PerformLayoutControl(m_ToRebuild, false);
}

void LayoutRebuilder::LayoutComplete()
{
    Rebuilders()->Release(this);
}

bool LayoutRebuilder::Equals(ScriptingObject* obj)
{
    return RebuildersEqual(this, obj);
}

ScriptingString* LayoutRebuilder::ToString()
{
    const std::string text = Texts::kLayoutRebuilderPrefix + TextOf(m_ToRebuild);
    return script_runtime::NewStringFromUtf8(text.c_str());
}

ObjectPool* LayoutRebuilder::Rebuilders()
{
    if (s_Rebuilders == nullptr)
        s_Rebuilders = ObjectPool::Make(
            []() -> ScriptingObject* { return script_runtime::New<LayoutRebuilder>(); }, nullptr,
            [](ScriptingObject* rebuilder) { static_cast<LayoutRebuilder*>(rebuilder)->Clear(); });
    return s_Rebuilders;
}

void LayoutRebuilder::PerformLayoutCalculation(api::RectTransform* rect, bool horizontal)
{
    if (IsEngineNull(rect))
        return;
    const ComponentsImplementing components(rect, script_runtime::ClassOf<ILayoutElement>(), true);
    if (components.GetCount() > 0)
    {
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
            PerformLayoutCalculation(RectChild(rect, i), horizontal);
        for (int32_t i = 0; i < components.GetCount(); ++i)
        {
            api::Component* element = components[i];
            const ILayoutElement::Calls& calls = CallsOf<ILayoutElement>(element);
            (horizontal ? calls.CalculateLayoutInputHorizontal : calls.CalculateLayoutInputVertical)(element);
        }
    }
}

void LayoutRebuilder::PerformLayoutControl(api::RectTransform* rect, bool horizontal)
{
    if (IsEngineNull(rect))
        return;
    const ComponentsImplementing components(rect, script_runtime::ClassOf<ILayoutController>(), true);
    if (components.GetCount() > 0)
    {
        for (bool selfControllers : {true, false})
            for (int32_t i = 0; i < components.GetCount(); ++i)
            {
                api::Component* controller = components[i];
                if (Implements<ILayoutSelfController>(controller) != selfControllers)
                    continue;
                const ILayoutController::Calls& calls = CallsOf<ILayoutController>(controller);
                (horizontal ? calls.SetLayoutHorizontal : calls.SetLayoutVertical)(controller);
            }
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
            PerformLayoutControl(RectChild(rect, i), horizontal);
    }
}

bool LayoutRebuilder::HasEnabledComponentImplementing(api::RectTransform* rect,
                                                      ScriptingClass* interfaceClass)
{
    if (IsEngineNull(rect))
        return false;
    return ComponentsImplementing(rect, interfaceClass, true).GetCount() > 0;
}

bool LayoutRebuilder::ValidLayoutGroup(api::RectTransform* parent)
{
    return HasEnabledComponentImplementing(parent, script_runtime::ClassOf<ILayoutGroup>());
}

bool LayoutRebuilder::ValidController(api::RectTransform* layoutRoot)
{
    return HasEnabledComponentImplementing(layoutRoot, script_runtime::ClassOf<ILayoutController>());
}

void LayoutRebuilder::MarkLayoutForRebuild(api::RectTransform* rect)
{
    EnsureRebuilderClassInitialized();
    if (IsEngineNull(rect))
        return;
    api::RectTransform* layoutRoot = rect;
    for (;;)
    {
        auto* parent = api::AsInstanceOf<api::RectTransform>(layoutRoot->get_parent());
        if (!ValidLayoutGroup(parent))
            break;
        layoutRoot = parent;
    }
    // A rect that is its own root takes part in layout only with a controller of its own.
    if (layoutRoot == rect && !ValidController(layoutRoot))
        return;
    MarkLayoutRootForRebuild(layoutRoot);
}

void LayoutRebuilder::MarkLayoutRootForRebuild(api::RectTransform* controller)
{
    if (IsEngineNull(controller))
        return;
    auto* rebuilder = Rebuilders()->GetAs<LayoutRebuilder>();
    rebuilder->Initialize(controller);
    if (!CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(
            script_runtime::ObjectAs<ICanvasElement>(rebuilder)))
        Rebuilders()->Release(rebuilder);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(api::RectTransform* layoutRoot)
{
    EnsureRebuilderClassInitialized();
    auto* rebuilder = Rebuilders()->GetAs<LayoutRebuilder>();
    rebuilder->Initialize(layoutRoot);
    rebuilder->Rebuild(CanvasUpdate::Layout);
    Rebuilders()->Release(rebuilder);
}

void LayoutRebuilder::ReapplyDrivenProperties(api::RectTransform* driven)
{
    MarkLayoutForRebuild(driven);
}

void LayoutRebuilder::StaticConstruct()
{
    ScriptingMethod method =
        ScriptingClassFindMethod(script_runtime::ClassOf<LayoutRebuilder>(), "ReapplyDrivenProperties", 1);
    api::RectTransform::add_reapplyDrivenProperties(static_cast<api::ReapplyDrivenProperties*>(
        api::Delegate::Create(script_runtime::ClassOf<api::ReapplyDrivenProperties>(), nullptr, method)));
}

void RegisterLayoutRebuilder(script_runtime::ImageBuilder& image)
{
    LayoutRebuilder::s_Rebuilders = nullptr;
    constexpr uint16_t kPrivate = kFieldAttributePrivate;
    auto builder =
        image.Class<LayoutRebuilder, ScriptingObject>(kUINamespace, "LayoutRebuilder")
            .Field<&LayoutRebuilder::m_ToRebuild>("m_ToRebuild", kPrivate)
            .Field<&LayoutRebuilder::m_CachedHashFromTransform>("m_CachedHashFromTransform", kPrivate)
            .StaticField("s_Rebuilders", &LayoutRebuilder::s_Rebuilders, kPrivate | kFieldAttributeStatic)
            .StaticConstructor(&LayoutRebuilder::StaticConstruct);
    ImplementCanvasElement(builder, kRebuilderCalls);
    builder.Method<&LayoutRebuilder::Initialize>("Initialize", kMethodAttributePrivate)
        .Method<&LayoutRebuilder::Clear>("Clear", kMethodAttributePrivate)
        .Method<&LayoutRebuilder::Equals>("Equals", kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&LayoutRebuilder::GetHashCode>("GetHashCode",
                                               kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&LayoutRebuilder::ToString>("ToString", kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&LayoutRebuilder::MarkLayoutForRebuild>("MarkLayoutForRebuild")
        .Method<&LayoutRebuilder::ForceRebuildLayoutImmediate>("ForceRebuildLayoutImmediate")
        .Method<&LayoutRebuilder::ReapplyDrivenProperties>("ReapplyDrivenProperties",
                                                           kMethodAttributePrivate);
}
} // namespace UIPackage
