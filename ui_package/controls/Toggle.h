#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/events/SerializableEvents.h"
#include "ui_package/controls/Selectable.h"
#include "ui_package/core/CanvasUpdateRegistry.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
struct BaseEventData;
struct Graphic;
struct PointerEventData;
struct ToggleGroup;

// The event of a toggle's new state.
struct ToggleEvent : OxlenEngine::SerializableEvent<bool>
{
};

// The on/off control: a click or a submit flips it; its graphic fades in while on and out while off, and
// its event reports each new state. Toggles of one group are radio buttons.
struct Toggle : Selectable
{
    enum class ToggleTransition : int32_t
    {
        None = 0,
        Fade = 1,
    };

    // The fade of the graphic when the state shows with a fade.
    static constexpr float kFadeDuration = 0.1f;

    ToggleTransition toggleTransition;
    Graphic* graphic;
    ToggleGroup* m_Group;
    ToggleEvent* onValueChanged;
    bool m_IsOn;

    // A fading toggle, off, with a new event.
    void Construct();

    ToggleGroup* get_group() { return m_Group; }
    // Leaves the old group, joins the new one while active (switching its others off when on), then shows
    // the state at once.
    void set_group(ToggleGroup* value);
    bool get_isOn() { return m_IsOn; }
    void set_isOn(bool value) { Set(value, true); }
    // Nothing for the value it has. Else the new state, kept on in a group whose last toggle on may not go
    // off; the group's others go off when it is on; the graphic shows it; the event reports it when asked.
    void Set(bool value, bool sendCallback);
    void SetWithCallback(bool value) { Set(value, true); }

    virtual void OnPointerClick(PointerEventData* eventData);
    virtual void OnSubmit(BaseEventData* eventData);
    // Flips the state while active and interactable.
    void InternalToggle();
    // The graphic's alpha to 1 when on, 0 when off, at once or over kFadeDuration of unscaled time.
    void PlayEffect(bool instant);
    void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    // The state an animation left in the graphic's alpha runs through Set (the group's rules, the fade back,
    // the event), then the selectable's handling.
    void OnDidApplyAnimationProperties() override;

    void Rebuild(CanvasUpdate) {}
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
};

// Toggles that act as radio buttons: one on switches the others off, and unless switching off is allowed,
// the last one on stays on. It lists the enabled toggles that belong to it.
struct ToggleGroup : UIBehaviour
{
    bool m_AllowSwitchOff;
    ScriptingList<Toggle*>* m_Toggles;

    void Construct();

    bool get_allowSwitchOff() { return m_AllowSwitchOff; }
    void set_allowSwitchOff(bool value) { m_AllowSwitchOff = value; }
    // Every other toggle of the list off, in order; a toggle outside the group raises
    // System.ArgumentException and changes nothing.
    void NotifyToggleOn(Toggle* toggle);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn();
    // The toggles that are on, in list order, found as the sequence is walked.
    script_runtime::ScriptIterator ActiveToggles();
    // Every toggle off, switching off allowed meanwhile.
    void SetAllTogglesOff();
};

void RegisterToggle(script_runtime::ImageBuilder& image);
} // namespace UIPackage
