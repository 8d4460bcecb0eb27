/*
 * Checks a frame animation by itself: stepping, seeking, copying and the ways to fill its frame
 * array, among them building from a definition object. The place in a run is held by frameCursor,
 * direction and loopsDone together, with cursor -1 standing before the first frame, and NextFrame
 * returns false once the run is over. The pass time is a stored value: setting, appending or
 * building a grid of frames renews it from the frame count and the current rate, so the rate has
 * to be set before such a call.
 */
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "sprite_ui/sprites/AnimationTexts.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/UVAnimation.h"
#include "sprite_ui/sprites/UVAnimationGrid.h"
#include "sprite_ui/support/KitArrays.h"
#include "support/KitScriptFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace SpriteUI;
using OxlenEngine::Vector2;

class UVAnimationTest : public KitScriptTest
{
protected:
    // An animation of count frames whose frame i has the UV x i (so a handed-out record names its frame).
    static UVAnimation* NewAnimation(int32_t count, int32_t loopCount = 0, bool pingPong = false)
    {
        auto* anim = script_runtime::New<UVAnimation>();
        anim->Construct();
        ScriptingArrayOf<SpriteFrameInfo>* records =
            NewKitArray<SpriteFrameInfo>(static_cast<uint64_t>(count));
        for (int32_t i = 0; i < count; ++i)
        {
            (*records)[static_cast<size_t>(i)] = SpriteFrameInfo::Default();
            (*records)[static_cast<size_t>(i)].uvs.x = static_cast<float>(i);
        }
        anim->SetFrames(records);
        anim->loopCount = loopCount;
        anim->pingPong = pingPong;
        return anim;
    }

    // The frames handed out until the run ends (at most 30), "end" last.
    static std::vector<std::string> Run(UVAnimation* anim)
    {
        std::vector<std::string> shown;
        SpriteFrameInfo record = SpriteFrameInfo::Default();
        for (int32_t i = 0; i < 30; ++i)
        {
            if (!anim->NextFrame(record))
            {
                shown.push_back("end");
                break;
            }
            shown.push_back(std::to_string(static_cast<int32_t>(record.uvs.x)));
        }
        return shown;
    }

    static void ExpectRect(OxlenEngine::Rect actual, float x, float y, float width, float height)
    {
        // Compared with a float tolerance, because results such as 0.9 - 0.1 are not exact.
        EXPECT_FLOAT_EQ(actual.x, x);
        EXPECT_FLOAT_EQ(actual.y, y);
        EXPECT_FLOAT_EQ(actual.width, width);
        EXPECT_FLOAT_EQ(actual.height, height);
    }
};

TEST_F(UVAnimationTest, StepsThroughLoopsPingPongAndReversedRuns)
{
    using Frames = std::vector<std::string>;
    struct Case
    {
        const char* name;
        int32_t loopCount;
        bool pingPong;
        bool reversed;
        Frames expected;
    };
    // The frame at a turn is shown once: 2 is followed by 1, and the next ping-pong loop goes on
    // from 0 to 1. Without ping-pong a restart jumps, from 2 to 0, or from 0 to 2 in a reversed
    // run.
    const Case cases[] = {
        {"once", 0, false, false, {"0", "1", "2", "end"}},
        {"one loop", 1, false, false, {"0", "1", "2", "0", "1", "2", "end"}},
        {"ping-pong", 0, true, false, {"0", "1", "2", "1", "0", "end"}},
        {"ping-pong, one loop", 1, true, false, {"0", "1", "2", "1", "0", "1", "2", "1", "0", "end"}},
        {"reversed, one loop", 1, false, true, {"2", "1", "0", "2", "1", "0", "end"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UVAnimation* anim = NewAnimation(3, c.loopCount, c.pingPong);
        if (c.reversed)
            anim->StartReversed();
        EXPECT_EQ(Run(anim), c.expected);
        // loopsDone counts repeats, not passes, so a run that plays once ends with 0.
        EXPECT_EQ(anim->loopsDone, c.loopCount);
        // An ended run stays ended and keeps its cursor.
        const int32_t cursor = anim->frameCursor;
        SpriteFrameInfo record{};
        EXPECT_FALSE(anim->NextFrame(record));
        EXPECT_EQ(anim->frameCursor, cursor);
    }

    UVAnimation* endless = NewAnimation(2, -1, true);
    const std::vector<std::string> shown = Run(endless);
    EXPECT_EQ(shown.size(), 30u);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "end"), 0);
}

