// The controller playable and the state machines it steps, over controllers made by the test builder whose
// states play clips of known lengths.
#include "AnimationTestFixture.h"
#include "AnimatorClipSupport.h"
#include "PlayableTestSupport.h"
#include "Runtime/animation/controller/ControllerDescription.h"

#include "Runtime/animation/playables/AnimationClipPlayable.h"
#include "Runtime/animation/playables/AnimationEvaluation.h"
#include "Runtime/animation/playables/AnimationPosePlayable.h"
#include "Runtime/animation/playables/AnimatorControllerPlayable.h"
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/memory/ChainedAllocator.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
namespace ct = controllerdescription;

// These are parameter ids, and the tests need them to be distinct and nothing more. An id exists
// for the playable just when the bound description declares it, so kUnused is an unknown parameter
// outside the trigger test.
constexpr uint32_t kGo = 11;
constexpr uint32_t kFire = 12;
constexpr uint32_t kUnused = 13;
constexpr uint32_t kCount = 14;
constexpr uint32_t kBlend = 15;

// A state playing clip 0 (one second long) at speed 1, with its transitions.
ct::State ClipState(std::vector<ct::Transition> transitions = {}, uint32_t id = 0)
{
    ct::State state;
    // The three ids differ by fixed offsets so that a query mixing them up is noticed: id 5 gives
    // 5, 105 and 205, which come back as the state, path and full path hashes.
    state.ids[0] = id;
    state.ids[1] = id + 100;
    state.ids[2] = id + 200;
    state.loop = true;
    state.transitions = std::move(transitions);
    // The index picks the state's first blend tree, whose single node is both root and leaf and
    // plays the first entry of the controller's clip list.
    state.blendTreeIndices = {0};
    ct::BlendNode leaf;
    leaf.clip = 0;
    state.blendTrees = {{leaf}};
    return state;
}

// The default duration of zero makes a transition start and finish within one step. Tests that
// want to watch one running must pass a duration.
ct::Transition To(uint32_t destination, std::vector<ct::Condition> conditions = {}, float duration = 0.0f)
{
    ct::Transition transition;
    transition.destination = destination;
    transition.conditions = std::move(conditions);
    transition.duration = duration;
    return transition;
}

// The default layer uses state machine 0, and the machine starts in its first state, so the order
// of the states passed in matters.
ct::Controller OneLayer(std::vector<ct::State> states, std::vector<ct::Parameter> parameters = {})
{
    ct::Controller controller;
    controller.layers = {ct::Layer{}};
    ct::StateMachine machine;
    machine.states = std::move(states);
    controller.stateMachines = {machine};
    controller.parameters = std::move(parameters);
    return controller;
}

