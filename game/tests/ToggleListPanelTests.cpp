/*
 * Checks a menu panel that switches the entries of a list on and off, from wiring its buttons to
 * storing the result and leaving for another panel. The fixture builds the list, the panel and the
 * switcher but does not call Init, so a test can first set the goals done, which decide what Init
 * greys. Taps go through Select, directly or by the handler name wired to a button, and change the
 * entries' on flags, which Continue then writes as one string. Confirm and Back are tested without
 * Init.
 */
#include "game/field/NamedToggleList.h"
#include "game/field/ToggleTexts.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/MenuTexts.h"
#include "game/screens/ToggleListPanel.h"
#include "game/state/PersistenceStore.h"
#include "support/MenuPanelFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{
using Store = Morrowcart::GameStateStore;
using Morrowcart::MenuTexts::kInfoSeparator;
using Morrowcart::MenuTexts::kPlusSign;
using Morrowcart::MenuTexts::kValueSuffix;

// The toggle panel over a list of six entries ("T0" to "T5", shown as "Toggle <i>", entry i needing i goals
// done, "T1" on, values 0, 1.5, -2, 10, 0.25 and 3), ten buttons and markers, the info panel with its label,
// and a switcher over the continue panel "Perks" and the confirm panel "Names".
class ToggleListPanelTest : public MenuPanelTest
{
protected:
    void SetUp() override
    {
        MenuPanelTest::SetUp();
        list = NewComponent<Morrowcart::NamedToggleList>("Toggles");
        list->entries = Morrowcart::NewArray<Morrowcart::NamedToggleEntry*>(6);
        const float values[] = {0.0f, 1.5f, -2.0f, 10.0f, 0.25f, 3.0f};
        for (int32_t i = 0; i < 6; ++i)
        {
            auto* entry = script_runtime::New<Morrowcart::NamedToggleEntry>();
            entry->name = S("T" + std::to_string(i));
            entry->label = S("Toggle " + std::to_string(i));
            // The values cover the three ways a number is shown: 1.5 gets a plus sign, 0 gets none
            // and -2 carries its own minus.
            entry->value = values[i];
            entry->on = i == 1;
            // With g goals done, entries 0 to g are open and the rest closed: 2 done leaves
            // entries 3, 4 and 5 closed.
            entry->goalsNeeded = i;
            (*list->entries)[static_cast<uint64_t>(i)] = entry;
        }
        list->Awake();
        api::GameObject* panelObject = NewObject("Toggle Panel");
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<Morrowcart::ToggleListPanel>();
        // There are more buttons than entries, so index 6 has a button and a marker but no entry
        // behind it.
        panel->entryButtons = Morrowcart::NewArray<SpriteUI::UIButton*>(10);
        panel->markers = Morrowcart::NewArray<api::GameObject*>(10);
        for (uint64_t i = 0; i < 10; ++i)
        {
            (*panel->entryButtons)[i] = NewButton("Toggle");
            (*panel->markers)[i] = NewObject("Marker");
        }
        panel->infoPanel = NewObject("Info");
        panel->infoText = NewLabel();
        continuePanel = NewObject("Perks");
        confirmPanel = NewObject("Names");
        panel->switcher = NewComponent<Morrowcart::ScreenSwitcher>("Switcher");
        panel->switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(2);
        uint64_t index = 0;
        for (api::GameObject* shown : {continuePanel, confirmPanel})
        {
            auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
            entry->panelObject = shown;
            (*panel->switcher->entries)[index++] = entry;
        }
        // The panel holds names and not objects; these two equal the names of the objects in the
        // switcher, one of which must end up as its current panel.
        panel->continuePanel = S("Perks");
        panel->confirmPanel = S("Names");
    }

    std::vector<bool> Flags()
    {
        std::vector<bool> flags;
        for (uint64_t i = 0; i < list->entries->length; ++i)
            flags.push_back((*list->entries)[i]->on);
        return flags;
    }
    std::vector<bool> Markers()
    {
        std::vector<bool> shown;
        for (uint64_t i = 0; i < list->entries->length; ++i)
            shown.push_back((*panel->markers)[i]->get_activeSelf());
        return shown;
    }
    static std::string Missing(int32_t count)
    {
        return std::string(Morrowcart::MenuTexts::kMissingPrefix) + std::to_string(count) +
               std::string(Morrowcart::MenuTexts::kMissingSuffix);
    }

    Morrowcart::NamedToggleList* list = nullptr;
    Morrowcart::ToggleListPanel* panel = nullptr;
    api::GameObject* continuePanel = nullptr;
    api::GameObject* confirmPanel = nullptr;
};

