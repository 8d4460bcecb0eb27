/*
 * Exercises a manager that keeps one current panel, a list of panels ordered by index, and a
 * history of what was shown. Moving forward or bringing a panel in appends to the history, a
 * dismiss appends a null marker, and moving back along the history drops the newest entry. The
 * tests read the current panel, the transition each panel played last, the history, and the number
 * of panels still in transition. The answer of a move tells whether another move in the same
 * direction is possible, not whether this one changed anything.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "sprite_ui/panels/PanelTexts.h"
#include "sprite_ui/panels/UIPanelManager.h"
#include "support/PanelFixture.h"

#include <gmock/gmock.h>

namespace
{
using SpriteUI::UIPanel;
using SpriteUI::UIPanelManager;
using Direction = UIPanelManager::MoveDirection;

// A manager over three panels with the indices 0, 1 and 2 (made in the order 2, 0, 1), each of its show
// transitions a one-second tween; panel 0 is the initial one. The hook runs on the manager before it wakes.
class UIPanelManagerTest : public PanelTest
{
protected:
    // The mixed creation order makes a list sorted by index differ from one in creation order. The
    // manager stays inactive until the panels are parented and the initial one is set, because its
    // start reads both.
    template <typename Hook> void MakeManager(Hook before)
    {
        GameObject* managerObject = NewGameObject("Panels", Vector3f(0.0f, 0.0f, 0.0f), false);
        panelManager = AddBehaviour<UIPanelManager>(managerObject, "UIPanelManager");
        for (int32_t index : {2, 0, 1})
        {
            UIPanel* panel = NewPlainPanel(("Panel " + std::to_string(index)).c_str());
            panel->index = index;
            // The duration keeps a panel in transition until a test lets time pass; without one it
            // would finish at once and not be counted.
            for (int32_t mode = 0; mode < 4; ++mode)
                AnimateMode(panel, static_cast<ShowMode>(mode), 1.0f);
            Parent(panel, panelManager);
            panels[index] = panel;
        }
        panelManager->initialPanel = panels[0];
        before(panelManager);
        managerObject->Activate();
        RunFrame();
    }
    void MakeManager()
    {
        MakeManager([](UIPanelManager*) {});
    }
    // The show transition the panel played last, by its mode.
    static ShowMode Played(UIPanelBase* panel)
    {
        // The index outlasts the transition, so this also answers after an immediate change. The
        // cast makes sense for the show transitions 0 to 3.
        return static_cast<ShowMode>(panel->currentTransitionIndex);
    }
    // Gives -1 when no panel is current, so tests can compare plain numbers.
    int32_t Current()
    {
        return panelManager->get_CurrentPanel() ? panelManager->get_CurrentPanel()->index : -1;
    }
    // Oldest entry first, with a null marker shown as -1: panel 0, panel 2 and then a dismiss read
    // 0, 2, -1.
    std::vector<int32_t> History()
    {
        std::vector<int32_t> entries;
        for (int32_t i = 0; i < panelManager->history->GetCount(); ++i)
            entries.push_back((*panelManager->history)[i] ? (*panelManager->history)[i]->index : -1);
        return entries;
    }

    UIPanelManager* panelManager = nullptr;
    UIPanel* panels[3] = {};
};

using ::testing::ElementsAre;

TEST_F(UIPanelManagerTest, TheStartListsThePanelsByIndexWithTheInitialOneCurrentAndClaimed)
{
    MakeManager();
    EXPECT_EQ(panelManager->get_PanelCount(), 3);
    ScriptingArrayOf<UIPanelBase*>* listed = panelManager->GetPanels();
    EXPECT_EQ((*listed)[0], panels[0]);
    EXPECT_EQ((*listed)[2], panels[2]);
    EXPECT_EQ(Current(), 0);
    EXPECT_THAT(History(), ElementsAre(0));
    EXPECT_EQ(panels[1]->get_Container(), reinterpret_cast<SpriteUI::IUIContainer*>(panelManager));
    EXPECT_EQ(UIPanelManager::get_instance(), panelManager);
    // The initial panel becomes current without being counted as in transition.
    EXPECT_EQ(panelManager->get_TransitioningPanelCount(), 0);
}

TEST_F(UIPanelManagerTest, MovingForwardStopsAtTheLastPanelUnlessItWrapsAround)
{
    MakeManager();
    EXPECT_TRUE(panelManager->MoveForward());
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(Played(panels[0]), ShowMode::DismissForward);
    EXPECT_EQ(Played(panels[1]), ShowMode::BringInForward);
    // Both the leaving panel 0 and the arriving panel 1 are counted.
    EXPECT_EQ(panelManager->get_TransitioningPanelCount(), 2);
    // The first of these calls does move, from 1 to 2, but answers false because no panel follows.
    // The second stays at 2 and adds nothing to the history.
    EXPECT_FALSE(panelManager->MoveForward());
    EXPECT_FALSE(panelManager->MoveForward());
    EXPECT_EQ(Current(), 2);
    EXPECT_THAT(History(), ElementsAre(0, 1, 2));
    Pass(2.0f);
    EXPECT_EQ(panelManager->get_TransitioningPanelCount(), 0);

    panelManager->wrapAround = true;
    EXPECT_TRUE(panelManager->MoveForward());
    EXPECT_EQ(Current(), 0);
}

// Panel 0 has no predecessor, so the move lands on 2, yet both panels still play their back
// transitions. The history keeps its single entry.
TEST_F(UIPanelManagerTest, WrappingAroundMovesBackFromTheFirstToTheLastByListOrder)
{
    MakeManager([](UIPanelManager* m) { m->wrapAround = true; });
    // The hook sets wrapAround alone; backByListOrder is on as well by the end of the start.
    EXPECT_TRUE(panelManager->backByListOrder);
    EXPECT_TRUE(panelManager->MoveBack());
    EXPECT_EQ(Current(), 2);
    EXPECT_EQ(Played(panels[0]), ShowMode::DismissBack);
    EXPECT_EQ(Played(panels[2]), ShowMode::BringInBack);
    EXPECT_THAT(History(), ElementsAre(0));
}

TEST_F(UIPanelManagerTest, DismissingPastTheEndLeavesNoPanelAndNullMarkersNeverFollowEachOther)
{
    MakeManager([](UIPanelManager* m) { m->dismissPastEnd = true; });
    panelManager->BringIn(panels[2], Direction::Forwards);
    EXPECT_FALSE(panelManager->MoveForward());
    EXPECT_EQ(Current(), -1);
    EXPECT_EQ(Played(panels[2]), ShowMode::DismissForward);
    // Nothing is current any more, so this dismiss adds no second marker after the one the move
    // past the end left.
    panelManager->DismissAuto();
    EXPECT_THAT(History(), ElementsAre(0, 2, -1));
    // With nothing current the next move forward starts again from the first panel.
    EXPECT_TRUE(panelManager->MoveForward());
    EXPECT_EQ(Current(), 0);
}

TEST_F(UIPanelManagerTest, MovingBackFollowsTheHistoryAndADismissIsUndoneByTheNextMoveBack)
{
    MakeManager();
    panelManager->MoveForward();
    panelManager->MoveForward();
    EXPECT_TRUE(panelManager->MoveBack());
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(Played(panels[2]), ShowMode::DismissBack);
    EXPECT_EQ(Played(panels[1]), ShowMode::BringInBack);
    // Lands on panel 0 and answers false, as the history 0, 1, 2 has shrunk to its oldest entry.
    // That entry stays, so a further move back changes nothing.
    EXPECT_FALSE(panelManager->MoveBack());
    EXPECT_EQ(Current(), 0);
    EXPECT_FALSE(panelManager->MoveBack());
    EXPECT_EQ(Current(), 0);
    EXPECT_THAT(History(), ElementsAre(0));

    panelManager->BringIn(panels[1], Direction::Forwards);
    panelManager->DismissAuto();
    EXPECT_EQ(Played(panels[1]), ShowMode::DismissBack);
    EXPECT_THAT(History(), ElementsAre(0, 1, -1));
    // The newest entry is the null marker. Dropping it brings back panel 1, the one just
    // dismissed, and the answer is true because panel 0 still lies before it.
    EXPECT_TRUE(panelManager->MoveBack());
    EXPECT_EQ(Current(), 1);
    EXPECT_EQ(Played(panels[1]), ShowMode::BringInBack);
    EXPECT_THAT(History(), ElementsAre(0, 1));
}

// The automatic direction compares indices: from 0 to 2 is forward, from 2 to 1 is back. Names are
// matched in any case.
TEST_F(UIPanelManagerTest, BringingInChoosesTheDirectionByIndexAndIgnoresTheCurrentPanelAndUnknownIndices)
{
    MakeManager();
    panelManager->BringInIndexAuto(2);
    EXPECT_EQ(Played(panels[2]), ShowMode::BringInForward);
    panelManager->BringInNamedAuto(Text("panel 1"));
    EXPECT_EQ(Played(panels[2]), ShowMode::DismissBack);
    EXPECT_EQ(Played(panels[1]), ShowMode::BringInBack);
    // Neither asking for the current panel nor an unknown name touches the history, which keeps 0,
    // 2, 1.
    panelManager->BringInAuto(panels[1]);
    panelManager->BringInNamedAuto(Text("Panel 7"));
    EXPECT_THAT(History(), ElementsAre(0, 2, 1));
    {
        ConsoleCapture console;
        // An index that no panel has is reported with one console line, and panel 1 stays current.
        panelManager->BringInIndexAuto(7);
        ASSERT_EQ(console.Texts().size(), 1u);
    }
    EXPECT_EQ(Current(), 1);
}

TEST_F(UIPanelManagerTest, ImmediateChangesJumpBothTransitionsToTheirEnds)
{
    MakeManager();
    // No time passes in this test, so the one-second tweens could not have ended by themselves;
    // the count is back at 0 within the call.
    panelManager->BringInImmediate(panels[1], Direction::Auto);
    EXPECT_FALSE(panels[0]->get_IsTransitioning());
    EXPECT_FALSE(panels[1]->get_IsTransitioning());
    EXPECT_EQ(panelManager->get_TransitioningPanelCount(), 0);
    panelManager->DismissImmediateAuto();
    EXPECT_FALSE(panels[1]->get_IsTransitioning());
    EXPECT_EQ(Played(panels[1]), ShowMode::DismissBack);
}

TEST_F(UIPanelManagerTest, OtherPanelsWaitInactiveAndComeInActive)
{
    MakeManager([](UIPanelManager* m) { m->deactivateOtherPanels = true; });
    RunFrame();
    EXPECT_TRUE(ObjectOf(panels[0])->get_activeSelf());
    EXPECT_FALSE(ObjectOf(panels[1])->get_activeSelf());
    EXPECT_FALSE(ObjectOf(panels[2])->get_activeSelf());
    // The object has to be active by the time its transition starts, so both are checked right
    // after the call.
    panelManager->BringIn(panels[2], Direction::Forwards);
    EXPECT_TRUE(ObjectOf(panels[2])->get_activeSelf());
    EXPECT_TRUE(panels[2]->GetTransitionOfMode(ShowMode::BringInForward)->IsRunning());
}

TEST_F(UIPanelManagerTest, APanelWithoutAnimationsIsNotCountedAndDestroyingAnyManagerClearsTheInstance)
{
    MakeManager();
    UIPanel* bare = NewPlainPanel("Bare");
    bare->index = 5;
    panelManager->AddChild(ObjectOf(bare));
    EXPECT_EQ(panelManager->get_PanelCount(), 4);
    panelManager->BringIn(bare, Direction::Forwards);
    // The new panel has no animation and is done at once, so the one counted is panel 0 on its way
    // out.
    EXPECT_EQ(panelManager->get_TransitioningPanelCount(), 1);

    GameObject* other = NewGameObject("Other");
    auto* second = AddBehaviour<UIPanelManager>(other, "UIPanelManager");
    // Adding a second manager leaves the instance with the first.
    EXPECT_EQ(UIPanelManager::get_instance(), panelManager);
    second->OnDestroy();
    EXPECT_EQ(UIPanelManager::get_instance(), nullptr);
}
} // namespace