// A test calls Bind with a description, sets parameters, moves time with Step and then looks into
// the machine's memory or the layer's inputs. Bind may be called again within a test and replaces
// the controller, while the clip, the clock and the frame counter carry on.
class AnimatorControllerTest : public LegacyAnimationTest
{
protected:
    void RegisterClasses() override
    {
        LegacyAnimationTest::RegisterClasses();
        RegisterAnimatorControllerTestClasses();
    }
    void TearDown() override
    {
        // The playable is a member and so outlives TearDown. It has to let go of the controller
        // while the object model is still running.
        playable.SetAnimatorController(nullptr);
        LegacyAnimationTest::TearDown();
    }
    // The controller of the description bound to the playable; its one clip lasts a second.
    void Bind(const ct::Controller& description)
    {
        // The playable drops its previous controller before a new one is built, so a second Bind
        // in the same test starts from fresh controller memory.
        playable.SetAnimatorController(nullptr);
        controller = Produce<AnimatorController>();
        if (clip == nullptr)
            clip = MakeTimedClip(0.0f, 1.0f);
        controller->GetClips() = {clip};
        controller->SetControllerConstant(*ct::BuildControllerConstant(description, chain));
        // The clips and the constant are in place before the controller awakes, and the binding
        // set is fetched afterwards.
        controller->AwakeFromLoad(kAwakePlain);
        // The tests bind parameters to curves by hand through the controller's own set.
        clips = const_cast<vantor::ClipBindingSet*>(controller->GetAnimationSetBindings());
        // A fatal failure here leaves Bind but not the test that called it, which would go on
        // without a controller bound.
        ASSERT_NE(clips, nullptr);
        playable.SetAnimatorController(controller);
    }
    // One frame of the step; the first one with a time step is the first evaluation.
    void Step(float deltaTime)
    {
        // The frame spans from the old clock value to the new one, so the previous time must be
        // taken before the clock moves. A step of zero gives a frame whose two times are equal.
        DirectorFrameData frame;
        frame.frameCounter = ++frameID;
        frame.previousTime = clock;
        clock += deltaTime;
        frame.time = clock;
        playable.PrepareFrame(frame);
        playable.EndFirstEvaluation();
    }
    // Needs a bound controller, because the memory is dereferenced without a check. The tests
    // fetch it anew for each look instead of keeping the reference over a Bind or a restore.
    const vantor::StateMachineMemory& Machine(uint32_t index = 0) const
    {
        return *playable.GetControllerMemory()->m_StateMachineMemory[index];
    }
    vantor::ValueArray& Values() const { return *playable.GetControllerMemory()->m_Values; }
    // Input 0 of the layer carries the current state's subgraph, or a frozen pose after an
    // interruption, and input 1 carries the state being entered.
    AnimationPlayable& Layer(uint32_t machine = 0) const { return *playable.GetLayerPlayable(machine, 0); }

    // The allocators are declared before the playable. Members are destroyed in reverse order, so
    // the playable goes first while both allocators still exist.
    vantor::memory::ChainedAllocator chain{4096};
    vantor::memory::VantorAllocator heap{kMemAnimation};
    AnimationClip* clip = nullptr;
    vantor::ClipBindingSet* clips = nullptr;
    AnimatorController* controller = nullptr;
    AnimatorControllerPlayable playable;
    uint32_t frameID = 0;
    // This hides the inherited clock of the same name. It counts the playable's own time in
    // seconds, and AdvanceClock does not move it.
    double clock = 0.0;
};

// The exit time of a transition from state 0 to 1, with the "go" bool that gates it opened before the last
// step: whether the last step starts it, and the remainder it then carries into the transition time.
struct ExitTimeCase
{
    const char* what;
    bool hasExitTime;
    float exitTime;
    std::vector<float> steps;
    bool fires;
    float remainder;
};
} // namespace