TEST_F(ToggleListPanelTest, InitCaptionsGreysAndWiresTheButtonsAndTheFirstTapOnlyShowsInfo)
{
    // Has to come before Init, which greys the buttons by the goals done at that moment.
    SetGoalsDone(2);
    panel->Init();
    for (uint64_t i = 0; i < 6; ++i)
    {
        SpriteUI::UIButton* button = (*panel->entryButtons)[i];
        // The bound is inclusive: entry 2 needs 2 goals and has 2, so it is open, while entry 3 is
        // the first grey one.
        EXPECT_EQ(Grey(button), i > 2) << i;
        EXPECT_EQ(White(button), i <= 2) << i;
        // The button carries the entry's name, such as T1; the longer label is left for the info
        // text.
        EXPECT_EQ(Text(button->text), "T" + std::to_string(i));
        EXPECT_EQ(button->invokeTarget, panel);
        EXPECT_EQ(Text(button->invokeMethod),
                  std::string(Morrowcart::MenuTexts::kToggleHandlerPrefix) + std::to_string(i));
    }
    EXPECT_EQ(Markers(), (std::vector<bool>{false, true, false, false, false, false}));
    // -1 matches no index, so even a first tap on entry 0 would count as a change of entry.
    EXPECT_EQ(panel->current, -1);
    EXPECT_FALSE(panel->infoPanel->get_activeSelf());

    // No entry is current after Init: the first tap, on entry 1 by its handler's name, shows its info only.
    ASSERT_TRUE(CallByName(panel, std::string(Morrowcart::MenuTexts::kToggleHandlerPrefix) + "1"));
    EXPECT_TRUE(panel->infoPanel->get_activeSelf());
    EXPECT_EQ(Flags(), (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(Shown(panel->infoText), "Toggle 1" + std::string(kInfoSeparator) + std::string(kPlusSign) +
                                          "1.5" + std::string(kValueSuffix));
    // Taps on 0, then 2 twice: only 2 switches, and its marker with it.
    panel->Select(0);
    EXPECT_EQ(Shown(panel->infoText),
              "Toggle 0" + std::string(kInfoSeparator) + "0" + std::string(kValueSuffix));
    // This tap moves from entry 0 to 2 and so only shows the info; the next one finds 2 current
    // already and switches it.
    panel->Select(2);
    EXPECT_EQ(Shown(panel->infoText),
              "Toggle 2" + std::string(kInfoSeparator) + "-2" + std::string(kValueSuffix));
    panel->Select(2);
    EXPECT_EQ(Flags(), (std::vector<bool>{false, true, true, false, false, false}));
    EXPECT_EQ(Markers(), Flags());
    // Entry 2 is still current, so a third tap in a row switches it off again without an info tap
    // in between.
    panel->Select(2);
    EXPECT_EQ(Flags(), (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(Markers(), Flags());

    // A closed entry never switches: every tap shows the goals it still needs.
    for (int tap = 0; tap < 3; ++tap)
    {
        // Entry 5 needs 5 goals and 2 are done, so 3 are missing. Repeating the tap shows that
        // being current does not open it.
        panel->Select(5);
        EXPECT_EQ(Shown(panel->infoText), Missing(3)) << tap;
    }
    EXPECT_FALSE((*list->entries)[5]->on);
    EXPECT_EQ(RaisedBy([&] { panel->Select(6); }), "System.IndexOutOfRangeException");
}

TEST_F(ToggleListPanelTest, ContinueStoresTheOnEntriesAndHandsTheSaveOnOnce)
{
    SetGoalsDone(5);
    panel->Init();
    (*list->entries)[4]->on = true;
    // Drops what was logged up to here, so the count below starts with Continue.
    TakeLog();
    panel->Continue();
    // Names come in list order, each followed by a semicolon, the last one too. T4 was switched on
    // after Init without a tap, so the string comes from the entries' flags as they are when
    // Continue runs.
    EXPECT_EQ(Morrowcart::PersistenceStore::GetString(std::string(Morrowcart::ToggleTexts::kStoreKey)),
              "T1;T4;");
    RunFrames(1);
    const std::vector<std::string> log = TakeLog();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.starts_with("SaveAll"); }),
              1);
    EXPECT_EQ(panel->switcher->currentPanel, continuePanel);
}

TEST_F(ToggleListPanelTest, ConfirmBeginsAnEndlessRunWithOption2AndShowsTheConfirmPanel)
{
    Store::RunMode = false;
    Store::StartOption = 0;
    Store::UsedTextMarks = Morrowcart::NewArray<bool>(4);
    panel->Confirm();
    EXPECT_TRUE(Store::RunMode);
    EXPECT_TRUE(Store::ScriptedRun);
    EXPECT_EQ(Store::StartOption, 2);
    EXPECT_TRUE(Morrowcart::PersistenceStore::HasKey(
        Morrowcart::SlotKey(Morrowcart::StateTexts::kScheduleTextPrefix, Store::StoreIntD)));
    EXPECT_EQ(panel->switcher->currentPanel, confirmPanel);
    // The scheduling group, saved after the endless flag was set, holds it.
    Store::RunMode = false;
    // RunMode was cleared just above, so a true after this load can come only from the stored
    // group.
    Store::LoadGroupA();
    EXPECT_TRUE(Store::RunMode);

    // Back shows the scene's main panel; the switcher's panel shown stays unless the list lies on it, which
    // closes.
    controller->menuPanel1 = NewObject("Main");
    controller->menuPanel1->SetActive(false);
    panel->Back();
    EXPECT_TRUE(controller->menuPanel1->get_activeSelf());
    EXPECT_TRUE(confirmPanel->get_activeSelf());
    api::GameObject* togglePanel = NewObject("TogglePanel");
    panel->get_transform()->SetParent(togglePanel->get_transform());
    // Set by hand, since the toggle panel is not among the switcher's entries. The panel shown is
    // now also the parent of the list, so Back hides it.
    panel->switcher->currentPanel = togglePanel;
    panel->Back();
    EXPECT_FALSE(togglePanel->get_activeSelf());
    EXPECT_TRUE(controller->menuPanel1->get_activeSelf());
}
} // namespace
} // namespace lifecycle_test
