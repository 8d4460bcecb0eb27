#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/events/SerializableEvents.h"
#include "ui_package/controls/Selectable.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
struct BaseEventData;
struct PointerEventData;

// The click event of a button.
struct ButtonClickedEvent : OxlenEngine::SerializableEvent<>
{
};

// The simplest control: a left click, or a submit from navigation, raises its click event; a submit also
// shows the pressed look for one fade duration.
struct Button : Selectable
{
    ButtonClickedEvent* m_OnClick;

    void Construct();

    ButtonClickedEvent* get_onClick() { return m_OnClick; }
    void set_onClick(ButtonClickedEvent* value) { m_OnClick = value; }

    // The click event, when the button is active and interactable.
    void Press();
    // Left clicks only.
    virtual void OnPointerClick(PointerEventData* eventData);
    // The click, then, while still active and interactable, the pressed look faded in and the coroutine
    // that shows the current state again after one fade duration of unscaled time.
    virtual void OnSubmit(BaseEventData* eventData);
    script_runtime::ScriptIterator OnFinishSubmit();
};

void RegisterButton(script_runtime::ImageBuilder& image);
} // namespace UIPackage
