/*
 * Switches between a scene's panels. The methods that show a panel differ in how they pick an
 * entry and pass that test to the Show template, which records the previous panel, brings in the
 * match, puts the others away and moves the focus. Openers reach it by name: Start gives each
 * button the name of a toggle shortcut, and the registration at the end supplies methods under
 * such names. currentPanel, previousPanel and the standalone marker carry the state from one call
 * to the next.
 */
#include "game/flow/ScreenSwitcher.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/SceneController.h"
#include "game/input/MenuNavigator.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/panels/UIPanelBase.h"
#include "sprite_ui/support/KitCameras.h"
#include "sprite_ui/support/KitObjects.h"

#include <string>
#include <utility>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
using SpriteUI::Exists;

bool HasPanel(PanelEntry* entry)
{
    return Exists(entry->panel);
}

// True for an entry with a kit panel and no further openers; Show sets the standalone marker from
// this.
bool IsStandalone(PanelEntry* entry)
{
    return HasPanel(entry) && (entry->moreOpeners == nullptr || entry->moreOpeners->length == 0);
}

std::string NameOf(api::Object* object)
{
    return Utf8(object->get_name());
}

// The panel's transition of the name, when the entry has a panel.
void StartTransition(PanelEntry* entry, std::string_view name)
{
    if (HasPanel(entry))
        entry->panel->StartTransitionNamed(NewString(name));
}

// The button keeps a target and a method name, not a function, so a press works only if the
// switcher has a method registered under exactly that name.
void Wire(SpriteUI::UIButton* control, ScreenSwitcher* switcher, ScriptingString* method)
{
    if (!Exists(control))
        return;
    control->invokeTarget = switcher;
    control->invokeMethod = method;
}
} // namespace

void ScreenSwitcher::InitializeStatics()
{
    requestedPanel = nullptr;
}

void ScreenSwitcher::Start()
{
    for (uint64_t i = 0; i < Required(entries)->length; ++i)
    {
        PanelEntry* entry = Required((*entries)[i]);
        // Entry 4 gets the toggle prefix followed by 4; its main opener and its further openers
        // share the one name.
        ScriptingString* method =
            NewString(std::string(SceneTexts::kToggleShortcutPrefix) + std::to_string(i));
        Wire(entry->opener, this, method);
        if (entry->moreOpeners != nullptr)
            for (uint64_t j = 0; j < entry->moreOpeners->length; ++j)
                Wire((*entry->moreOpeners)[j], this, method);
    }
    // A current panel set beforehand wins over the default. HideAll leaves currentPanel alone, so
    // ShowCurrent can bring it up afterwards.
    if (Exists(defaultPanel) && !Exists(currentPanel))
        currentPanel = defaultPanel;
    HideAll();
}

// Without a match every entry is hidden, currentPanel keeps its old value and the navigator
// receives null. With several matches each is brought in and the last one becomes current.
template <typename Match> void ScreenSwitcher::Show(Match matches)
{
    // Has to come first, since the loop below overwrites currentPanel.
    RememberPrevious();
    api::GameObject* shown = nullptr;
    for (uint64_t i = 0; i < Required(entries)->length; ++i)
    {
        PanelEntry* entry = Required((*entries)[i]);
        if (matches(i, entry))
        {
            StartTransition(entry, SceneTexts::kShowTransition);
            SetStandaloneMarker(IsStandalone(entry));
            currentPanel = entry->panelObject;
            shown = entry->panelObject;
        }
        else
        {
            Required(entry->panelObject)->SetActive(false);
            StartTransition(entry, SceneTexts::kHideTransition);
        }
    }
    // Keys and pads reach the shown panel's controls, which the navigator found hidden when it scanned.
    if (holdsFocus)
        MenuNavigator::HoldFocusIn(shown);
    else
        MenuNavigator::FocusPanel(shown);
}

void ScreenSwitcher::ShowPanel(api::GameObject* panelObject)
{
    Show([panelObject](uint64_t, PanelEntry* entry)
         { return api::Object::op_Equality(entry->panelObject, panelObject); });
}