TEST_F(AnimatorControllerTest, ExitTimesFireWhereTheStateTimeCrossesThem)
{
    // The steps add up to state times of a clip one second long. In the first case 0.7 + 0.5 =
    // 1.2, which is 0.45 past 0.75. In the second the last step runs from 1.9 to 2.8 and passes
    // 2.75 by 0.05. An exit time below 1 recurs in each loop, but 1.5 does not: the fifth case
    // runs from 2.0 to 3.0, across 2.5, and must not fire.
    const ExitTimeCase cases[] = {
        {"0.7 to 1.2 crosses 0.75", true, 0.75f, {0.7f, 0.5f}, true, 0.45f},
        {"1.9 to 2.8 crosses it in the third loop", true, 0.75f, {0.7f, 0.5f, 0.7f, 0.9f}, true, 0.05f},
        {"0.9 to 1.1 misses it", true, 0.75f, {0.9f, 0.2f}, false, 0.0f},
        {"1.0 to 1.5 reaches 1.5", true, 1.5f, {0.5f, 0.5f, 0.5f}, true, 0.0f},
        {"1.5 is passed only once", true, 1.5f, {0.5f, 0.5f, 0.5f, 0.5f, 1.0f}, false, 0.0f},
        {"neither exit time nor condition", false, 0.0f, {0.5f, 0.5f}, false, 0.0f},
    };
    for (const ExitTimeCase& c : cases)
    {
        // With a duration of one second, a transition is still running after the step that starts
        // it, even with the largest remainder of 0.45.
        ct::Transition transition = To(1, {}, 1.0f);
        transition.hasExitTime = c.hasExitTime;
        transition.exitTime = c.exitTime;
        // The case without exit time gets no condition either, so opening the bool cannot start
        // its transition.
        if (c.hasExitTime)
            transition.conditions = {{vantor::kConditionIf, kGo, 0.0f}};
        Bind(OneLayer({ClipState({transition}), ClipState()}, {{kGo, vantor::kValueTypeBool, 0.0f}}));
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            // The gate stays shut until the last step. Otherwise the second case would already
            // leave the state when it first crosses 0.75, on the way from 0.7 to 1.2.
            if (i + 1 == c.steps.size())
            {
                const bool go = true;
                EXPECT_EQ(playable.SetBool(kGo, &go), 1);
            }
            Step(c.steps[i]);
            if (i + 1 < c.steps.size())
            {
                ASSERT_FALSE(Machine().m_InTransition) << c.what << " step " << i;
            }
        }
        EXPECT_EQ(Machine().m_InTransition, c.fires) << c.what;
        if (c.fires)
        {
            // The transition time starts at the remainder; the next state starts that far into itself.
            EXPECT_NEAR(Machine().m_TransitionTime, c.remainder, 1e-5f) << c.what;
            EXPECT_NEAR(Machine().m_NextStatePreviousTime, c.remainder, 1e-5f) << c.what;
            EXPECT_EQ(Machine().m_NextStateIndex, 1u);
        }
    }
}

TEST_F(AnimatorControllerTest, TriggersAreSeenByEveryLayerAndClearedAfterTheStep)
{
    ct::Controller description;
    description.parameters = {{kFire, vantor::kValueTypeTrigger, 0.0f},
                              {kUnused, vantor::kValueTypeTrigger, 0.0f}};
    ct::StateMachine machine;
    machine.states = {ClipState({To(1, {{vantor::kConditionIf, kFire, 0.0f}}, 1.0f)}), ClipState()};
    // Both layers get a copy of the same machine waiting for the same trigger. Were the trigger
    // cleared as soon as the first machine used it, the second would not start.
    description.stateMachines = {machine, machine};
    ct::Layer second;
    second.stateMachine = 1;
    description.layers = {ct::Layer{}, second};
    Bind(description);
    Step(0.1f);
    EXPECT_EQ(playable.SetTrigger(kFire), 1);
    EXPECT_EQ(playable.SetTrigger(kUnused), 1);
    Step(0.1f);
    EXPECT_TRUE(Machine(0).m_InTransition);
    EXPECT_TRUE(Machine(1).m_InTransition);
    // Both variables start as the opposite of what is expected, so a getter that wrote nothing
    // would be caught.
    bool fire = true;
    bool unused = false;
    EXPECT_EQ(playable.GetBool(kFire, &fire), 1);
    EXPECT_EQ(playable.GetBool(kUnused, &unused), 1);
    EXPECT_FALSE(fire);
    // A trigger that no transition used stays set after the step, so clearing applies to used
    // triggers and not to all of them.
    EXPECT_TRUE(unused);
}

TEST_F(AnimatorControllerTest, SelectorsResolveDestinationsAndConditionsCompareByType)
{
    // The destination is not a state but the selector at index 2, encoded as an offset from
    // kSelectorBase. The two parameters hold the same 3.0 in different types, so just the type can
    // explain a different outcome.
    ct::Controller description =
        OneLayer({ClipState({To(vantor::kSelectorBase + 2, {{vantor::kConditionEquals, kCount, 3.0f}})}),
                  ClipState(), ClipState(), ClipState()},
                 {{kCount, vantor::kValueTypeInt, 3.0f}, {kBlend, vantor::kValueTypeFloat, 3.0f}});
    ct::Selector empty;
    ct::Selector exit;
    exit.entry = false;
    // The entries are tried in order: the first would lead to state 3, and the second has no
    // condition and leads to state 2. The two empty selectors only fill indices 0 and 1.
    exit.transitions = {{3, {{vantor::kConditionEquals, kBlend, 3.0f}}}, {2, {}}};
    description.stateMachines[0].selectors = {empty, empty, exit};
    Bind(description);
    Step(0.1f);
    Step(0.1f);
    // Equals on the int 3 passes; the selector's Equals on a float never does, so its second entry leads.
    EXPECT_EQ(Machine().m_NextStateIndex, 2u);
    EXPECT_EQ(Machine().m_TransitionType, vantor::kTransitionFromState | vantor::kTransitionThroughExit);
}

