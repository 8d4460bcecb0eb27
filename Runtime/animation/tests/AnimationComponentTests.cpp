// The Animation component: playing, queueing, blending, the automatic stop, culling, building states and its
// update lists.
#include "AnimationTestFixture.h"

#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

namespace
{
// Supplies three one-second clips, so an absolute update time can be read directly as a number of
// clip lengths.
class AnimationComponentTest : public LegacyAnimationTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to be called explicitly, as an override replaces it.
        LegacyAnimationTest::SetUp();
        // The wrap modes matter to the tests: a clip played once reaches an end, which stops its
        // state and lets a queue move on, while the looping one never does.
        walk = MakeLegacyClip("walk", 1.0f, kWrapModeOnce);
        run = MakeLegacyClip("run", 1.0f, kWrapModeLoop);
        wave = MakeLegacyClip("wave", 1.0f, kWrapModeOnce);
    }

    // The name has to exist. The expectation records a missing state under its name but does not
    // leave the function, and a fatal assertion cannot be used in a function that returns a value.
    AnimationState& State(Animation& animation, const char* name)
    {
        AnimationState* state = animation.FindStateByName(name);
        EXPECT_NE(state, nullptr) << name;
        return *state;
    }

    AnimationClip* walk = nullptr;
    AnimationClip* run = nullptr;
    AnimationClip* wave = nullptr;
};

TEST_F(AnimationComponentTest, PlayingAnUnknownNameReportsItAndStillAnswersTrue)
{
    Animation& animation = MakeAnimation({walk});
    ReportCapture reports;
    EXPECT_TRUE(animation.Play("jump", Animation::kPlayStopSameLayer));
    reports.ExpectReports(
        {"The animation state jump could not be played because it couldn't be found!\nPlease "
         "attach an animation clip with the name 'jump' or call this function only for existing "
         "animations."});
    // Blend reports the unknown name too, with a shorter text than Play.
    animation.Blend("jump", 1.0f, 0.3f);
    reports.ExpectReports({"The animation state jump could not be played"});
}

TEST_F(AnimationComponentTest, PlayStopsTheOtherStatesOfItsLayerOrOfEveryLayerWithModeFour)
{
    Animation& animation = MakeAnimation({walk, run, wave});
    // Moving wave to layer 1 leaves walk and run together on their layer, so one call can show
    // both a state that is stopped and one that is spared.
    State(animation, "wave").SetLayer(1);
    // Blend leaves other states running, so all three are active before Play has anything to stop.
    for (const char* name : {"walk", "run", "wave"})
        animation.Blend(name, 1.0f, 0.0f);
    animation.Play("walk", Animation::kPlayStopSameLayer);
    EXPECT_TRUE(animation.IsPlaying("walk"));
    EXPECT_EQ(State(animation, "walk").GetWeight(), 1.0f);
    EXPECT_FALSE(animation.IsPlaying("run"));
    EXPECT_EQ(State(animation, "run").GetWeight(), 0.0f);
    EXPECT_TRUE(animation.IsPlaying("wave"));
    // The same call with the other mode also reaches across layers and stops wave.
    animation.Play("run", Animation::kPlayStopAllLayers);
    EXPECT_TRUE(animation.IsPlaying("run"));
    EXPECT_FALSE(animation.IsPlaying("walk"));
    EXPECT_FALSE(animation.IsPlaying("wave"));
}

TEST_F(AnimationComponentTest, ACrossFadeLongerThanAThousandthFadesTheOthersOut)
{
    Animation& animation = MakeAnimation({walk, run});
    animation.Play("walk", Animation::kPlayStopSameLayer);
    // With a real fade time the other state is not stopped at once. It stays enabled while its
    // weight falls, and the flag marks it to stop when the fade is done.
    animation.StartStateWithFade(State(animation, "run"), Animation::kPlayStopSameLayer, true, 0.5f);
    AnimationState& walking = State(animation, "walk");
    EXPECT_TRUE(walking.IsEnabled());
    EXPECT_TRUE(walking.IsFading());
    EXPECT_TRUE(walking.HasFlag(AnimationState::kStopWhenFaded));
    // The speed is weight per second: going from 0 to 1 in 0.5 s takes 2.
    EXPECT_FLOAT_EQ(State(animation, "run").GetFadeSpeed(), 2.0f);
    // A fade of exactly 0.001 s is none: the other state stops at once.
    animation.StartStateWithFade(walking, Animation::kPlayStopSameLayer, true, 0.001f);
    EXPECT_FALSE(State(animation, "run").IsEnabled());
    EXPECT_EQ(walking.GetWeight(), 1.0f);
    EXPECT_FALSE(walking.IsFading());
}