// A negative index or one past the last entry matches nothing, so all panels are hidden.
void ScreenSwitcher::ShowIndex(int32_t index)
{
    Show([index](uint64_t i, PanelEntry*) { return index >= 0 && i == static_cast<uint64_t>(index); });
}

// A null name matches nothing, which hides all panels. The wanted name is converted once, ahead of
// the loop.
void ScreenSwitcher::ShowPanelByName(ScriptingString* name)
{
    const std::string wanted = name != nullptr ? Utf8(name) : std::string();
    Show([&](uint64_t, PanelEntry* entry)
         { return name != nullptr && Exists(entry->panelObject) && NameOf(entry->panelObject) == wanted; });
}

// The marker is off after Show brought in an entry with further openers or without a kit panel.
// The next press then goes back, whatever its index, and once Back has switched the marker on, the
// press after that shows a panel by index again.
void ScreenSwitcher::ToggleIndex(int32_t index)
{
    if (Exists(standaloneMarker) && !standaloneMarker->get_activeSelf())
        Back();
    else
        ShowIndex(index);
}

void ScreenSwitcher::Back()
{
    // The argument is read before Show records the panel being left as the new previous one. With
    // kit panels on both, repeated calls therefore alternate: from B with A before it, the first
    // goes to A and the second to B.
    ShowPanel(previousPanel);
    if (!Exists(currentPanel))
        return;
    const std::string current = NameOf(currentPanel);
    for (uint64_t i = 0; i < entries->length; ++i)
    {
        PanelEntry* entry = (*entries)[i];
        // Show has just set the marker by the entry's openers; here it goes on for an entry with a
        // kit panel even if that one has further openers.
        if (Exists(entry->panelObject) && NameOf(entry->panelObject) == current && HasPanel(entry) &&
            Exists(standaloneMarker))
            standaloneMarker->SetActive(true);
    }
}

void ScreenSwitcher::HideAll()
{
    for (uint64_t i = 0; i < Required(entries)->length; ++i)
    {
        PanelEntry* entry = Required((*entries)[i]);
        Required(entry->panelObject)->SetActive(false);
        StartTransition(entry, SceneTexts::kHideTransition);
    }
}

// An entry without a kit panel is not remembered, so Back passes over it: going from A to such a C
// and on to D leaves A as the previous panel. A current panel that belongs to no entry changes
// nothing.
void ScreenSwitcher::RememberPrevious()
{
    for (uint64_t i = 0; i < Required(entries)->length; ++i)
    {
        PanelEntry* entry = (*entries)[i];
        if (api::Object::op_Equality(entry->panelObject, currentPanel))
        {
            if (HasPanel(entry))
                previousPanel = currentPanel;
            return;
        }
    }
}

void ScreenSwitcher::SetStandaloneMarker(bool on)
{
    if (Exists(standaloneMarker))
        standaloneMarker->SetActive(on);
}

void ScreenSwitcher::EnsureCurrentActive()
{
    // Tests the whole hierarchy but sets the panel's own flag, so under an inactive parent the
    // panel stays hidden.
    if (Exists(currentPanel) && !currentPanel->get_activeInHierarchy())
        currentPanel->SetActive(true);
}

void ScreenSwitcher::ShowFixedPanel()
{
    ShowPanelByName(NewString(SceneTexts::kFixedPanelName));
}

// Does nothing, background included, when no panel is requested or the current one already bears
// that name. The request is not cleared here, so ShowCurrentUnlessRequested goes on holding back.
void ScreenSwitcher::ShowRequestedPanel()
{
    if (requestedPanel == nullptr || (Exists(currentPanel) && NameOf(currentPanel) == Utf8(requestedPanel)))
        return;
    if (SceneController::Instance != nullptr)
        if (api::Camera* camera = SpriteUI::CameraOf(Required(SceneController::get_MainObject())))
            camera->set_backgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
    ShowPanelByName(requestedPanel);
}

void ScreenSwitcher::ShowCurrent()
{
    if (Exists(currentPanel))
        ShowPanel(currentPanel);
}

void ScreenSwitcher::ShowCurrentUnlessRequested()
{
    if (requestedPanel == nullptr)
        ShowCurrent();
}

