/*
 * Takes single state sprites through starting, stepping, pausing, hiding, ending and release. A
 * direct AdvanceAnim call steps one sprite by a chosen time, while RunFrame lets the player loop
 * and its animation pump do the stepping. ShownFrame then gives the frame on the mesh, with -1 for
 * the static frame, and the done recorder counts end callbacks. Definitions that give no rate run
 * at 10 frames per second, so a step of 0.1 s moves them on by one frame.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "sprite_ui/sprites/AnimationTexts.h"
#include "sprite_ui/sprites/SpriteAnimationPump.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "support/StateSpriteFixture.h"

#include <string>

namespace
{
using namespace SpriteUI;

class StateSpritePlaybackTest : public StateSpriteTest
{
protected:
    static ScriptingString* Text(const char* text) { return script_runtime::NewStringFromUtf8(text); }
};

TEST_F(StateSpritePlaybackTest, AStartShowsItsFrameAtOnceAndALateStepSkipsToTheDueFrame)
{
    StateSprite* sprite = NewStateSprite({Definition("walk", 3), Definition("run", 5)});
    sprite->PlayAnimation(AnimOf(sprite, 0));
    EXPECT_EQ(ShownFrame(sprite), 0);
    EXPECT_TRUE(sprite->animating);
    EXPECT_TRUE(sprite->inPump);
    EXPECT_EQ(sprite->curAnimIndex, 0);

    // At 0.1 s per frame, 0.25 s covers two whole frames and leaves 0.05 s in the timer, which is
    // a progress of 0.05 / 0.1 = 0.5 towards the next frame.
    EXPECT_TRUE(sprite->AdvanceAnim(0.25f));
    EXPECT_EQ(ShownFrame(sprite), 2);
    EXPECT_NEAR(sprite->frameTimer, 0.05f, 1e-6f);
    EXPECT_NEAR(sprite->frameProgress, 0.5f, 1e-5f);

    // The start frame is shown at once, without a step, and the next step goes on from there.
    sprite->PlayAnimIndexFrom(1, 2);
    EXPECT_EQ(ShownFrame(sprite), 2);
    EXPECT_EQ(sprite->curAnimIndex, 1);
    sprite->AdvanceAnim(0.1f);
    EXPECT_EQ(ShownFrame(sprite), 3);
}

TEST_F(StateSpritePlaybackTest, StillsStayOutOfThePumpAndCallBackAfterOneFrameTimeOrAtOnce)
{
    StateSprite* sprite = NewStateSprite({Definition("still", 1, 15.0f), Definition("stopped", 1, 0.0f)});
    RecordDone(sprite);
    sprite->PlayAnimIndex(0);
    EXPECT_EQ(ShownFrame(sprite), 0);
    // A single frame has nothing to step through, so the sprite does not join the pump. The end
    // callback comes from a delayed call instead.
    EXPECT_FALSE(sprite->inPump);
    EXPECT_EQ(SpriteAnimationPump::head, nullptr);
    EXPECT_EQ(DoneRecorder::Count(), 0);
    RunFrame();
    EXPECT_EQ(DoneRecorder::Count(), 1) << "called by name 1/15 s later";
    // A second frame shows that the delayed call does not repeat.
    RunFrame();
    EXPECT_EQ(DoneRecorder::Count(), 1);

    sprite->PlayAnimIndex(1);
    EXPECT_EQ(DoneRecorder::Count(), 2) << "rate 0 calls back at once";
    // A rate of 0 has no usable reciprocal, so the interval falls back to 1 s.
    EXPECT_FLOAT_EQ(sprite->frameInterval, 1.0f);

    sprite->PlayAnimationReversed(AnimOf(sprite, 0));
    EXPECT_EQ(DoneRecorder::Count(), 3) << "a reversed still calls back at once";
    sprite->PlayAnimReversedFrom(AnimOf(sprite, 1), 0);
    // A reversed start writes a tiny positive rate into the animation itself, so the change
    // outlasts this one playback.
    EXPECT_FLOAT_EQ(AnimOf(sprite, 1)->framesPerSecond, 0.0001f);
    EXPECT_EQ(DoneRecorder::Count(), 4);
    EXPECT_FALSE(sprite->inPump);
}

TEST_F(StateSpritePlaybackTest, ReversedStartsRunFromTheEndOrTheGivenFrame)
{
    StateSprite* sprite = NewStateSprite({Definition("walk", 4)});
    // An index that fits no animation here, so any write by the reversed start would show.
    sprite->curAnimIndex = 7;
    sprite->PlayAnimationReversed(AnimOf(sprite, 0));
    // With four frames the reversed start begins at frame 3 and counts down.
    EXPECT_EQ(ShownFrame(sprite), 3);
    EXPECT_EQ(sprite->curAnimIndex, 7) << "a reversed start keeps the forward index";
    sprite->AdvanceAnim(0.1f);
    EXPECT_EQ(ShownFrame(sprite), 2);
    sprite->PlayAnimReversedIndexFrom(0, 1);
    EXPECT_EQ(ShownFrame(sprite), 1);
    sprite->AdvanceAnim(0.1f);
    EXPECT_EQ(ShownFrame(sprite), 0);
    // Reaching frame 0 is not the end yet. The animation would end only with a further step.
    EXPECT_TRUE(sprite->animating);
}

TEST_F(StateSpritePlaybackTest, DoAnimLeavesARunningAnimationAndSetCurFrameKeepsAPause)
{
    StateSprite* sprite = NewStateSprite({Definition("walk", 3), Definition("run", 5)});
    sprite->DoAnimIndex(0);
    sprite->AdvanceAnim(0.1f);
    // All three forms of DoAnim, by index, name and object, must leave the running animation on
    // frame 1. A restart would show frame 0.
    sprite->DoAnimIndex(0);
    sprite->DoAnimName(Text("walk"));
    sprite->DoAnimation(AnimOf(sprite, 0));
    EXPECT_EQ(ShownFrame(sprite), 1);
    // From frame 1 of 3, five frame times run well past the end. DoAnim then starts from frame 0,
    // because the animation is no longer running.
    sprite->AdvanceAnim(0.5f);
    EXPECT_FALSE(sprite->animating) << "ended";
    sprite->DoAnimIndex(0);
    EXPECT_EQ(ShownFrame(sprite), 0);
    EXPECT_TRUE(sprite->animating);

    sprite->PlayAnimIndex(1);
    sprite->PauseAnim();
    // The frame changes on a paused sprite without waking it. After the pause is lifted, playback
    // goes on from the new frame, so 0.1 s later frame 4 is shown.
    sprite->SetCurFrame(3);
    EXPECT_EQ(ShownFrame(sprite), 3);
    EXPECT_FALSE(sprite->animating);
    sprite->UnpauseAnim();
    EXPECT_TRUE(sprite->animating);
    sprite->AdvanceAnim(0.1f);
    EXPECT_EQ(ShownFrame(sprite), 4);

    // Showing a single frame switches to the named animation and leaves the sprite stopped.
    sprite->ShowAnimFrameName(Text("walk"), 2);
    EXPECT_EQ(ShownFrame(sprite), 2);
    EXPECT_FALSE(sprite->animating);
}

TEST_F(StateSpritePlaybackTest, CrossfadeBlendsIntoTheNextFrameAndItsLookAheadCountsThePass)
{
    StateSprite* sprite = NewStateSprite({Definition("blink", 3, 10.0f, 1)}, false);
    // Set before the first player loop frame, because it is the start that switches the mesh to
    // second UVs.
    sprite->crossfade = true;
    RunFrame();
    EXPECT_TRUE(OwnMesh(sprite)->useUV2);
    sprite->PlayAnimIndex(0);
    sprite->AdvanceAnim(0.05f);
    // Half of the 0.1 s frame time has passed, so alpha is 0.5. The second UVs already hold frame
    // 1, which spans 0.1 to 0.2 in x.
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ((*OwnMesh(sprite)->uvs2)[2].x, 0.2f) << "the next frame's right edge";
    EXPECT_FLOAT_EQ((*OwnMesh(sprite)->uvs2)[0].x, 0.1f);
    EXPECT_EQ(AnimOf(sprite, 0)->frameCursor, 0) << "the look-ahead puts the cursor back";

    int32_t steps = 0;
    // The limit of 20 ends the loop should the animation fail to end. A call that returns false is
    // not counted.
    while (sprite->AdvanceAnim(0.1f) && steps < 20)
        ++steps;
    EXPECT_EQ(steps, 2) << "frames 1 and 2, then the end: the look-ahead counted the first pass";
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);

    StateSprite* plain = NewStateSprite({Definition("blink", 3, 10.0f, 1)});
    plain->PlayAnimIndex(0);
    steps = 0;
    while (plain->AdvanceAnim(0.1f) && steps < 20)
        ++steps;
    // One loop means two passes over three frames. The start shows the first of these six, which
    // leaves five steps before the end.
    EXPECT_EQ(steps, 5);
}

TEST_F(StateSpritePlaybackTest, ABatchedSpriteCrossfadesByAlphaAloneAsItsSlotHasNoSecondUVs)
{
    GameObject* managerObject = NewGameObject("Manager", Vector3f(0.0f, 0.0f, 0.0f), false);
    OxlenEngine::Component* renderer =
        meshes.AddSkinnedMeshRenderer(HandleOf<OxlenEngine::GameObject>(managerObject));
    meshes.SetSharedMaterial(renderer, meshes.NewMaterial(meshes.NewTexture(256, 256)));
    auto* manager = AddBehaviour<SpriteBatchManager>(managerObject, "SpriteBatchManager");
    managerObject->Activate();

    // Built by hand and inactive, so that states, manager and crossfade are all set before the
    // sprite wakes up.
    GameObject* gameObject = NewGameObject("Batched", Vector3f(0.0f, 0.0f, 0.0f), false);
    auto* sprite = AddBehaviour<StateSprite>(gameObject, "StateSprite");
    sprite->states = NewKitArray<FrameAnimDef*>(1);
    (*sprite->states)[0] = Definition("blink", 3);
    sprite->managed = true;
    sprite->manager = manager;
    sprite->crossfade = true;
    gameObject->Activate();
    RunFrame();
    sprite->PlayAnimIndex(0);
    sprite->AdvanceAnim(0.05f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5f);
    // The second UVs are still zero although the fade is half done, unlike the sprite with its own
    // mesh, where this corner moved to 0.2.
    EXPECT_FLOAT_EQ((*sprite->spriteMesh->get_uvs2())[2].x, 0.0f);
    EXPECT_EQ(AnimOf(sprite, 0)->frameCursor, 0);
}

TEST_F(StateSpritePlaybackTest, EndActionsHideDeactivateDestroyAndRevert)
{
    StateSprite* hiding = NewStateSprite({Definition("out", 2, 10.0f, 0, FrameAnimEnd::HideSprite)});
    hiding->PlayAnimIndex(0);
    // Two frames at 0.1 s each end after 0.2 s, so a step of 0.3 s reaches the end action.
    hiding->AdvanceAnim(0.3f);
    EXPECT_TRUE(hiding->hidden);

    StateSprite* reverting =
        NewStateSprite({Definition("flash", 2, 10.0f, 0, FrameAnimEnd::ShowStaticFrame)});
    reverting->PlayAnimIndex(0);
    reverting->AdvanceAnim(0.3f);
    EXPECT_EQ(ShownFrame(reverting), -1) << "the static frame";
    // Reverting also clears the current animation, whereas StopAnim keeps it.
    EXPECT_EQ(reverting->curAnim, nullptr);

    StateSprite* destroyed = NewStateSprite({Definition("die", 2, 10.0f, 0, FrameAnimEnd::DestroyObject)});
    RecordDone(destroyed);
    destroyed->PlayAnimIndex(0);
    destroyed->AdvanceAnim(0.3f);
    // A handler on such an animation must cope with being called twice for one ending.
    EXPECT_EQ(DoneRecorder::Count(), 2) << "once before the deletion, once in the common ending";
    // The mesh is released within the step, but the object itself goes only with the next player
    // loop frame.
    EXPECT_TRUE(destroyed->released);
    RunFrame();
    EXPECT_FALSE(OxlenEngine::Object::op_Implicit(destroyed));
    EXPECT_TRUE(destroyed->destroyed);
}

TEST_F(StateSpritePlaybackTest, ADeactivatedSpriteStaysAnimatingAndRunsItsEndAgainWhenActivated)
{
    StateSprite* sprite = NewStateSprite({Definition("pop", 2, 10.0f, 0, FrameAnimEnd::DeactivateObject)});
    RecordDone(sprite);
    sprite->PlayAnimIndex(0);
    RunFrame();
    // Player loop frames of 1/8 s put the animation at 0.125 s and then 0.25 s, so the second one
    // passes the end at 0.2 s.
    RunFrame();
    EXPECT_FALSE(sprite->get_gameObject()->get_activeSelf());
    EXPECT_EQ(DoneRecorder::Count(), 1);
    // Deactivation takes the sprite out of the pump before the ending is finished, so it still
    // counts as animating with its animation set. That leftover state is what puts it back into
    // the pump on activation.
    EXPECT_TRUE(sprite->animating);
    EXPECT_FALSE(sprite->inPump);
    EXPECT_NE(sprite->curAnim, nullptr);

    sprite->get_gameObject()->SetActive(true);
    EXPECT_TRUE(sprite->inPump);
    RunFrame();
    // The ending runs a second time, so one playback gives two callbacks and the object switches
    // itself off again.
    EXPECT_EQ(DoneRecorder::Count(), 2);
    EXPECT_FALSE(sprite->get_gameObject()->get_activeSelf());
}

TEST_F(StateSpritePlaybackTest, HidingPausesWithoutResumingAndDisablingResumesOnTheSameFrame)
{
    StateSprite* sprite = NewStateSprite({Definition("walk", 5)});
    sprite->PlayAnimIndex(0);
    sprite->AdvanceAnim(0.1f);
    sprite->Hide(true);
    EXPECT_FALSE(sprite->animating);
    // Showing the sprite again does not lift the pause that hiding set. UnpauseAnim has to be
    // called for that.
    sprite->Hide(false);
    EXPECT_FALSE(sprite->animating);
    RunFrame();
    EXPECT_EQ(ShownFrame(sprite), 1);

    sprite->UnpauseAnim();
    sprite->get_gameObject()->SetActive(false);
    // Deactivating is no pause: the animating flag stays set and only the place in the pump is
    // given up, so activation is enough to resume.
    EXPECT_TRUE(sprite->animating);
    EXPECT_FALSE(sprite->inPump);
    RunFrame();
    sprite->get_gameObject()->SetActive(true);
    EXPECT_TRUE(sprite->inPump);
    EXPECT_EQ(ShownFrame(sprite), 1);
    RunFrame();
    EXPECT_EQ(ShownFrame(sprite), 2);
}

TEST_F(StateSpritePlaybackTest, ADefaultAnimationEndingAtOnceRestartsOncePerStep)
{
    StateSprite* sprite = NewStateSprite({Definition("empty", 0, 10.0f, 0, FrameAnimEnd::PlayDefault)});
    RecordDone(sprite);
    sprite->PlayAnimIndex(0);
    // The start's own step ends it and restarts it; the restart's step ends it again and meets the guard.
    EXPECT_EQ(DoneRecorder::Count(), 2);
    // The refused second restart does not stop playback. The sprite stays in the pump and tries
    // again with the next step.
    EXPECT_TRUE(sprite->inPump);
    EXPECT_FLOAT_EQ(sprite->replayGuardTime, -1.0f);
    for (int32_t step = 0; step < 3; ++step)
    {
        // Count returns a reference, so the counter can be reset here and each step is judged
        // alone.
        DoneRecorder::Count() = 0;
        RunFrame();
        EXPECT_EQ(DoneRecorder::Count(), 2) << "one restart in step " << step;
        EXPECT_FLOAT_EQ(sprite->replayGuardTime, -1.0f);
    }
}

TEST_F(StateSpritePlaybackTest, LookupsLogMissingIndicesAndNamesAndANegativeIndexRaises)
{
    StateSprite* sprite = NewStateSprite({Definition("walk", 3)}, true, "Hero");
    {
        ConsoleCapture console;
        sprite->PlayAnimIndex(4);
        EXPECT_TRUE(console.Contains(std::string(AnimationTexts::kNoAnimationAtIndexBefore) + "4" +
                                     AnimationTexts::kNoAnimationAtIndexOn + "Hero" +
                                     AnimationTexts::kNoAnimationAtIndexOnAfter));
        // The reversed start logs a shorter message that does not name the sprite.
        sprite->PlayAnimReversedIndexFrom(2, 0);
        EXPECT_TRUE(console.Contains(std::string(AnimationTexts::kNoAnimationAtIndexBefore) + "2" +
                                     AnimationTexts::kNoAnimationAtIndexAfter));
        sprite->PlayAnimName(Text("WALK"));
        EXPECT_TRUE(console.Contains(std::string(AnimationTexts::kNoAnimationNamedBefore) + "WALK" +
                                     AnimationTexts::kNoAnimationNamedAfter));
    }
    EXPECT_EQ(sprite->curAnim, nullptr);
    // A negative index is not reported as missing like one beyond the end. It reaches the array
    // access and raises.
    EXPECT_NE(RaisedBy([&] { sprite->PlayAnimIndex(-1); }).find("IndexOutOfRangeException"),
              std::string::npos);
    EXPECT_EQ(sprite->GetAnim(Text("WALK")), nullptr);
    EXPECT_EQ(sprite->GetAnim(Text("walk")), AnimOf(sprite, 0));
    // IndexOfAnim ignores case, while GetAnim and PlayAnimName compare exactly. The same text can
    // therefore have an index and yet give no animation.
    EXPECT_EQ(sprite->IndexOfAnim(Text("WALK")), 0);
    EXPECT_EQ(sprite->IndexOfAnim(Text("run")), -1);
}

TEST_F(StateSpritePlaybackTest, StopRewindsAndShowsTheStaticFrameAndReleasedSpritesIgnoreStarts)
{
    StateSprite* sprite = NewStateSprite({Definition("walk", 3)});
    sprite->PlayAnimIndex(0);
    sprite->AdvanceAnim(0.1f);
    sprite->StopAnim();
    EXPECT_FALSE(sprite->animating);
    // The cursor goes back to -1, before the first frame, while the animation stays the current
    // one.
    EXPECT_EQ(AnimOf(sprite, 0)->frameCursor, -1);
    EXPECT_EQ(sprite->curAnim, AnimOf(sprite, 0));
    EXPECT_EQ(ShownFrame(sprite), -1);

    sprite->PlayAnimIndex(0);
    sprite->ReleaseMesh();
    EXPECT_FALSE(sprite->inPump);
    // After the mesh is released a start is ignored without raising, and the sprite does not
    // become animating.
    sprite->PlayAnimIndex(0);
    EXPECT_FALSE(sprite->animating);
}

TEST_F(StateSpritePlaybackTest, AnEndlessAnimationFarBehindCatchesUpInOneStep)
{
    StateSprite* sprite = NewStateSprite({Definition("spin", 4, 60.0f, -1)});
    sprite->PlayAnimIndex(0);
    // At 60 frames per second this is 600 million frames. A step that walked through them one by
    // one would take far too long.
    EXPECT_TRUE(sprite->AdvanceAnim(1.0e7f));
    EXPECT_TRUE(sprite->animating);
    // At an infinite rate a frame takes no time, so subtracting frame times would not use up the
    // step. The call must still return and keep the animation alive.
    sprite->SetFramerate(INFINITY);
    EXPECT_TRUE(sprite->AdvanceAnim(0.1f));
}
} // namespace