TEST_F(AnimationComponentTest, BlendMovesOneStateAndLeavesTheOthersWeights)
{
    Animation& animation = MakeAnimation({walk, run});
    animation.Play("walk", Animation::kPlayStopSameLayer);
    animation.Blend("run", 0.5f, 0.0f);
    // Even with a fade time of 0, the blend sets a target that an update has to apply, so the
    // weight is checked after a small step of the clock.
    animation.UpdateLegacyAnimation(time->GetCurTime() + 0.01);
    EXPECT_FLOAT_EQ(State(animation, "run").GetWeight(), 0.5f);
    EXPECT_EQ(State(animation, "walk").GetWeight(), 1.0f);
    EXPECT_TRUE(animation.IsPlaying("walk"));
}

TEST_F(AnimationComponentTest, AStatePlayedOnceStopsAtItsEndAfterOneLastSample)
{
    Animation& animation = MakeAnimation({walk});
    animation.Play("walk", Animation::kPlayStopSameLayer);
    // The argument is an absolute time, not a step, and the result tells whether anything was
    // sampled. At 0.5 the one-second clip is halfway through.
    EXPECT_TRUE(animation.UpdateLegacyAnimation(0.5));
    EXPECT_TRUE(animation.IsPlaying("walk"));
    // The update that passes the end still samples (the stopped state at its last time).
    EXPECT_TRUE(animation.UpdateLegacyAnimation(1.5));
    EXPECT_FALSE(animation.IsPlaying("walk"));
    // The update ran to 1.5, but the saved time is held at the clip's end, 1.0.
    EXPECT_FLOAT_EQ(State(animation, "walk").GetSavedTime(), 1.0f);
    // With no state left running there is nothing to sample.
    EXPECT_FALSE(animation.UpdateLegacyAnimation(2.0));
}

TEST_F(AnimationComponentTest, QueuedPlaysCloneTheStateAndStartWhenTheLayerEnds)
{
    Animation& animation = MakeAnimation({walk, wave});
    animation.Play("walk", Animation::kPlayStopSameLayer);
    EXPECT_TRUE(animation.Play("wave", Animation::kPlayQueued));
    // Two states from the clips and the clone made by queueing. The clone is a state of its own,
    // so wave itself stays untouched while the entry waits.
    ASSERT_EQ(animation.GetStates().size(), 3u);
    AnimationState& clone = *animation.GetStates().back();
    EXPECT_EQ(clone.GetName(), "wave - Queued Clone");
    EXPECT_EQ(clone.GetParentName(), "wave");
    EXPECT_TRUE(clone.HasFlag(AnimationState::kIsClone));
    EXPECT_TRUE(clone.HasFlag(AnimationState::kRemoveWhenStopped));
    ASSERT_EQ(animation.GetQueue().size(), 1u);
    EXPECT_FALSE(animation.IsPlaying("wave"));

    // Walk still has half a second to go, so the entry has to stay in the queue.
    animation.UpdateLegacyAnimation(0.5);
    EXPECT_EQ(animation.GetQueue().size(), 1u);
    // Walk reaches its end: the clone starts, and the state it was cloned from counts as playing.
    animation.UpdateLegacyAnimation(1.25);
    EXPECT_TRUE(animation.GetQueue().empty());
    EXPECT_TRUE(clone.IsEnabled());
    // Wave itself is disabled, as the next check shows. The answer comes from the running clone,
    // which carries wave as its parent name.
    EXPECT_TRUE(animation.IsPlaying("wave"));
    EXPECT_FALSE(State(animation, "wave").IsEnabled());
    // The clone is destroyed by the update after it stops.
    animation.UpdateLegacyAnimation(2.5);
    EXPECT_FALSE(animation.IsPlaying("wave"));
    // This update destroys the clone, so the reference to it must not be used from here on.
    animation.UpdateLegacyAnimation(2.6);
    EXPECT_EQ(animation.GetStates().size(), 2u);
}