TEST_F(AnimatorControllerTest, TransitionsToTheCurrentStateNeedToSelfOrARunningTransition)
{
    // The transition leads from state 0 back to state 0, and its bool is true from the start, so
    // the condition is not what holds it back.
    ct::Transition self = To(0, {{vantor::kConditionIf, kGo, 0.0f}}, 1.0f);
    ct::Controller description =
        OneLayer({ClipState({self}), ClipState()}, {{kGo, vantor::kValueTypeBool, 1.0f}});
    Bind(description);
    Step(0.1f);
    Step(0.1f);
    EXPECT_FALSE(Machine().m_InTransition);

    // The same description is bound again with this one flag changed, which leaves the flag as the
    // only cause of the different result.
    description.stateMachines[0].states[0].transitions[0].toSelf = true;
    Bind(description);
    Step(0.1f);
    Step(0.1f);
    EXPECT_TRUE(Machine().m_InTransition);
    EXPECT_EQ(Machine().m_NextStateIndex, 0u);
}

TEST_F(AnimatorControllerTest, InterruptionSourceNoneBlocksEveryTransitionWhileOneRuns)
{
    ct::Controller description =
        OneLayer({ClipState({To(1, {{vantor::kConditionIf, kGo, 0.0f}}, 1.0f)}), ClipState(), ClipState()},
                 {{kGo, vantor::kValueTypeBool, 1.0f}});
    // The transition from any state also needs kBlend above 0.5. It starts at 0, so the state's
    // own transition to state 1 wins first and is running when the rival becomes possible.
    description.stateMachines[0].anyState = {To(2, {{vantor::kConditionIf, kGo, 0.0f}}, 1.0f)};
    description.stateMachines[0].anyState[0].conditions.push_back({vantor::kConditionGreater, kBlend, 0.5f});
    description.parameters.push_back({kBlend, vantor::kValueTypeFloat, 0.0f});
    Bind(description);
    Step(0.1f);
    Step(0.1f);
    ASSERT_TRUE(Machine().m_InTransition);
    ASSERT_EQ(Machine().m_NextStateIndex, 1u);
    const float high = 1.0f;
    playable.SetFloat(kBlend, &high);
    // The rival's conditions now hold while the first transition is well within its one second. To
    // leaves the interruption source at its default, so the target must remain state 1.
    Step(0.1f);
    EXPECT_EQ(Machine().m_NextStateIndex, 1u);
    EXPECT_FALSE(Machine().m_InInterruptedTransition);
}

TEST_F(AnimatorControllerTest, AZeroDurationCompletesInItsStartingStep)
{
    Bind(OneLayer({ClipState({To(1, {{vantor::kConditionIf, kGo, 0.0f}}, 0.0f)}), ClipState()},
                  {{kGo, vantor::kValueTypeBool, 1.0f}}));
    // The first step with a time step is the first evaluation: transitions may start in it.
    Step(0.1f);
    EXPECT_FALSE(Machine().m_InTransition);
    EXPECT_EQ(Machine().m_CurrentStateIndex, 1u);
    // The state that was left remains recorded after the transition has finished within the step.
    EXPECT_EQ(Machine().m_ExitStateIndex, 0u);
    // The next step moves the new state's subgraph to input 0.
    AnimationPlayable* next = Layer().GetAnimationInput(1);
    Step(0.1f);
    EXPECT_EQ(Layer().GetAnimationInput(0), next);
    EXPECT_EQ(Layer().GetAnimationInput(1), nullptr);
}

