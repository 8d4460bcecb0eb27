/*
 * Plays the animations of a state sprite. The index and name variants look up an animation and end
 * in one of two starts, Begin or PlayAnimReversedFrom, which set curAnim, place its cursor one
 * step before the wanted frame and call AdvanceAnim with no elapsed time to show it. An animation
 * that moves then joins the pump, and AdvanceAnim carries it on from there. Cursor, direction and
 * rate live in the UVAnimation itself, while the timer and the pump membership belong to the
 * sprite.
 */
#include "Platform/script_runtime/Exceptions.h"
#include "script_api/math/Mathf.h"
#include "sprite_ui/sprites/AnimationLookups.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

#include <algorithm>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// Compares with a tolerance, so a rate that is merely very close to 0 also counts as standing
// still and is kept out of the divisions that depend on this test.
bool IsZeroRate(float rate)
{
    return api::Mathf::Approximately(rate, 0.0f);
}

// A start without an animation raises System.NullReferenceException.
void RequireAnimation(UVAnimation* anim)
{
    if (anim == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
}
} // namespace

// One frame at 15 per second moves only if its end action is something other than KeepLastFrame,
// because the step has to come round again to carry that action out. Eight frames at rate 0 do not
// move.
bool StateSpriteBase::Moves(UVAnimation* anim)
{
    return (anim->get_FrameCount() > 1 || anim->endAction != FrameAnimEnd::KeepLastFrame) &&
           !IsZeroRate(anim->framesPerSecond);
}

void StateSpriteBase::Begin(UVAnimation* anim, int32_t frame, bool reversed)
{
    if (released || !get_gameObject()->get_activeInHierarchy())
        return;
    // Comes after the check for a released or inactive sprite, so a null animation raises only on
    // a sprite that could play it.
    RequireAnimation(anim);
    // A backward start neither starts the sprite nor changes curAnimIndex.
    if (!reversed && !started)
        Start();
    curAnim = anim;
    anim->ResetCursor();
    if (reversed)
    {
        anim->StartReversed();
    }
    else
    {
        curAnimIndex = anim->listIndex;
        // The step shows the frame after the cursor, hence one less: a start at frame 0 sets -1,
        // and the first step lands on 0.
        anim->SetCursor(frame - 1);
    }
    const bool zeroRate = IsZeroRate(anim->framesPerSecond);
    // A rate of 10 gives an interval of 0.1. For a zero rate 1 stands in, which avoids dividing by
    // zero.
    StartTiming(zeroRate ? 1.0f : 1.0f / anim->framesPerSecond);
    if (Moves(anim))
    {
        AdvanceAnim(0.0f);
        if (!animating)
            JoinPump();
        return;
    }
    // A still picture needs no pump, but the sprite may still be in it from the animation that
    // played before.
    if (animating)
        LeavePump();
    // A forward start at 10 frames per second passes false and 0.1 here. A backward start or a
    // zero rate passes true; with a zero rate the quotient is no usable delay.
    ScheduleAnimDone(reversed || zeroRate, 1.0f / anim->framesPerSecond);
    AdvanceAnim(0.0f);
}

void StateSpriteBase::PlayAnimReversedFrom(UVAnimation* anim, int32_t frame)
{
    if (released || !get_gameObject()->get_activeInHierarchy())
        return;
    RequireAnimation(anim);
    if (!started)
        Start();
    curAnim = anim;
    anim->ResetCursor();
    anim->StartReversed();
    // Stepping backward lowers the cursor, so it starts one above: for frame 3 it is set to 4 and
    // the first step shows 3.
    anim->SetCursor(frame + 1);
    // The raised rate is written into the animation and stays there for later starts. A rate of 0
    // becomes 0.0001, which makes the interval 10000, so the division below never meets zero or a
    // negative rate.
    anim->framesPerSecond = std::max(anim->framesPerSecond, 0.0001f);
    StartTiming(1.0f / anim->framesPerSecond);
    if (anim->get_FrameCount() < 2)
    {
        FireAnimDone();
        AdvanceAnim(0.0f);
        return;
    }
    AdvanceAnim(0.0f);
    if (!animating)
        JoinPump();
}

// With three animations, index 2 returns the last one, 3 is logged and gives null, and -1 raises.
// The play methods take null as nothing to do, so a missing index leaves the current animation
// running.
UVAnimation* StateSpriteBase::AnimationAt(int32_t index, bool nameObject)
{
    if (index < 0)
        RaiseNegativeIndex();
    if (index < AnimationCount(animations))
        return (*animations)[static_cast<size_t>(index)];
    LogMissingIndex(index, nameObject);
    return nullptr;
}

UVAnimation* StateSpriteBase::AnimationNamed(ScriptingString* animName)
{
    UVAnimation* anim = GetAnim(animName);
    if (anim == nullptr)
        LogMissingName(animName);
    return anim;
}

void StateSpriteBase::PlayAnimIndexFrom(int32_t index, int32_t frame)
{
    if (UVAnimation* anim = AnimationAt(index, false))
        PlayAnimFrom(anim, frame);
}

void StateSpriteBase::PlayAnimIndex(int32_t index)
{
    if (UVAnimation* anim = AnimationAt(index, true))
        PlayAnimFrom(anim, 0);
}

void StateSpriteBase::PlayAnimNameFrom(ScriptingString* animName, int32_t frame)
{
    if (UVAnimation* anim = AnimationNamed(animName))
        PlayAnimFrom(anim, frame);
}

