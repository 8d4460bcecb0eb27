/*
 * Drives a wheel event frame by frame and checks what a spin does to the selected member, the
 * sprites, the sound and an achievement count. The fixture builds the event's sprites and panels,
 * fills its fields and activates it last. Most spins go through SpinAt, which puts everything back
 * to a known start, sets the wheel to a chosen frame and runs until the routine has ended. The
 * event reads its record and member from static state, so those are set before it starts.
 */
#include "Runtime/player/input/InputManager.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/field/WheelEvent.h"
#include "game/field/WheelTexts.h"
#include "game/flow/SceneController.h"
#include "game/input/InputHub.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/FieldShotFixture.h"
#include "support/SetupScreenSprites.h"
#include "support/TestFont.h"

#include <string>

namespace
{
using field_shot_test::FieldShotTest;
using Store = Morrowcart::GameStateStore;
namespace api = OxlenEngine;

// The level of the stop clip, by which a test recognises that clip in what Heard returns.
constexpr float kWheelStopLevel = 0.3f;

// The wheel event of a kind-14 record over the shot fixture's life cycle and sounds: a wheel of two
// animations of 18 frames that do not advance by themselves (the store's look 0), the result sprite with
// its four named animations (held on their first frame), the companion, the second player's closed prompt,
// the closed result panel and the kind-14 hidden object; the selected member "Ada" at health 50 and second
// meter 60. The input hub is made with its default joysticks.
class WheelEventTest : public FieldShotTest
{
protected:
    void SetUp() override
    {
        FieldShotTest::SetUp();
        {
            ReportCapture hubReports;
            hubReports.Ignore("No input hub in the scene", "the hub is made on demand");
            hubReports.Ignore("Binding joystick", "the hub binds its default joysticks");
            hubReports.Ignore("No joystick profile", "the test has no joystick profiles");
            Morrowcart::InputHub::InitializeStatics();
            Morrowcart::InputHub::get_Instance();
        }
        // With this look the turning animation is index 0 and the stopping one index 1, the
        // numbers that the tests compare.
        Store::StoreIntA = 0;
        Store::OutcomeRecord = script_runtime::New<Morrowcart::ValueRecord>();
        Store::OutcomeRecord->Kind = 14;
        member = script_runtime::New<Morrowcart::MemberRecord>();
        member->Construct();
        member->Name = Morrowcart::NewString("Ada");
        Morrowcart::SceneController::SelectedMember = member;

        GameObject* eventObject = NewGameObject("Wheel Event", false);
        // The event's object stays inactive until all its fields below are set; activating it
        // earlier could let it start with empty handles.
        wheelEvent = GameBehaviour<Morrowcart::WheelEvent>(eventObject, "WheelEvent");
        GameObject* wheelObject = NewGameObject("Wheel", false);
        wheelEvent->wheel = NewSprite(wheelObject, 2, 18);
        wheelObject->Activate();
        wheelEvent->resultSprite =
            NewNamedAnimationSprite("Result",
                                    {std::string(Morrowcart::WheelTexts::kGroupAnimations[0]),
                                     std::string(Morrowcart::WheelTexts::kGroupAnimations[1]),
                                     std::string(Morrowcart::WheelTexts::kGroupAnimations[2]),
                                     std::string(Morrowcart::WheelTexts::kFinalAnimation)},
                                    0.001f);
        GameObject* companionObject = NewGameObject("Companion", false);
        wheelEvent->companionSprite = NewSprite(companionObject, 1, 1);
        companionObject->Activate();
        wheelEvent->promptSprite =
            NewNamedAnimationSprite("Prompt", {std::string(Morrowcart::WheelTexts::kPromptAnimation)});
        // Closed after it is made, so that a test can see player two's button open it. The partner
        // sprite stays active.
        wheelEvent->promptSprite->get_gameObject()->SetActive(false);
        wheelEvent->promptPartnerSprite = NewNamedAnimationSprite(
            "Prompt Partner", {std::string(Morrowcart::WheelTexts::kPromptPartnerAnimation)});
        wheelEvent->resultText = NewTestLabel("Result Text", NewTestFontAsset("Font"));
        wheelEvent->resultPanel = Handle<api::GameObject>(NewGameObject("Result Panel", false));
        wheelEvent->kind14HiddenObject = Handle<api::GameObject>(NewGameObject("Hidden"));
        wheelEvent->stopClip = NewClip("Stop", kClipSeconds, kWheelStopLevel);
        eventObject->Activate();
        // The result is dropped on purpose: this reading is taken so that the tests begin
        // listening after the set-up.
        Heard();
    }
    // The wheel stopped at the frame: a fresh spin, the member back at health 50 and meter 60, and frames
    // until the routine has ended (1.5 s of waits).
    void SpinAt(int32_t frame)
    {
        member->Health = 50;
        member->SecondMeter = 60;
        // A spin does nothing while started is true, so the flag must be cleared or every case
        // after the first would keep the reset values. The panel is closed for a similar reason:
        // finding it open then proves that this spin opened it.
        wheelEvent->started = false;
        wheelEvent->resultPanel->SetActive(false);
        // The last spin left the wheel 27 lower; each case measures its drop from zero.
        wheelEvent->wheel->get_transform()->set_position({0.0f, 0.0f, 0.0f});
        wheelEvent->wheel->PlayAnimIndex(0);
        // The frame is set after the animation is chosen, so that it belongs to the turning
        // animation, and it stays there because the frames do not advance by themselves.
        wheelEvent->wheel->SetCurFrame(frame);
        wheelEvent->Spin();
        for (int i = 0; i < 16; ++i)
            RunFrame();
    }
    // The count in slot 12 goes up by one with each completed spin. SpinAt does not reset it.
    int32_t Achievement12() { return (*lifecycle->achievements->counts)[12]; }