TEST_F(UVAnimationTest, ANewAnimationHasNoFramesAndCursorAndDirectionFollowTheirRules)
{
    auto* fresh = script_runtime::New<UVAnimation>();
    fresh->Construct();
    EXPECT_FLOAT_EQ(fresh->framesPerSecond, 15.0f);
    EXPECT_EQ(fresh->frameCursor, -1);
    EXPECT_EQ(fresh->direction, 1);
    EXPECT_EQ(fresh->listIndex, -1);
    SpriteFrameInfo record = SpriteFrameInfo::Default();
    // Without frames the call fails and leaves the caller's record alone, here with the default UV
    // x of 1.
    EXPECT_FALSE(fresh->NextFrame(record));
    EXPECT_FLOAT_EQ(record.uvs.x, 1.0f);

    UVAnimation* anim = NewAnimation(5);
    anim->SetCursor(100);
    // The cursor is held between -1 and the frame count + 1: with five frames 100 becomes 6 and -5
    // becomes -1.
    EXPECT_EQ(anim->frameCursor, 6);
    anim->SetCursor(-5);
    EXPECT_EQ(anim->frameCursor, -1);
    anim->SetCursor(3);
    // A negative direction sets reversed, but a positive one does not clear it, so the flag does
    // not tell the present direction. The cursor stays where it is.
    anim->SetDirection(-1);
    EXPECT_EQ(anim->frameCursor, 3);
    EXPECT_TRUE(anim->reversed);
    anim->SetDirection(1);
    EXPECT_EQ(anim->get_StepDirection(), 1);
    EXPECT_TRUE(anim->reversed);
}

TEST_F(UVAnimationTest, OutOfRangeFrameIndicesRaiseAndChangeNothing)
{
    UVAnimation* anim = NewAnimation(3);
    // 4 is the frame count + 1, which SetCursor accepts, but no record has that index, so reading
    // it raises.
    anim->SetCursor(4);
    EXPECT_EQ(RaisedBy([&] { anim->GetCurrentFrameRecord(); }),
              std::string("System.IndexOutOfRangeException: ") + AnimationTexts::kIndexOutOfRange);
    EXPECT_NE(RaisedBy([&] { anim->GetFrame(-1); }).find("IndexOutOfRangeException"), std::string::npos);
    EXPECT_NE(RaisedBy(
                  [&] {
                      // A total of 0 leaves no record for the first cell. The error comes before
                      // the old frames are replaced, as the count of 3 below shows.
                      anim->BuildGrid({0.0f, 0.0f}, {0.1f, 0.1f}, 2, 2, 0);
                  })
                  .find("IndexOutOfRange"),
              std::string::npos);
    EXPECT_NE(RaisedBy(
                  [&] {
                      anim->BuildWrapped({0.0f, 0.0f}, {0.1f, 0.1f}, 0);
                  })
                  .find("IndexOutOfRange"),
              std::string::npos);
    EXPECT_EQ(anim->get_FrameCount(), 3);
    // Before the first frame, reading the current record gives frame 0 instead of raising.
    anim->SetCursor(-1);
    EXPECT_FLOAT_EQ(anim->GetCurrentFrameRecord().uvs.x, 0.0f);
}

TEST_F(UVAnimationTest, SeeksAndDurationsCoverLoopsAndPingPong)
{
    UVAnimation* anim = NewAnimation(5);
    anim->SeekPosition(1.0f);
    EXPECT_EQ(anim->frameCursor, 4);
    anim->loopCount = 1;
    // 1.0 × 2 passes = 2.0, so two passes are done and the remainder 0 falls on frame 0. Without
    // loops the same position meant the last frame.
    anim->SeekPosition(1.0f);
    EXPECT_EQ(anim->loopsDone, 2);
    EXPECT_EQ(anim->frameCursor, 0);
    anim->pingPong = true;
    // 0.4 × 2 passes = 0.8 of the first pass. Beyond 0.5 that runs backward: (0.8 - 0.5) × 2 × 4 =
    // 2.4, cut to 2, and 5 - 2 - 1 = 2.
    anim->SeekPosition(0.4f);
    EXPECT_EQ(anim->loopsDone, 0);
    EXPECT_EQ(anim->direction, -1);
    EXPECT_EQ(anim->frameCursor, 5 - static_cast<int32_t>((0.8f - 0.5f) * 2.0f * 4.0f) - 1);
    // A position above 1 does not stop at the last frame: 1.5 × 4 = 6, which is also the highest
    // cursor for five frames.
    anim->SeekClipPosition(1.5f);
    EXPECT_EQ(anim->frameCursor, 6);

    UVAnimation* ten = NewAnimation(10, 2, true);
    EXPECT_FLOAT_EQ(ten->GetPassTime(), 10.0f / 15.0f);
    // 10 / 15 seconds, doubled for the way back, times three passes make 4 seconds. The frame
    // total, 10 × 2 × 3 = 60, counts the turning frames twice, so it is higher than the number of
    // steps NextFrame hands out.
    EXPECT_FLOAT_EQ(ten->GetTotalDuration(), 4.0f);
    EXPECT_EQ(ten->GetTotalFramesShown(), 60);
    ten->loopCount = -1;
    EXPECT_FLOAT_EQ(ten->GetTotalDuration(), -1.0f);
    EXPECT_EQ(ten->GetTotalFramesShown(), -1);
}

