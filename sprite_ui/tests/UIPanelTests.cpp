/*
 * Exercises two panels that react to pointers: one moves between normal, over and dragging and can
 * be dragged, the other is either open or closed. Input arrives in two ways, as simulated touches
 * that pass through the manager or as hand-made records given straight to OnInput. A state change
 * starts a transition, which the tests recognise by its index, and the two-state panel also
 * reports it through a delegate that writes to the log. While open, that panel is registered with
 * the manager as a listener, so that it learns of taps elsewhere.
 */
#include "support/PanelFixture.h"

#include <gmock/gmock.h>

namespace
{
using SpriteUI::PointerKind;
using SpriteUI::UIBiStateInteractivePanel;
using SpriteUI::UIInteractivePanel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Interactive = UIInteractivePanel::PanelState;
using BiState = UIBiStateInteractivePanel::PanelState;

class UIPanelTest : public PanelTest
{
protected:
    // The panel gets no collider here, so tests hand it records directly; a test that needs a
    // collider adds one.
    UIInteractivePanel* NewInteractive(bool draggable = false)
    {
        auto* panel =
            NewPanel<UIInteractivePanel>("UIInteractivePanel", "Panel", Vector3f(0.0f, 0.0f, 0.0f), true,
                                         [draggable](UIInteractivePanel* p) { p->draggable = draggable; });
        RunFrame();
        return panel;
    }
    // A bi-state panel with a 40 × 40 box at (100, 100), its state delegate the recorder's; the hook runs on
    // its fields before it wakes.
    template <typename Hook> UIBiStateInteractivePanel* NewBiState(Hook before)
    {
        auto* panel = NewPanel<UIBiStateInteractivePanel>("UIBiStateInteractivePanel", "Panel",
                                                          Vector3f(100.0f, 100.0f, 0.0f), true, before);
        // Centred on the panel, the box covers 80 to 120 on both axes: a tap at (100, 100) hits it
        // and one at (250, 300) misses.
        AddTriggerBox(panel->get_gameObject(), {40.0f, 40.0f, 1.0f});
        panel->SetStateChangedDelegate(
            SpriteUI::NewDelegateTo<UIBiStateInteractivePanel::StateChangedDelegate>(NewRecorder("Recorder"),
                                                                                     "OnState"));
        RunFrame();
        // Drops whatever the start logged, so that tests see the state changes they cause
        // themselves.
        TakeLog();
        return panel;
    }
    UIBiStateInteractivePanel* NewBiState()
    {
        return NewBiState([](UIBiStateInteractivePanel*) {});
    }
    void Tap(float x, float y)
    {
        auto finger = TouchDown(x, y);
        TouchFrame();
        TouchUp(finger, x, y);
        TouchFrame();
    }
    // A drag record whose ray moved from the previous point to the point (rays along +z).
    static POINTER_INFO DragRecord(float fromX, float fromY, float toX, float toY)
    {
        POINTER_INFO ptr = Record(PointerEvent::Drag);
        ptr.prevRay.m_Origin = {fromX, fromY, -10.0f};
        ptr.prevRay.m_Direction = {0.0f, 0.0f, 1.0f};
        ptr.ray.m_Origin = {toX, toY, -10.0f};
        ptr.ray.m_Direction = {0.0f, 0.0f, 1.0f};
        ptr.delta = {toX - fromX, toY - fromY, 0.0f};
        return ptr;
    }
};

// The transition depends on the state left as well as the one entered: Over plays 6 from Normal
// but 7 from Dragging, and Normal plays 4 from Over but 5 from Dragging. Dragging plays 8 from
// either. Each step starts where the previous one ended, so the order of the table matters.
TEST_F(UIPanelTest, EachStateChangeOfTheInteractivePanelPlaysItsTransitionByTheStateItLeaves)
{
    UIInteractivePanel* panel = NewInteractive();
    const struct
    {
        Interactive state;
        int32_t transition;
    } steps[] = {
        {Interactive::Over, 6},   {Interactive::Dragging, 8}, {Interactive::Over, 7},
        {Interactive::Normal, 4}, {Interactive::Dragging, 8}, {Interactive::Normal, 5},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.transition);
        panel->SetPanelState(step.state);
        EXPECT_EQ(panel->currentTransition, panel->GetTransition(step.transition));
    }
    EXPECT_TRUE(panel->get_IsTransitioning());

