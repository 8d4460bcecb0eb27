/*
 * Checks when a button raises its click and how a submit shows the pressed look for the length of
 * the fade. NewButton attaches a listener that reports clicks to g_ControlEvents, while the button
 * itself reports its looks to g_Transitions. The tests compare both records, because a click and
 * the look that goes with it can arrive in different frames.
 */
#include "Runtime/player/time/TimeManager.h"
#include "support/SelectableFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using UIPackage::InputButton;

// Buttons of the test image that trace the states they show ("<state> faded", 2 Pressed, 0 Normal).
class ButtonTest : public SelectableTest
{
protected:
    // The color block is read, changed and written back as a whole, because only set_colors hands
    // the new duration to the button. The transitions are cleared last, so looks shown during the
    // setup don't count in the test.
    TracingButton* NewButton(float fadeDuration = 0.1f)
    {
        auto* button = NewControl<TracingButton>("TracingButton", "B");
        UIPackage::ColorBlock colors = button->get_colors();
        colors.m_FadeDuration = fadeDuration;
        button->set_colors(colors);
        Listen(button, "B");
        g_Transitions.clear();
        return button;
    }
};

TEST_F(ButtonTest, OnlyALeftClickOfAnInteractableButtonRaisesTheClick)
{
    TracingButton* button = NewButton();
    for (InputButton other : {InputButton::Right, InputButton::Middle})
        button->OnPointerClick(Pointer(other));
    EXPECT_THAT(g_ControlEvents, IsEmpty());
    button->OnPointerClick(Pointer(InputButton::Left));
    EXPECT_THAT(g_ControlEvents, ElementsAre("B:click"));

    g_ControlEvents.clear();
    button->set_interactable(false);
    // Cleared after the switch, since making the button non-interactable can show a look of its
    // own.
    g_Transitions.clear();
    button->OnPointerClick(Pointer(InputButton::Left));
    button->OnSubmit(eventSystem->get_baseEventDataCache());
    EXPECT_THAT(g_ControlEvents, IsEmpty());
    EXPECT_THAT(g_Transitions, IsEmpty()) << "no pressed look";
}

TEST_F(ButtonTest, ASubmitWithoutFadeShowsThePressedLookAndTheStateAgainWithinTheCall)
{
    // With a fade of 0 there is no time to wait for, so both looks appear before OnSubmit returns
    // and no frame has to run.
    TracingButton* button = NewButton(0.0f);
    button->OnSubmit(eventSystem->get_baseEventDataCache());
    EXPECT_THAT(g_ControlEvents, ElementsAre("B:click"));
    EXPECT_THAT(g_Transitions, ElementsAre("2 faded", "0 faded"));
}

TEST_F(ButtonTest, ASubmitShowsThePressedLookForOneFadeOfUnscaledTime)
{
    // Frames of 0.04 s with the time scale at 0: the elapsed time is 0.04 after the submit, 0.08 and 0.12
    // after the next two frames, so the state comes back in the third.
    frames.reset();
    frames.emplace(0.04);
    TracingButton* button = NewButton(0.1f);
    // At a time scale of 0, scaled time stands still. The normal state can come back only if the
    // wait counts unscaled time.
    GetTimeManager().SetTimeScale(0.0f);
    InFrame([&] { button->OnSubmit(eventSystem->get_baseEventDataCache()); });
    // Entry 0 is the number of looks after the submit's own frame, and entry n the number after
    // frame n. The step from 1 to 2 at entry 3 is the return to Normal, and the last entry shows
    // that nothing more follows.
    std::vector<size_t> shownAfterFrames{g_Transitions.size()};
    for (int frame = 1; frame <= 4; ++frame)
    {
        frames->Run();
        shownAfterFrames.push_back(g_Transitions.size());
    }
    // The time manager outlives this test body, so the scale is put back to 1 for whatever runs
    // next.
    GetTimeManager().SetTimeScale(1.0f);
    EXPECT_THAT(shownAfterFrames, ElementsAre(1, 1, 1, 2, 2));
    EXPECT_THAT(g_Transitions, ElementsAre("2 faded", "0 faded"));
    EXPECT_THAT(g_ControlEvents, ElementsAre("B:click"));
}
} // namespace