TEST_F(AnimationComponentTest, AStateOfAnotherComponentIsNotPlayedAndIsReported)
{
    Animation& animation = MakeAnimation({walk});
    Animation& other = MakeAnimation({run});
    ReportCapture reports;
    REJECTS(
        reports, animation.StartStateWithFade(State(other, "run"), Animation::kPlayStopSameLayer, true, 0.0f),
        "The animation state run could not be played because it is not attached to the animation component!\n"
        "You have to provide an animation state that is attached to the same animation component.",
        State(other, "run").IsEnabled());
    // Queueing a foreign state is refused as well: no clone comes back and no entry is left in the
    // queue.
    EXPECT_EQ(animation.QueueState(State(other, "run"), 0, Animation::kPlayStopSameLayer, 0.0f), nullptr);
    reports.ExpectReports({"is not attached to the animation component"});
    EXPECT_TRUE(animation.GetQueue().empty());
}

TEST_F(AnimationComponentTest, AQueuedCloneSharesTheCurveSlotsOfItsState)
{
    Animation& animation = MakeAnimation({wave});
    // The slots are allocated before queueing, so that there is something for the clone to share.
    State(animation, "wave").AllocateCurves(2);
    AnimationState* clone =
        animation.QueueState(State(animation, "wave"), 1, Animation::kPlayStopSameLayer, 0.0f);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetCurves(), State(animation, "wave").GetCurves());
    // Both states point at the same slots, but the clone is not marked as their owner, so removing
    // it must not take them away from wave.
    EXPECT_FALSE(clone->HasFlag(AnimationState::kOwnsCurves));
    // Queue mode 1 starts the clone at once.
    EXPECT_TRUE(clone->IsEnabled());
    EXPECT_TRUE(animation.GetQueue().empty());
}

TEST_F(AnimationComponentTest, ALoopingStateHoldsAQueueEntryOfItsLayerBack)
{
    Animation& animation = MakeAnimation({run, wave});
    animation.Play("run", Animation::kPlayStopSameLayer);
    animation.Play("wave", Animation::kPlayQueued);
    // The last time is fifty clip lengths in. A looping state has no end, so the queued wave does
    // not get its turn however long it waits.
    for (double time : {1.0, 5.0, 50.0})
        animation.UpdateLegacyAnimation(time);
    EXPECT_EQ(animation.GetQueue().size(), 1u);
    EXPECT_FALSE(animation.IsPlaying("wave"));
    // Playing at once clears the queued clone, which the next update destroys.
    animation.Play("run", Animation::kPlayStopSameLayer);
    EXPECT_TRUE(animation.GetQueue().empty());
    animation.UpdateLegacyAnimation(51.0);
    EXPECT_EQ(animation.GetStates().size(), 2u);
}

TEST_F(AnimationComponentTest, AClipNotMarkedLegacyIsWarnedAboutAndGetsNoState)
{
    AnimationClip* modern = MakeLegacyClip("modern", 1.0f);
    modern->SetLegacy(false);
    GameObject& gameObject = MakeGameObject("Robot");
    ReportCapture reports;
    // The capture is opened before the component is made, so the warning is caught whenever the
    // states get built. The object is given a name because the warning quotes it.
    Animation& animation = MakeAnimation({walk, modern, run}, &gameObject);
    EXPECT_EQ(animation.GetStateCount(), 2);
    reports.ExpectReports(
        {"The AnimationClip 'modern' used by the Animation component 'Robot' must be marked as Legacy."});
    // The skipped clip leaves no gap: run is third in the clip list but second among the states.
    EXPECT_EQ(animation.GetStateAtIndex(1)->GetName(), "run");
    EXPECT_EQ(animation.GetStateAtIndex(2), nullptr);
    // An index out of range on either side answers null.
    EXPECT_EQ(animation.GetStateAtIndex(-1), nullptr);
}

TEST_F(AnimationComponentTest, AStateTakesTheComponentsWrapModeWhenItsClipHasNone)
{
    AnimationClip* plain = MakeLegacyClip("plain", 1.0f, kWrapModeDefault);
    Animation& animation = MakeAnimation({plain, walk});
    animation.SetWrapMode(kWrapModePingPong);
    // The component's mode fills in only for a clip set to the default; walk keeps its own.
    EXPECT_EQ(State(animation, "plain").GetWrapMode(), kWrapModePingPong);
    EXPECT_EQ(State(animation, "walk").GetWrapMode(), kWrapModeOnce);
}