// Drops the object references of this switcher. The static requestedPanel stays, since it has to
// last into the next scene.
void ScreenSwitcher::Cleanup()
{
    defaultPanel = nullptr;
    entries = nullptr;
    standaloneMarker = nullptr;
    currentPanel = nullptr;
    previousPanel = nullptr;
}

namespace
{
// Registers one method without parameters for each index from 0 to 26, because a call by name
// alone has no index to pass.
template <int32_t... Indices>
void RegisterShowShortcuts(script_runtime::ClassBuilder<ScreenSwitcher>& builder,
                           std::integer_sequence<int32_t, Indices...>)
{
    (builder.Method<&ScreenSwitcher::ShowShortcut<Indices>>(
         (std::string(SceneTexts::kShowShortcutPrefix) + std::to_string(Indices)).c_str()),
     ...);
}

// Start wires openers to these names, so an entry's index has to stay below kToggleShortcuts, 37,
// to find its method.
template <int32_t... Indices>
void RegisterToggleShortcuts(script_runtime::ClassBuilder<ScreenSwitcher>& builder,
                             std::integer_sequence<int32_t, Indices...>)
{
    (builder.Method<&ScreenSwitcher::ToggleShortcut<Indices>>(
         (std::string(SceneTexts::kToggleShortcutPrefix) + std::to_string(Indices)).c_str()),
     ...);
}
} // namespace

void RegisterScreenSwitcher(script_runtime::ImageBuilder& image)
{
    image.Class<PanelEntry, ScriptingObject>("", "PanelEntry")
        .Flags(kTypeAttributeSerializable)
        .Field<&PanelEntry::panelObject>("panelObject")
        .Field<&PanelEntry::opener>("opener")
        .Field<&PanelEntry::panel>("panel")
        .Field<&PanelEntry::moreOpeners>("moreOpeners");
    auto builder = image.Class<ScreenSwitcher, api::MonoBehaviour>("", "ScreenSwitcher");
    // Cleanup is registered as OnDestroy, the name under which the engine calls it when the
    // component is destroyed.
    builder.Field<&ScreenSwitcher::defaultPanel>("defaultPanel")
        .Field<&ScreenSwitcher::entries>("entries")
        .Field<&ScreenSwitcher::standaloneMarker>("standaloneMarker")
        .Field<&ScreenSwitcher::currentPanel>("currentPanel")
        .Field<&ScreenSwitcher::previousPanel>("previousPanel")
        .Field<&ScreenSwitcher::holdsFocus>("holdsFocus")
        .StaticField("requestedPanel", &ScreenSwitcher::requestedPanel)
        .Method<&ScreenSwitcher::Start>("Start")
        .Method<&ScreenSwitcher::ShowPanel>("ShowPanel")
        .Method<&ScreenSwitcher::ShowIndex>("ShowIndex")
        .Method<&ScreenSwitcher::ShowPanelByName>("ShowPanelByName")
        .Method<&ScreenSwitcher::ToggleIndex>("ToggleIndex")
        .Method<&ScreenSwitcher::Back>("Back")
        .Method<&ScreenSwitcher::HideAll>("HideAll")
        .Method<&ScreenSwitcher::RememberPrevious>("RememberPrevious")
        .Method<&ScreenSwitcher::SetStandaloneMarker>("SetStandaloneMarker")
        .Method<&ScreenSwitcher::EnsureCurrentActive>("EnsureCurrentActive")
        .Method<&ScreenSwitcher::ShowFixedPanel>("ShowFixedPanel")
        .Method<&ScreenSwitcher::ShowRequestedPanel>("ShowRequestedPanel")
        .Method<&ScreenSwitcher::ShowCurrent>("ShowCurrent")
        .Method<&ScreenSwitcher::ShowCurrentUnlessRequested>("ShowCurrentUnlessRequested")
        .Method<&ScreenSwitcher::Cleanup>("OnDestroy");
    RegisterShowShortcuts(builder, std::make_integer_sequence<int32_t, ScreenSwitcher::kShowShortcuts>());
    RegisterToggleShortcuts(builder, std::make_integer_sequence<int32_t, ScreenSwitcher::kToggleShortcuts>());
    ScreenSwitcher::InitializeStatics();
}
} // namespace Morrowcart
