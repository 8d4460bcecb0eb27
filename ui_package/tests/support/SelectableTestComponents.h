#pragma once
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "ui_package/controls/Button.h"
#include "ui_package/controls/Selectable.h"
#include "ui_package/event_system/EventTrigger.h"

#include <sstream>
#include <string>
#include <vector>

// The selectable classes of the test image: a button that traces every state it is asked to show, a
// selectable whose right neighbour a test names (an override of the finder), and the receiver of the
// controls' events.

// "<state> instant" or "<state> faded" per transition, in order.
inline std::vector<std::string> g_Transitions;

struct TracingButton : UIPackage::Button
{
    void DoStateTransition(SelectionState state, bool instant) override
    {
        g_Transitions.push_back(std::to_string(static_cast<int>(state)) + (instant ? " instant" : " faded"));
        UIPackage::Button::DoStateTransition(state, instant);
    }
};

struct NamedNeighbourSelectable : UIPackage::Selectable
{
    UIPackage::Selectable* rightNeighbour;

    UIPackage::Selectable* FindSelectableOnRight() override { return rightNeighbour; }
};

// "<label>:click", "<label>:on", "<label>:off", "<label>:<value>", "<label>:<text>" or "<label>:trigger" per
// event received, in order.
inline std::vector<std::string> g_ControlEvents;

struct ControlEventReceiver : ScriptingObject
{
    ScriptingString* label;
    // A trigger whose entries a trigger callback removes, when set.
    UIPackage::EventTrigger* shortened;

    void Clicked() { g_ControlEvents.push_back(script_runtime::StringToUtf8(label) + ":click"); }
    void Changed(bool on)
    {
        g_ControlEvents.push_back(script_runtime::StringToUtf8(label) + (on ? ":on" : ":off"));
    }
    void ChangedValue(float value)
    {
        std::ostringstream text;
        text << script_runtime::StringToUtf8(label) << ":" << value;
        g_ControlEvents.push_back(text.str());
    }
    void ChangedIndex(int32_t value)
    {
        g_ControlEvents.push_back(script_runtime::StringToUtf8(label) + ":" + std::to_string(value));
    }
    void Triggered(UIPackage::BaseEventData*)
    {
        g_ControlEvents.push_back(script_runtime::StringToUtf8(label) + ":trigger");
        if (shortened != nullptr)
            shortened->get_triggers()->Clear();
    }
    void ChangedText(ScriptingString* text)
    {
        g_ControlEvents.push_back(script_runtime::StringToUtf8(label) + ":" +
                                  script_runtime::StringToUtf8(text));
    }
};

// An input field's validation delegate's target: letters upper-cased, '#' refused, the rest as typed.
struct UpperCaser : ScriptingObject
{
    char16_t Validate(ScriptingString*, int32_t, char16_t added)
    {
        if (added == u'#')
            return 0;
        return added >= u'a' && added <= u'z' ? static_cast<char16_t>(added - u'a' + u'A') : added;
    }
};

// A toggle's fields as data of an earlier layout stored them, under their former names.
struct FormerToggleFields : OxlenEngine::MonoBehaviour
{
    UIPackage::Selectable::Transition transition;
    UIPackage::ColorBlock colors;
    UIPackage::Graphic* m_HighlightGraphic;
    bool m_IsActive;
};

inline void RegisterSelectableTestComponents(script_runtime::ImageBuilder& image)
{
    image.Class<TracingButton, UIPackage::Button>("Tests", "TracingButton")
        .Constructor<&TracingButton::Construct>();
    image.Class<NamedNeighbourSelectable, UIPackage::Selectable>("Tests", "NamedNeighbourSelectable")
        .Field<&NamedNeighbourSelectable::rightNeighbour>("rightNeighbour")
        .Constructor<&NamedNeighbourSelectable::Construct>();
    image.Class<FormerToggleFields, OxlenEngine::MonoBehaviour>("Tests", "FormerToggleFields")
        .Field<&FormerToggleFields::transition>("transition")
        .Field<&FormerToggleFields::colors>("colors")
        .Field<&FormerToggleFields::m_HighlightGraphic>("m_HighlightGraphic")
        .Field<&FormerToggleFields::m_IsActive>("m_IsActive");
    image.Class<ControlEventReceiver, ScriptingObject>("Tests", "ControlEventReceiver")
        .Field<&ControlEventReceiver::label>("label")
        .Field<&ControlEventReceiver::shortened>("shortened")
        .Method<&ControlEventReceiver::Clicked>("Clicked")
        .Method<&ControlEventReceiver::Changed>("Changed")
        .Method<&ControlEventReceiver::ChangedValue>("ChangedValue")
        .Method<&ControlEventReceiver::ChangedIndex>("ChangedIndex")
        .Method<&ControlEventReceiver::Triggered>("Triggered")
        .Method<&ControlEventReceiver::ChangedText>("ChangedText");
    image.Class<UpperCaser, ScriptingObject>("Tests", "UpperCaser").Method<&UpperCaser::Validate>("Validate");
}