TEST_F(AnimationComponentTest, TheDefaultClipPlaysOnAwakeOrIsReportedMissing)
{
    GameObject& gameObject = MakeGameObject("Door");
    auto* animation = Produce<Animation>();
    animation->AddClip(walk);
    animation->SetClip(walk);
    // The clip is added and set as default beforehand, because joining the object is what wakes
    // the component and starts the default clip.
    gameObject.AddComponentInternal(animation);
    EXPECT_TRUE(animation->IsPlaying("walk"));

    GameObject& other = MakeGameObject("Gate");
    auto* missing = Produce<Animation>();
    missing->AddClip(walk);
    // Run is the default here but was not added to the clips, so waking finds no state for it.
    missing->SetClip(run);
    ReportCapture reports;
    other.AddComponentInternal(missing);
    reports.ExpectReports({"Default clip could not be found in attached animations list."});
    missing->SetClip(nullptr);
    // Having no default clip at all is not an error: the call answers false and nothing is
    // reported.
    EXPECT_FALSE(missing->PlayDefaultClip(Animation::kPlayStopSameLayer));
    reports.ExpectNoReports();
}

TEST_F(AnimationComponentTest, AClipPlayingOnAwakeWithoutAnEngineClockStartsAtTimeZero)
{
    // A tool writing scenes has no time manager: the default clip still plays as its object wakes.
    SetManagerInSlot(kTimeManagerSlot, nullptr);
    GameObject& gameObject = MakeGameObject("Banner");
    auto* animation = Produce<Animation>();
    animation->AddClip(walk);
    animation->SetClip(walk);
    gameObject.AddComponentInternal(animation);
    SetManagerInSlot(kTimeManagerSlot, time);
    // The time manager is put back before this check, because a failed assertion leaves the test
    // at once and the slot would stay empty.
    ASSERT_TRUE(animation->IsPlaying("walk"));
    EXPECT_EQ(animation->GetStateAtIndex(0)->GetTime(), 0.0);
}

TEST_F(AnimationComponentTest, DeactivationStopsEveryStateAndEmptiesTheQueue)
{
    Animation& animation = MakeAnimation({walk, wave});
    animation.Play("walk", Animation::kPlayStopSameLayer);
    animation.Play("wave", Animation::kPlayQueued);
    // Makes sure the component was listed, so that its absence afterwards is the work of the
    // deactivation.
    ASSERT_TRUE(IsListed(animation, AnimationManager::kFrameList));
    animation.GetGameObject()->Deactivate(kDeactivateNormal);
    EXPECT_FALSE(animation.IsPlaying("walk"));
    EXPECT_TRUE(animation.GetQueue().empty());
    EXPECT_FALSE(IsListed(animation, AnimationManager::kFrameList));
    // The clone that never started stays as a stopped state.
    EXPECT_EQ(animation.GetStates().size(), 3u);
}

TEST_F(AnimationComponentTest, ComponentsJoinTheListOfTheirStepOnceTheyHaveStates)
{
    Animation& frame = MakeAnimation({walk});
    // Making the component does not build its states, and without states it is on no update list.
    EXPECT_FALSE(IsListed(frame, AnimationManager::kFrameList));
    frame.EnsureStatesBuilt();
    EXPECT_TRUE(IsListed(frame, AnimationManager::kFrameList));
    Animation& physics = MakeAnimation({run});
    // The physics setting is made before the states are built, so the component goes straight to
    // the fixed step list.
    physics.SetAnimatePhysics(true);
    physics.EnsureStatesBuilt();
    EXPECT_TRUE(IsListed(physics, AnimationManager::kFixedStepList));
    EXPECT_FALSE(IsListed(physics, AnimationManager::kFrameList));
    frame.SetEnabled(false);
    EXPECT_FALSE(IsListed(frame, AnimationManager::kFrameList));
}

TEST_F(AnimationComponentTest, TheAnimationHookAdvancesTheFramesListAtTheTimeManagersTime)
{
    Animation& animation = MakeAnimation({run});
    animation.Play("run", Animation::kPlayStopSameLayer);
    // Slot 9, which the loop never calls, holds the same tick.
    EXPECT_EQ(GetModuleHooks().Get(kHookAnimationUncalled), GetModuleHooks().Get(kHookAnimationUpdate));
    const double start = time->GetCurTime();
    AdvanceClock(0.25);
    // Guards the last check: if the clock stood still, both sides there would be zero.
    ASSERT_GT(time->GetCurTime(), start);
    GetModuleHooks().Call(kHookAnimationUpdate);
    // The wrapped time equals the elapsed time only while that is below the one-second length of
    // run, hence the short step.
    EXPECT_FLOAT_EQ(State(animation, "run").GetWrappedTime(), static_cast<float>(time->GetCurTime() - start));
}