    Morrowcart::WheelEvent* wheelEvent = nullptr;
    Morrowcart::MemberRecord* member = nullptr;
};

TEST_F(WheelEventTest, OnlyAKindFourteenRecordShowsTheEventAndHidesItsHiddenObject)
{
    RunFrame();
    EXPECT_TRUE(wheelEvent->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(wheelEvent->kind14HiddenObject->get_activeSelf());
    EXPECT_EQ(wheelEvent->wheel->get_CurAnimIndex(), 0);
    // The pass without a record has to come last: the line that changes the kind writes through
    // the record, which that pass then removes.
    for (const bool withRecord : {true, false})
    {
        // Shown again before Start is called, so that the check below proves Start left it alone
        // when there is no kind-14 record.
        wheelEvent->kind14HiddenObject->SetActive(true);
        Store::OutcomeRecord->Kind = 5;
        if (!withRecord)
            Store::OutcomeRecord = nullptr;
        wheelEvent->Start();
        EXPECT_FALSE(wheelEvent->get_gameObject()->get_activeSelf()) << withRecord;
        EXPECT_TRUE(wheelEvent->kind14HiddenObject->get_activeSelf()) << withRecord;
        // Start has switched the object off; it is made active again for the next pass.
        wheelEvent->get_gameObject()->SetActive(true);
    }
}

TEST_F(WheelEventTest, TheStopFrameDecidesTheHealthChangeWhichTheSecondMeterLoses)
{
    // The groups run in blocks of three frames: 0 to 2 are group 0, 3 to 5 group 2, 6 to 8 group
    // 1. The change is set per frame and not per group. Frame 5 gives 34, so health goes from 50
    // to 84 and the second meter from 60 to 26.
    const struct
    {
        int32_t frame;
        int32_t change;
        int32_t group;
    } cases[] = {{0, 24, 0}, {1, 26, 0}, {2, 28, 0},  {3, 30, 2},  {4, 32, 2},  {5, 34, 2},  {6, 32, 1},
                 {7, 30, 1}, {8, 22, 1}, {11, 28, 1}, {12, 30, 2}, {14, 34, 2}, {15, 32, 0}, {17, 22, 0}};
    // Counts along with the achievement, which adds up over all the cases.
    int32_t spins = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.frame);
        SpinAt(c.frame);
        ++spins;
        EXPECT_EQ(member->Health, 50 + c.change);
        EXPECT_EQ(member->SecondMeter, 60 - c.change);
        EXPECT_EQ(Morrowcart::WheelEvent::FrameGroup(c.frame), c.group);
        // The group selects the opening words, followed by the member's name and the change, so
        // frame 5 uses the lead of group 2 and ends in "34".
        EXPECT_EQ(Text(wheelEvent->resultText->get_Text()),
                  std::string(Morrowcart::WheelTexts::kGroupLeads[c.group]) + "Ada" +
                      std::string(Morrowcart::WheelTexts::kChangeLink) + std::to_string(c.change));
        // The group's own animation has already given way to the final one by the time the routine
        // ends.
        EXPECT_EQ(CurrentAnimationName(static_cast<SpriteUI::StateSprite*>(wheelEvent->resultSprite)),
                  Morrowcart::WheelTexts::kFinalAnimation);
        EXPECT_TRUE(wheelEvent->resultPanel->get_activeSelf());
        // The wheel dropped by 27 and held at the stop frame of its turning animation.
        EXPECT_FLOAT_EQ(wheelEvent->wheel->get_transform()->get_position().y, -27.0f);
        EXPECT_EQ(wheelEvent->wheel->get_CurAnimIndex(), 0);
        EXPECT_EQ(wheelEvent->wheel->GetCurAnim()->get_CurrentFrame(), c.frame);
        EXPECT_FALSE(wheelEvent->wheel->get_IsAnimating());
        EXPECT_EQ(Achievement12(), spins);
    }
}

