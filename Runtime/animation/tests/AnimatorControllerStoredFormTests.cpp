// The stored animator controller: read back from its stored form it plays; a damaged one is refused with
// its reason and keeps nothing.
#include "AnimationTestFixture.h"
#include "AnimatorClipSupport.h"
#include "Runtime/animation/controller/ControllerDescription.h"

#include "Runtime/animation/controller/AnimatorController.h"
#include "Runtime/animation/playables/AnimatorControllerPlayable.h"
#include "Runtime/animation/vantor/controller/ControllerConstantChecks.h"
#include "Runtime/animation/vantor/controller/StateMachineRecords.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ct = controllerdescription;

namespace
{
// Builds a small controller description, turns it into a controller constant, writes an
// AnimatorController holding that constant to bytes and reads the bytes into a fresh controller.
// The fixture's Stored makes the bytes for both tests and offers two places to interfere: the
// description before the constant is built, or the controller just before it is written. One test
// drives the controller it read through a playable for two frames. The other reads damaged forms
// and checks the report and that nothing was kept. In both, AwakeFromLoad follows the read before
// the results are examined.
constexpr uint32_t kJump = 21;

// Two states playing clip 0; the trigger "jump" leads from the first to the second.
ct::Controller JumpController()
{
    ct::State idle;
    // An index into blendTrees, which holds a single tree of one leaf.
    idle.blendTreeIndices = {0};
    ct::BlendNode leaf;
    leaf.clip = 0;
    idle.blendTrees = {{leaf}};
    // Copied before the transition is added, so the second state has no way out. Copied after it,
    // the state would carry a transition to itself on the same trigger.
    ct::State jumping = idle;
    ct::Transition jump;
    // An index into machine.states, where jumping is the second entry.
    jump.destination = 1;
    jump.conditions = {{vantor::kConditionIf, kJump, 0.0f}};
    idle.transitions = {jump};
    ct::StateMachine machine;
    machine.states = {idle, jumping};
    ct::Controller controller;
    controller.layers = {ct::Layer{}};
    controller.stateMachines = {machine};
    controller.parameters = {{kJump, vantor::kValueTypeTrigger, 0.0f}};
    return controller;
}
} // namespace

class AnimatorControllerStoredFormTest : public LegacyAnimationTest
{
protected:
    void RegisterClasses() override
    {
        LegacyAnimationTest::RegisterClasses();
        RegisterAnimatorControllerTestClasses();
    }

    // The stored form of the jump controller after the change to its description and its constant.
    std::vector<uint8_t> Stored(const std::function<void(ct::Controller&)>& describe,
                                const std::function<void(AnimatorController&)>& change = {})
    {
        ct::Controller description = JumpController();
        // Calling an empty std::function throws, and Stored({}) passes one, so both hooks are
        // tested before use.
        if (describe)
            describe(description);
        auto* source = Produce<AnimatorController>();
        source->SetName("Hopper");
        // The one clip that index 0 in the leaves refers to.
        source->GetClips() = {MakeTimedClip(0.0f, 1.0f)};
        source->SetControllerConstant(*ct::BuildControllerConstant(description, chain));
        // Runs once the constant is in place, for damage that the description cannot express, such
        // as behaviour keys.
        if (change)
            change(*source);
        return WriteToBytes(*source);
    }

    // Takes the bytes by value, so the caller's copy keeps its length. A length above the current
    // size would add zero bytes instead of cutting.
    static std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t length)
    {
        bytes.resize(length);
        return bytes;
    }

    vantor::memory::ChainedAllocator chain{4096};
};