TEST_F(AnimationComponentTest, ASynchronisedLayerKeepsItsStatesInStep)
{
    // Twice the length of run, so at normal speed it covers 0.5 clip lengths a second against
    // run's 1. Equal weights give the mean, 0.75.
    AnimationClip* slow = MakeLegacyClip("slow", 2.0f, kWrapModeLoop);
    Animation& animation = MakeAnimation({run, slow});
    animation.GetSynchronizedLayers().push_back(0);
    animation.Blend("run", 1.0f, 0.0f);
    animation.Blend("slow", 1.0f, 0.0f);
    const double start = time->GetCurTime();
    // The first update brings the weights to 1; the next synchronises.
    animation.UpdateLegacyAnimation(start + 0.01);
    animation.UpdateLegacyAnimation(start + 0.02);
    // Equal weights: both run at the mean normalised speed (0.75 clip lengths a second), in step.
    EXPECT_FLOAT_EQ(State(animation, "run").GetAppliedSpeed(), 0.75f);
    // The shared 0.75 lengths a second is turned back into each clip's own time: 0.75 x 1 s for
    // run and 0.75 x 2 s for slow.
    EXPECT_FLOAT_EQ(State(animation, "slow").GetAppliedSpeed(), 1.5f);
    animation.UpdateLegacyAnimation(start + 0.51);
    // In step means at the same fraction of the clip, so the two-second clip stands at twice the
    // time of the one-second clip.
    EXPECT_NEAR(State(animation, "slow").GetTime(), 2.0 * State(animation, "run").GetTime(), 1e-5);
}

class AnimationCullingTest : public AnimationComponentTest
{
protected:
    VisibilityTestRenderer& AddRenderer(GameObject& gameObject)
    {
        auto* renderer = Produce<VisibilityTestRenderer>();
        gameObject.AddComponentInternal(renderer);
        return *renderer;
    }
};

TEST_F(AnimationCullingTest, AHiddenComponentWaitsAndCatchesUpWhenARendererBecomesVisible)
{
    GameObject& body = MakeGameObject("Body");
    // The renderer sits on a child object, so the component on the parent has to gather renderers
    // from below itself.
    GameObject& limb = MakeGameObject("Limb", &body);
    VisibilityTestRenderer& renderer = AddRenderer(limb);
    Animation& animation = MakeAnimation({run}, &body);
    animation.SetCullingType(3);
    EXPECT_EQ(animation.GetCullingType(), Animation::kCullingAnimateWhenVisible);
    animation.Play("run", Animation::kPlayStopSameLayer);
    ASSERT_EQ(animation.GetRenderers().size(), 1u);
    // The state is playing, but a hidden component stays off the list and the hook does not reach
    // it. Its time therefore remains 0 through the tick below.
    EXPECT_FALSE(IsListed(animation, AnimationManager::kFrameList));
    const double start = time->GetCurTime();
    AdvanceClock(0.25);
    GetModuleHooks().Call(kHookAnimationUpdate);
    EXPECT_EQ(State(animation, "run").GetTime(), 0.0);

    // More time passes without a tick, so what follows can only come from the renderer's call.
    AdvanceClock(0.5);
    renderer.RendererBecameVisible();
    EXPECT_TRUE(animation.IsVisible());
    EXPECT_TRUE(IsListed(animation, AnimationManager::kFrameList));
    // Updated at once, by the whole time since the state started.
    EXPECT_NEAR(State(animation, "run").GetTime(), time->GetCurTime() - start, 1e-6);
    // More than the last step of the clock, so the time before it, when the tick passed the
    // component by, is made up as well.
    EXPECT_GT(State(animation, "run").GetTime(), 0.5);

    renderer.RendererBecameInvisible();
    EXPECT_FALSE(IsListed(animation, AnimationManager::kFrameList));
    // A destroyed renderer has to drop out of the component's list, or the component would keep a
    // pointer to an object that is gone.
    DestroyObjectImmediate(&renderer, false);
    EXPECT_TRUE(animation.GetRenderers().empty());
}
} // namespace
