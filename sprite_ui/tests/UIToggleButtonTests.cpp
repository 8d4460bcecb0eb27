/*
 * Drives a toggle button with pointer records, direct calls and simulated touches, and checks
 * three values that move separately: the state index, the animation shown and the number of
 * handler calls. The names given to NewToggle end with the disabled look, which is not part of the
 * click cycle. Starting the toggle already makes one handler call, so the tests count from there.
 */
#include "support/ButtonFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using UIToggleButtonTest = ButtonTest;

// The record carries neither a hit nor a ray; it goes straight to the toggle, so no raycast takes
// part.
void Click(SpriteUI::UIToggleButton* toggle)
{
    SpriteUI::POINTER_INFO ptr{};
    ptr.evt = SpriteUI::PointerEvent::Tap;
    ptr.kind = SpriteUI::PointerKind::Touch;
    toggle->OnInputRef(ptr);
}

// The index of the animation the toggle's sprite plays.
int32_t Showing(SpriteUI::UIToggleButton* toggle)
{
    // -1 is no list index, so a toggle without an animation fails the comparison instead of a null
    // pointer being read.
    return toggle->GetCurAnim() != nullptr ? toggle->GetCurAnim()->listIndex : -1;
}

TEST_F(UIToggleButtonTest, TheTwoDefaultStatesKeepStateZeroAndEveryClickStillTellsTheHandler)
{
    UIToggleButton* toggle = NewToggle("T", {"On", "Disabled"});
    const int32_t atStart = counter->changes;
    EXPECT_EQ(atStart, 1);
    for (int i = 0; i < 3; ++i)
        Click(toggle);
    EXPECT_EQ(toggle->get_ToggleState(), 0);
    // With the disabled look left out of the cycle one state remains, so a click steps from 0 back
    // to 0 and still counts as a change.
    EXPECT_EQ(counter->changes, atStart + 3);
}

TEST_F(UIToggleButtonTest, ClicksCycleOverAllButTheDisabledStateWhichDisablingShowsWithoutChangingTheState)
{
    UIToggleButton* toggle = NewToggle("T", {"A", "B", "Disabled"});
    std::vector<int32_t> states;
    for (int i = 0; i < 3; ++i)
    {
        Click(toggle);
        states.push_back(toggle->get_ToggleState());
    }
    EXPECT_THAT(states, ::testing::ElementsAre(1, 0, 1));
    EXPECT_EQ(Showing(toggle), 1);

    toggle->set_InputEnabled(false);
    EXPECT_EQ(toggle->get_ToggleState(), 1);
    EXPECT_EQ(Showing(toggle), 2);
    // Look and transition follow the index shown, 2, while the state stays 1; that is how enabling
    // finds its way back.
    EXPECT_EQ(toggle->runningTransition, TransitionOf((*toggle->stateTransitions)[2], 0));
    toggle->set_InputEnabled(true);
    EXPECT_EQ(Showing(toggle), 1);
    EXPECT_EQ(toggle->runningTransition, TransitionOf((*toggle->stateTransitions)[1], 0));
}

TEST_F(UIToggleButtonTest, TheOverLookOnAndOffReturnsToTheStateLookWithoutHandlerOrTransition)
{
    UIToggleButton* toggle = NewToggle("T", {"A", "A Over", "Disabled"});
    const int32_t changes = counter->changes;
    toggle->SetOverLook(true);
    EXPECT_TRUE(toggle->overLookShown);
    EXPECT_EQ(Showing(toggle), 1);
    toggle->SetOverLook(false);
    EXPECT_FALSE(toggle->overLookShown);
    EXPECT_EQ(Showing(toggle), 0);
    EXPECT_EQ(counter->changes, changes);
    EXPECT_EQ(toggle->get_ToggleState(), 0);
}

TEST_F(UIToggleButtonTest, AChangeWhileInactiveTellsTheHandlerAtOnceAndShowsOnEnable)
{
    UIToggleButton* toggle = NewToggle("T", {"A", "B", "Disabled"});
    toggle->get_gameObject()->SetActive(false);
    // Taken after the deactivation, so the one extra call is that of SetToggleState. The same
    // total after SetActive(true) shows that the delayed look makes no second call.
    const int32_t changes = counter->changes;
    toggle->SetToggleState(1);
    EXPECT_EQ(counter->changes, changes + 1);
    EXPECT_TRUE(toggle->changedWhileInactive);
    EXPECT_EQ(Showing(toggle), 0);

    toggle->get_gameObject()->SetActive(true);
    EXPECT_EQ(Showing(toggle), 1);
    EXPECT_FALSE(toggle->changedWhileInactive);
    EXPECT_EQ(counter->changes, changes + 1);
}

TEST_F(UIToggleButtonTest, WithoutHighlightPressAndHoverLeaveTheLookButTheClickStillToggles)
{
    UIToggleButton* toggle =
        NewToggle("T", {"A", "B", "Disabled"}, [](UIToggleButton* t) { t->noHighlight = true; });
    for (PointerEvent evt : {PointerEvent::Press, PointerEvent::Move, PointerEvent::Drag})
    {
        POINTER_INFO ptr = Record(evt);
        toggle->OnInputRef(ptr);
        EXPECT_EQ(toggle->shownLook, 0);
    }
    Click(toggle);
    EXPECT_EQ(toggle->get_ToggleState(), 1);
    EXPECT_EQ(toggle->shownLook, 1);
}

TEST_F(UIToggleButtonTest, TheStateAppliedAtStartTellsTheHandlerAndATapByFingerOrMouseToggles)
{
    UIToggleButton* toggle = NewToggle("T", {"A", "B", "Disabled"});
    EXPECT_EQ(counter->changes, 1);
    EXPECT_EQ(toggle->runningTransition, nullptr);
    MakeFontManager();
    for (int i = 0; i < 2; ++i)
    {
        // A frame after each touch change lets press and release arrive separately. Two taps take
        // the state 0, 1, 0 and the calls to 1 + 2 = 3.
        auto finger = TouchDown(100.0f, 100.0f);
        TouchFrame();
        TouchUp(finger, 100.0f, 100.0f);
        TouchFrame();
    }
    EXPECT_EQ(toggle->get_ToggleState(), 0);
    EXPECT_EQ(counter->changes, 3);
    EXPECT_EQ(ClickSounds(), 2);
}
} // namespace
