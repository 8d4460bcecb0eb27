/*
 * Checks a sequence that plays clips one after another as a single run, with loops and ping-pong
 * of its own on top of the clips' loops. The clips mark their frames in UV x, so the record filled
 * by NextFrame names its clip and frame, and Run turns that into text for comparison. The sequence
 * keeps its place twice, as current clip plus that clip's cursor and as a position counted across
 * the clips, and the tests check both.
 */
#include "Platform/script_runtime/CoreTypes.h"
#include "sprite_ui/sprites/UVAnimationSequence.h"
#include "sprite_ui/support/KitArrays.h"
#include "support/KitScriptFixture.h"

#include <string>
#include <vector>

namespace
{
using namespace SpriteUI;

class UVAnimationSequenceTest : public KitScriptTest
{
protected:
    // A clip of count frames whose frame i has UV x = clip number + 0.1 × i.
    static UVAnimationGrid* NewClip(int32_t clipNumber, int32_t count, int32_t loopCount = 0,
                                    float framesPerSecond = 15.0f)
    {
        auto* clip = script_runtime::New<UVAnimationGrid>();
        clip->Construct();
        clip->framesPerSecond = framesPerSecond;
        clip->loopCount = loopCount;
        ScriptingArrayOf<SpriteFrameInfo>* records =
            NewKitArray<SpriteFrameInfo>(static_cast<uint64_t>(count));
        for (int32_t i = 0; i < count; ++i)
        {
            (*records)[static_cast<size_t>(i)] = SpriteFrameInfo::Default();
            (*records)[static_cast<size_t>(i)].uvs.x =
                static_cast<float>(clipNumber) + 0.1f * static_cast<float>(i);
        }
        clip->SetFrames(records);
        return clip;
    }
    static UVAnimationSequence* NewSequence(const std::vector<UVAnimationGrid*>& clips, int32_t loopCount = 0,
                                            bool pingPong = false)
    {
        auto* sequence = script_runtime::New<UVAnimationSequence>();
        sequence->Construct();
        for (UVAnimationGrid* clip : clips)
            sequence->AppendClip(clip);
        // The loop count is the number of repeats after the first pass: 0 plays once, 1 twice and
        // -1 without end.
        sequence->loopCount = loopCount;
        sequence->pingPong = pingPong;
        return sequence;
    }
    // "clip.frame" per step until the end (at most 30 steps), "end" last.
    static std::vector<std::string> Run(UVAnimationSequence* sequence,
                                        std::vector<int32_t>* positions = nullptr)
    {
        std::vector<std::string> shown;
        SpriteFrameInfo record = SpriteFrameInfo::Default();
        // The limit keeps an endless run from hanging the test; such a run returns 30 entries and
        // no "end".
        for (int32_t i = 0; i < 30; ++i)
        {
            if (!sequence->NextFrame(record))
            {
                shown.push_back("end");
                break;
            }
            // Adding 0.5 rounds, since 0.1 has no exact float: 1.2 becomes 12.5, then 12, then
            // "1.2". Clips must stay at ten frames or fewer, because frame 10 of clip 0 would read
            // as "1.0".
            const int32_t tenths = static_cast<int32_t>(record.uvs.x * 10.0f + 0.5f);
            shown.push_back(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10));
            if (positions != nullptr)
                positions->push_back(sequence->sequenceFrame);
        }
        return shown;
    }
};

using Steps = std::vector<std::string>;

TEST_F(UVAnimationSequenceTest, ClipsPlayInTurnAndTurnsPassOverTheFirstFrameOfTheNewDirection)
{
    std::vector<int32_t> positions;
    EXPECT_EQ(Run(NewSequence({NewClip(0, 3), NewClip(1, 3)}), &positions),
              (Steps{"0.0", "0.1", "0.2", "1.0", "1.1", "1.2", "end"}));
    EXPECT_EQ(positions, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));

    // The turn at the end of the last clip enters the clip before it backward, passing over its last frame.
    EXPECT_EQ(Run(NewSequence({NewClip(0, 3), NewClip(1, 3)}, 0, true)),
              (Steps{"0.0", "0.1", "0.2", "1.0", "1.1", "1.2", "0.1", "0.0", "end"}));
    // A plain loop restarts at clip 0's first frame.
    EXPECT_EQ(Run(NewSequence({NewClip(0, 2), NewClip(1, 1)}, 1)),
              (Steps{"0.0", "0.1", "1.0", "0.0", "0.1", "1.0", "end"}));
    // The ping-pong restart at the first clip counts the pass and runs forward from frame 1.
    EXPECT_EQ(Run(NewSequence({NewClip(0, 3)}, 1, true)),
              (Steps{"0.0", "0.1", "0.2", "0.1", "0.0", "0.1", "0.2", "0.1", "0.0", "end"}));

    UVAnimationSequence* endless = NewSequence({NewClip(0, 2), NewClip(1, 2)}, -1, true);
    EXPECT_EQ(Run(endless).size(), 30u);
    EXPECT_EQ(Run(NewSequence({})), (Steps{"end"}));
}