    panel->OnInput(Record(PointerEvent::Move));
    EXPECT_EQ(panel->get_State(), Interactive::Over);
    // Clearing the field makes a restart visible: the panel is already Over, so a second move must
    // leave it null.
    panel->currentTransition = nullptr;
    panel->OnInput(Record(PointerEvent::Move));
    EXPECT_EQ(panel->currentTransition, nullptr);
}

TEST_F(UIPanelTest, OnlyTheInteractivePanelsOwnMovingDragsMoveItAndTheBoxHoldsIt)
{
    UIInteractivePanel* panel = NewInteractive(true);
    panel->OnInput(DragRecord(0.0f, 0.0f, 5.0f, 3.0f));
    ExpectVector(panel->get_transform()->get_position(), {5.0f, 3.0f, 0.0f});
    EXPECT_EQ(panel->get_State(), Interactive::Dragging);

    // Back to Normal, so that a drag wrongly accepted below would show in the state as well as in
    // the position.
    panel->SetPanelState(Interactive::Normal);
    POINTER_INFO still = DragRecord(0.0f, 0.0f, 5.0f, 3.0f);
    // The rays still differ, so it is the zero delta alone that makes the panel ignore this
    // record.
    still.delta = {0.0f, 0.0f, 0.0f};
    POINTER_INFO passedUp = DragRecord(0.0f, 0.0f, 5.0f, 3.0f);
    passedUp.fromControl = true;
    for (const POINTER_INFO& ptr : {still, passedUp})
    {
        panel->OnInput(ptr);
        ExpectVector(panel->get_transform()->get_position(), {5.0f, 3.0f, 0.0f});
        EXPECT_EQ(panel->get_State(), Interactive::Normal);
    }

    // Equal limits pin the panel to one point. Unconstrained, the drag would take it from (5, 3)
    // to (-15, 43); instead it has to end at (1, 1).
    panel->constrainDrag = true;
    panel->dragMin = {1.0f, 1.0f, 0.0f};
    panel->dragMax = {1.0f, 1.0f, 0.0f};
    panel->OnInput(DragRecord(0.0f, 0.0f, -20.0f, 40.0f));
    ExpectVector(panel->get_transform()->get_position(), {1.0f, 1.0f, 0.0f});
}

// The event alone is not enough to leave the Over state; the ray is also tested against the
// collider. The box covers -10 to 10, so the ray at (5, 5) still hits it and the state stays,
// while the one at (50, 50) misses.
TEST_F(UIPanelTest, APointerLeavingTheInteractivePanelsColliderReturnsItToNormal)
{
    UIInteractivePanel* panel = NewInteractive();
    AddTriggerBox(panel->get_gameObject(), {20.0f, 20.0f, 1.0f});
    panel->SetPanelState(Interactive::Over);
    POINTER_INFO over = DragRecord(0.0f, 0.0f, 5.0f, 5.0f);
    over.evt = PointerEvent::MoveOff;
    // An unlimited depth keeps the ray's length from deciding the hit test.
    over.rayDepth = kInfinity;
    panel->OnInput(over);
    EXPECT_EQ(panel->get_State(), Interactive::Over);
    POINTER_INFO off = over;
    off.ray.m_Origin = {50.0f, 50.0f, -10.0f};
    panel->OnInput(off);
    EXPECT_EQ(panel->get_State(), Interactive::Normal);
}

