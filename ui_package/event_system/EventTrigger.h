#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/events/SerializableEvents.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "ui_package/event_system/EventData.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
// The event kinds a trigger entry reacts to, numbered as the dispatcher's table of event functions.
enum class EventTriggerType : int32_t
{
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    InitializePotentialDrag = 5,
    BeginDrag = 6,
    Drag = 7,
    EndDrag = 8,
    Drop = 9,
    Scroll = 10,
    UpdateSelected = 11,
    Select = 12,
    Deselect = 13,
    Move = 14,
    Submit = 15,
    Cancel = 16,
};

// The callbacks of a trigger entry, given the event's record.
struct TriggerEvent : OxlenEngine::SerializableEvent<BaseEventData*>
{
};

// One kind of event and what it calls.
struct EventTriggerEntry : ScriptingObject
{
    EventTriggerType eventID;
    TriggerEvent* callback;

    // A pointer click calling nothing yet.
    void Construct();
};

// Hooks callbacks to every kind of event without code: a handler of all seventeen kinds, it calls the
// callbacks of its entries for each event that reaches it, in list order. Being a handler of every kind, it
// stops the hierarchy walks at its game object.
struct EventTrigger : OxlenEngine::MonoBehaviour
{
    ScriptingList<EventTriggerEntry*>* m_Delegates;
    ScriptingList<EventTriggerEntry*>* delegates;

    // The entries; an empty list is made on the first read when none was loaded.
    ScriptingList<EventTriggerEntry*>* get_triggers();
    void set_triggers(ScriptingList<EventTriggerEntry*>* value) { m_Delegates = value; }

    // The callbacks of the entries of the kind. The entry count is taken once and every entry is read
    // again from the list: a null entry, or an entry removed meanwhile, raises the list's error.
    void Execute(EventTriggerType id, BaseEventData* eventData);

    virtual void OnPointerEnter(PointerEventData* eventData);
    virtual void OnPointerExit(PointerEventData* eventData);
    virtual void OnDrag(PointerEventData* eventData);
    virtual void OnDrop(PointerEventData* eventData);
    virtual void OnPointerDown(PointerEventData* eventData);
    virtual void OnPointerUp(PointerEventData* eventData);
    virtual void OnPointerClick(PointerEventData* eventData);
    virtual void OnSelect(BaseEventData* eventData);
    virtual void OnDeselect(BaseEventData* eventData);
    virtual void OnScroll(PointerEventData* eventData);
    virtual void OnMove(AxisEventData* eventData);
    virtual void OnUpdateSelected(BaseEventData* eventData);
    virtual void OnInitializePotentialDrag(PointerEventData* eventData);
    virtual void OnBeginDrag(PointerEventData* eventData);
    virtual void OnEndDrag(PointerEventData* eventData);
    virtual void OnSubmit(BaseEventData* eventData);
    virtual void OnCancel(BaseEventData* eventData);
};

void RegisterEventTrigger(script_runtime::ImageBuilder& image);
} // namespace UIPackage