TEST_F(UVAnimationSequenceTest, AReversedStartRunsFromTheLastFrameOfTheLastClip)
{
    UVAnimationSequence* sequence = NewSequence({NewClip(0, 2), NewClip(1, 2)});
    sequence->loopsDone = 3;
    sequence->StartReversed();
    EXPECT_EQ(sequence->loopsDone, 3);
    EXPECT_EQ(sequence->sequenceFrame, 3);
    EXPECT_EQ(sequence->curClip, 1);
    sequence->ResetCursor();
    sequence->StartReversed();
    std::vector<int32_t> positions;
    EXPECT_EQ(Run(sequence, &positions), (Steps{"1.1", "1.0", "0.0", "end"}));
    // The position starts at 3 and drops by one a step, even though entering clip 0 backward
    // passes over frame 0.1. So 1.1, 1.0 and 0.0 go with 2, 1 and 0.
    EXPECT_EQ(positions, (std::vector<int32_t>{2, 1, 0}));
}

TEST_F(UVAnimationSequenceTest, DurationsAndFrameCountsFollowTheClipsAndTheSequence)
{
    UVAnimationGrid* first = NewClip(0, 2, 0, 10.0f);
    UVAnimationGrid* second = NewClip(1, 3, 0, 10.0f);
    UVAnimationSequence* sequence = NewSequence({first, second}, 1, true);
    // (2 + 3) / 10 = 0.5 seconds one way, 1.0 there and back, and twice that for one loop: 2.0.
    EXPECT_FLOAT_EQ(sequence->CalcDuration(), 2.0f);
    EXPECT_FLOAT_EQ(sequence->get_Duration(), 2.0f);
    // A single endless clip makes the whole sequence endless, which duration and frame count both
    // report as -1.
    second->loopCount = -1;
    EXPECT_FLOAT_EQ(sequence->CalcDuration(), -1.0f);
    EXPECT_EQ(sequence->GetFramesShown(), -1);

    UVAnimationSequence* counted = NewSequence({NewClip(0, 4, 1), NewClip(1, 2)}, 3, true);
    // The clips' own loops count, the loops and ping-pong of the sequence do not: 4 × 2 + 2 = 10.
    EXPECT_EQ(counted->GetFramesShown(), 10);

    counted->AppendFrames(1, NewClip(2, 2)->frames);
    EXPECT_EQ(counted->GetFramesShown(), 12);
    // Index 5 names no clip and changes nothing. Afterwards clip 0 has one frame played twice and
    // clip 1 has four since the append: 1 × 2 + 4 = 6.
    counted->SetClipFrames(5, NewClip(2, 2)->frames);
    counted->SetClipFrames(0, NewClip(2, 1)->frames);
    EXPECT_EQ(counted->GetFramesShown(), 6);
}

TEST_F(UVAnimationSequenceTest, CopiesCloneTheClipsAndKeepTheirOwnPositionUnset)
{
    UVAnimationSequence* sequence = NewSequence({NewClip(0, 3), NewClip(1, 3)}, 2);
    sequence->listIndex = 4;
    SpriteFrameInfo record{};
    // Three steps use up clip 0 and the fourth shows 1.0, so the source stands in clip 1 with that
    // clip's cursor at 0. The copy takes over these two, but not listIndex or sequenceFrame.
    for (int32_t i = 0; i < 4; ++i)
        sequence->NextFrame(record);
    UVAnimationSequence* copy = sequence->Clone();
    EXPECT_EQ(copy->curClip, 1);
    EXPECT_EQ(copy->listIndex, 0);
    EXPECT_EQ(copy->sequenceFrame, -1);
    EXPECT_NE((*copy->clips)[1], (*sequence->clips)[1]);
    EXPECT_EQ((*copy->clips)[1]->frameCursor, 0);
}

TEST_F(UVAnimationSequenceTest, SeekingPlacesTheRunInTheRightClipAndDirection)
{
    UVAnimationSequence* sequence = NewSequence({NewClip(0, 3), NewClip(1, 3)}, 0, true);
    // With ping-pong the first half of the range runs forward. 0.25 is halfway through it, on the
    // border between two equal clips, and stays with the last frame of clip 0.
    sequence->SeekPassPosition(0.25f);
    EXPECT_EQ(sequence->curClip, 0);
    EXPECT_EQ(sequence->direction, 1);
    EXPECT_EQ((*sequence->clips)[0]->frameCursor, 2);
    EXPECT_EQ(sequence->sequenceFrame, 2);

    // 0.75 is halfway through the way back. The border now belongs to clip 1, whose first frame is
    // position 3 + 0 = 3.
    sequence->SeekPassPosition(0.75f);
    EXPECT_EQ(sequence->curClip, 1);
    EXPECT_EQ(sequence->direction, -1);
    EXPECT_EQ((*sequence->clips)[1]->frameCursor, 0);
    EXPECT_EQ((*sequence->clips)[1]->direction, -1);
    EXPECT_TRUE((*sequence->clips)[1]->reversed);
    EXPECT_EQ(sequence->sequenceFrame, 3);

    UVAnimationSequence* looping = NewSequence({NewClip(0, 3), NewClip(1, 5)}, 1);
    // Two passes share the range, so 0.75 is halfway through the second and loopsDone is 1. Half
    // of 3 + 5 frames lies beyond the three of clip 0, hence clip 1.
    looping->SeekPosition(0.75f);
    EXPECT_EQ(looping->loopsDone, 1);
    EXPECT_EQ(looping->curClip, 1);
    EXPECT_EQ(looping->sequenceFrame, 3 + (*looping->clips)[1]->frameCursor);

    // An endless run has no shares: nothing is chosen.
    UVAnimationSequence* endless = NewSequence({NewClip(0, 3, -1), NewClip(1, 3)});
    endless->SeekPassPosition(0.9f);
    EXPECT_EQ(endless->curClip, 0);
    EXPECT_EQ(endless->sequenceFrame, -1);
}
} // namespace