TEST_F(AnimatorControllerTest, SpeedZeroKeepsTheNormalizedTimeAndMakesTheDurationInfinite)
{
    ct::State still = ClipState();
    still.speed = 0.0f;
    Bind(OneLayer({still}));
    Step(0.25f);
    Step(0.25f);
    // Two quarter seconds have passed, but at speed 0 they add nothing to the state's time. The
    // duration is the clip's length over the speed, and one second over zero is infinite.
    EXPECT_EQ(Machine().m_CurrentStatePreviousTime, 0.0f);
    EXPECT_TRUE(std::isinf(Machine().m_CurrentStateDuration));
}

TEST_F(AnimatorControllerTest, AnEmptyStateWithoutWriteDefaultsHoldsTheLastPose)
{
    // A state built without a blend tree has no clip to play, and writeDefaults is the one
    // difference between the two states in the loop.
    ct::State empty;
    ct::State emptyWriting;
    emptyWriting.writeDefaults = true;
    for (const ct::State& state : {empty, emptyWriting})
    {
        Bind(OneLayer({state}));
        Step(0.1f);
        AnimationPlayable* mixer = Layer().GetAnimationInput(0);
        ASSERT_NE(mixer, nullptr);
        if (state.writeDefaults)
        {
            // A state that writes defaults needs no held pose, so its mixer stays without inputs.
            EXPECT_EQ(mixer->GetInputCount(), 0u);
            continue;
        }
        ASSERT_EQ(mixer->GetInputCount(), 1u);
        auto* pose = dynamic_cast<AnimationPosePlayable*>(mixer->GetAnimationInput(0));
        ASSERT_NE(pose, nullptr);
        EXPECT_TRUE(pose->GetCaptureFlag());
        // Once there, it stays the only input.
        Step(0.1f);
        EXPECT_EQ(mixer->GetInputCount(), 1u);
    }
}

TEST_F(AnimatorControllerTest, ATwoStateBlendFollowsTheTransitionTimeFrameByFrame)
{
    // At a duration of 0.5, a step of 0.125 is a quarter of the transition. These values are exact
    // in binary, which lets the weights be compared for equality.
    Bind(OneLayer({ClipState({To(1, {{vantor::kConditionIf, kGo, 0.0f}}, 0.5f)}), ClipState()},
                  {{kGo, vantor::kValueTypeBool, 1.0f}}));
    // A step without time step comes before the first evaluation: nothing starts in it.
    Step(0.0f);
    EXPECT_FALSE(Machine().m_InTransition);
    Step(0.125f);
    ASSERT_TRUE(Machine().m_InTransition);
    // Started in this step without remainder: no progress yet.
    EXPECT_EQ(GetInputWeight(&Layer(), 0), 1.0f);
    EXPECT_EQ(GetInputWeight(&Layer(), 1), 0.0f);
    for (const float blend : {0.25f, 0.5f, 0.75f})
    {
        Step(0.125f);
        EXPECT_EQ(GetInputWeight(&Layer(), 0), 1.0f - blend);
        EXPECT_EQ(GetInputWeight(&Layer(), 1), blend);
        EXPECT_TRUE(Machine().m_InTransition);
    }
    // The fourth step after the start brings the transition time to 4 x 0.125 = 0.5, the full
    // duration, so the transition ends here.
    Step(0.125f);
    EXPECT_FALSE(Machine().m_InTransition);
    EXPECT_EQ(Machine().m_CurrentStateIndex, 1u);
    // The state left gets the exit messages, the one entered has had its enter messages.
    auto* left = dynamic_cast<AnimationClipPlayable*>(Layer().GetAnimationInput(0)->GetAnimationInput(0));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetStateMessages(), 26u);
    auto* entered = dynamic_cast<AnimationClipPlayable*>(Layer().GetAnimationInput(1)->GetAnimationInput(0));
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(entered->GetStateMessages(), 28u);
}