TEST_F(UVAnimationTest, CopiesKeepTheCursorButNotTheListIndexAndAppendingJoinsFrames)
{
    UVAnimation* anim = NewAnimation(4, 1, true);
    anim->name = script_runtime::NewStringFromUtf8("walk");
    anim->listIndex = 2;
    // Playing to the end raises loopsDone to 1, so the comparison with the copy is not one between
    // two zeros.
    Run(anim);
    anim->SetCursor(2);
    UVAnimation* copy = anim->Clone();
    EXPECT_EQ(copy->frameCursor, 2);
    EXPECT_EQ(copy->loopsDone, anim->loopsDone);
    EXPECT_EQ(copy->listIndex, -1);
    // The name string is shared, the frame array is not; that is why appending to the copy leaves
    // the source at four frames.
    EXPECT_EQ(copy->name, anim->name);
    EXPECT_NE(copy->frames, anim->frames);
    EXPECT_FLOAT_EQ(copy->GetFrame(3).uvs.x, 3.0f);

    copy->AppendFrames(NewAnimation(2)->frames);
    EXPECT_EQ(copy->get_FrameCount(), 6);
    EXPECT_FLOAT_EQ(copy->GetFrame(5).uvs.x, 1.0f);
    EXPECT_FLOAT_EQ(copy->GetPassTime(), 6.0f / 15.0f);
    EXPECT_EQ(anim->get_FrameCount(), 4);
}