TEST_F(AnimatorControllerStoredFormTest, AControllerReadFromItsStoredFormPlays)
{
    // Checks the description's own constant first, so that a later failure points to the storing
    // or reading and not to JumpController.
    EXPECT_EQ(vantor::FindControllerConstantFault(*ct::BuildControllerConstant(JumpController(), chain)),
              nullptr);
    const std::vector<uint8_t> bytes = Stored({});
    auto* read = Produce<AnimatorController>();
    ReadFromBytes<StreamReadTransfer>(*read, bytes);
    read->AwakeFromLoad(kAwakeLoadedFromFile);
    ASSERT_NE(read->GetControllerConstant(), nullptr);
    ASSERT_NE(read->GetAnimationSetBindings(), nullptr);
    EXPECT_EQ(read->GetAnimationSetBindings()->m_ClipCount, 1u);

    AnimatorControllerPlayable playable;
    playable.SetAnimatorController(read);
    ASSERT_NE(playable.GetControllerMemory(), nullptr);
    // Frame 1 runs from 0.0 to 0.1 without the trigger; frame 2 sets it and runs from 0.1 to 0.2.
    for (const bool jump : {false, true})
    {
        if (jump)
        {
            EXPECT_EQ(playable.SetTrigger(kJump), 1);
        }
        DirectorFrameData frame;
        frame.frameCounter = jump ? 2 : 1;
        frame.previousTime = jump ? 0.1 : 0.0;
        frame.time = frame.previousTime + 0.1;
        playable.PrepareFrame(frame);
        playable.EndFirstEvaluation();
    }
    // Index 1 is the jumping state. The only transition leads there on kJump, so the transition,
    // its condition and the parameter must all have come through the stored form.
    EXPECT_EQ(playable.GetControllerMemory()->m_StateMachineMemory[0]->m_CurrentStateIndex, 1u);
    // Lets go of the controller while both objects still exist.
    playable.SetAnimatorController(nullptr);
}

TEST_F(AnimatorControllerStoredFormTest, ADamagedControllerIsRefusedAndKeepsNothing)
{
    // Each entry has one kind of damage. The reason is the report's text without its common
    // opening and its full stop, which the loop adds. The last entry keeps only the first 40 bytes
    // of a sound form.
    const struct
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"a layer's state machine out of range",
         Stored([](ct::Controller& c) { c.layers[0].stateMachine = 3; }),
         "a layer names a state machine the controller does not have"},
        {"a motion set count beyond the layers",
         Stored([](ct::Controller& c) { c.stateMachines[0].motionSetCount = 0x40000000; }),
         "a state machine has more motion sets than the controller has layers"},
        {"a transition to a state that is not there",
         Stored([](ct::Controller& c) { c.stateMachines[0].states[0].transitions[0].destination = 9; }),
         "a transition leads to a state or selector the state machine does not have"},
        {"thresholds that are not one per child",
         Stored(
             [](ct::Controller& c)
             {
                 // The root names nodes 1 and 2 of its own tree as children but carries one
                 // threshold where two are needed. The indices themselves are valid, so only the
                 // threshold count is at fault.
                 ct::BlendNode root;
                 root.children = {1, 2};
                 root.thresholds = {0.0f};
                 c.stateMachines[0].states[1].blendTrees = {{root, ct::BlendNode{}, ct::BlendNode{}}};
             }),
         "a blend node's thresholds are not one per child"},
        {"a behaviour key past the behaviours",
         Stored({},
                [](AnimatorController& controller) {
                    // Stored adds no behaviours, so a key that names even the first one is past
                    // the end.
                    controller.GetBehaviourKeys().push_back({7, 0, {0}});
                }),
         "a behaviour key names a behaviour the controller does not have"},
        {"a truncated constant", Truncated(Stored({}), 40), "the data ends before the controller does"},
    };
    for (const auto& test : cases)
    {
        // Kept to show at the end of the loop that refusing the data leaves the input buffer as it
        // was.
        const std::vector<uint8_t> before = test.bytes;
        auto* read = Produce<AnimatorController>();
        {
            // The capture covers the read alone: its block closes before AwakeFromLoad is called.
            ReportCapture reports;
            reports.Ignore("corrupted", "the reader's own report of data that ends early");
            ReadFromBytes<StreamReadTransfer>(*read, test.bytes);
            // The fresh controller was never named, so 'Hopper' comes out of the bytes. That holds
            // for the truncated case too: the name must be read before the data runs out.
            reports.ExpectReports(
                {std::string("The controller 'Hopper' could not be read: ") + test.reason + "."});
        }
        // A refused controller still goes through the awake step, which must cope with the absent
        // constant and build no bindings.
        read->AwakeFromLoad(kAwakeLoadedFromFile);
        EXPECT_EQ(read->GetControllerConstant(), nullptr) << test.what;
        EXPECT_EQ(read->GetAnimationSetBindings(), nullptr) << test.what;
        // The clips go as well, even where the damage lies only in the constant or the behaviour
        // keys.
        EXPECT_TRUE(read->GetAnimationClips().empty()) << test.what;
        EXPECT_EQ(test.bytes, before) << test.what;
    }
}
