/*
 * Exercises panels directly, without a panel manager: their transitions, the input lock some of
 * these take, one-shot delegates, subjects, children and lookups. A typical test builds a panel,
 * gives chosen transitions a duration, runs a frame so that the panel starts, and then acts on it.
 * Results are read from the panel's own fields, from the lock count on the shared manager, and
 * from a log that recorders and containers write to. TakeLog hands over the lines gathered so far
 * and empties the log, so a call whose result is ignored discards the noise of the setup.
 */
#include "support/PanelFixture.h"

#include <gmock/gmock.h>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using UIPanelBaseTest = PanelTest;

// The interrupted dismiss gives its lock back while the bring-in takes one, so the count reads 1
// both before and after BringIn. Were the first lock kept, the count would be 2 there and still 1
// at the end, leaving input blocked for good.
TEST_F(UIPanelBaseTest, ABlockingDismissLocksInputUntilItEndsAndABringInStartedMeanwhileTakesOverTheLock)
{
    SpriteUI::UIPanel* panel = NewPlainPanel("Panel");
    AnimateMode(panel, ShowMode::DismissForward, 1.0f);
    AnimateMode(panel, ShowMode::BringInForward, 1.0f);
    BlockInput(panel, ShowMode::DismissForward);
    BlockInput(panel, ShowMode::BringInForward);
    RunFrame();

    panel->Dismiss();
    EXPECT_EQ(manager->inputLockCount, 1);
    EXPECT_TRUE(manager->blockInput);
    panel->BringIn();
    EXPECT_EQ(manager->inputLockCount, 1);
    EXPECT_EQ(panel->currentTransition, panel->GetTransitionOfMode(ShowMode::BringInForward));
    // Two seconds outlast the one-second tween, so its end has to release the remaining lock.
    Pass(2.0f);
    EXPECT_EQ(manager->inputLockCount, 0);
    EXPECT_FALSE(manager->blockInput);
    EXPECT_FALSE(panel->get_IsTransitioning());
}

// The lock is a count, not a flag: blockInput may drop when the last holder has let go, not when
// the first one ends.
TEST_F(UIPanelBaseTest, TwoPanelsLockingAtOnceKeepInputBlockedUntilBothEnd)
{
    SpriteUI::UIPanel* quick = NewPlainPanel("Quick");
    SpriteUI::UIPanel* slow = NewPlainPanel("Slow");
    AnimateMode(quick, ShowMode::BringInBack, 1.0f);
    AnimateMode(slow, ShowMode::BringInBack, 3.0f);
    BlockInput(quick, ShowMode::BringInBack);
    BlockInput(slow, ShowMode::BringInBack);
    RunFrame();

    quick->StartTransition(ShowMode::BringInBack);
    slow->StartTransition(ShowMode::BringInBack);
    EXPECT_EQ(manager->inputLockCount, 2);
    // After 2 seconds the one-second tween is over and the three-second one still runs, which
    // leaves one lock. The next 2 seconds make 4 in total and end that one too.
    Pass(2.0f);
    EXPECT_EQ(manager->inputLockCount, 1);
    EXPECT_TRUE(manager->blockInput);
    Pass(2.0f);
    EXPECT_EQ(manager->inputLockCount, 0);
    EXPECT_FALSE(manager->blockInput);
}