TEST_F(UIPanelTest, TheBiStatePanelOpensOnATapAndClosesOnATapOnEmptySpace)
{
    UIBiStateInteractivePanel* panel = NewBiState();
    EXPECT_EQ(panel->get_State(), BiState::Closed);
    EXPECT_THAT(TakeLog(), IsEmpty());

    Tap(100.0f, 100.0f);
    EXPECT_TRUE(panel->get_IsOpen());
    EXPECT_NE(manager->pointerListener, nullptr);
    EXPECT_EQ(panel->currentTransitionIndex, static_cast<int32_t>(ShowMode::BringInForward));

    // By default a tap on an open panel does not close it. The log shows a single state 0, the
    // open state, for both taps.
    Tap(100.0f, 100.0f);
    EXPECT_TRUE(panel->get_IsOpen());
    EXPECT_THAT(TakeLog(), ElementsAre("state 0"));

    // This tap misses the box and reaches the panel through its listener. Closing reports state 1
    // and has to take the listener out again.
    Tap(250.0f, 300.0f);
    EXPECT_FALSE(panel->get_IsOpen());
    EXPECT_EQ(manager->pointerListener, nullptr);
    EXPECT_EQ(panel->currentTransitionIndex, static_cast<int32_t>(ShowMode::DismissForward));
    EXPECT_THAT(TakeLog(), ElementsAre("state 1"));
}

// With tapOnly off, the press acts as well as the tap that follows it. Were both counted, one
// touch would open the panel and close it again; the log has to show one change for each touch.
TEST_F(UIPanelTest, WithoutTouchOpensOnlyEveryTapTogglesAndAPressAndItsTapCountOnce)
{
    UIBiStateInteractivePanel* panel = NewBiState(
        [](UIBiStateInteractivePanel* p)
        {
            p->touchOpensOnly = false;
            p->tapOnly = false;
        });
    Tap(100.0f, 100.0f);
    EXPECT_TRUE(panel->get_IsOpen());
    Tap(100.0f, 100.0f);
    EXPECT_FALSE(panel->get_IsOpen());
    EXPECT_THAT(TakeLog(), ElementsAre("state 0", "state 1"));
}

TEST_F(UIPanelTest, AShowTransitionAskedOfTheBiStatePanelSetsItsStateAndAnOpenPanelIgnoresABringIn)
{
    UIBiStateInteractivePanel* panel = NewBiState();
    panel->StartTransition(ShowMode::BringInBack);
    EXPECT_TRUE(panel->get_IsOpen());
    // A back bring-in was requested, but the panel maps it to its open state and plays the forward
    // one.
    EXPECT_EQ(panel->currentTransitionIndex, static_cast<int32_t>(ShowMode::BringInForward));
    TakeLog();
    // The impossible index serves as a probe: it stays at -1 as long as no transition starts.
    panel->currentTransitionIndex = -1;
    panel->StartTransition(ShowMode::BringInBack);
    EXPECT_EQ(panel->currentTransitionIndex, -1);
    EXPECT_THAT(TakeLog(), IsEmpty());
    panel->StartTransition(ShowMode::DismissBack);
    EXPECT_FALSE(panel->get_IsOpen());
}

TEST_F(UIPanelTest, APanelOpenedByTheRayPointerListensInTheRayListAndLeavesItOnClosing)
{
    UIBiStateInteractivePanel* panel = NewBiState();
    POINTER_INFO ray = Record(PointerEvent::Tap, PointerKind::Ray);
    ray.actionId = 7;
    panel->OnInput(ray);
    EXPECT_TRUE(panel->get_IsOpen());
    EXPECT_NE(manager->rayListener, nullptr);
    EXPECT_EQ(manager->pointerListener, nullptr);

    // This record is not of the Ray kind. The panel must still leave the ray list on closing, the
    // list it joined when it was opened.
    panel->OnInput(Record(PointerEvent::Move));
    panel->Toggle();
    EXPECT_EQ(manager->rayListener, nullptr);
}
} // namespace
