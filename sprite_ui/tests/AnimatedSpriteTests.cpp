/*
 * Checks animated sprites by playing small sequences on a texture of known layout and reading the
 * shown frame back from its UV rectangle. The fixture builds grid clips, gathers them into
 * sequences and hands these to a sprite before its game object is activated. The tests start an
 * animation by index or name and step it with AdvanceAnim, so that the elapsed time is exact;
 * RunFrame serves where the engine's own frame has to act. Completion callbacks go to one counter
 * shared by the sprites of a test, which is why it is set back to zero between sprites.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "sprite_ui/sprites/AnimatedSprite.h"
#include "sprite_ui/sprites/AnimationTexts.h"
#include "sprite_ui/sprites/SpriteAnimationPump.h"
#include "support/StateSpriteFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace SpriteUI;

// Animated sprites on a 256 × 128 texture whose clips are rows of 32 × 16 cells: clip k's row starts at pixel
// (0, 15 + 16k), so a shown frame's UV rectangle names its clip and cell.
class AnimatedSpriteTest : public StateSpriteTest
{
protected:
    // A clip of one row, so the frame number is also the column. With a loop count of 0 the row
    // plays once and the sequence moves on; -1 keeps it playing without end. Pixel rows count
    // downwards and name the cell's bottom row: clip 1 starts at 31, which gives a UV y of 1 -
    // 32/128 = 0.75.
    static UVAnimationGrid* Clip(int32_t clipNumber, int32_t frameCount, int32_t loopCount = 0)
    {
        auto* clip = script_runtime::New<UVAnimationGrid>();
        clip->Construct();
        clip->startPixel = {0.0f, 15.0f + 16.0f * static_cast<float>(clipNumber)};
        clip->cellSize = {32.0f, 16.0f};
        clip->framesPerRow = frameCount;
        clip->rows = 1;
        clip->totalFrames = frameCount;
        clip->loopCount = loopCount;
        return clip;
    }
    static UVAnimationSequence* Sequence(const char* name, const std::vector<UVAnimationGrid*>& clips,
                                         float framesPerSecond = 10.0f,
                                         FrameAnimEnd endAction = FrameAnimEnd::KeepLastFrame)
    {
        // At the default 10 frames per second a frame lasts 0.1 s, the unit behind the step
        // lengths in the tests.
        auto* sequence = script_runtime::New<UVAnimationSequence>();
        sequence->Construct();
        sequence->name = script_runtime::NewStringFromUtf8(name);
        sequence->framesPerSecond = framesPerSecond;
        sequence->endAction = endAction;
        for (UVAnimationGrid* clip : clips)
            sequence->AppendClip(clip);
        return sequence;
    }
    AnimatedSprite* NewAnimated(const std::vector<UVAnimationSequence*>& sequences, bool crossfade = false)
    {
        // The object stays inactive until the material and the sequences are in place, because
        // waking is what indexes the sequences and builds their frames from the texture size.
        // Activating it earlier would leave nothing to build from.
        GameObject* gameObject = NewGameObject("Animated", Vector3f(0.0f, 0.0f, 0.0f), false);
        OxlenEngine::Component* renderer =
            meshes.AddMeshRenderer(HandleOf<OxlenEngine::GameObject>(gameObject));
        meshes.SetSharedMaterial(renderer, meshes.NewMaterial(meshes.NewTexture(256, 128)));
        auto* sprite = AddBehaviour<AnimatedSprite>(gameObject, "AnimatedSprite");
        sprite->animations = NewKitArray<UVAnimationSequence*>(sequences.size());
        for (size_t i = 0; i < sequences.size(); ++i)
            (*sprite->animations)[i] = sequences[i];
        sprite->crossfade = crossfade;
        gameObject->Activate();
        RunFrame();
        return sprite;
    }
    // "clip.cell" of a UV rectangle of the grid.
    static std::string Cell(OxlenEngine::Rect uv)
    {
        // The inverse of the clip layout: a cell is 0.125 wide and high in UV space, and clip 0
        // lies at y = 0.875. A rectangle at (0.25, 0.75) gives clip 0.125 / 0.125 = 1 and cell 2,
        // so "1.2". Rounding absorbs float error.
        const long clip = std::lround((0.875f - uv.y) / 0.125f);
        const long cell = std::lround(uv.x / 0.125f);
        return std::to_string(clip) + "." + std::to_string(cell);
    }
    static ScriptingString* Text(const char* text) { return script_runtime::NewStringFromUtf8(text); }
};

TEST_F(AnimatedSpriteTest, AwakeIndexesTheSequencesAndBuildsTheirClipsFromTheTexture)
{
    AnimatedSprite* sprite = NewAnimated({Sequence("idle", {Clip(0, 2)}), Sequence("walk", {Clip(1, 3)})});
    UVAnimationSequence* walk = (*sprite->animations)[1];
    EXPECT_EQ(walk->listIndex, 1);
    ASSERT_EQ((*walk->clips)[0]->get_FrameCount(), 3);
    EXPECT_EQ(Cell((*walk->clips)[0]->GetFrame(2).uvs), "1.2");
    EXPECT_FLOAT_EQ((*walk->clips)[0]->GetFrame(2).uvs.width, 0.125f);

    // A sequence added after waking gets its list index but no frames, whereas copying the sprite
    // builds the clips of the whole list, this late one included.
    UVAnimationSequence* added = Sequence("run", {Clip(2, 2)});
    sprite->AddAnimation(added);
    EXPECT_EQ(added->listIndex, 2);
    EXPECT_EQ((*added->clips)[0]->get_FrameCount(), 0) << "its clips are not built";

    AnimatedSprite* copy = NewAnimated({});
    copy->CopyFrom(sprite);
    ASSERT_EQ(copy->animations->length, 3u);
    // The copy owns sequences of its own, so playing one sprite does not move the cursors of the
    // other.
    EXPECT_NE((*copy->animations)[1], walk);
    EXPECT_EQ((*(*copy->animations)[2]->clips)[0]->get_FrameCount(), 2) << "the copy builds every clip";
}

TEST_F(AnimatedSpriteTest, StillsShowAtOnceAndCallBackLaterOrAtOnceWhenReversed)
{
    AnimatedSprite* sprite = NewAnimated({Sequence("pose", {Clip(0, 1)}, 15.0f)});
    RecordDone(sprite);
    // A single frame needs no stepping, so the sprite stays out of the pump and the callback is
    // left to a delayed call. At 15 frames per second that delay is about 0.067 s, which one test
    // frame covers.
    sprite->PlayAnimIndex(0);
    EXPECT_EQ(Cell(sprite->frame.uvs), "0.0");
    EXPECT_FALSE(sprite->inPump);
    EXPECT_EQ(DoneRecorder::Count(), 0);
    RunFrame();
    EXPECT_EQ(DoneRecorder::Count(), 1) << "1/15 s later by name";

    // Played backwards, the still has called back by the time the call returns, with no frame run
    // in between.
    sprite->PlayAnimReversedIndex(0);
    EXPECT_EQ(DoneRecorder::Count(), 2);
    EXPECT_FALSE(sprite->inPump);
}

TEST_F(AnimatedSpriteTest, AnEndlessClipJoinsThePumpAndALateStepShowsTheLastDueFrame)
{
    AnimatedSprite* sprite = NewAnimated({Sequence("spin", {Clip(0, 2), Clip(1, 4, -1)})});
    sprite->PlayAnimName(Text("spin"));
    EXPECT_TRUE(sprite->inPump);
    EXPECT_EQ(SpriteAnimationPump::head, AsAnimatedNode(sprite));
    EXPECT_EQ(Cell(sprite->frame.uvs), "0.0");
    // At 0.1 s a frame, 0.35 s makes three whole frames and leaves 0.05 s, hence a progress of 0.5
    // into the current frame. The step crosses from the first clip into the second and shows just
    // the frame it ends on.
    EXPECT_TRUE(sprite->AdvanceAnim(0.35f));
    EXPECT_EQ(Cell(sprite->frame.uvs), "1.1") << "three frames on: 0.1, 1.0, 1.1";
    EXPECT_NEAR(sprite->frameProgress, 0.5f, 1e-5f);
    EXPECT_NEAR(sprite->uvRect.x, 0.125f, 1e-6f);
}

TEST_F(AnimatedSpriteTest, CrossfadeShowsTheNextFrameInTheSecondUVsAndEndsWhite)
{
    AnimatedSprite* sprite = NewAnimated({Sequence("blink", {Clip(0, 2), Clip(1, 1)})}, true);
    EXPECT_TRUE(OwnMesh(sprite)->useUV2);
    sprite->PlayAnimIndex(0);
    sprite->AdvanceAnim(0.05f);
    // Alpha falls as the frame runs out: 0.05 s of 0.1 s leaves 1 - 0.5 = 0.5, which lets the next
    // frame in the second UV set show through.
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5f);
    // The array is fetched once and read again after the next step, so the sprite has to update it
    // in place. Element 1 is the lower left corner; element 2 lies on the right edge, at 0.125 +
    // 0.125 = 0.25 for cell 1.
    ScriptingArrayOf<Vector2>* second = OwnMesh(sprite)->uvs2;
    EXPECT_EQ(Cell({(*second)[1].x, (*second)[1].y, 0.125f, 0.125f}), "0.1");
    EXPECT_FLOAT_EQ((*second)[2].x, 0.25f);
    UVAnimationSequence* anim = (*sprite->animations)[0];
    EXPECT_EQ(anim->curClip, 0);
    EXPECT_EQ((*anim->clips)[0]->frameCursor, 0) << "the look-ahead puts the clip's cursor back";

    sprite->AdvanceAnim(0.05f);
    EXPECT_EQ(Cell(sprite->frame.uvs), "0.1");
    EXPECT_EQ(Cell({(*second)[1].x, (*second)[1].y, 0.125f, 0.125f}), "1.0") << "the next clip's first frame";
    EXPECT_EQ(anim->curClip, 0);
    // Both clips are finite, so AdvanceAnim returns false in the end; an endless clip would keep
    // this loop running.
    while (sprite->AdvanceAnim(0.1f))
    {
    }
    EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
    EXPECT_FLOAT_EQ(sprite->color.r, 1.0f);
}

TEST_F(AnimatedSpriteTest, EndActionsCallBackTwiceOnDestroyAndADefaultEndingAtOnceIsBounded)
{
    AnimatedSprite* doomed = NewAnimated({Sequence("die", {Clip(0, 2)}, 10.0f, FrameAnimEnd::DestroyObject)});
    RecordDone(doomed);
    doomed->PlayAnimIndex(0);
    // The two frames last 0.2 s, so a step of 0.3 s is sure to pass the end and trigger the end
    // action.
    doomed->AdvanceAnim(0.3f);
    EXPECT_EQ(DoneRecorder::Count(), 2);
    EXPECT_TRUE(doomed->released);

    DoneRecorder::Count() = 0;
    // Without clips the sequence ends as soon as it starts, and its end action starts it again.
    // The replay guard cuts this recursion after one restart, giving two callbacks per start or
    // step, and is back at -1 afterwards.
    AnimatedSprite* looping = NewAnimated({Sequence("empty", {}, 10.0f, FrameAnimEnd::PlayDefault)});
    RecordDone(looping);
    looping->PlayAnimIndex(0);
    EXPECT_EQ(DoneRecorder::Count(), 2) << "one restart inside the start";
    DoneRecorder::Count() = 0;
    RunFrame();
    EXPECT_EQ(DoneRecorder::Count(), 2) << "one restart in the step";
    EXPECT_FLOAT_EQ(looping->replayGuardTime, -1.0f);

    AnimatedSprite* reverting =
        NewAnimated({Sequence("flash", {Clip(0, 2)}, 10.0f, FrameAnimEnd::ShowStaticFrame)});
    // These pixels are set after waking and take effect when the animation ends: x becomes 64 /
    // 256 = 0.25, and no animation stays current.
    reverting->lowerLeftPixel = {64.0f, 127.0f};
    reverting->pixelDimensions = {32.0f, 16.0f};
    reverting->PlayAnimIndex(0);
    reverting->AdvanceAnim(0.3f);
    EXPECT_EQ(reverting->curAnim, nullptr);
    EXPECT_FLOAT_EQ(reverting->frame.uvs.x, 0.25f) << "the static pixel rectangle";
}

TEST_F(AnimatedSpriteTest, PixelRectanglesGiveTheStaticUVs)
{
    AnimatedSprite* sprite = NewAnimated({});
    // Pixel y names the bottom row counted from the top, so 127 on a texture 128 high gives 1 -
    // 128/128 = 0.
    sprite->SetLowerLeftPixelInts(64, 127);
    EXPECT_FLOAT_EQ(sprite->uvRect.x, 0.25f);
    EXPECT_FLOAT_EQ(sprite->uvRect.y, 0.0f);
    sprite->SetPixelDimensionsInts(32, 16);
    EXPECT_FLOAT_EQ(sprite->uvRect.x, 0.25f);
    EXPECT_FLOAT_EQ(sprite->uvRect.width, 0.125f);
    EXPECT_FLOAT_EQ(sprite->uvRect.height, 0.125f);
    EXPECT_FLOAT_EQ(sprite->frame.uvs.width, 0.125f);
    ExpectVector(sprite->GetDefaultPixelSize(nullptr, nullptr), {32.0f, 16.0f});

    // Setup brings a new material, and the UVs must follow its 128 × 128 texture instead of the
    // old 256 × 128: y is 1 - 64/128 = 0.5 and the width 64 / 128 = 0.5.
    sprite->Setup(2.0f, 1.0f, {0.0f, 63.0f}, {64.0f, 64.0f}, meshes.NewMaterial(meshes.NewTexture(128, 128)));
    EXPECT_FLOAT_EQ(sprite->uvRect.y, 0.5f);
    EXPECT_FLOAT_EQ(sprite->uvRect.width, 0.5f);
    EXPECT_FLOAT_EQ(sprite->width, 2.0f);
}

TEST_F(AnimatedSpriteTest, LookupsMatchNamesExactlyOrIgnoringCaseAndLogWhatIsMissing)
{
    AnimatedSprite* sprite = NewAnimated({Sequence("walk", {Clip(0, 3)})});
    // The index lookup ignores case while GetAnim compares exactly, so the same text can find an
    // index and yet no sequence.
    EXPECT_EQ(sprite->IndexOfAnim(Text("WALK")), 0);
    EXPECT_EQ(sprite->GetAnim(Text("WALK")), nullptr);
    EXPECT_EQ(sprite->GetAnim(Text("walk")), (*sprite->animations)[0]);
    {
        ConsoleCapture console;
        sprite->PlayAnimIndex(3);
        EXPECT_TRUE(console.Contains(std::string(AnimationTexts::kNoAnimationAtIndexBefore) + "3" +
                                     AnimationTexts::kNoAnimationAtIndexAfter));
        sprite->DoAnimName(Text("run"));
        EXPECT_TRUE(console.Contains(std::string(AnimationTexts::kNoAnimationNamedBefore) + "run" +
                                     AnimationTexts::kNoAnimationNamedAfter));
    }
    EXPECT_EQ(sprite->curAnim, nullptr);

    sprite->DoAnimIndex(0);
    sprite->AdvanceAnim(0.1f);
    // Asking for the running animation again keeps its place at cell 1; a restart would show
    // "0.0". Stopping does rewind, to a cursor of -1, the place before the first frame.
    sprite->DoAnimName(Text("walk"));
    EXPECT_EQ(Cell(sprite->frame.uvs), "0.1") << "DoAnim leaves a running animation";
    sprite->StopAnim();
    EXPECT_FALSE(sprite->animating);
    EXPECT_EQ((*(*sprite->animations)[0]->clips)[0]->frameCursor, -1);
}
} // namespace
