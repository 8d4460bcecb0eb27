/*
 * Plays a row of grid clips as one animation by keeping a clip index, a direction and a pass count
 * above the clips' own cursors. NextFrame asks the current clip for a frame and, when that clip is
 * finished, moves to a neighbour, turns round, starts another pass or ends the run. Seeking maps a
 * fraction to a pass, then to a clip by its share of the frames, then to a place inside that clip.
 * Methods that change the clips or their frames finish with CalcDuration, because the stored
 * duration is not worked out on reading.
 */
#include "sprite_ui/sprites/UVAnimationSequence.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/sprites/AnimationTexts.h"
#include "sprite_ui/sprites/SpriteRoot.h"
#include "sprite_ui/support/KitArrays.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace SpriteUI
{
void UVAnimationSequence::Construct()
{
    // Sets just the fields whose start value is not zero. sequenceFrame starts one before the
    // first frame, so the first forward step brings it to 0.
    framesPerSecond = 15.0f;
    clips = NewKitArray<UVAnimationGrid*>(0);
    direction = 1;
    sequenceFrame = -1;
}

void UVAnimationSequence::ConstructCopy(UVAnimationSequence* other)
{
    // Runs first to give the fields that are not copied, such as sequenceFrame, their start
    // values.
    Construct();
    name = other->name;
    loopCount = other->loopCount;
    pingPong = other->pingPong;
    framesPerSecond = other->framesPerSecond;
    endAction = other->endAction;
    curClip = other->curClip;
    direction = other->direction;
    loopsDone = other->loopsDone;
    duration = other->duration;
    const int32_t count = other->ClipCount();
    // The clips are cloned rather than shared because each holds its own cursor: playing the copy
    // must not move the original. A null entry raises in ClipAt.
    clips = NewKitArray<UVAnimationGrid*>(static_cast<uint64_t>(count));
    for (int32_t i = 0; i < count; ++i)
        (*clips)[static_cast<size_t>(i)] = other->ClipAt(i)->Clone();
    // Replaces the duration copied above with one computed from the cloned clips, so it has to
    // follow the loop.
    CalcDuration();
}

UVAnimationSequence* UVAnimationSequence::Clone()
{
    auto* copy = script_runtime::New<UVAnimationSequence>();
    copy->ConstructCopy(this);
    return copy;
}

int32_t UVAnimationSequence::ClipCount()
{
    // A null array counts as empty, so loops over the clips and AppendClip need no null test of
    // their own.
    return clips != nullptr ? static_cast<int32_t>(clips->length) : 0;
}

UVAnimationGrid* UVAnimationSequence::ClipAt(int32_t index)
{
    if (index < 0 || index >= ClipCount())
        script_runtime::RaiseCoreException("System", "IndexOutOfRangeException",
                                           AnimationTexts::kIndexOutOfRange);
    UVAnimationGrid* clip = (*clips)[static_cast<size_t>(index)];
    if (clip == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return clip;
}

ScriptingArrayOf<UVAnimationGrid*>* UVAnimationSequence::BuildFromSprite(SpriteRoot* sprite)
{
    for (int32_t i = 0; i < ClipCount(); ++i)
        ClipAt(i)->BuildFromSprite(sprite);
    // Must follow the builds, since the sum reads each clip's passTime. The array returned is the
    // sequence's own, not a copy.
    CalcDuration();
    return clips;
}

void UVAnimationSequence::EnterClip(int32_t index, SpriteFrameInfo& record)
{
    // direction must already hold the new value on entry. The rewind comes before the reversal so
    // that the clip's state from an earlier pass is dropped first.
    UVAnimationGrid* clip = ClipAt(index);
    clip->ResetCursor();
    if (direction < 0)
    {
        // Entered backward: the frame it would show first in its new direction is passed over.
        clip->StartReversed();
        clip->NextFrame(record);
    }
}

bool UVAnimationSequence::NextFrame(SpriteFrameInfo& record)
{
    const int32_t count = ClipCount();
    if (count == 0)
        return false;
    // Stays false on a step that changes clips, even though that step returns true with a frame
    // from the new clip.
    lastClipResult = ClipAt(curClip)->NextFrame(record);
    if (lastClipResult)
    {
        sequenceFrame += direction;
        return true;
    }
    // The neighbour in playing direction: from clip 1 of 3 this is 2 going forward and 0 going
    // backward. A result of 3 or -1 means the pass has reached an end.
    const int32_t next = curClip + direction;
    if (next >= 0 && next < count)
    {
        curClip = next;
        EnterClip(curClip, record);
    }
    else if (direction > 0 && pingPong)
    {
        // The end of the last clip turns without counting a pass.
        direction = -1;
        // The clamp serves a sequence of one clip, where 0 - 1 would leave the array; clip 0 is
        // then entered again, backward.
        curClip = std::clamp(curClip - 1, 0, count - 1);
        EnterClip(curClip, record);
    }
    else
    {
        // loopsDone counts extra passes. With loopCount 2 it goes from 0 to 1 to 2 at the first
        // two ends, and the third end returns false.
        if (loopCount != -1 && loopsDone >= loopCount)
            return false;
        ++loopsDone;
        if (pingPong)
        {
            // Uses the old direction, so it must come before the flip: at clip 0 going backward, 0
            // - (-1) gives clip 1, clamped to 0 when there is just one clip.
            curClip = std::clamp(curClip - direction, 0, count - 1);
            direction = -direction;
            UVAnimationGrid* clip = ClipAt(curClip);
            clip->ResetCursor();
            if (direction < 0)
                clip->StartReversed();
            // Passes over one frame at the turn; the shared step at the end of the method then
            // asks the clip for the frame to show.
            clip->NextFrame(record);
        }
        else
        {
            curClip = 0;
            // Back to one before the start, so the shared increment below makes it 0 for the first
            // frame of a forward pass.
            sequenceFrame = -1;
            ClipAt(0)->ResetCursor();
        }
    }
    sequenceFrame += direction;
    ClipAt(curClip)->NextFrame(record);
    return true;
}

UVAnimationGrid* UVAnimationSequence::GetCurrentClip()
{
    return ClipAt(curClip);
}

SpriteFrameInfo UVAnimationSequence::GetCurrentFrameRecord()
{
    // curClip is -1 after StartReversed on an empty sequence; the lower bound lets a clip appended
    // later be read. While there are no clips, ClipAt still raises.
    return ClipAt(std::max(0, curClip))->GetCurrentFrameRecord();
}

void UVAnimationSequence::ResetCursor()
{
    curClip = 0;
    direction = 1;
    loopsDone = 0;
    sequenceFrame = -1;
    for (int32_t i = 0; i < ClipCount(); ++i)
        ClipAt(i)->ResetCursor();
}

void UVAnimationSequence::StartReversed()
{
    for (int32_t i = 0; i < ClipCount(); ++i)
        ClipAt(i)->StartReversed();
    direction = -1;
    // Clips showing 4 and 6 frames give 9, the last position counted from 0.
    sequenceFrame = GetFramesShown() - 1;
    curClip = ClipCount() - 1;
}

float UVAnimationSequence::CalcDuration()
{
    if (loopCount < 0)
    {
        duration = -1.0f;
        return duration;
    }
    float total = 0.0f;
    for (int32_t i = 0; i < ClipCount(); ++i)
    {
        UVAnimationGrid* clip = ClipAt(i);
        if (clip->loopCount < 0)
        {
            duration = -1.0f;
            return duration;
        }
        // A back-and-forth clip takes its pass time twice. With passTime 0.5 and loopCount 1 it
        // adds 1.0 * 2 = 2 seconds.
        const float pass = clip->pingPong ? clip->passTime * 2.0f : clip->passTime;
        total += pass * static_cast<float>(1 + clip->loopCount);
    }
    if (pingPong)
        total *= 2.0f;
    // Continuing with a total of 2 seconds, a sequence that is itself pingPong doubles it to 4,
    // and loopCount 2 gives 4 + 4 * 2 = 12.
    duration = total + total * static_cast<float>(loopCount);
    return duration;
}

int32_t UVAnimationSequence::GetFramesShown()
{
    int32_t shown = 0;
    for (int32_t i = 0; i < ClipCount(); ++i)
    {
        const int32_t clipShown = ClipAt(i)->GetTotalFramesShown();
        if (clipShown == -1)
            return -1;
        shown += clipShown;
    }
    return shown;
}

void UVAnimationSequence::AppendFrames(int32_t clipIndex, ScriptingArrayOf<SpriteFrameInfo>* records)
{
    // There is no lower test here: a negative index goes on to ClipAt and raises.
    if (clipIndex < ClipCount())
        ClipAt(clipIndex)->AppendFrames(records);
    CalcDuration();
}

void UVAnimationSequence::SetClipFrames(int32_t clipIndex, ScriptingArrayOf<SpriteFrameInfo>* records)
{
    if (clipIndex < ClipCount())
        ClipAt(clipIndex)->SetFrames(records);
    CalcDuration();
}

void UVAnimationSequence::AppendClip(UVAnimationGrid* clip)
{
    const int32_t count = ClipCount();
    ScriptingArrayOf<UVAnimationGrid*>* longer =
        NewKitArray<UVAnimationGrid*>(static_cast<uint64_t>(count) + 1);
    // Skipped for an empty sequence because clips may be null then. Only references are copied, so
    // the clips keep their cursors.
    if (count > 0)
        std::memcpy(longer->Elements(), clips->Elements(), sizeof(UVAnimationGrid*) * count);
    (*longer)[static_cast<size_t>(count)] = clip;
    // The array is replaced, not extended in place, so one obtained earlier from BuildFromSprite
    // lacks the new clip. The clip itself is stored without cloning and stays shared with the
    // caller.
    clips = longer;
    CalcDuration();
}

void UVAnimationSequence::SeekPosition(float fraction)
{
    fraction = ClampFraction(fraction);
    if (loopCount > 0)
    {
        // With loopCount 3 a pass is 0.25 of the run. Fraction 0.6 gives floor(2.4) = 2 passes
        // done, and (0.6 - 0.5) / 0.25 = 0.4 of the current pass. Without extra passes, or when
        // endless, the fraction is taken as one pass and loopsDone is left alone.
        const float pass = 1.0f / static_cast<float>(loopCount + 1);
        loopsDone = static_cast<int32_t>(std::floor(fraction / pass));
        fraction = (fraction - pass * static_cast<float>(loopsDone)) / pass;
    }
    SeekPassPosition(fraction);
}

void UVAnimationSequence::SeekPassPosition(float fraction)
{
    const int32_t total = GetFramesShown();
    bool backward = false;
    float remaining = fraction;
    if (pingPong)
    {
        // The first half of a pass runs forward and the second backward, each stretched to 0..1:
        // 0.75 becomes 0.5 of the way back.
        backward = fraction >= 0.5f;
        direction = backward ? -1 : 1;
        remaining = backward ? (fraction - 0.5f) * 2.0f : fraction * 2.0f;
    }
    // An endless or empty run has no shares: no clip is chosen.
    if (total <= 0)
        return;
    const int32_t count = ClipCount();
    for (int32_t step = 0; step < count; ++step)
    {
        // Going backward the shares are used up from the last clip. With clips of 4 and 6 frames
        // and 0.7 remaining forward, clip 0 takes 0.4 and clip 1 is sought at 0.3 / 0.6 = 0.5.
        const int32_t index = backward ? count - 1 - step : step;
        UVAnimationGrid* clip = ClipAt(index);
        const float share = static_cast<float>(clip->GetTotalFramesShown()) / static_cast<float>(total);
        if (share >= remaining)
        {
            curClip = index;
            const float within = share > 0.0f ? remaining / share : 0.0f;
            // A clip's position is measured from its start, so the distance covered backward is
            // mirrored.
            clip->SeekPosition(backward ? 1.0f - within : within);
            if (backward)
                clip->SetDirection(-1);
            // The frames the run shows up to the sought position: the earlier clips' and the cursor's.
            int32_t framesBefore = 0;
            for (int32_t earlier = 0; earlier < index; ++earlier)
                framesBefore += ClipAt(earlier)->GetTotalFramesShown();
            sequenceFrame = framesBefore + clip->frameCursor;
            return;
        }
        remaining -= share;
    }
}

void RegisterUVAnimationSequence(script_runtime::ImageBuilder& image)
{
    using Sequence = UVAnimationSequence;
    // The cursor fields are registered as private; duration, sequenceFrame, curClip and direction
    // are reached through the accessors at the end of the list.
    image
        .Class<Sequence, ScriptingObject>("", "UVAnimationSequence",
                                          kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&Sequence::name>("name")
        .Field<&Sequence::loopCount>("loopCount")
        .Field<&Sequence::pingPong>("pingPong")
        .Field<&Sequence::framesPerSecond>("framesPerSecond")
        .Field<&Sequence::endAction>("endAction")
        .Field<&Sequence::clips>("clips")
        .Field<&Sequence::listIndex>("listIndex")
        .Field<&Sequence::curClip>("curClip", kFieldAttributePrivate)
        .Field<&Sequence::direction>("direction", kFieldAttributePrivate)
        .Field<&Sequence::loopsDone>("loopsDone", kFieldAttributePrivate)
        .Field<&Sequence::duration>("duration", kFieldAttributePrivate)
        .Field<&Sequence::lastClipResult>("lastClipResult", kFieldAttributePrivate)
        .Field<&Sequence::sequenceFrame>("sequenceFrame", kFieldAttributePrivate)
        .Constructor<&Sequence::Construct>()
        .Constructor<&Sequence::ConstructCopy>()
        .Method<&Sequence::Clone>("Clone")
        .Method<&Sequence::BuildFromSprite>("BuildFromSprite")
        .Method<&Sequence::NextFrame>("NextFrame")
        .Method<&Sequence::GetCurrentClip>("GetCurrentClip")
        .Method<&Sequence::GetCurrentFrameRecord>("GetCurrentFrameRecord")
        .Method<&Sequence::ResetCursor>("ResetCursor")
        .Method<&Sequence::StartReversed>("StartReversed")
        .Method<&Sequence::CalcDuration>("CalcDuration")
        .Method<&Sequence::GetFramesShown>("GetFramesShown")
        .Method<&Sequence::AppendFrames>("AppendFrames")
        .Method<&Sequence::SetClipFrames>("SetClipFrames")
        .Method<&Sequence::AppendClip>("AppendClip")
        .Method<&Sequence::SeekPosition>("SeekPosition")
        .Method<&Sequence::SeekPassPosition>("SeekPassPosition")
        .Method<&Sequence::get_Duration>("get_Duration")
        .Method<&Sequence::get_SequenceFrame>("get_SequenceFrame")
        .Method<&Sequence::get_CurClip>("get_CurClip")
        .Method<&Sequence::set_CurClip>("set_CurClip")
        .Method<&Sequence::get_Direction>("get_Direction")
        .Method<&Sequence::set_Direction>("set_Direction");
}
} // namespace SpriteUI
