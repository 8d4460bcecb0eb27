/*
 * Checks how a 3D button changes state, text and transition, and holds it against the sprite
 * button where both follow the same rules. Hooks passed to New3DButton set up texts, transitions
 * and sounds, after which a test requests states directly or feeds in recorded pointer events.
 * Results are read from the control state, the running transition, and the shared counter and
 * audio capture. Transitions run on the test clock, so a test has to advance it and run frames
 * before one can finish.
 */
#include "support/ButtonFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace
{
using UI3DButtonTest = ButtonTest;
using SpriteUI::UI3DButton;

// These values are passed to SetControlState and also index stateTexts and stateTransitions, so
// they must match the order of those arrays.
constexpr int32_t kNormal = 0;
constexpr int32_t kOver = 1;
constexpr int32_t kPressed = 2;

TEST_F(UI3DButtonTest, ReenablingShowsTheNormalTextAtOnceWithoutATransition)
{
    UI3DButton* button = New3DButton("A",
                                     [](UI3DButton* b)
                                     {
                                         (*b->stateTexts)[kNormal] = Text("normal");
                                         Animate(TransitionOf((*b->stateTransitions)[kNormal], 0), 1.0f);
                                     });
    MakeFontManager();
    button->SetControlState(kOver);
    button->get_gameObject()->SetActive(false);
    button->get_gameObject()->SetActive(true);
    EXPECT_EQ(button->get_ControlState(), kNormal);
    EXPECT_EQ(Utf8(button->text), "normal");
    // Normal's first transition was given a one-second animation, so a null here shows that
    // enabling did not start it. The sprite button differs: it keeps a transition that has already
    // stopped.
    EXPECT_EQ(button->runningTransition, nullptr);
}

TEST_F(UI3DButtonTest, WithFinishPressTransitionAShowEndRequestDuringItIsDroppedAndALaterChangeAppliesAtOnce)
{
    UI3DButton* button = New3DButton("A",
                                     [](UI3DButton* b)
                                     {
                                         b->finishPressTransition = true;
                                         Animate(TransitionOf((*b->stateTransitions)[kPressed], 0), 1.0f);
                                     });
    button->SetControlState(kPressed);
    ASSERT_TRUE(button->runningTransition->IsRunning());
    // A plain SetControlState made during the press transition is kept for later by UIButton; this
    // request is not, so neither the state nor the pending flag changes.
    button->SetControlStateShowingEnd(kNormal, true);
    EXPECT_EQ(button->get_ControlState(), kPressed);
    EXPECT_FALSE(button->followUpPending);

    // Two seconds go past the end of the one-second press transition, so the next change has
    // nothing to wait for.
    ScopedTestClock::Advance(2.0f);
    RunFrame();
    RunFrame();
    button->SetControlState(kOver);
    EXPECT_EQ(button->get_ControlState(), kOver);
}

// The rules both buttons share, run against each.
TEST_F(UI3DButtonTest, BothButtonsFollowTheSamePointerRules)
{
    // The two button classes are reached through these functions, so one table of cases can run
    // against both.
    struct Subject
    {
        const char* name;
        std::function<int32_t()> state;
        std::function<void(int32_t)> setState;
        std::function<void(POINTER_INFO&)> input;
        OxlenEngine::Collider* collider;
    };
    UIButton* sprite = NewButton("Sprite");
    UI3DButton* plain = New3DButton("Plain", [](UI3DButton*) {});
    const Subject subjects[] = {
        {"UIButton", [sprite] { return sprite->get_ControlState(); },
         [sprite](int32_t s) { sprite->SetControlState(s); },
         [sprite](POINTER_INFO& p) { sprite->OnInputRef(p); }, ColliderOf(sprite)},
        {"UI3DButton", [plain] { return plain->get_ControlState(); },
         [plain](int32_t s) { plain->SetControlState(s); },
         [plain](POINTER_INFO& p) { plain->OnInputRef(p); }, ColliderOf(plain)},
    };
    for (const Subject& subject : subjects)
    {
        SCOPED_TRACE(subject.name);
        const struct
        {
            PointerEvent evt;
            SpriteUI::PointerKind kind;
            bool hitOwn;
            int32_t state;
        } cases[] = {
            {PointerEvent::Press, SpriteUI::PointerKind::Touch, false, kPressed},
            {PointerEvent::Release, SpriteUI::PointerKind::Mouse, true, kOver},
            {PointerEvent::Release, SpriteUI::PointerKind::Touch, true, kNormal},
            {PointerEvent::ReleaseOff, SpriteUI::PointerKind::Mouse, false, kNormal},
            {PointerEvent::Move, SpriteUI::PointerKind::Mouse, false, kOver},
        };
        for (const auto& c : cases)
        {
            // Puts the button back to Pressed before each case, so a row does not depend on the
            // result of the one above it.
            subject.setState(kPressed);
            POINTER_INFO ptr = Record(c.evt, c.kind, c.hitOwn ? subject.collider : nullptr);
            subject.input(ptr);
            EXPECT_EQ(subject.state(), c.state) << static_cast<int32_t>(c.evt);
        }
    }
}

TEST_F(UI3DButtonTest, ATapClicksWithTheClickSourcesOwnClipAndEnablingAlwaysAsksForTheState)
{
    StartAudio();
    constexpr float kClickLevel = 0.25f;
    OxlenEngine::AudioSource* click = NewAudioSource("Click", 1.0f, kClickLevel);
    UI3DButton* button = New3DButton("A", [click](UI3DButton* b) { b->clickSound = click; });
    POINTER_INFO ptr = Record(PointerEvent::Tap);
    button->OnInputRef(ptr);
    RunFrame();
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->changes, 1);
    EXPECT_EQ(EngineSource(click).GetOneShotCount(), 1u);
    // The peak equals the clip's own level, so one start is in the mix; the shared click sounds
    // stay at zero because the button has its own source.
    EXPECT_NEAR(CaptureAudio::Loudest(audio->Pull(1024)), kClickLevel, 1e-3f);
    EXPECT_EQ(ClickSounds(), 0);

    button->SetControlState(kOver);
    // Input is already on here, yet the button still goes from Over to Normal. UIButton keeps Over
    // in the same situation.
    button->set_InputEnabled(true);
    EXPECT_EQ(button->get_ControlState(), kNormal);
}
} // namespace