TEST_F(AnimatorControllerTest, AnInterruptedTransitionIsFrozenIntoAPose)
{
    ct::Transition first = To(1, {{vantor::kConditionIf, kFire, 0.0f}}, 1.0f);
    // This allows the other transitions of the source state to interrupt this one. The second
    // transition of state 0, to state 2, is the one that does so later.
    first.interruption = vantor::kInterruptionSource;
    Bind(OneLayer({ClipState({first, To(2, {{vantor::kConditionGreater, kBlend, 0.5f}}, 1.0f)}), ClipState(),
                   ClipState()},
                  {{kFire, vantor::kValueTypeTrigger, 0.0f}, {kBlend, vantor::kValueTypeFloat, 0.0f}}));
    Step(0.1f);
    playable.SetTrigger(kFire);
    Step(0.1f);
    ASSERT_EQ(Machine().m_NextStateIndex, 1u);
    const float high = 1.0f;
    // The trigger has started the transition to state 1, and raising kBlend above 0.5 now opens
    // the one to state 2 while the first is under way.
    playable.SetFloat(kBlend, &high);
    Step(0.1f);
    EXPECT_EQ(Machine().m_NextStateIndex, 2u);
    EXPECT_TRUE(Machine().m_InInterruptedTransition);
    // The half-blended mix of states 0 and 1 cannot go on as a single state, so a pose playable
    // takes its place on input 0.
    auto* frozen = dynamic_cast<AnimationPosePlayable*>(Layer().GetAnimationInput(0));
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->GetCaptureFlag());
    // The frozen pose counts as the current state's one active input while the new transition blends.
    Step(0.1f);
    EXPECT_EQ(Layer().GetAnimationInput(0), frozen);
    // One step of 0.1 into a transition of one second gives a weight of 0.1. It has no exact
    // binary value, hence the tolerance.
    EXPECT_NEAR(GetInputWeight(&Layer(), 1), 0.1f, 1e-5f);
}

TEST_F(AnimatorControllerTest, ParameterAccessAnswersItsResultCodes)
{
    const float one = 1.0f;
    bool flag = true;
    // The codes seen in this test are 1 for success, 2 for a parameter of another type, 4 for an
    // unknown id, 8 when no controller is bound and 16 for a parameter driven by a curve.
    EXPECT_EQ(playable.SetFloat(kBlend, &one), 8);
    EXPECT_EQ(playable.GetBool(kGo, &flag), 8);
    // The flag was true before the call, so the getter writes a false even when it fails.
    EXPECT_FALSE(flag);

    Bind(OneLayer({ClipState()}, {{kBlend, vantor::kValueTypeFloat, 0.5f},
                                  {kCount, vantor::kValueTypeInt, 3.0f},
                                  {kGo, vantor::kValueTypeBool, 0.0f},
                                  {kFire, vantor::kValueTypeTrigger, 0.0f}}));
    // A trigger and a bool share the setter.
    EXPECT_EQ(playable.SetTrigger(kGo), 1);
    EXPECT_EQ(playable.GetBool(kGo, &flag), 1);
    EXPECT_TRUE(flag);
    EXPECT_EQ(playable.SetTrigger(kFire), 1);
    EXPECT_EQ(playable.ResetTrigger(kFire), 1);
    EXPECT_EQ(playable.GetBool(kFire, &flag), 1);
    EXPECT_FALSE(flag);
    // Writing a float to an int parameter is refused, and the stored 3 is still there when it is
    // read back below.
    EXPECT_EQ(playable.SetFloat(kCount, &one), 2);
    int32_t count = 0;
    EXPECT_EQ(playable.GetInteger(kCount, &count), 1);
    EXPECT_EQ(count, 3);
    float value = 7.0f;
    EXPECT_EQ(playable.GetFloat(kUnused, &value), 4);
    // An unknown id also overwrites the caller's value: the 7 becomes 0.
    EXPECT_EQ(value, 0.0f);

    // A parameter a curve drives can be read but not written.
    clips->m_ValueBindings[0] = 0;
    EXPECT_EQ(playable.SetFloat(kBlend, &one), 16);
    EXPECT_EQ(playable.GetFloat(kBlend, &value), 1);
    EXPECT_EQ(value, 0.5f);
    clips->m_ValueBindings[0] = -1;
}