TEST_F(UIPanelBaseTest, AFirstTransitionScansAndWiresAndAForcedDismissEndDeactivatesBeforeTheBringInActivates)
{
    // Built inactive, so that the child, the recorder and the delegate are in place before the
    // panel wakes.
    SpriteUI::UIPanel* panel = NewPlainPanel("Panel", false);
    panel->deactivateWhenDismissed = true;
    TestControl* control = NewControl("Control");
    Parent(control, panel);
    PanelRecorder* recorder = NewRecorder("Recorder", panel);
    AnimateMode(panel, ShowMode::DismissForward, 1.0f);
    panel->AddTempTransitionDelegate(
        SpriteUI::NewDelegateTo<SpriteUI::TransitionCompleteDelegate>(recorder, "OnComplete"));
    ObjectOf(panel)->SetActive(true);

    // No frame has run since the activation, so StartTransition itself has to do the start work
    // first: the scan for children and the wiring of the transitions. Otherwise the dismiss would
    // run without its subjects.
    panel->StartTransition(ShowMode::DismissForward);
    EXPECT_TRUE(panel->started);
    EXPECT_EQ(panel->childControls->get_Count(), 1);
    EXPECT_EQ(control->get_Container(), panel->AsContainer());
    SpriteUI::KitTransition* dismiss = panel->GetTransitionOfMode(ShowMode::DismissForward);
    EXPECT_EQ(dismiss->mainSubject, ObjectOf(panel));
    EXPECT_TRUE(dismiss->IsRunning());
    // The control's object and the recorder's (which has no sprite) were taken in; only the control's is a
    // subject of every transition.
    EXPECT_EQ(panel->subjects->GetCount(), 1);
    EXPECT_EQ(panel->GetTransition(3)->subSubjects->get_Count(), 1);
    TakeLog();

    // The dismiss is still running and is forced to its end here. That end deactivates the object
    // and fires the delegate, and the bring-in activates the object afterwards. In the opposite
    // order the panel would end up inactive while coming in. The recorder sits below the panel, so
    // it logs both switches.
    panel->BringIn();
    EXPECT_THAT(TakeLog(), ElementsAre("disabled", "complete Dismiss Forward", "enabled"));
    EXPECT_TRUE(ObjectOf(panel)->get_activeSelf());
    EXPECT_EQ(panel->tempTransitionDelegate, nullptr);
}

// These transitions have no animation, so BringIn completes within the call and fires the
// delegate. The recorder adds another one during that callback; if it survived, Dismiss would log
// a second completion.
TEST_F(UIPanelBaseTest, AOneShotDelegateAddedWhileItFiresIsDropped)
{
    SpriteUI::UIPanel* panel = NewPlainPanel("Panel");
    PanelRecorder* recorder = NewRecorder("Recorder");
    recorder->addAnother = true;
    RunFrame();
    panel->AddTempTransitionDelegate(
        SpriteUI::NewDelegateTo<SpriteUI::TransitionCompleteDelegate>(recorder, "OnComplete"));
    TakeLog();
    panel->BringIn();
    panel->Dismiss();
    EXPECT_THAT(TakeLog(), ElementsAre("complete Bring In Forward"));
    EXPECT_EQ(panel->tempTransitionDelegate, nullptr);
}

TEST_F(UIPanelBaseTest, SubjectsReachTheContainerOnceAndFollowTheContainerWhenItChanges)
{
    RecordingContainer* first = MakeContainer("First");
    RecordingContainer* second = MakeContainer("Second");
    SpriteUI::UIPanel* panel = NewPlainPanel("Panel");
    RunFrame();
    panel->set_Container(AsContainer(first));
    GameObject* extra = NewGameObject("Extra");
    OxlenEngine::GameObject* extraObject = HandleOf<OxlenEngine::GameObject>(extra);
    TakeLog();

    panel->AddSubject(extraObject);
    // A repeated add is ignored: one message to the container and one entry in the transition, not
    // two.
    panel->AddSubject(extraObject);
    EXPECT_THAT(TakeLog(), ElementsAre("First AddSubject Extra"));
    EXPECT_EQ(panel->GetTransition(1)->subSubjects->get_Count(), 1);

    // The new container receives the subject before the old one loses it, so the subject is not
    // left without a container in between. The log fixes that order.
    panel->set_Container(AsContainer(second));
    EXPECT_THAT(TakeLog(), ElementsAre("Second AddSubject Extra", "First RemoveSubject Extra"));
    panel->RemoveSubject(extraObject);
    // A second removal finds nothing to take out and sends no further message.
    panel->RemoveSubject(extraObject);
    EXPECT_THAT(TakeLog(), ElementsAre("Second RemoveSubject Extra"));
    EXPECT_EQ(panel->GetTransition(1)->subSubjects->get_Count(), 0);
}

