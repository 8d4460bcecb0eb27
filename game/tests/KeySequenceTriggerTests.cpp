/*
 * Tests a trigger that sends a message to a target object once a sequence of button and axis steps
 * has been entered. The fixture builds a receiver that counts the messages and a trigger with the
 * wanted steps, and the tests then press keys frame by frame. They follow the trigger's position
 * in the sequence and the receiver's count. Timing is counted in frames of 1/8 s, so the number of
 * frames a helper runs is part of what is tested.
 */
#include "Runtime/serialization/scenes/SceneManager.h"
#include "game/input/InputTexts.h"
#include "game/input/KeySequenceTrigger.h"
#include "support/InputFixture.h"

#include <cmath>
#include <set>

namespace
{
using B = Morrowcart::ButtonAction;
using A = Morrowcart::AxisAction;

// Counts the messages "Unlock" it receives.
struct SequenceReceiver : OxlenEngine::MonoBehaviour
{
    int32_t unlocks;
    void Unlock() { ++unlocks; }
};

// The message is sent by name, so the name registered here has to match the one MakeTrigger puts
// into messageName.
void RegisterTriggerTestImage(script_runtime::ImageBuilder& image)
{
    image.Class<SequenceReceiver, OxlenEngine::MonoBehaviour>("Tests", "SequenceReceiver")
        .Field<&SequenceReceiver::unlocks>("unlocks")
        .Method<&SequenceReceiver::Unlock>("Unlock");
}

// A message trigger sending "Unlock" to a receiver; frames advance real time by 1/8 s.
class KeySequenceTriggerTest : public InputSceneTest
{
protected:
    KeySequenceTriggerTest() : InputSceneTest(&RegisterTriggerTestImage) {}

    struct Step
    {
        B button;
        A axis;
        bool positive;
    };
    // The trigger's object stays inactive until its steps, target and message name are set,
    // because activating it is what starts it listening.
    void MakeTrigger(std::initializer_list<Step> steps)
    {
        receiver = TestBehaviour<SequenceReceiver>(NewGameObject("Receiver"), "SequenceReceiver");
        triggerObject = NewGameObject("Trigger", false);
        trigger = GameBehaviour<Morrowcart::MessageSequenceTrigger>(triggerObject, "MessageSequenceTrigger");
        trigger->steps = script_runtime::New<ScriptingList<Morrowcart::SequenceStep*>>();
        for (const Step& step : steps)
        {
            auto* made = script_runtime::New<Morrowcart::SequenceStep>();
            made->buttonAction = step.button;
            made->axisAction = step.axis;
            made->positive = step.positive;
            trigger->steps->Add(made);
        }
        trigger->target = receiver->get_gameObject();
        trigger->messageName = Morrowcart::NewString("Unlock");
        // Covers the activation alone, so reports made later by a test's own frames are not
        // swallowed by these ignores.
        ReportCapture reports;
        reports.Ignore("Binding joystick", "the hub binds its joystick maps");
        reports.Ignore("No input hub in the scene: one was made on demand", "the hub is made on demand");
        reports.IgnoreMode(kReportScriptLog, "the hub is made on demand and binds its joystick maps");
        triggerObject->Activate();
    }
    // A frame with the key went down, then one with it let go.
    void Tap(int32_t key)
    {
        Press(key);
        RunFrame();
        Release(key);
        RunFrame();
    }
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            RunFrame();
    }

    SequenceReceiver* receiver = nullptr;
    GameObject* triggerObject = nullptr;
    Morrowcart::MessageSequenceTrigger* trigger = nullptr;
};

