/*
 * Covers the sprite button's state machine and what hangs on it: the choice of transition, pointer
 * and touch input, sounds, invoking, texts and layers. Tests set the state directly, pass single
 * pointer records to OnInputRef, or send touches through TouchFrame so that the hit button is
 * found by position. Invocations are counted on the shared counter, which is read after a
 * RunFrame. Options on the button are set in the NewButton hook, before it starts. Transition
 * tests move the test clock by more than the one-second animation.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/ButtonFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using UIButtonTest = ButtonTest;

// The values are the indexes into stateTransitions, and the last test also compares Normal with
// the index of the current sprite animation.
constexpr int32_t kButtonNormal = 0;
constexpr int32_t kButtonOver = 1;
constexpr int32_t kButtonPressed = 2;
constexpr int32_t kButtonDisabled = 3;

TEST_F(UIButtonTest, TheTransitionIndexFollowsTheNewAndThePreviousState)
{
    // Rows: the new state; columns: previous Normal, Over, Pressed, Disabled, -1.
    const int32_t expected[4][5] = {{0, 0, 1, 2, 0}, {0, 0, 1, 0, 0}, {0, 1, 0, 0, 0}, {0, 1, 2, 0, 0}};
    // Each entry labels a column of the table above. Normal reached from Disabled gives 2, its
    // third transition, and Pressed reached from Over gives 1. A previous state of -1, meaning
    // none, gives 0 in all four rows.
    const int32_t previous[5] = {kButtonNormal, kButtonOver, kButtonPressed, kButtonDisabled, -1};
    for (int32_t state = 0; state < 4; ++state)
        for (int32_t column = 0; column < 5; ++column)
            EXPECT_EQ(UIButton::GetTransitionIndex(state, previous[column]), expected[state][column])
                << state << " from " << previous[column];
    // A new state outside 0 to 3 falls back to index 0, even with a previous state that gives 1
    // for Normal and Over.
    EXPECT_EQ(UIButton::GetTransitionIndex(7, kButtonPressed), 0);
    EXPECT_EQ(UIButton::GetTransitionIndex(-1, kButtonPressed), 0);
}

TEST_F(UIButtonTest, AReleaseOverTheButtonLeavesItOverOnlyForAPointerThatIsNoFinger)
{
    UIButton* button = NewButton("A");
    OxlenEngine::Collider* own = ColliderOf(button);
    // Without a collider the own-hit rows would carry null and look the same as the last row.
    ASSERT_NE(own, nullptr);
    const struct
    {
        SpriteUI::PointerKind kind;
        OxlenEngine::Collider* hit;
        int32_t state;
    } cases[] = {
        {SpriteUI::PointerKind::Mouse, own, kButtonOver},
        {SpriteUI::PointerKind::Touch, own, kButtonNormal},
        {SpriteUI::PointerKind::Mouse, nullptr, kButtonNormal},
    };
    for (const auto& c : cases)
    {
        // A release is judged from Pressed, so that state is restored for each row.
        button->SetControlState(kButtonPressed);
        POINTER_INFO ptr = Record(PointerEvent::Release, c.kind, c.hit);
        button->OnInputRef(ptr);
        EXPECT_EQ(State(button), c.state) << static_cast<int32_t>(c.kind);
    }
}

TEST_F(UIButtonTest, ATapOnTheButtonClicksOnceAndADragOntoAnotherDoesNot)
{
    UIButton* a = NewButton("A", 100.0f, 100.0f);
    UIButton* b = NewButton("B", 200.0f, 100.0f);
    MakeFontManager();

    auto finger = TouchDown(100.0f, 100.0f);
    TouchFrame();
    EXPECT_EQ(State(a), kButtonPressed);
    // Lifts two units from where it went down: a small shift like this still makes a tap and not a
    // drag.
    TouchUp(finger, 102.0f, 100.0f);
    TouchFrame();
    RunFrame();
    EXPECT_EQ(State(a), kButtonNormal);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->changes, 1);
    EXPECT_EQ(ClickSounds(), 1);

    auto second = TouchDown(100.0f, 100.0f);
    TouchFrame();
    // Leaves A for B while held down. Neither button may click: A because the finger lifted
    // elsewhere, B because the press did not begin there.
    TouchMove(second, 200.0f, 100.0f);
    TouchFrame();
    TouchUp(second, 200.0f, 100.0f);
    TouchFrame();
    RunFrame();
    EXPECT_EQ(State(a), kButtonNormal);
    EXPECT_EQ(State(b), kButtonNormal);
    // Still the counts from the first tap, so the drag added nothing.
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->changes, 1);
}

TEST_F(UIButtonTest, MovesOverTheButtonEnterOverAndPlayTheOverSoundOnce)
{
    StartAudio();
    constexpr float kOverLevel = 0.25f;
    OxlenEngine::AudioSource* over = NewAudioSource("Over", 1.0f, kOverLevel);
    UIButton* button = NewButton("A", 100.0f, 100.0f, [over](UIButton* b) { b->overSound = over; });
    // The first move changes Normal to Over and plays the sound; the second finds the button in
    // Over already and stays silent.
    for (int i = 0; i < 2; ++i)
    {
        POINTER_INFO ptr = Record(PointerEvent::Move, SpriteUI::PointerKind::Mouse);
        button->OnInputRef(ptr);
    }
    EXPECT_EQ(State(button), kButtonOver);
    EXPECT_EQ(EngineSource(over).GetOneShotCount(), 1u);
    EXPECT_NEAR(CaptureAudio::Loudest(audio->Pull(1024)), kOverLevel, 1e-3f) << "one start in the mix";
    EXPECT_FALSE(EngineSource(over).GetMainChannel().IsValid()) << "a one-shot, not the source's main sound";
    EXPECT_EQ(counter->clicks + counter->changes, 0);
}

TEST_F(UIButtonTest, RepeatingWhilePressedInvokesOnEveryEventInPressedAndSoundsOnlyOnTheClickEvent)
{
    UIButton* button = NewButton("A", 100.0f, 100.0f,
                                 [](UIButton* b)
                                 {
                                     b->repeatWhilePressed = true;
                                     // Makes Press the click event, which is the one that also
                                     // sounds; the drags repeat the invocation without a sound.
                                     b->invokeOnEvent = PointerEvent::Press;
                                 });
    for (PointerEvent evt :
         {PointerEvent::Press, PointerEvent::Drag, PointerEvent::Drag, PointerEvent::Release})
    {
        POINTER_INFO ptr = Record(evt);
        button->OnInputRef(ptr);
    }
    RunFrame();
    // Press and the two drags are handled in Pressed, which makes three. The release takes the
    // button out of that state and adds none.
    EXPECT_EQ(counter->changes, 3);
    EXPECT_EQ(counter->clicks, 3);
    EXPECT_EQ(ClickSounds(), 1);
}

TEST_F(UIButtonTest, EnablingAnEnabledButtonKeepsItsStateAndDisablingAlwaysAsksForDisabled)
{
    const struct
    {
        const char* name;
        bool enabled;
        bool value;
        int32_t state;
    } cases[] = {
        {"enabled, enable", true, true, kButtonOver},
        {"disabled, enable", false, true, kButtonNormal},
        {"enabled, disable", true, false, kButtonDisabled},
        {"disabled, disable", false, false, kButtonDisabled},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        UIButton* button = NewButton("A");
        // The starting condition comes from the state alone: a button put into Disabled counts as
        // having its input off.
        button->SetControlState(c.enabled ? kButtonOver : kButtonDisabled);
        button->set_InputEnabled(c.value);
        EXPECT_EQ(State(button), c.state);
        EXPECT_EQ(button->get_InputEnabled(), c.value);
    }
}

TEST_F(UIButtonTest, AButtonIsAvailableExactlyWhileItsInputIsOn)
{
    UIButton* button = NewButton("A");
    EXPECT_TRUE(button->IsAvailable());
    button->set_InputEnabled(false);
    EXPECT_FALSE(button->IsAvailable());
    // Turned on again to show that availability follows the input both ways and does not stay off
    // after the first disabling.
    button->set_InputEnabled(true);
    EXPECT_TRUE(button->IsAvailable());
}

TEST_F(UIButtonTest, ChangesDuringThePressTransitionWaitForItsEndAndTheLastOneWins)
{
    UIButton* button = NewButton("A", 100.0f, 100.0f,
                                 [](UIButton* b)
                                 {
                                     b->finishPressTransition = true;
                                     Animate(TransitionOf((*b->stateTransitions)[kButtonPressed], 0), 1.0f);
                                 });
    button->SetControlState(kButtonPressed);
    // If no transition were running, the two changes below would apply at once and the test would
    // prove nothing.
    ASSERT_NE(button->runningTransition, nullptr);
    button->SetControlState(kButtonOver);
    // Replaces the waiting change to Over. One follow-up is held, not a queue, so Over is not
    // shown in between.
    button->SetControlState(kButtonNormal);
    EXPECT_EQ(State(button), kButtonPressed);

    // Takes the clock past the one-second press transition; the frames after it let the button
    // notice the end and apply the waiting state.
    ScopedTestClock::Advance(2.0f);
    RunFrame();
    RunFrame();
    EXPECT_EQ(State(button), kButtonNormal);
    // With the pending flag cleared, the next change no longer waits and applies directly.
    EXPECT_FALSE(button->followUpPending);

    button->SetControlState(kButtonOver);
    EXPECT_EQ(State(button), kButtonOver);
}

TEST_F(UIButtonTest, ReenablingShowsNormalAtOnceAndATransitionWithoutParametersRunsNothing)
{
    UIButton* button =
        NewButton("A", 100.0f, 100.0f,
                  [](UIButton* b) { Animate(TransitionOf((*b->stateTransitions)[kButtonNormal], 0), 1.0f); });
    button->SetControlState(kButtonOver);
    // Only Normal's first transition was animated, so entering Over has nothing to run and leaves
    // the pointer null.
    EXPECT_EQ(button->runningTransition, nullptr);

    button->get_gameObject()->SetActive(false);
    button->get_gameObject()->SetActive(true);
    EXPECT_EQ(State(button), kButtonNormal);
    ASSERT_NE(button->runningTransition, nullptr);
    // The transition exists but has stopped: enabling takes Normal straight to its end instead of
    // playing the full second.
    EXPECT_FALSE(button->runningTransition->IsRunning());
}

TEST_F(UIButtonTest, AStateTextShowsWithItsStateAndANewTextChildJoinsTheTransitions)
{
    MakeFontManager();
    UIButton* button = NewButton("A");
    button->SetStateText(kButtonOver, Text("over"));
    // Storing a text for a state does not create the child; that happens when a state with a text
    // is first shown.
    EXPECT_EQ(button->textChild, nullptr);
    button->SetControlState(kButtonOver);
    ASSERT_NE(button->textChild, nullptr);
    EXPECT_EQ(Utf8(button->text), "over");
    button->SetControlState(kButtonNormal);
    // Normal has no text of its own, so the one from Over stays in place instead of being cleared.
    EXPECT_EQ(Utf8(button->text), "over");
    // Disabled's third transition, the one used from Pressed. The button has not been in that
    // state, so the child must have been added to transitions that have not run yet.
    SpriteUI::KitTransition* transition = TransitionOf((*button->stateTransitions)[kButtonDisabled], 2);
    ASSERT_NE(transition->subSubjects, nullptr);
    EXPECT_EQ(transition->subSubjects->get_Count(), 1);
}

TEST_F(UIButtonTest, LayersFollowTheStateByNameAndAMissingLayerIsLoggedAndSkipped)
{
    GameObject* layerObject = NewGameObject("Glow", Vector3f(100.0f, 100.0f, 0.0f), false);
    auto* layer = AddBehaviour<SpriteUI::StateSprite>(layerObject, "StateSprite");
    // Normal sits at index 1 here but at 0 on the button, so a lookup by index instead of by name
    // would pick the wrong animation.
    layer->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(2);
    (*layer->states)[0] = NewFrameAnimDef("Active", 1);
    (*layer->states)[1] = NewFrameAnimDef("Normal", 1);
    // The layer is awake and started before the button that will drive it is built.
    layerObject->Activate();
    RunFrame();

    UIButton* button = nullptr;
    {
        ConsoleCapture console;
        button = NewButton("A", 100.0f, 100.0f,
                           [layer](UIButton* b)
                           {
                               // Slot 0 is left null on purpose. It must be logged with the
                               // button's name, and the layer in slot 1 must still be handled.
                               b->layers = SpriteUI::NewKitArray<SpriteUI::SpriteRoot*>(2);
                               (*b->layers)[1] = layer;
                           });
        EXPECT_TRUE(console.Contains(std::string(SpriteUI::ControlTexts::kNullLayerBefore) + "A" +
                                     SpriteUI::ControlTexts::kNullLayerAfter));
    }
    EXPECT_FALSE(layer->get_IsHidden());
    EXPECT_EQ(layer->GetCurAnim()->listIndex, 1);
    button->SetControlState(kButtonOver);
    // The layer has no state called Over, so it is hidden for that state and comes back with the
    // next one it knows.
    EXPECT_TRUE(layer->get_IsHidden());
    button->SetControlState(kButtonPressed);
    EXPECT_FALSE(layer->get_IsHidden());
    // Pressed looks for the name Active, which is the layer's first state.
    EXPECT_EQ(layer->GetCurAnim()->listIndex, 0);
    // The layer joins the transitions of the states it has: Normal's three and Pressed's two.
    for (int32_t state : {kButtonNormal, kButtonOver, kButtonPressed, kButtonDisabled})
    {
        SpriteUI::KitTransition* transition =
            TransitionOf((*button->stateTransitions)[static_cast<size_t>(state)], 0);
        const bool joined = transition->subSubjects != nullptr && transition->subSubjects->get_Count() == 1;
        EXPECT_EQ(joined, state == kButtonNormal || state == kButtonPressed) << state;
    }
}
} // namespace

namespace
{
// A button below a panel that has not been opened gets its text before it wakes (a delayed refresh does
// this): the text child takes the font's texture, nothing plays on the sleeping button, and its edges take
// the text in once the panel opens.
TEST_F(UIButtonTest, ATextSetOnAButtonBelowAClosedPanelWaitsForTheButtonToWake)
{
    MakeFontManager();
    // The panel stays inactive, so a child activated below it does not wake until the panel is
    // activated.
    GameObject* panel = NewGameObject("Panel", Vector3f(0.0f, 0.0f, 0.0f), false);
    OxlenEngine::Transform* panelTransform = HandleOf<OxlenEngine::GameObject>(panel)->get_transform();
    UIButton* button = nullptr;
    {
        ConsoleCapture console;
        button = NewButton("Slot 0", 100.0f, 100.0f,
                           [panelTransform](UIButton* b)
                           { b->get_transform()->set_parentInternal(panelTransform); });
        button->set_Text(Text("abcdefghijklmnop"));
        // Setting the text on a sleeping button must not log anything, which covers both building
        // it and the text change.
        EXPECT_EQ(console.All(), "");
    }
    ASSERT_NE(button->textChild, nullptr);
    EXPECT_NE(button->textChild->texture, nullptr);
    auto* filter = button->textChild->get_gameObject()->GetComponent<OxlenEngine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    // The child's mesh must already be in its filter, since that is where it is drawn from once
    // the panel opens.
    EXPECT_EQ(filter->get_sharedMesh(), button->textChild->mesh);
    // The text work above was done without starting the button; its start is left to the panel's
    // activation.
    EXPECT_FALSE(button->get_Started());

    panel->Activate();
    RunFrame();
    EXPECT_TRUE(button->get_Started());
    EXPECT_EQ(button->GetCurAnim()->listIndex, kButtonNormal);
    EXPECT_EQ(Utf8(button->textChild->get_Text()), "abcdefghijklmnop");
    // The sixteen letters spread around the button and push its left edge outwards. The check is a
    // bound and not an exact width, because the width depends on the font.
    EXPECT_LT(button->get_OuterTopLeft().x, -20.0f);
}
} // namespace
