/*
 * Drives a roster panel through Init, Select, the ability popups, Confirm and Back, and reads the
 * results from its labels, its controls and the static store. Select is the step the others lean
 * on: it picks the entry and redraws the panel, and ShowAbility1 to 3 and Confirm then work on the
 * selected entry. Whether an entry is open depends on the goals done, which a test sets with
 * SetGoalsDone. Picks and flags are looked up by name in a category picker and a flag list, so
 * SetUp has to fill both before a test body runs.
 */
#include "game/flow/CategoryPicker.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/MenuTexts.h"
#include "game/screens/RosterPanel.h"
#include "game/state/CategoryEntry.h"
#include "game/state/PersistenceStore.h"
#include "game/state/StateTexts.h"
#include "sprite_ui/input/PointerInfo.h"
#include "support/MenuPanelFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace lifecycle_test
{
namespace
{
using Store = Morrowcart::GameStateStore;
using Morrowcart::MenuTexts::kFlagsHeading;
using Morrowcart::MenuTexts::kPicksHeading;

// The roster on a closed object: twenty entry buttons and highlights, ten entries (entry i needs i goals
// done; entry 0 at its defaults), its labels and ability controls, a switcher over the next panel "Names" and
// the info popup; a category picker of "Lantern" and "Compass" and a flag list of "Brave" and "Quick".
class RosterPanelTest : public MenuPanelTest
{
protected:
    void SetUp() override
    {
        MenuPanelTest::SetUp();
        api::GameObject* panelObject = NewObject("Roster");
        // The object is inactive before the component is added, so no start-up callback runs on a
        // panel whose fields are still null; the tests call Init and Select themselves.
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<Morrowcart::RosterPanel>();
        panel->entryButtons = Morrowcart::NewArray<SpriteUI::UIButton*>(20);
        panel->highlights = Morrowcart::NewArray<SpriteUI::UIButton*>(20);
        // Twice as many buttons as entries, so Init can be seen to stop at the last entry.
        for (uint64_t i = 0; i < 20; ++i)
        {
            (*panel->entryButtons)[i] = NewButton("Entry");
            (*panel->highlights)[i] = NewButton("Highlight");
        }
        panel->entries = script_runtime::New<ScriptingList<Morrowcart::RosterEntry*>>();
        for (int32_t i = 0; i < 10; ++i)
        {
            auto* entry = script_runtime::New<Morrowcart::RosterEntry>();
            // Construct fills in the default amounts that the amounts text and Confirm are later
            // checked against.
            entry->Construct();
            entry->name = S("Entry " + std::to_string(i));
            entry->required = i;
            panel->entries->Add(entry);
        }
        for (SpriteUI::SpriteText** label : {&panel->nameText, &panel->amountsText, &panel->abilityHeader1,
                                             &panel->abilityHeader2, &panel->lockText})
            *label = NewLabel();
        for (SpriteUI::SpriteControlBase** control :
             {&panel->abilityControl1, &panel->abilityControl2, &panel->abilityControl3})
            *control = NewButton("Ability");
        panel->detailsObject = NewObject("Details");
        panel->lockObject = NewObject("Lock");
        nextPanel = NewObject("Names");
        panel->switcher = NewComponent<Morrowcart::ScreenSwitcher>("Switcher");
        panel->switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(1);
        auto* panelEntry = script_runtime::New<Morrowcart::PanelEntry>();
        panelEntry->panelObject = nextPanel;
        (*panel->switcher->entries)[0] = panelEntry;
        // The same text as the name of the switcher's one panel object; Confirm is expected to
        // make that object the current panel.
        panel->nextPanel = S("Names");
        api::GameObject* popupObject = NewObject("Popup");
        panel->infoPopup = popupObject->AddComponent<Morrowcart::InfoPopup>();
        panel->infoPopup->titleText = NewLabel();
        panel->infoPopup->bodyText = NewLabel();
        popupObject->SetActive(false);

        auto* picker = NewComponent<Morrowcart::CategoryPicker>("Picker");
        picker->entries = Morrowcart::NewArray<Morrowcart::CategoryEntry*>(2);
        const char* picks[][2] = {{"Lantern", "Lights the road"}, {"Compass", "Finds the way"}};
        for (int32_t i = 0; i < 2; ++i)
        {
            auto* entry = script_runtime::New<Morrowcart::CategoryEntry>();
            entry->category = i + 1;
            // Here text holds the short name that roster entries refer to and popups use as their
            // title, while name holds the description shown as the body.
            entry->text = S(picks[i][0]);
            entry->name = S(picks[i][1]);
            (*picker->entries)[static_cast<uint64_t>(i)] = entry;
        }
        Morrowcart::CategoryPicker::Instance = picker;
        auto* flags = NewComponent<Morrowcart::NamedFlagList>("Flags");
        flags->entries = Morrowcart::NewArray<Morrowcart::NamedFlag*>(2);
        const char* names[][2] = {{"Brave", "Fears nothing"}, {"Quick", "Moves fast"}};
        for (uint64_t i = 0; i < 2; ++i)
        {
            auto* flag = script_runtime::New<Morrowcart::NamedFlag>();
            flag->name = S(names[i][0]);
            flag->displayText = S(names[i][1]);
            (*flags->entries)[i] = flag;
        }
        // Called once the entries are in place; the confirm test later gets this list through
        // get_Instance.
        flags->Awake();
    }

    Morrowcart::RosterEntry* Entry(int32_t i) { return (*panel->entries)[i]; }
    SpriteUI::UIButton* Highlight(uint64_t i) { return (*panel->highlights)[i]; }
    // Looks only at the ten highlights that have an entry; the ten beyond stay active after Init
    // and would otherwise be listed too.
    std::vector<int32_t> ActiveHighlights()
    {
        std::vector<int32_t> active;
        for (uint64_t i = 0; i < 10; ++i)
            if (Active(Highlight(i)))
                active.push_back(static_cast<int32_t>(i));
        return active;
    }
    // Sets all four names at once, so nothing from an earlier case stays on the entry. It changes
    // the entry only: the controls follow at the next Select, whereas the popups read the new
    // names at once.
    void Give(int32_t i, const char* pick1, const char* pick2, const char* flag1, const char* flag2)
    {
        Entry(i)->pick1 = S(pick1);
        Entry(i)->pick2 = S(pick2);
        Entry(i)->flag1 = S(flag1);
        Entry(i)->flag2 = S(flag2);
    }
    // Folds visibility and text into one value, so a hidden control counts as hidden whatever text
    // is left on it.
    static std::string ControlText(SpriteUI::SpriteControlBase* control)
    {
        return Active(control) ? Text(control->text) : "hidden";
    }
    static std::string LabelText(SpriteUI::SpriteText* label)
    {
        return Active(label) ? Shown(label) : "hidden";
    }

    Morrowcart::RosterPanel* panel = nullptr;
    api::GameObject* nextPanel = nullptr;
};

// With 3 goals done, entries 0 to 3 are white and 4 to 9 grey, as entry i needs i goals. A button
// and its highlight call the same handler, a method named by a prefix and the index, the button on
// Tap and the highlight on Release.
TEST_F(RosterPanelTest, InitGreysEntriesAboveTheProgressWiresTheHandlersAndSelectsTheFirstEntry)
{
    SetGoalsDone(3);
    panel->Init();
    for (uint64_t i = 0; i < 10; ++i)
    {
        SpriteUI::UIButton* button = (*panel->entryButtons)[i];
        EXPECT_EQ(Grey(button), i > 3) << i;
        EXPECT_EQ(White(button), i <= 3) << i;
        const std::string handler =
            std::string(Morrowcart::MenuTexts::kRosterHandlerPrefix) + std::to_string(i);
        EXPECT_EQ(button->invokeTarget, panel) << i;
        EXPECT_EQ(Text(button->invokeMethod), handler);
        EXPECT_EQ(button->invokeOnEvent, SpriteUI::PointerEvent::Tap) << i;
        EXPECT_EQ(Highlight(i)->invokeTarget, panel) << i;
        EXPECT_EQ(Text(Highlight(i)->invokeMethod), handler);
        EXPECT_EQ(Highlight(i)->invokeOnEvent, SpriteUI::PointerEvent::Release) << i;
    }
    // Buttons and highlights beyond the entries are left alone.
    EXPECT_EQ((*panel->entryButtons)[10]->invokeTarget, nullptr);
    EXPECT_TRUE(Active(Highlight(10)));
    EXPECT_EQ(ActiveHighlights(), std::vector<int32_t>{0});
    EXPECT_EQ(Shown(panel->nameText), "Entry 0");

    // An entry needing the goals done is open; one needing more shows how many are missing.
    panel->Select(3);
    EXPECT_TRUE(panel->detailsObject->get_activeSelf());
    EXPECT_FALSE(panel->lockObject->get_activeSelf());
    // 7 needed less 3 done leaves 4 missing; the lock object now takes the place of the details.
    panel->Select(7);
    EXPECT_EQ(ActiveHighlights(), std::vector<int32_t>{7});
    EXPECT_EQ(Shown(panel->nameText), "Entry 7");
    EXPECT_TRUE(panel->lockObject->get_activeSelf());
    EXPECT_FALSE(panel->detailsObject->get_activeSelf());
    EXPECT_EQ(Shown(panel->lockText), std::string(Morrowcart::MenuTexts::kMissingPrefix) + "4" +
                                          std::string(Morrowcart::MenuTexts::kMissingSuffix));

    // Without goals done every entry that needs some shows its whole requirement as missing.
    SetGoalsDone(0);
    panel->Select(9);
    EXPECT_EQ(Shown(panel->lockText), std::string(Morrowcart::MenuTexts::kMissingPrefix) + "9" +
                                          std::string(Morrowcart::MenuTexts::kMissingSuffix));
}

TEST_F(RosterPanelTest, TheTwentyHandlersSelectTheirIndexByName)
{
    // Handlers 10 to 19 need an entry to select, so the list is padded with entry 0 again; sharing
    // it does not matter, as only the index is checked.
    while (panel->entries->GetCount() < 20)
        panel->entries->Add(Entry(0));
    // Counting down, each call after the first has to move the selection, so a handler that did
    // nothing would show.
    for (int32_t i = 19; i >= 0; --i)
    {
        ASSERT_TRUE(
            CallByName(panel, std::string(Morrowcart::MenuTexts::kRosterHandlerPrefix) + std::to_string(i)))
            << i;
        EXPECT_EQ(panel->selected, i);
    }
    // Handler names end at 19, so an entry beyond the twentieth could not be selected by name.
    EXPECT_FALSE(CallByName(panel, std::string(Morrowcart::MenuTexts::kRosterHandlerPrefix) + "20"));
}

// The first pick decides the layout. With one, header 1 and controls 1 and 2 are for picks, and
// the first flag gets header 2 and control 3 only if the second pick is empty: Lantern and Compass
// leave no place for Brave. Without a first pick the flags take the front places and a second pick
// is ignored, as in the row with Compass alone. A second flag on its own counts as nothing, and
// the text for no abilities then appears on header 2.
TEST_F(RosterPanelTest, AnOpenEntryShowsItsAmountsAndAbilitiesByWhatItHas)
{
    struct Case
    {
        const char* pick1;
        const char* pick2;
        const char* flag1;
        const char* flag2;
        // Header 1, control 1, control 2, header 2, control 3.
        std::vector<std::string> shown;
    };
    const std::string picks(kPicksHeading);
    const std::string flags(kFlagsHeading);
    const Case cases[] = {
        {"Lantern", "Compass", "Brave", "", {picks, "Lantern", "Compass", "hidden", "hidden"}},
        {"Lantern", "", "Brave", "Quick", {picks, "Lantern", "hidden", flags, "Brave"}},
        {"Lantern", "", "", "", {picks, "Lantern", "hidden", "hidden", "hidden"}},
        {"", "Compass", "Brave", "Quick", {flags, "Brave", "Quick", "hidden", "hidden"}},
        {"", "", "Brave", "", {flags, "Brave", "hidden", "hidden", "hidden"}},
        {"",
         "",
         "",
         "Quick",
         {"hidden", "hidden", "hidden", std::string(Morrowcart::MenuTexts::kNoAbilities), "hidden"}},
    };
    // More than any of the ten entries needs, so entry 4 is open in all cases.
    SetGoalsDone(10);
    for (const Case& c : cases)
    {
        Give(4, c.pick1, c.pick2, c.flag1, c.flag2);
        panel->Select(4);
        EXPECT_EQ(
            std::vector<std::string>({LabelText(panel->abilityHeader1), ControlText(panel->abilityControl1),
                                      ControlText(panel->abilityControl2), LabelText(panel->abilityHeader2),
                                      ControlText(panel->abilityControl3)}),
            c.shown)
            << c.pick1 << "/" << c.pick2 << "/" << c.flag1 << "/" << c.flag2;
    }
    // The default amounts, one to a line, in the order in which the confirm test checks the
    // supplies, starting with Supply1.
    EXPECT_EQ(Shown(panel->amountsText), "16\n10\n200\n5\n200\n2\n2\n2\n0");

    // The ability controls' popups: a pick's description, else the flag's.
    Give(4, "Lantern", "", "Brave", "Quick");
    panel->Select(4);
    panel->ShowAbility1();
    EXPECT_TRUE(Active(panel->infoPopup));
    EXPECT_EQ(Shown(panel->infoPopup->titleText), "Lantern");
    EXPECT_EQ(Shown(panel->infoPopup->bodyText), "Lights the road");
    // Control 2 is hidden in this layout and no control shows Quick, yet the call answers with the
    // second flag: it goes by the entry, not by what is on screen.
    panel->ShowAbility2();
    EXPECT_EQ(Shown(panel->infoPopup->titleText), "Quick");
    EXPECT_EQ(Shown(panel->infoPopup->bodyText), "Moves fast");
    panel->ShowAbility3();
    EXPECT_EQ(Shown(panel->infoPopup->titleText), "Brave");
    EXPECT_EQ(Shown(panel->infoPopup->bodyText), "Fears nothing");
    panel->infoPopup->Close();
    EXPECT_FALSE(Active(panel->infoPopup));
    // A name the lists lack is the null-reference error.
    Give(4, "Anvil", "", "", "");
    // Entry 4 is still selected, so the changed pick is looked up without a new Select.
    EXPECT_EQ(RaisedBy([&] { panel->ShowAbility1(); }), "System.NullReferenceException");
}

TEST_F(RosterPanelTest, ConfirmGivesTheOpenEntrysSetUpSavesAndShowsTheNextPanel)
{
    // Exactly what entry 4 needs, the lowest count that opens it.
    SetGoalsDone(4);
    Give(4, "Lantern", "", "Brave", "Quick");
    panel->Init();
    panel->Select(4);
    panel->Confirm();
    // Supply1 is a float, so it is compared apart from the int32_t supplies.
    EXPECT_EQ(Store::Supply1, 16.0f);
    EXPECT_EQ(std::vector<int32_t>({Store::Supply12, Store::Supply2, Store::Supply3, Store::Supply8,
                                    Store::Supply7, Store::Supply6, Store::Supply5, Store::Supply9}),
              std::vector<int32_t>({10, 200, 5, 200, 2, 2, 2, 0}));
    EXPECT_EQ(Text(Store::GetPick(1)->text), "Lantern");
    auto* flags = Morrowcart::NamedFlagList::get_Instance();
    // Both flags are set, although the panel shows only the first of them for an entry with a
    // single pick.
    EXPECT_TRUE((*flags->entries)[0]->isSet);
    EXPECT_TRUE((*flags->entries)[1]->isSet);
    EXPECT_EQ(panel->switcher->currentPanel, nextPanel);
    EXPECT_TRUE(nextPanel->get_activeSelf());
    // The key joins the run text prefix with the current slot number, so finding it shows that the
    // run was saved under this slot.
    EXPECT_TRUE(Morrowcart::PersistenceStore::HasKey(
        Morrowcart::SlotKey(Morrowcart::StateTexts::kRunTextPrefix, Store::get_StoreIntD())));

    // A closed entry confirms nothing.
    Entry(5)->supply2 = 7;
    Entry(5)->flag1 = S("Brave");
    (*flags->entries)[0]->isSet = false;
    panel->switcher->currentPanel = nullptr;
    panel->Select(5);
    panel->Confirm();
    EXPECT_EQ(Store::Supply2, 200);
    EXPECT_FALSE((*flags->entries)[0]->isSet);
    EXPECT_EQ(panel->switcher->currentPanel, nullptr);

    // Back shows the scene's main panel; the switcher's panel shown stays unless the roster lies on it, which
    // closes.
    controller->menuPanel1 = NewObject("Main");
    controller->menuPanel1->SetActive(false);
    panel->switcher->currentPanel = nextPanel;
    panel->Back();
    EXPECT_TRUE(controller->menuPanel1->get_activeSelf());
    EXPECT_TRUE(nextPanel->get_activeSelf());
    api::GameObject* rosterPanel = NewObject("RosterPanel");
    // Now the roster lies under the switcher's current panel, which is what makes this second Back
    // close it; during the first one the current panel was not above the roster.
    panel->get_transform()->SetParent(rosterPanel->get_transform());
    panel->switcher->currentPanel = rosterPanel;
    panel->Back();
    EXPECT_FALSE(rosterPanel->get_activeSelf());
    EXPECT_TRUE(controller->menuPanel1->get_activeSelf());
}
} // namespace
} // namespace lifecycle_test
