/*
 * Exercises tabs that show and hide panels, most of them through a panel manager. A tap or a
 * direct set_Value changes the tab's value, and the tab then brings its panel in or dismisses it,
 * while its handler counts the changes. Tests compare the tab values, the manager's current panel,
 * the transition each panel played last and the change counts.
 */
#include "sprite_ui/controls/UIPanelTab.h"
#include "sprite_ui/panels/UIPanelManager.h"
#include "support/PanelFixture.h"

#include <gmock/gmock.h>

#include <map>

namespace
{
using SpriteUI::UIPanel;
using SpriteUI::UIPanelManager;
using SpriteUI::UIPanelTab;

// A manager over panels A (index 0, the initial one), B (1) and C (2), each show transition a one-second
// tween; tabs of 40 × 20 under one parent, each with a click counter of its own as value-changed handler.
class UIPanelTabTest : public PanelTest
{
protected:
    // The manager wakes after its panels and the initial one are set, since its start builds the
    // list from them. The tab row comes last because tabs expect a running manager.
    void SetUp() override
    {
        PanelTest::SetUp();
        GameObject* managerObject = NewGameObject("Panels", Vector3f(0.0f, 0.0f, 0.0f), false);
        panelManager = AddBehaviour<UIPanelManager>(managerObject, "UIPanelManager");
        const char* names[] = {"A", "B", "C"};
        for (int32_t i = 0; i < 3; ++i)
        {
            UIPanel* panel = NewPlainPanel(names[i]);
            panel->index = i;
            for (int32_t mode = 0; mode < 4; ++mode)
                AnimateMode(panel, static_cast<ShowMode>(mode), 1.0f);
            Parent(panel, panelManager);
            panels[i] = panel;
        }
        panelManager->initialPanel = panels[0];
        managerObject->Activate();
        RunFrame();
        tabRow = NewGameObject("Tabs");
    }

    // The tab is made inactive so that its size, panel, handler and the hook's settings are in
    // place before it wakes. Its start may already act on the panel, depending on
    // showPanelAtStart.
    template <typename Hook> UIPanelTab* NewTab(const char* name, float x, UIPanel* panel, Hook before)
    {
        GameObject* gameObject = NewGameObject(name, Vector3f(x, 100.0f, 0.0f), false);
        gameObject->GetTransformComponent()->SetParentInternal(tabRow->GetTransformComponent());
        auto* tab = AddBehaviour<UIPanelTab>(gameObject, "UIPanelTab");
        tab->width = 40.0f;
        tab->height = 20.0f;
        tab->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        tab->panel = panel;
        auto* handler = AddBehaviour<ClickCounter>(NewGameObject("Changes"), "ClickCounter");
        tab->valueChangedHandler = SpriteUI::NewDelegateTo<SpriteUI::ControlDelegate>(handler, "OnChanged");
        changes[tab] = handler;
        before(tab);
        gameObject->Activate();
        RunFrame();
        return tab;
    }
    // Press and release get a frame each at the same point, so they arrive as a tap and not as a
    // drag. The height of 100 matches NewTab; a tab at x = 100 covers 80 to 120 and one at 200
    // covers 180 to 220, so a tap hits one tab.
    void Tap(float x)
    {
        auto finger = TouchDown(x, 100.0f);
        TouchFrame();
        TouchUp(finger, x, 100.0f);
        TouchFrame();
    }
    // The tab has to come from NewTab: for another one the map would insert a null handler, which
    // is then dereferenced.
    int32_t Changes(UIPanelTab* tab) { return changes[tab]->changes; }
    static ShowMode Played(UIPanelBase* panel)
    {
        return static_cast<ShowMode>(panel->currentTransitionIndex);
    }

