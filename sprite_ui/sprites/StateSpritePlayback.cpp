#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "script_api/math/Mathf.h"
#include "sprite_ui/sprites/AnimationTexts.h"
#include "sprite_ui/sprites/ISpriteMesh.h"
#include "sprite_ui/sprites/SpriteAnimationPump.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/support/KitStrings.h"

#include <algorithm>
#include <string>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
bool IsZeroRate(float rate)
{
    return api::Mathf::Approximately(rate, 0.0f);
}

std::string NameText(ScriptingString* text)
{
    return text != nullptr ? script_runtime::StringToUtf8(text) : std::string();
}

int32_t CountOf(ScriptingArrayOf<UVAnimation*>* animations)
{
    return animations != nullptr ? static_cast<int32_t>(animations->length) : 0;
}
} // namespace

void StateSpriteBase::StartTiming(float rate)
{
    frameInterval = IsZeroRate(rate) ? 1.0f : 1.0f / rate;
    frameTimer = frameInterval;
}

bool StateSpriteBase::Moves(UVAnimation* anim)
{
    return (anim->get_FrameCount() > 1 || anim->endAction != FrameAnimEnd::KeepLastFrame) &&
           !IsZeroRate(anim->framesPerSecond);
}

void StateSpriteBase::PlayAnimFrom(UVAnimation* anim, int32_t frame)
{
    if (released || !get_gameObject()->get_activeInHierarchy())
        return;
    if (anim == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    if (!started)
        Start();
    curAnim = anim;
    curAnimIndex = anim->listIndex;
    anim->ResetCursor();
    anim->SetCursor(frame - 1);
    StartTiming(anim->framesPerSecond);
    if (Moves(anim))
    {
        AdvanceAnim(0.0f);
        if (!animating)
            JoinPump();
        return;
    }
    if (animating)
        LeavePump();
    if (animDone != nullptr)
    {
        if (IsZeroRate(anim->framesPerSecond))
            animDone->Invoke(this);
        else
            Invoke(script_runtime::NewStringFromUtf8("FireAnimDone"), 1.0f / anim->framesPerSecond);
    }
    AdvanceAnim(0.0f);
}

void StateSpriteBase::PlayAnimationReversed(UVAnimation* anim)
{
    if (released || !get_gameObject()->get_activeInHierarchy())
        return;
    if (anim == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    curAnim = anim;
    anim->ResetCursor();
    anim->StartReversed();
    StartTiming(anim->framesPerSecond);
    if (Moves(anim))
    {
        AdvanceAnim(0.0f);
        if (!animating)
            JoinPump();
        return;
    }
    if (animating)
        LeavePump();
    InvokeAnimDone();
    AdvanceAnim(0.0f);
}

void StateSpriteBase::PlayAnimReversedFrom(UVAnimation* anim, int32_t frame)
{
    if (released || !get_gameObject()->get_activeInHierarchy())
        return;
    if (anim == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    if (!started)
        Start();
    curAnim = anim;
    anim->ResetCursor();
    anim->StartReversed();
    anim->SetCursor(frame + 1);
    anim->framesPerSecond = std::max(anim->framesPerSecond, 0.0001f);
    frameInterval = 1.0f / anim->framesPerSecond;
    frameTimer = frameInterval;
    if (anim->get_FrameCount() < 2)
    {
        InvokeAnimDone();
        AdvanceAnim(0.0f);
        return;
    }
    AdvanceAnim(0.0f);
    if (!animating)
        JoinPump();
}

UVAnimation* StateSpriteBase::AnimationAt(int32_t index, bool nameObject)
{
    if (index < 0)
        script_runtime::RaiseCoreException("System", "IndexOutOfRangeException",
                                           AnimationTexts::kIndexOutOfRange);
    if (index < CountOf(animations))
        return (*animations)[static_cast<size_t>(index)];
    std::string text = AnimationTexts::kNoAnimationAtIndexBefore + std::to_string(index);
    if (nameObject)
        text += AnimationTexts::kNoAnimationAtIndexOn + NameText(get_gameObject()->get_name()) +
                AnimationTexts::kNoAnimationAtIndexOnAfter;
    else
        text += AnimationTexts::kNoAnimationAtIndexAfter;
    LogKitError(text);
    return nullptr;
}

UVAnimation* StateSpriteBase::AnimationNamed(ScriptingString* animName)
{
    if (UVAnimation* anim = GetAnim(animName))
        return anim;
    LogKitError(AnimationTexts::kNoAnimationNamedBefore + NameText(animName) +
                AnimationTexts::kNoAnimationNamedAfter);
    return nullptr;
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
    curAnim->SetCursor(frame - curAnim->direction);
    frameTimer = frameInterval;
    AdvanceAnim(0.0f);
}

void StateSpriteBase::ShowAnimFrame(UVAnimation* anim, int32_t frame)
{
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
    if (animating || !api::Application::get_isPlaying() || !get_gameObject()->get_activeInHierarchy())
        return;
    animating = true;
    inPump = true;
    SpriteAnimationPump::Add(AsAnimatedNode(this));
}

void StateSpriteBase::LeavePump()
{
    SpriteAnimationPump::Remove(AsAnimatedNode(this));
    animating = false;
    inPump = false;
}

bool StateSpriteBase::AdvanceAnim(float time)
{
    if (curAnim == nullptr)
        return false;
    frameTimer += std::max(0.0f, time);
    frameProgress = frameTimer / frameInterval;
    if (frameProgress < 1.0f)
    {
        if (crossfade)
            SetColor({1.0f, 1.0f, 1.0f, 1.0f - frameProgress});
        return true;
    }
    while (frameProgress >= 1.0f)
    {
        if (!curAnim->NextFrame(frame))
            return EndAnimation(time);
        const float before = frameProgress;
        frameProgress -= 1.0f;
        frameTimer -= frameInterval;
        // Frames due beyond what a float can count down (an endless animation after a very long gap, or a
        // zero interval) end the catching up here instead of never.
        if (frameProgress == before)
        {
            frameProgress = 0.0f;
            frameTimer = 0.0f;
        }
    }
    if (crossfade)
    {
        LookAhead();
        SetColor({1.0f, 1.0f, 1.0f, 1.0f - frameProgress});
    }
    ApplyFrame();
    return true;
}

void StateSpriteBase::LookAhead()
{
    const int32_t cursorBefore = curAnim->frameCursor;
    const int32_t directionBefore = curAnim->direction;
    curAnim->NextFrame(nextFrameRecord);
    // A batched sprite's slot has no second UV set: only the alpha fade applies.
    ScriptingArrayOf<api::Vector2>* uvs2 =
        !managed && spriteMesh != nullptr ? spriteMesh->get_uvs2() : nullptr;
    if (uvs2 != nullptr && uvs2->length >= 4)
    {
        const api::Rect uv = nextFrameRecord.uvs;
        ScriptingArrayOf<api::Vector2>& second = *uvs2;
        second[0] = {uv.x, uv.get_yMax()};
        second[1] = {uv.x, uv.y};
        second[2] = {uv.get_xMax(), uv.y};
        second[3] = {uv.get_xMax(), uv.get_yMax()};
    }
    curAnim->SetCursor(cursorBefore);
    curAnim->SetDirection(directionBefore);
}

void StateSpriteBase::ApplyFrame()
{
    uvRect = frame.uvs;
    ReapplyTexelInset();
    if (pixelPerfect || autoResize)
        CalcSize();
    else if (anchor == AnchorPoint::FrameOffset)
        SetSize(width, height);
}

bool StateSpriteBase::EndAnimation(float time)
{
    if (crossfade)
        SetColor(api::Color::get_white());
    switch (curAnim->endAction)
    {
    case FrameAnimEnd::KeepLastFrame:
        if (animating)
            LeavePump();
        uvRect = frame.uvs;
        ReapplyTexelInset();
        if (pixelPerfect || autoResize)
            CalcSize();
        break;
    case FrameAnimEnd::ShowStaticFrame:
        RevertToStatic();
        break;
    case FrameAnimEnd::PlayDefault:
        InvokeAnimDone();
        if (replayGuardTime == time)
            return false;
        replayGuardTime = time;
        PlayAnimIndex(defaultAnimIndex);
        replayGuardTime = -1.0f;
        return false;
    case FrameAnimEnd::HideSprite:
        Hide(true);
        break;
    case FrameAnimEnd::DeactivateObject:
        get_gameObject()->SetActive(false);
        break;
    case FrameAnimEnd::DestroyObject:
        InvokeAnimDone();
        ReleaseMesh();
        api::Object::DestroyNow(get_gameObject());
        break;
    }
    InvokeAnimDone();
    if (!animating)
        curAnim = nullptr;
    return false;
}

UVAnimation* StateSpriteBase::GetAnim(ScriptingString* animName)
{
    for (int32_t i = 0; i < CountOf(animations); ++i)
        if (NamesEqual((*animations)[static_cast<size_t>(i)]->name, animName))
            return (*animations)[static_cast<size_t>(i)];
    return nullptr;
}

int32_t StateSpriteBase::IndexOfAnim(ScriptingString* animName)
{
    for (int32_t i = 0; i < CountOf(animations); ++i)
        if (NamesEqualIgnoringCase((*animations)[static_cast<size_t>(i)]->name, animName))
            return i;
    return -1;
}
} // namespace SpriteUI