void StateSpriteBase::PlayAnimReversedIndex(int32_t index)
{
    if (UVAnimation* anim = AnimationAt(index, false))
        PlayAnimationReversed(anim);
}

void StateSpriteBase::PlayAnimReversedIndexFrom(int32_t index, int32_t frame)
{
    if (UVAnimation* anim = AnimationAt(index, false))
        PlayAnimReversedFrom(anim, frame);
}

void StateSpriteBase::PlayAnimReversedName(ScriptingString* animName)
{
    if (UVAnimation* anim = AnimationNamed(animName))
        PlayAnimationReversed(anim);
}

void StateSpriteBase::PlayAnimReversedNameFrom(ScriptingString* animName, int32_t frame)
{
    if (UVAnimation* anim = AnimationNamed(animName))
        PlayAnimReversedFrom(anim, frame);
}

// Asking again for the running animation does not restart it. A paused or finished one is no
// longer animating and starts over from frame 0.
void StateSpriteBase::DoAnimIndex(int32_t index)
{
    if (curAnim != nullptr && curAnim->listIndex == index && animating)
        return;
    PlayAnimIndex(index);
}

void StateSpriteBase::DoAnimName(ScriptingString* animName)
{
    if (curAnim != nullptr && NamesEqual(curAnim->name, animName) && animating)
        return;
    PlayAnimName(animName);
}

void StateSpriteBase::DoAnimation(UVAnimation* anim)
{
    if (anim == curAnim && animating)
        return;
    PlayAnimFrom(anim, 0);
}

void StateSpriteBase::SetCurFrame(int32_t frame)
{
    if (curAnim == nullptr)
        return;
    if (!started)
        Start();
    // Steps back against the direction so that the next step lands on the frame: for frame 5 the
    // cursor becomes 4 going forward (direction 1) and 6 going backward (direction -1).
    curAnim->SetCursor(frame - curAnim->direction);
    // A full timer makes the step due at once, although AdvanceAnim is given no elapsed time.
    frameTimer = frameInterval;
    AdvanceAnim(0.0f);
}

void StateSpriteBase::ShowAnimFrame(UVAnimation* anim, int32_t frame)
{
    // Playing first makes the animation current, which SetCurFrame depends on. The pump is left
    // before the frame is chosen, so that nothing advances the sprite past it afterwards.
    PlayAnimFrom(anim, 0);
    if (animating)
        LeavePump();
    SetCurFrame(frame);
}

void StateSpriteBase::ShowAnimFrameName(ScriptingString* animName, int32_t frame)
{
    PlayAnimName(animName);
    if (animating)
        LeavePump();
    SetCurFrame(frame);
}

void StateSpriteBase::ShowAnimFrameIndex(int32_t index, int32_t frame)
{
    PlayAnimIndex(index);
    if (animating)
        LeavePump();
    SetCurFrame(frame);
}

void StateSpriteBase::StopAnim()
{
    LeavePump();
    // curAnim itself is kept, so UnpauseAnim can still put the sprite back into the pump after a
    // stop.
    if (curAnim != nullptr)
        curAnim->ResetCursor();
    RevertToStatic();
}

void StateSpriteBase::UnpauseAnim()
{
    if (curAnim != nullptr)
        JoinPump();
}

void StateSpriteBase::JoinPump()
{
    EnterPump();
}

void StateSpriteBase::LeavePump()
{
    ExitPump();
}

bool StateSpriteBase::AdvanceAnim(float time)
{
    if (curAnim == nullptr)
        return false;
    // StepFrames does the timing and calls back for the rest: fetching the next frame, preparing
    // the crossfade, ending the animation and applying the frame. The end handler receives a
    // callback that clears curAnim, so code after it must not assume that an animation is still
    // set.
    return StepFrames(
        time, [this](SpriteFrameInfo& record) { return curAnim->NextFrame(record); }, [this] { LookAhead(); },
        [this, time] {
            return FinishAnimation(curAnim->endAction, time, replayGuardTime, false,
                                   [this] { curAnim = nullptr; });
        },
        [this] { ApplyFrame(); });
}

void StateSpriteBase::LookAhead()
{
    // NextFrame moves the cursor and can turn the direction, so both are saved and put back.
    // Otherwise each look ahead would make the real step skip a frame.
    const int32_t cursorBefore = curAnim->frameCursor;
    const int32_t directionBefore = curAnim->direction;
    curAnim->NextFrame(nextFrameRecord);
    WriteSecondUVs(nextFrameRecord.uvs);
    curAnim->SetCursor(cursorBefore);
    curAnim->SetDirection(directionBefore);
}

void StateSpriteBase::ApplyFrame()
{
    // The inset works on uvRect, so the frame's UVs must be in place first. Sizing comes last:
    // CalcSize takes precedence, and a FrameOffset anchor sets the same width and height again; in
    // other cases the size is not touched.
    uvRect = frame.uvs;
    ReapplyTexelInset();
    if (pixelPerfect || autoResize)
        CalcSize();
    else if (anchor == AnchorPoint::FrameOffset)
        SetSize(width, height);
}

UVAnimation* StateSpriteBase::GetAnim(ScriptingString* animName)
{
    return FindAnimationNamed(animations, animName);
}

int32_t StateSpriteBase::IndexOfAnim(ScriptingString* animName)
{
    return IndexOfAnimationNamed(animations, animName);
}
} // namespace SpriteUI
