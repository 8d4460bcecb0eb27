/*
 * Exercises a panel switcher in a small built scene: the fixture makes the switcher with its
 * entries, panel objects and opener buttons, and the tests call it directly and read the outcome
 * back from the objects. A show starts from an index, an object, a name, a shortcut or a static
 * request; the switcher then updates its current and previous panel, while kit panels bring in or
 * dismiss the objects they sit on. Tests run Started() first, because Start wires the openers and
 * sets the current panel that later calls build on.
 */
#include "Platform/script_runtime/Metadata.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/panels/UIPanel.h"
#include "support/GameSceneFixture.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

void RegisterNoScreenSwitcherScripts(script_runtime::ImageBuilder&) {}

// A switcher over four entries: 0 "Title" (kit panel, standalone), 1 "Options" (kit panel and a further
// opener), 2 "Plain" (no kit panel), 3 "Credits" (kit panel, standalone); each with an opener. A kit panel
// sits on its panel object and deactivates it when dismissed (its bring-in activates it). The default panel
// is "Title" and a standalone marker is set. Not started.
class ScreenSwitcherTest : public GameSceneTest
{
protected:
    ScreenSwitcherTest() : GameSceneTest(&RegisterNoScreenSwitcherScripts) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        // The requested panel is a static member and so outlives a single test's switcher; the
        // static set-up runs before a switcher exists.
        Morrowcart::ScreenSwitcher::InitializeStatics();
        GameObject* switcherObject = NewGameObject("Switcher", false);
        switcher = GameBehaviour<Morrowcart::ScreenSwitcher>(switcherObject, "ScreenSwitcher");
        switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(4);
        const char* names[] = {"Title", "Options", "Plain", "Credits"};
        for (size_t i = 0; i < 4; ++i)
        {
            auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
            GameObject* panelObject = NewGameObject(names[i]);
            entry->panelObject = Handle<api::GameObject>(panelObject);
            entry->opener = Button(names[i]);
            // Entry 2 has no kit panel, so nothing can bring its object in. The tests use it to
            // see what a show does when there is no transition to run.
            if (i != 2)
            {
                entry->panel =
                    AddBehaviour<SpriteUI::UIPanel>(panelObject, "", "UIPanel", SpriteUI::kSpriteUIImageName);
                entry->panel->deactivateWhenDismissed = true;
            }
            (*switcher->entries)[i] = entry;
            // Keeps the order of the entries, so panels[i] and Active()[i] belong to the panel
            // that ShowIndex(i) asks for.
            panels.push_back(entry->panelObject);
        }
        (*switcher->entries)[1]->moreOpeners = Morrowcart::NewArray<SpriteUI::UIButton*>(1);
        (*(*switcher->entries)[1]->moreOpeners)[0] = Button("OptionsAgain");
        // Must be set before Start, which makes this panel the current one without showing it.
        switcher->defaultPanel = panels[0];
        marker = Handle<api::GameObject>(NewGameObject("Marker"));
        switcher->standaloneMarker = marker;
    }

    static SpriteUI::UIButton* Button(const char* name)
    {
        return AddBehaviour<SpriteUI::UIButton>(NewGameObject((std::string(name) + "Button").c_str(), false),
                                                "", "UIButton", SpriteUI::kSpriteUIImageName);
    }
    std::vector<bool> Active() const
    {
        std::vector<bool> active;
        for (api::GameObject* panel : panels)
            active.push_back(panel->get_activeSelf());
        return active;
    }
    void Started()
    {
        switcher->Start();
        previousShown = Active();
    }

    Morrowcart::ScreenSwitcher* switcher = nullptr;
    std::vector<api::GameObject*> panels;
    api::GameObject* marker = nullptr;
    std::vector<bool> previousShown;
};

TEST_F(ScreenSwitcherTest, StartWiresTheOpenersToShortcutsOfTheSameNamesAndHidesEveryPanel)
{
    Started();
    EXPECT_EQ(switcher->currentPanel, panels[0]);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false, false}));

    const ScriptingClass* switcherClass = switcher->GetClass();
    // Openers call the switcher by method name, so a wired name that the script class lacks would
    // leave the button without a handler. This looks the name up in the class's own method list.
    auto hasMethod = [&](const std::string& name)
    {
        for (const ScriptingMethodInfo* method : switcherClass->methods)
            if (method->name == name)
                return true;
        return false;
    };
    for (uint64_t i = 0; i < 4; ++i)
    {
        const std::string wired = Morrowcart::Utf8((*switcher->entries)[i]->opener->invokeMethod);
        EXPECT_EQ(wired, std::string(Morrowcart::SceneTexts::kToggleShortcutPrefix) + std::to_string(i));
        EXPECT_TRUE(hasMethod(wired)) << wired;
        EXPECT_EQ((*switcher->entries)[i]->opener->invokeTarget, switcher);
    }
    // A further opener gets the same shortcut as the main opener of its entry: entry 1 yields
    // "ToggleScreen1" for both buttons.
    EXPECT_EQ(Morrowcart::Utf8((*(*switcher->entries)[1]->moreOpeners)[0]->invokeMethod), "ToggleScreen1");
    for (int32_t i = 0; i < Morrowcart::ScreenSwitcher::kShowShortcuts; ++i)
        EXPECT_TRUE(hasMethod(std::string(Morrowcart::SceneTexts::kShowShortcutPrefix) + std::to_string(i)))
            << i;
    for (int32_t i = 0; i < Morrowcart::ScreenSwitcher::kToggleShortcuts; ++i)
        EXPECT_TRUE(hasMethod(std::string(Morrowcart::SceneTexts::kToggleShortcutPrefix) + std::to_string(i)))
            << i;
    // Names with these higher numbers must be absent, which would catch a registration that runs
    // on too far.
    EXPECT_FALSE(hasMethod("ShowScreen27"));
    EXPECT_FALSE(hasMethod("ToggleScreen37"));
}