TEST_F(UIPanelBaseTest, ChildrenAddedAndRemovedByObjectJoinTheirListsAndLeaveThem)
{
    SpriteUI::UIPanel* panel = NewPlainPanel("Panel");
    SpriteUI::UIPanel* inner = NewPlainPanel("Inner");
    TestControl* control = NewControl("Control");
    RunFrame();

    panel->AddChild(ObjectOf(control));
    panel->AddChild(ObjectOf(inner));
    EXPECT_EQ(control->get_Container(), panel->AsContainer());
    EXPECT_EQ(inner->get_Container(), panel->AsContainer());
    EXPECT_EQ(panel->childControls->get_Count(), 1);
    EXPECT_EQ(panel->childPanels->get_Count(), 1);
    // Each child is also registered as a subject, so one control and one panel make 2, and
    // removing both has to bring this back to 0.
    EXPECT_EQ(panel->subjects->GetCount(), 2);

    panel->RemoveChild(ObjectOf(control));
    panel->RemoveChild(ObjectOf(inner));
    EXPECT_EQ(control->get_Container(), nullptr);
    EXPECT_EQ(inner->get_Container(), nullptr);
    EXPECT_EQ(panel->childControls->get_Count(), 0);
    EXPECT_EQ(panel->childPanels->get_Count(), 0);
    EXPECT_EQ(panel->subjects->GetCount(), 0);
}

// The control lies two levels down and belongs to the nested panel, not to the outer one that
// scans. Layer 5 is given to the manager and the outer panel alone, so finding it on the control
// shows that the scan passed it down.
TEST_F(UIPanelBaseTest, TheScanClaimsNestedPanelsAndMovesChildrenToTheManagersLayer)
{
    ObjectOf(manager)->set_layer(5);
    SpriteUI::UIPanel* panel = NewPlainPanel("Panel", false);
    ObjectOf(panel)->set_layer(5);
    SpriteUI::UIPanel* inner = NewPlainPanel("Inner");
    Parent(inner, panel);
    TestControl* control = NewControl("Control");
    Parent(control, inner);
    ObjectOf(panel)->SetActive(true);
    RunFrame();

    EXPECT_EQ(panel->childPanels->get_Count(), 1);
    EXPECT_EQ(panel->childControls->get_Count(), 2);
    EXPECT_EQ(inner->get_Container(), panel->AsContainer());
    EXPECT_EQ(control->get_Container(), inner->AsContainer());
    EXPECT_EQ(ObjectOf(control)->get_layer(), 5);
}

TEST_F(UIPanelBaseTest, LookupsAnswerNullOutsideTheListAndFindNamesInAnyCase)
{
    SpriteUI::UIPanel* panel = NewPlainPanel("Panel");
    RecordingContainer* stranger = MakeContainer("Stranger");
    // A plain panel has the four transitions 0 to 3, so -1 and 4 are the nearest indices outside
    // the list.
    EXPECT_EQ(panel->GetTransition(-1), nullptr);
    EXPECT_EQ(panel->GetTransition(4), nullptr);
    EXPECT_EQ(panel->GetTransitionNamed(Text("dismiss BACK")), panel->GetTransition(3));
    EXPECT_EQ(panel->GetTransitionNamed(Text("Sideways")), nullptr);
    EXPECT_EQ(panel->GetTransitionNames()->length, 4u);
    // A refused claim has no side effects: the container stays null and nothing is logged.
    EXPECT_FALSE(panel->ClaimByContainer(AsContainer(stranger)));
    EXPECT_EQ(panel->get_Container(), nullptr);
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(UIPanelBaseTest, StartingByNameStartsEveryMatchAndAFurtherTransitionBlocksNothing)
{
    auto* panel = NewPanel<SpriteUI::UIInteractivePanel>("UIInteractivePanel", "Panel", Vector3f(0, 0, 0),
                                                         true, [](SpriteUI::UIInteractivePanel*) {});
    Animate(panel->GetTransition(8), 1.0f);
    // Blocking is set for a show mode, while the transition started below has index 8, beyond the
    // show modes 0 to 3. It therefore runs without taking a lock.
    BlockInput(panel, ShowMode::BringInForward);
    RunFrame();
    panel->StartTransitionNamed(Text("to dragging"));
    EXPECT_EQ(panel->currentTransition, panel->GetTransition(8));
    EXPECT_EQ(panel->currentTransitionIndex, 8);
    EXPECT_EQ(manager->inputLockCount, 0);
}
} // namespace
