#include "ui_package/event_system/EventTrigger.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventInterfaces.h"

namespace UIPackage
{
namespace api = OxlenEngine;

void EventTriggerEntry::Construct()
{
    eventID = EventTriggerType::PointerClick;
    callback = script_runtime::New<TriggerEvent>();
    callback->Construct();
}

ScriptingList<EventTriggerEntry*>* EventTrigger::get_triggers()
{
    if (m_Delegates == nullptr)
        m_Delegates = script_runtime::New<ScriptingList<EventTriggerEntry*>>();
    return m_Delegates;
}

void EventTrigger::Execute(EventTriggerType id, BaseEventData* eventData)
{
    const int32_t count = get_triggers()->GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        EventTriggerEntry* entry = (*get_triggers())[i];
        if (entry == nullptr)
            script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
        if (entry->eventID == id && entry->callback != nullptr)
            entry->callback->Invoke(eventData);
    }
}

void EventTrigger::OnPointerEnter(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerEnter, eventData);
}

void EventTrigger::OnPointerExit(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerExit, eventData);
}

void EventTrigger::OnDrag(PointerEventData* eventData)
{
    Execute(EventTriggerType::Drag, eventData);
}

void EventTrigger::OnDrop(PointerEventData* eventData)
{
    Execute(EventTriggerType::Drop, eventData);
}

void EventTrigger::OnPointerDown(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerDown, eventData);
}

void EventTrigger::OnPointerUp(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerUp, eventData);
}

void EventTrigger::OnPointerClick(PointerEventData* eventData)
{
    Execute(EventTriggerType::PointerClick, eventData);
}

void EventTrigger::OnSelect(BaseEventData* eventData)
{
    Execute(EventTriggerType::Select, eventData);
}

void EventTrigger::OnDeselect(BaseEventData* eventData)
{
    Execute(EventTriggerType::Deselect, eventData);
}

void EventTrigger::OnScroll(PointerEventData* eventData)
{
    Execute(EventTriggerType::Scroll, eventData);
}

void EventTrigger::OnMove(AxisEventData* eventData)
{
    Execute(EventTriggerType::Move, eventData);
}

void EventTrigger::OnUpdateSelected(BaseEventData* eventData)
{
    Execute(EventTriggerType::UpdateSelected, eventData);
}

void EventTrigger::OnInitializePotentialDrag(PointerEventData* eventData)
{
    Execute(EventTriggerType::InitializePotentialDrag, eventData);
}

void EventTrigger::OnBeginDrag(PointerEventData* eventData)
{
    Execute(EventTriggerType::BeginDrag, eventData);
}

void EventTrigger::OnEndDrag(PointerEventData* eventData)
{
    Execute(EventTriggerType::EndDrag, eventData);
}

void EventTrigger::OnSubmit(BaseEventData* eventData)
{
    Execute(EventTriggerType::Submit, eventData);
}

void EventTrigger::OnCancel(BaseEventData* eventData)
{
    Execute(EventTriggerType::Cancel, eventData);
}