TEST_F(ScreenSwitcherTest, ShowingAPanelOfNoEntryOrPastTheLastHidesAllAndKeepsTheCurrentPanel)
{
    Started();
    switcher->ShowIndex(1);
    EXPECT_EQ(switcher->currentPanel, panels[1]);
    EXPECT_EQ(switcher->previousPanel, panels[0]);
    // The show transition brought the panel in; the others were dismissed.
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ((*switcher->entries)[1]->panel->currentTransitionIndex,
              static_cast<int32_t>(SpriteUI::ShowMode::BringInForward));
    EXPECT_EQ((*switcher->entries)[3]->panel->currentTransitionIndex,
              static_cast<int32_t>(SpriteUI::ShowMode::DismissForward));
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // three would have three different types and could not share one braced list.
    for (auto show :
         {+[](Morrowcart::ScreenSwitcher* s) { s->ShowPanel(nullptr); },
          +[](Morrowcart::ScreenSwitcher* s) { s->ShowIndex(4); },
          +[](Morrowcart::ScreenSwitcher* s) { s->ShowPanelByName(Morrowcart::NewString("Nowhere")); }})
    {
        // Everything is switched on before each call, so the all-hidden result comes from that
        // call and not from the round before it.
        for (api::GameObject* panel : panels)
            panel->SetActive(true);
        show(switcher);
        EXPECT_EQ(Active(), (std::vector<bool>{false, false, false, false}));
        EXPECT_EQ(switcher->currentPanel, panels[1]);
    }
}

TEST_F(ScreenSwitcherTest, BackRightAfterStartShowsNothingAndAPlainEntryIsNeverAPreviousPanel)
{
    Started();
    // Switched on by hand, behind the switcher's back. There is no previous panel yet, but Back
    // still has to hide this one and leave the default panel current.
    panels[3]->SetActive(true);
    switcher->Back();
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(switcher->currentPanel, panels[0]);

    switcher->ShowIndex(2);
    EXPECT_FALSE(panels[2]->get_activeSelf());
    // The show of entry 2 must leave no trace in the history: after 0, then 2, then 3, the
    // previous panel is 0 and not 2.
    switcher->ShowIndex(3);
    EXPECT_EQ(switcher->previousPanel, panels[0]);
    EXPECT_TRUE(marker->get_activeSelf());
}

TEST_F(ScreenSwitcherTest, ToggleGoesBackWhileTheMarkerIsInactiveAndShowsWhileItIsActive)
{
    Started();
    // Going from 3 to 1 records 3 as the previous panel and turns the marker off, since "Options"
    // is not a standalone entry. That is the state in which a toggle means back.
    switcher->ShowIndex(3);
    switcher->ShowIndex(1);
    EXPECT_EQ(switcher->previousPanel, panels[3]);
    EXPECT_FALSE(marker->get_activeSelf());
    // With the marker inactive the index is ignored: the toggle returns to panel 3 instead of
    // showing entry 2, and this standalone panel turns the marker on again. The next toggle
    // therefore shows the index it is given.
    switcher->ToggleIndex(2);
    EXPECT_EQ(switcher->currentPanel, panels[3]);
    EXPECT_TRUE(marker->get_activeSelf());
    switcher->ToggleIndex(0);
    EXPECT_EQ(switcher->currentPanel, panels[0]);

    // The toggle shortcut of index 3 leaves a requested panel behind.
    Morrowcart::ScreenSwitcher::requestedPanel = Morrowcart::NewString("Credits");
    // Shortcut 3 resets the static request to null. Shortcut 2 further down is run with a request
    // pending and has to keep it.
    switcher->ToggleShortcut<3>();
    EXPECT_EQ(Morrowcart::ScreenSwitcher::requestedPanel, nullptr);
    switcher->ToggleShortcut<1>();
    Morrowcart::ScreenSwitcher::requestedPanel = Morrowcart::NewString("Credits");
    switcher->ToggleShortcut<2>();
    EXPECT_NE(Morrowcart::ScreenSwitcher::requestedPanel, nullptr);
}

TEST_F(ScreenSwitcherTest, ARequestedPanelIsShownUnlessItIsAlreadyCurrent)
{
    Started();
    // "Title" is already current after Start, so the request must not count as a show. Had it done
    // so, the previous panel would no longer be null.
    Morrowcart::ScreenSwitcher::requestedPanel = Morrowcart::NewString("Title");
    switcher->ShowRequestedPanel();
    EXPECT_EQ(switcher->previousPanel, nullptr);
    Morrowcart::ScreenSwitcher::requestedPanel = Morrowcart::NewString("Credits");
    switcher->ShowRequestedPanel();
    EXPECT_EQ(switcher->currentPanel, panels[3]);
    EXPECT_EQ(switcher->previousPanel, panels[0]);
}
} // namespace