TEST_F(AnimatorControllerTest, ACurveDrivenParameterTakesTheCurvesValueAfterEachEvaluation)
{
    // The parameter is bound to the second float of the bound values; the int to the first, of another type.
    Bind(OneLayer({ClipState()},
                  {{kBlend, vantor::kValueTypeFloat, 0.5f}, {kCount, vantor::kValueTypeInt, 3.0f}}));
    PlayableEvaluationBench bench;
    vantor::ValueArrayConstant* own = clips->m_ValueConstant;
    // The bench evaluates over its own layout of values, so the controller's set has to describe
    // that layout for the indices below to mean the right floats.
    clips->m_ValueConstant = bench.valuesConstant;
    clips->m_ValueBindings[0] = 1;
    clips->m_ValueBindings[1] = 0;
    Step(0.1f);
    // Two rounds with different values show that the parameter follows the curve on each
    // evaluation, not just on the first.
    for (const float curve : {7.0f, 8.0f})
    {
        BeginEvaluation(bench.constant, *bench.output);
        // If the int parameter took this float in spite of its type, the check below would find 2
        // instead of 3.
        bench.output->m_Values->m_FloatValues[0] = 2.0f;
        bench.output->m_Values->m_FloatValues[1] = curve;
        playable.Evaluate(bench.constant, bench.input, *bench.output);
        float value = 0.0f;
        EXPECT_EQ(playable.GetFloat(kBlend, &value), 1);
        EXPECT_EQ(value, curve);
        int32_t count = 0;
        EXPECT_EQ(playable.GetInteger(kCount, &count), 1);
        EXPECT_EQ(count, 3);
    }
    // The bench's constant goes away with the test body, while the controller keeps using the set
    // until TearDown, so the original must be put back.
    clips->m_ValueConstant = own;
    clips->m_ValueBindings[0] = -1;
    clips->m_ValueBindings[1] = -1;
}

TEST_F(AnimatorControllerTest, LayerQueriesCheckTheIndexAndTheTransition)
{
    AnimatorStateInfo info;
    EXPECT_FALSE(playable.GetAnimatorStateInfo(0, 0, info));
    ct::State state = ClipState({}, 5);
    state.tag = 9;
    Bind(OneLayer({state}));
    Step(0.25f);
    Step(0.25f);
    {
        ReportCapture reports;
        // With one layer just index 0 is valid, so -1 and 1 test both sides of the range.
        EXPECT_FALSE(playable.IsValidLayerIndex(-1));
        EXPECT_FALSE(playable.IsInTransition(1));
        reports.ExpectReports({"Invalid Layer Index '-1'", "Invalid Layer Index '1'"});
        EXPECT_EQ(reports.Reports()[0].instanceID, controller->GetInstanceID());
    }
    // The second argument asks for the state being entered. No transition is running, so there is
    // none to describe.
    EXPECT_FALSE(playable.GetAnimatorStateInfo(0, 1, info));
    ASSERT_TRUE(playable.GetAnimatorStateInfo(0, 0, info));
    EXPECT_EQ(info.stateHash, 5);
    EXPECT_EQ(info.pathHash, 105);
    EXPECT_EQ(info.fullPathHash, 205);
    EXPECT_EQ(info.tagHash, 9);
    // Two steps of 0.25 in a clip one second long give exactly 0.5.
    EXPECT_EQ(info.normalizedTime, 0.5f);
    EXPECT_EQ(info.length, 1.0f);
    EXPECT_EQ(info.speedMultiplier, 1.0f);
    EXPECT_EQ(info.loop, 1);
}

