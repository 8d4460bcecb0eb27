/*
 * Checks a behaviour that turns on a button's input after a delay measured on
 * SceneController::GameTime. The fixture puts both on one inactive object, sets the clock to 10
 * and only then activates the object. FrameAt writes the clock before it runs a frame, so a check
 * after it sees the state at exactly that scene time.
 */
#include "game/field/DelayedControlEnable.h"
#include "game/flow/SceneController.h"
#include "sprite_ui/controls/UIButton.h"
#include "support/GameSceneFixture.h"

namespace
{

void RegisterNothing(script_runtime::ImageBuilder&) {}

// A kit button with the delayed enable on its object, in frames whose scene clock the test sets.
class DelayedControlEnableTest : public GameSceneTest
{
protected:
    DelayedControlEnableTest() : GameSceneTest(&RegisterNothing) {}

    void SetUp() override
    {
        GameSceneTest::SetUp();
        Morrowcart::SceneController::GameTime = 10.0f;
        GameObject* gameObject = NewGameObject("Button", false);
        button = AddBehaviour<SpriteUI::UIButton>(gameObject, "", "UIButton", SpriteUI::kSpriteUIImageName);
        enable = GameBehaviour<Morrowcart::DelayedControlEnable>(gameObject, "DelayedControlEnable");
        gameObject->Activate();
    }
    void FrameAt(float clock)
    {
        Morrowcart::SceneController::GameTime = clock;
        RunFrame();
    }

    SpriteUI::UIButton* button = nullptr;
    Morrowcart::DelayedControlEnable* enable = nullptr;
};

TEST_F(DelayedControlEnableTest, TheControlStaysOffUntilTheClockPassesStartPlusTheDelay)
{
    EXPECT_EQ(enable->delay, 1.0f);
    FrameAt(10.0f);
    EXPECT_FALSE(button->get_InputEnabled());
    EXPECT_EQ(enable->startTime, 10.0f);
    // With a start of 10 and a delay of 1 the comparison is strict: at 11 the control is still
    // off, at 11.01 it is on.
    FrameAt(11.0f);
    EXPECT_FALSE(button->get_InputEnabled());
    FrameAt(11.01f);
    EXPECT_TRUE(button->get_InputEnabled());
    // Done: a control disabled later stays so.
    button->set_InputEnabled(false);
    FrameAt(12.0f);
    EXPECT_FALSE(button->get_InputEnabled());
}

TEST_F(DelayedControlEnableTest, ADisabledBehaviourNeverEnablesTheControl)
{
    FrameAt(10.0f);
    enable->set_enabled(false);
    // The clock is now 10 seconds past the start, far beyond the delay, so only the disabled state
    // keeps the control off.
    FrameAt(20.0f);
    EXPECT_FALSE(button->get_InputEnabled());
    EXPECT_FALSE(enable->done);
}
} // namespace