TEST_F(KeySequenceTriggerTest, AButtonStepCountsWhenTheButtonIsLetGo)
{
    MakeTrigger({{B::Confirm, A::None, false}});
    EXPECT_TRUE(trigger->keepAcrossScenes);
    // At 1/8 s a frame, the default timeout of 5 s is 40 frames, the number the pause test builds
    // on.
    EXPECT_FLOAT_EQ(trigger->timeout, 5.0f);
    Press(kSpace);
    RunFrame();
    EXPECT_EQ(receiver->unlocks, 0);
    Release(kSpace);
    RunFrame();
    EXPECT_EQ(receiver->unlocks, 1);
    // After the last step the position is back at 0 and the time of the last step is NaN, meaning
    // that no step is pending.
    EXPECT_EQ(trigger->position, 0);
    EXPECT_TRUE(std::isnan(trigger->lastStepTime));
    Tap(kSpace);
    EXPECT_EQ(receiver->unlocks, 2) << "the next sequence starts anew";
}

TEST_F(KeySequenceTriggerTest, OnlyAPauseOfTheTimeoutStartsTheSequenceOver)
{
    MakeTrigger({{B::Confirm, A::None, false}, {B::Back, A::None, false}});
    Tap(kSpace);
    EXPECT_EQ(trigger->position, 1);
    Tap(kD);
    EXPECT_EQ(trigger->position, 1) << "a wrong key changes nothing";
    // The step was accepted in the frame that let space go. Two frames for the wrong key, 35 here
    // and two for escape put its release at frame 39, or 4.875 s, just inside the timeout.
    Frames(35);
    Tap(kEscape);
    EXPECT_EQ(receiver->unlocks, 1) << "within 5 s of the accepted step";

    Tap(kSpace);
    // 40 frames of 1/8 s are exactly 5 s, so reaching the timeout is already enough to start over.
    Frames(40);
    EXPECT_EQ(trigger->position, 0) << "5 s after the accepted step";
    // Escape is the second step, so at position 0 it matches nothing and the count stays at 1.
    Tap(kEscape);
    EXPECT_EQ(receiver->unlocks, 1);
}

TEST_F(KeySequenceTriggerTest, AHeldAxisKeyPassesIdenticalStepsOnePerFrame)
{
    MakeTrigger({{B::None, A::MoveX, true}, {B::None, A::MoveX, true}, {B::None, A::MoveX, false}});
    Press(kD);
    RunFrame();
    EXPECT_EQ(trigger->position, 1);
    // No release is needed between axis steps: the key is still down and the next identical step
    // passes one frame later.
    RunFrame();
    EXPECT_EQ(trigger->position, 2);
    RunFrame();
    EXPECT_EQ(trigger->position, 2) << "d pushes +1 only";
    // The last step wants the negative direction, which the other key gives.
    Release(kD);
    Press(kA);
    RunFrame();
    EXPECT_EQ(receiver->unlocks, 1);
}

TEST_F(KeySequenceTriggerTest, ItsObjectSurvivesSceneLoadsAndADisabledTriggerHearsNothing)
{
    MakeTrigger({{B::Confirm, A::None, false}});
    std::set<int32_t> survivors;
    GetSceneManager().CollectDontDestroyOnLoadObjects(survivors);
    EXPECT_EQ(survivors.count(triggerObject->GetInstanceID()), 1u);

    Handle<OxlenEngine::GameObject>(triggerObject)->SetActive(false);
    Tap(kSpace);
    EXPECT_EQ(receiver->unlocks, 0);
    // The disabled trigger has taken its handler off the hub, and no other handler is left on it.
    EXPECT_EQ(Morrowcart::InputHub::get_Instance()->buttonEvent, nullptr);
    Handle<OxlenEngine::GameObject>(triggerObject)->SetActive(true);
    Tap(kSpace);
    EXPECT_EQ(receiver->unlocks, 1);
}

TEST_F(KeySequenceTriggerTest, AMissingMessageNameIsWarnedAbout)
{
    MakeTrigger({{B::Confirm, A::None, false}});
    // Cleared after the activation, so the warning arises when the finished sequence tries to
    // send. The sequence still starts over at 0.
    trigger->messageName = nullptr;
    ReportCapture reports;
    Tap(kSpace);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, Morrowcart::InputTexts::kNoMessageName);
    EXPECT_EQ(trigger->position, 0);
}
} // namespace