TEST_F(AnimatorControllerTest, AMemoryRestoredFromABlobRebuildsTheStateSubgraphs)
{
    Bind(OneLayer({ClipState({To(1, {{vantor::kConditionIf, kFire, 0.0f}}, 1.0f)}), ClipState()},
                  {{kFire, vantor::kValueTypeTrigger, 0.0f}, {kBlend, vantor::kValueTypeFloat, 0.25f}}));
    Step(0.25f);
    // The memory is first packed into one blob, which CopyBlob below can then duplicate. Packing
    // must leave the playable's state as it was: the time still reads 0.25.
    playable.WriteMemoryToBlob(heap);
    ASSERT_NE(playable.GetControllerMemory(), nullptr);
    EXPECT_EQ(Machine().m_CurrentStatePreviousTime, 0.25f);
    vantor::BlobCopyStorage saved;
    vantor::ControllerMemory* snapshot =
        vantor::CopyBlob(*const_cast<vantor::ControllerMemory*>(playable.GetControllerMemory()),
                         vantor::kControllerMemoryAlignment, heap, saved);
    ASSERT_NE(snapshot, nullptr);

    // From here the playable moves away from the snapshot, with a transition running, a second
    // subgraph on input 1 and kBlend at 0.5, so that restoring has something to undo.
    playable.SetTrigger(kFire);
    const float half = 0.5f;
    playable.SetFloat(kBlend, &half);
    Step(0.25f);
    ASSERT_TRUE(Machine().m_InTransition);
    ASSERT_NE(Layer().GetAnimationInput(1), nullptr);

    playable.ReadMemoryFromBlob(*snapshot, heap);
    EXPECT_FALSE(Machine().m_InTransition);
    float blend = 0.0f;
    EXPECT_EQ(playable.GetFloat(kBlend, &blend), 1);
    EXPECT_EQ(blend, 0.25f);
    // The restored memory does not bring playables with it. The old subgraphs are dropped at once,
    // and the next step builds the current state's one again.
    EXPECT_EQ(Layer().GetAnimationInput(0), nullptr);
    EXPECT_EQ(Layer().GetAnimationInput(1), nullptr);
    Step(0.25f);
    EXPECT_NE(Layer().GetAnimationInput(0), nullptr);
    // The time goes on from the snapshot, 0.25 + 0.25, and not from the step that was undone.
    EXPECT_EQ(Machine().m_CurrentStatePreviousTime, 0.5f);
    // The block is freed by its own start, because the aligned snapshot may lie further inside it.
    heap.Deallocate(saved.start);
}

TEST_F(AnimatorControllerTest, ALeafWhoseClipEntryHoldsNoClipHasNoPlayable)
{
    // A one-dimensional tree over clip 0 and clip 5, which the controller's clip entries do not hold.
    ct::State state = ClipState();
    ct::BlendNode root;
    root.parameter = kBlend;
    // The children are positions in the node list below, so 1 is the missing leaf and 2 the one
    // with a clip. With kBlend at 0.5, halfway between the thresholds, neither leaf is left out
    // for lack of weight.
    root.children = {1, 2};
    root.thresholds = {0.0f, 1.0f};
    ct::BlendNode first;
    first.clip = 0;
    ct::BlendNode missing;
    missing.clip = 5;
    state.blendTrees = {{root, missing, first}};
    Bind(OneLayer({state}, {{kBlend, vantor::kValueTypeFloat, 0.5f}}));
    Step(0.1f);
    Step(0.1f);
    AnimationPlayable* mixer = Layer().GetAnimationInput(0);
    ASSERT_NE(mixer, nullptr);
    // The leaf without a clip leaves no empty input behind, so the second child's clip playable is
    // found at input 0.
    ASSERT_EQ(mixer->GetInputCount(), 1u);
    EXPECT_NE(mixer->GetAnimationInput(0)->AsClipPlayable(), nullptr);
}
