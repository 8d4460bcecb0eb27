/*
 * Drives a list of named toggles through three parallel arrays: the entries of the shared
 * NamedToggleList, the panel's buttons and its markers, matched by index. Init binds each button
 * to a handler name ending in its index, and the registered handlers pass that index to Select.
 * Select changes the flags in the shared entries directly, so Continue only has to ask the list to
 * store them. Confirm, Continue and Back are the ways out.
 */
#include "game/screens/ToggleListPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/NamedToggleList.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/MenuPanelParts.h"
#include "game/screens/MenuTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/SaveTextFormat.h"
#include "sprite_ui/controls/UIButton.h"

#include <string>

namespace Morrowcart
{
namespace
{
ScriptingArrayOf<NamedToggleEntry*>* ToggleEntries()
{
    return Required(Required(NamedToggleList::get_Instance())->entries);
}

NamedToggleEntry* ToggleEntry(int32_t index)
{
    return Required(MenuElement(ToggleEntries(), index));
}

// Display text, separator, the plus sign for a positive value, the value as a float's default text, suffix.
std::string InfoLine(const NamedToggleEntry& entry)
{
    // A negative value brings its minus sign with the number's text, so only values above zero
    // need a sign added; zero shows none.
    std::string line = Utf8(entry.label) + std::string(MenuTexts::kInfoSeparator);
    if (entry.value > 0.0f)
        line += MenuTexts::kPlusSign;
    return line + ValueText(StoredValue(entry.value)) + std::string(MenuTexts::kValueSuffix);
}
} // namespace

void ToggleListPanel::Init()
{
    ScriptingArrayOf<NamedToggleEntry*>* entries = ToggleEntries();
    // The entry count drives the loop, so the buttons and markers must cover at least as many
    // indices as there are entries.
    for (int32_t i = 0; static_cast<uint64_t>(i) < entries->length; ++i)
    {
        const int32_t progress = GoalsDone();
        NamedToggleEntry* entry = ToggleEntry(i);
        SpriteUI::UIButton* button = MenuElement(entryButtons, i);
        // With goalsNeeded 3, two goals done give grey and three give white; Select applies the
        // same comparison.
        ColourControlLabel(button, progress < entry->goalsNeeded ? kMenuGrey : kMenuWhite);
        button->set_Text(entry->name);
        Required(MenuElement(markers, i))->SetActive(entry->on);
        button->invokeTarget = this;
        button->invokeMethod = NewString(std::string(MenuTexts::kToggleHandlerPrefix) + std::to_string(i));
    }
    // No handler has index -1, so the first tap after Init shows information and never switches an
    // entry.
    current = -1;
    Required(infoPanel)->SetActive(false);
}

void ToggleListPanel::Select(int32_t index)
{
    const int32_t progress = GoalsDone();
    Required(infoPanel)->SetActive(true);
    NamedToggleEntry* entry = ToggleEntry(index);
    const bool closed = progress < entry->goalsNeeded;
    // From current -1, a tap on open entry 2 shows its line and a second tap flips it. Tapping 4
    // in between makes the next tap on 2 show the line again. A closed entry always stops here, so
    // its flag cannot change.
    if (index != current || closed)
    {
        current = index;
        Required(infoText)->set_Text(
            NewString(closed ? MissingProgressText(entry->goalsNeeded, progress) : InfoLine(*entry)));
        return;
    }
    entry->on = !entry->on;
    Required(MenuElement(markers, index))->SetActive(entry->on);
}

void ToggleListPanel::Confirm()
{
    // The run is started and its option chosen before Save, so that the save follows both changes.
    GameStateStore::StartScriptedRun();
    GameStateStore::ChooseOption2();
    GameStateStore::Save(true, true);
    GameStateStore::RunMode = true;
    GameStateStore::SaveGroupA(true);
    Required(switcher)->ShowPanelByName(confirmPanel);
}

void ToggleListPanel::Continue()
{
    Required(NamedToggleList::get_Instance())->SaveOnEntries(true);
    Required(switcher)->ShowPanelByName(continuePanel);
}

void ToggleListPanel::Back()
{
    Required(Required(SceneController::Instance)->menuPanel1)->SetActive(true);
    // A missing switcher is tolerated here, unlike in Confirm and Continue; then only the menu
    // panel is shown.
    OxlenEngine::GameObject* shown = switcher != nullptr ? switcher->currentPanel : nullptr;
    if (OxlenEngine::Object::op_Implicit(shown) && get_transform()->IsChildOf(shown->get_transform()))
        shown->SetActive(false);
}

void RegisterToggleListPanel(script_runtime::ImageBuilder& image)
{
    auto panel = image.Class<ToggleListPanel, OxlenEngine::MonoBehaviour>("", "ToggleListPanel");
    panel.Field<&ToggleListPanel::switcher>("switcher")
        .Field<&ToggleListPanel::continuePanel>("continuePanel")
        .Field<&ToggleListPanel::confirmPanel>("confirmPanel")
        .Field<&ToggleListPanel::current>("current")
        .Field<&ToggleListPanel::entryButtons>("entryButtons")
        .Field<&ToggleListPanel::markers>("markers")
        .Field<&ToggleListPanel::infoPanel>("infoPanel")
        .Field<&ToggleListPanel::infoText>("infoText")
        .Method<&ToggleListPanel::Init>("Init")
        .Method<&ToggleListPanel::Init>("Start")
        .Method<&ToggleListPanel::Select>("Select");
    // The prefix must be the one Init builds its handler names from; the sequence covers indices 0
    // to 9.
    RegisterSelectHandlers<ToggleListPanel>(
        panel, MenuTexts::kToggleHandlerPrefix,
        std::make_integer_sequence<int32_t, ToggleListPanel::kHandlerCount>());
    panel.Method<&ToggleListPanel::Confirm>("Confirm")
        .Method<&ToggleListPanel::Continue>("Continue")
        .Method<&ToggleListPanel::Back>("Back");
}
} // namespace Morrowcart