TEST_F(UVAnimationTest, GridsFillTheTopRowFirstAndWrappingMovesDownPastTheRightEdge)
{
    UVAnimation* anim = NewAnimation(1);
    anim->framesPerSecond = 10.0f;
    // Three columns, two rows, four frames: frame 3 opens the second row at y = 0.75 - 0.25 = 0.5,
    // and the last two cells stay unused.
    anim->BuildGrid({0.0f, 0.75f}, {0.25f, 0.25f}, 3, 2, 4);
    ASSERT_EQ(anim->get_FrameCount(), 4);
    ExpectRect(anim->GetFrame(0).uvs, 0.0f, 0.75f, 0.25f, 0.25f);
    ExpectRect(anim->GetFrame(2).uvs, 0.5f, 0.75f, 0.25f, 0.25f);
    ExpectRect(anim->GetFrame(3).uvs, 0.0f, 0.5f, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(anim->GetFrame(3).scaleFactor.x, 0.5f);
    EXPECT_FLOAT_EQ(anim->GetPassTime(), 0.4f);

    // Cells no row reaches stay zero; the first record still gets the first cell.
    anim->BuildGrid({0.0f, 0.75f}, {0.25f, 0.25f}, 0, 2, 2);
    ExpectRect(anim->GetFrame(0).uvs, 0.0f, 0.75f, 0.25f, 0.25f);
    ExpectRect(anim->GetFrame(1).uvs, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(anim->GetFrame(1).scaleFactor.x, 0.0f);

    // Frame 1 ends exactly at 1.0 and still fits. Frame 2 would end at 1.25, so it starts again at
    // x = 0, one cell down at 0.9 - 0.1 = 0.8.
    anim->BuildWrapped({0.5f, 0.9f}, {0.25f, 0.1f}, 4);
    ExpectRect(anim->GetFrame(0).uvs, 0.5f, 0.9f, 0.25f, 0.1f);
    ExpectRect(anim->GetFrame(1).uvs, 0.75f, 0.9f, 0.25f, 0.1f);
    ExpectRect(anim->GetFrame(2).uvs, 0.0f, 0.8f, 0.25f, 0.1f);
    ExpectRect(anim->GetFrame(3).uvs, 0.25f, 0.8f, 0.25f, 0.1f);
    // 2 / 10 = 0.2 was stored by the two-frame grid before; four frames at this rate would give
    // 0.4.
    EXPECT_FLOAT_EQ(anim->GetPassTime(), 0.2f) << "wrapping leaves the pass time";
}

TEST_F(UVAnimationTest, DefinitionsBuildAnimationsAndStopAtAMissingFrameObject)
{
    auto* definition = script_runtime::New<FrameAnimDef>();
    definition->ConstructWithName(script_runtime::NewStringFromUtf8("walk"));
    EXPECT_FLOAT_EQ(definition->framesPerSecond, 15.0f);
    ASSERT_NE(definition->framePaths, nullptr);
    EXPECT_EQ(definition->frameObjects->length, 0u);

    // Frame objects not as many as the identifiers are replaced by defaults.
    definition->frameGuids = NewKitArray<ScriptingString*>(3);
    definition->frameObjects = NewKitArray<SpriteFrameObject*>(1);
    definition->EnsureArrays();
    ASSERT_EQ(definition->frameObjects->length, 3u);
    EXPECT_FLOAT_EQ((*definition->frameObjects)[2]->uvs.x, 1.0f);
    EXPECT_FLOAT_EQ((*definition->frameObjects)[2]->topLeftOffset.x, -1.0f);
    (*definition->frameObjects)[0]->uvs.x = 0.25f;
    (*definition->frameObjects)[2] = nullptr;
    definition->loopCount = 2;
    definition->framesPerSecond = 10.0f;
    definition->endAction = FrameAnimEnd::HideSprite;

    UVAnimation* anim = NewAnimation(0);
    ConsoleCapture console;
    // Slot 2 holds null, so the build logs an error and stops there. The settings, the pass time
    // of 3 / 10 and the first two records are already written by then, and record 2 stays zero.
    anim->BuildFromDefinition(definition, 7);
    EXPECT_TRUE(console.Contains(
        std::string(AnimationTexts::kFrameBuildFailed) + "walk" + AnimationTexts::kFrameBuildFailedMiddle +
        AnimationTexts::kMissingFrameObjectBefore + "2" + AnimationTexts::kMissingFrameObjectAfter));
    EXPECT_EQ(anim->listIndex, 7);
    EXPECT_EQ(anim->loopCount, 2);
    EXPECT_EQ(anim->endAction, FrameAnimEnd::HideSprite);
    EXPECT_FLOAT_EQ(anim->GetPassTime(), 0.3f);
    EXPECT_FLOAT_EQ(anim->GetFrame(0).uvs.x, 0.25f);
    EXPECT_FLOAT_EQ(anim->GetFrame(2).scaleFactor.x, 0.0f);

    definition->frameObjects = nullptr;
    anim->BuildFromDefinition(definition, 9);
    EXPECT_EQ(anim->listIndex, 7) << "a definition without frame objects builds nothing";
}

TEST_F(UVAnimationTest, CopiedDefinitionsOwnTheirArraysAndFrameObjects)
{
    auto* source = script_runtime::New<FrameAnimDef>();
    source->ConstructWithName(script_runtime::NewStringFromUtf8("idle"));
    source->frameGuids = NewKitArray<ScriptingString*>(2);
    (*source->frameGuids)[0] = script_runtime::NewStringFromUtf8("guid");
    // Creates frame objects to match the two identifiers, so that entry 1 exists for the write
    // below.
    source->EnsureArrays();
    (*source->frameObjects)[1]->uvs.y = 0.5f;

    auto* copy = script_runtime::New<FrameAnimDef>();
    copy->Construct();
    copy->CopyFrom(source);
    EXPECT_EQ(script_runtime::StringToUtf8(copy->name), "idle");
    EXPECT_NE(copy->frameGuids, source->frameGuids);
    // The strings are shared by reference while the frame objects are copied one by one, so
    // editing a frame of the copy does not reach the source.
    EXPECT_EQ((*copy->frameGuids)[0], (*source->frameGuids)[0]);
    ASSERT_EQ(copy->frameObjects->length, 2u);
    EXPECT_NE((*copy->frameObjects)[1], (*source->frameObjects)[1]);
    EXPECT_FLOAT_EQ((*copy->frameObjects)[1]->uvs.y, 0.5f);

    source->framePaths = nullptr;
    // A null path array makes the copy raise, and the frame objects from the earlier copy are
    // still there afterwards.
    EXPECT_NE(RaisedBy([&] { copy->CopyFrom(source); }).find("NullReferenceException"), std::string::npos);
    EXPECT_EQ(copy->frameObjects->length, 2u);
}
} // namespace