TEST_F(WheelEventTest, TheWheelHoldsItsStoppingLookBeforeTheStopClipAndASecondSpinStartsNothing)
{
    // Spins by hand and not through SpinAt, because the states in the middle of the routine matter
    // here.
    member->Health = 50;
    wheelEvent->wheel->PlayAnimIndex(0);
    wheelEvent->wheel->SetCurFrame(5);
    wheelEvent->Spin();
    RunFrame();
    EXPECT_EQ(wheelEvent->wheel->get_CurAnimIndex(), 1) << "the stopping look first";
    EXPECT_EQ(wheelEvent->wheel->GetCurAnim()->get_CurrentFrame(), 5);
    // Silence after one frame shows that the stopping look comes before the sound; the clip is
    // heard within the next four frames.
    EXPECT_EQ(Heard(), 0.0f);
    for (int i = 0; i < 4; ++i)
        RunFrame();
    EXPECT_NEAR(Heard(), kWheelStopLevel, 0.01f);
    // Seventeen frames in all, enough for the routine to end. Frame 5 adds 34, so health is 84.
    for (int i = 0; i < 12; ++i)
        RunFrame();
    EXPECT_EQ(member->Health, 84);
    // The started flag is still set from the first spin, so health, position and achievement count
    // must stay as they were.
    wheelEvent->Spin();
    for (int i = 0; i < 16; ++i)
        RunFrame();
    EXPECT_EQ(member->Health, 84);
    EXPECT_FLOAT_EQ(wheelEvent->wheel->get_transform()->get_position().y, -27.0f);
    EXPECT_EQ(Achievement12(), 1);
}

TEST_F(WheelEventTest, PlayerTwosButtonShowsAndPlaysThePromptAndPlayerOnesActionSpins)
{
    constexpr int32_t kPlayerOneConfirm = 32;
    constexpr int32_t kPlayerTwoConfirm = 303;
    RunFrame();
    EXPECT_FALSE(wheelEvent->promptSprite->get_gameObject()->get_activeSelf());
    // The key is held for exactly one frame and released before the next, so one press both opens
    // the prompt and plays it.
    GetInputManager().SetKeyState(kPlayerTwoConfirm, true);
    RunFrame();
    GetInputManager().SetKeyState(kPlayerTwoConfirm, false);
    RunFrame();
    // Shown and, the press still counting in the same frame, playing.
    EXPECT_TRUE(wheelEvent->promptSprite->get_gameObject()->get_activeSelf());
    EXPECT_EQ(CurrentAnimationName(static_cast<SpriteUI::StateSprite*>(wheelEvent->promptSprite)),
              Morrowcart::WheelTexts::kPromptAnimation);
    EXPECT_EQ(CurrentAnimationName(static_cast<SpriteUI::StateSprite*>(wheelEvent->promptPartnerSprite)),
              Morrowcart::WheelTexts::kPromptPartnerAnimation);
    // Player two's button affects the prompts alone; the wheel waits for player one.
    EXPECT_FALSE(wheelEvent->started);

    GetInputManager().SetKeyState(kPlayerOneConfirm, true);
    RunFrame();
    GetInputManager().SetKeyState(kPlayerOneConfirm, false);
    // Checked one frame after the press: the flag is set when the spin begins, well before the
    // routine has ended.
    EXPECT_TRUE(wheelEvent->started);
}
} // namespace