void RegisterEventTrigger(script_runtime::ImageBuilder& image)
{
    ScriptingClass* serializeField =
        script_runtime::FindImage(api::kOxlenEngineImageName)->FindClass("OxlenEngine", "SerializeField");
    auto* menu = script_runtime::New<api::ComponentMenuAttribute>();
    menu->ConstructPath(script_runtime::NewStringFromUtf8(Texts::kEventTriggerMenu));
    auto* formerDelegates = script_runtime::New<api::FormerlySerializedAsAttribute>();
    formerDelegates->Construct(script_runtime::NewStringFromUtf8("delegates"));
    constexpr uint16_t kVirtual = kMethodAttributePublic | kMethodAttributeVirtual;
    image.Enum<EventTriggerType>(kEventSystemsNamespace, "EventTriggerType");

    using T = EventTrigger;
    ScriptingClass* trigger =
        image.Class<T, api::MonoBehaviour>(kEventSystemsNamespace, "EventTrigger")
            .AttributeObject(menu)
            .Implements(script_runtime::ClassOf<IPointerEnterHandler>())
            .Implements(script_runtime::ClassOf<IPointerExitHandler>())
            .Implements(script_runtime::ClassOf<IPointerDownHandler>())
            .Implements(script_runtime::ClassOf<IPointerUpHandler>())
            .Implements(script_runtime::ClassOf<IPointerClickHandler>())
            .Implements(script_runtime::ClassOf<IInitializePotentialDragHandler>())
            .Implements(script_runtime::ClassOf<IBeginDragHandler>())
            .Implements(script_runtime::ClassOf<IDragHandler>())
            .Implements(script_runtime::ClassOf<IEndDragHandler>())
            .Implements(script_runtime::ClassOf<IDropHandler>())
            .Implements(script_runtime::ClassOf<IScrollHandler>())
            .Implements(script_runtime::ClassOf<IUpdateSelectedHandler>())
            .Implements(script_runtime::ClassOf<ISelectHandler>())
            .Implements(script_runtime::ClassOf<IDeselectHandler>())
            .Implements(script_runtime::ClassOf<IMoveHandler>())
            .Implements(script_runtime::ClassOf<ISubmitHandler>())
            .Implements(script_runtime::ClassOf<ICancelHandler>())
            .Field<&T::m_Delegates>("m_Delegates", kFieldAttributePrivate)
            .FieldAttribute(serializeField)
            .FieldAttributeObject(formerDelegates)
            .Field<&T::delegates>("delegates", kFieldAttributePublic | kFieldAttributeNotSerialized)
            .FieldAttributeObject(script_runtime::NewObsoleteAttribute(Texts::kTriggerDelegatesObsolete))
            .Method<&T::get_triggers>("get_triggers")
            .Method<&T::set_triggers>("set_triggers")
            .Method<&T::Execute>("Execute", kMethodAttributePrivate)
            .Method<&T::OnPointerEnter>("OnPointerEnter", kVirtual)
            .Method<&T::OnPointerExit>("OnPointerExit", kVirtual)
            .Method<&T::OnDrag>("OnDrag", kVirtual)
            .Method<&T::OnDrop>("OnDrop", kVirtual)
            .Method<&T::OnPointerDown>("OnPointerDown", kVirtual)
            .Method<&T::OnPointerUp>("OnPointerUp", kVirtual)
            .Method<&T::OnPointerClick>("OnPointerClick", kVirtual)
            .Method<&T::OnSelect>("OnSelect", kVirtual)
            .Method<&T::OnDeselect>("OnDeselect", kVirtual)
            .Method<&T::OnScroll>("OnScroll", kVirtual)
            .Method<&T::OnMove>("OnMove", kVirtual)
            .Method<&T::OnUpdateSelected>("OnUpdateSelected", kVirtual)
            .Method<&T::OnInitializePotentialDrag>("OnInitializePotentialDrag", kVirtual)
            .Method<&T::OnBeginDrag>("OnBeginDrag", kVirtual)
            .Method<&T::OnEndDrag>("OnEndDrag", kVirtual)
            .Method<&T::OnSubmit>("OnSubmit", kVirtual)
            .Method<&T::OnCancel>("OnCancel", kVirtual)
            .Get();
    image
        .Class<TriggerEvent, api::SerializableEvent<BaseEventData*>>(
            "", "TriggerEvent", kTypeAttributePublic | kTypeAttributeSerializable)
        .Constructor<&TriggerEvent::Construct>()
        .NestedIn(trigger);
    using E = EventTriggerEntry;
    // The image holds one nested class of a name, and the stencil material cache's entry has "Entry": the
    // trigger's entry is a class of the namespace.
    image
        .Class<E, ScriptingObject>(kEventSystemsNamespace, "Entry",
                                   kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&E::eventID>("eventID")
        .Field<&E::callback>("callback")
        .Constructor<&E::Construct>();
}
} // namespace UIPackage