    UIPanelManager* panelManager = nullptr;
    UIPanel* panels[3] = {};
    GameObject* tabRow = nullptr;
    std::map<UIPanelTab*, ClickCounter*> changes;
};

TEST_F(UIPanelTabTest, ClickingTheOtherTabSwapsThePanelsAndTheValuesWithOneEventEach)
{
    UIPanelTab* a = NewTab("Tab A", 100.0f, panels[0], [](UIPanelTab*) {});
    UIPanelTab* b = NewTab("Tab B", 200.0f, panels[1], [](UIPanelTab* t) { t->showPanelAtStart = false; });
    EXPECT_TRUE(a->get_Value());
    EXPECT_FALSE(b->get_Value());
    EXPECT_FALSE(panels[1]->started && panels[1]->get_IsTransitioning());
    EXPECT_EQ(panelManager->get_CurrentPanel(), panels[0]);
    // Starting may raise change events too, so the test compares differences from here on.
    const int32_t aBefore = Changes(a);
    const int32_t bBefore = Changes(b);

    Tap(200.0f);
    EXPECT_FALSE(a->get_Value());
    EXPECT_TRUE(b->get_Value());
    EXPECT_EQ(Changes(a), aBefore + 1);
    EXPECT_EQ(Changes(b), bBefore + 1);
    EXPECT_EQ(panelManager->get_CurrentPanel(), panels[1]);
    // A is dismissed by itself rather than replaced by B, hence its back transition although B
    // comes in forward.
    EXPECT_EQ(Played(panels[0]), ShowMode::DismissBack);
    EXPECT_EQ(Played(panels[1]), ShowMode::BringInForward);

    // Outside toggle mode, tapping the tab that is already on changes neither value nor panel and
    // raises no event.
    Tap(200.0f);
    EXPECT_TRUE(b->get_Value());
    EXPECT_EQ(Changes(b), bBefore + 1);
    EXPECT_EQ(panelManager->get_CurrentPanel(), panels[1]);
    // A's panel left before B's came in: the history holds A, nothing, B.
    EXPECT_EQ(panelManager->history->GetCount(), 3);
}

TEST_F(UIPanelTabTest, TurningOffATabWhosePanelIsNotCurrentDismissesNothing)
{
    UIPanelTab* a = NewTab("Tab A", 100.0f, panels[0], [](UIPanelTab*) {});
    // C comes in through the manager, not through a tab. Turning off A's tab may dismiss A's panel
    // if that is current, but must not take C away.
    panelManager->BringIn(panels[2], UIPanelManager::MoveDirection::Forwards);
    a->set_Value(false);
    EXPECT_EQ(panelManager->get_CurrentPanel(), panels[2]);
    EXPECT_EQ(Played(panels[2]), ShowMode::BringInForward);
}

TEST_F(UIPanelTabTest, TwoClicksInToggleModeBringThePanelInAndOutWithTheValueFollowing)
{
    UIPanelTab* c = NewTab("Tab C", 100.0f, panels[2],
                           [](UIPanelTab* t)
                           {
                               t->toggleMode = true;
                               t->showPanelAtStart = false;
                           });
    EXPECT_EQ(panelManager->get_CurrentPanel(), panels[0]);
    Tap(100.0f);
    EXPECT_TRUE(c->get_Value());
    EXPECT_EQ(panelManager->get_CurrentPanel(), panels[2]);
    Tap(100.0f);
    EXPECT_FALSE(c->get_Value());
    EXPECT_EQ(panelManager->get_CurrentPanel(), nullptr);
    // In toggle mode the panel leaves forward, unlike the back dismiss when another tab takes
    // over.
    EXPECT_EQ(Played(panels[2]), ShowMode::DismissForward);
    EXPECT_EQ(Changes(c), 2);
}

TEST_F(UIPanelTabTest, ATabWithoutAManagerDrivesItsPanelAndOneWithoutAPanelSkipsThePanelStep)
{
    // This panel is not parented to the manager, so the tab finds none and starts the panel's
    // dismiss itself.
    UIPanel* loose = NewPlainPanel("Loose");
    Animate(loose->GetTransitionOfMode(ShowMode::DismissForward), 1.0f);
    UIPanelTab* tab = NewTab("Tab", 100.0f, loose, [](UIPanelTab*) {});
    EXPECT_EQ(tab->panelManager, nullptr);
    tab->set_Value(false);
    EXPECT_EQ(Played(loose), ShowMode::DismissForward);

    UIPanelTab* bare = NewTab("Bare", 200.0f, nullptr, [](UIPanelTab* t) { t->showPanelAtStart = false; });
    // With no panel to act on, the value still changes and the manager's current panel is left
    // alone.
    bare->set_Value(true);
    EXPECT_TRUE(bare->get_Value());
    EXPECT_EQ(panelManager->get_CurrentPanel(), panels[0]);
}
} // namespace
