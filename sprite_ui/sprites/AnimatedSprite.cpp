/*
 * Plays frame sequences on a sprite whose resting picture is a pixel rectangle of its texture.
 * Awake numbers the sequences and builds their clips against this sprite; play calls by index or
 * name look a sequence up first and reach Begin only when one is found. Begin rewinds the
 * sequence, sets the step time and either holds a still picture or joins the pump. AdvanceAnim
 * then hands StepFrames the callbacks that fetch a frame, peek at the one after it, finish the
 * sequence and apply the UVs. These steps share curAnim, and uvRect and frame.uvs carry the
 * picture's rectangle between them.
 */
#include "sprite_ui/sprites/AnimatedSprite.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/application/Application.h"
#include "script_api/materials/Materials.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/AnimationLookups.h"
#include "sprite_ui/sprites/ISpriteMesh.h"
#include "sprite_ui/sprites/SpriteMesh.h"
#include "sprite_ui/sprites/SpriteMirrors.h"
#include "sprite_ui/support/KitArrays.h"

#include <cstring>

namespace SpriteUI
{
namespace api = OxlenEngine;

void AnimatedSprite::Construct()
{
    replayGuardTime = -1.0f;
    SpriteBase::Construct();
}

void AnimatedSprite::Awake()
{
    SpriteBase::Awake();
    SetupMesh();
    if (animations == nullptr)
        animations = NewKitArray<UVAnimationSequence*>(0);
    for (int32_t i = 0; i < AnimationCount(animations); ++i)
    {
        // Null slots are skipped but still use up an index, so listIndex stays equal to the array
        // position that AnimationAt reads.
        if (UVAnimationSequence* anim = (*animations)[static_cast<size_t>(i)])
        {
            anim->listIndex = i;
            anim->BuildFromSprite(this);
        }
    }
}

void AnimatedSprite::CheckEditorChanges()
{
    if (api::Application::get_isPlaying())
        return;
    // Calls the base's start directly, past the started check in this class's Start and without
    // playing the default animation.
    if (LacksCameraPixelSize())
        SpriteBase::Start();
    ReplayEditorChanges<AnimatedSpriteMirror>();
}

void AnimatedSprite::Start()
{
    if (started)
        return;
    SpriteBase::Start();
    // The base start comes first. An index at or past the end of the list is passed over silently
    // here, whereas PlayAnimIndex would log it.
    if (playDefaultOnStart && defaultAnimIndex < AnimationCount(animations) &&
        api::Application::get_isPlaying())
        PlayAnimIndex(defaultAnimIndex);
}

void AnimatedSprite::ResetDefaults()
{
    SpriteBase::ResetDefaults();
    if (curAnim == nullptr)
        return;
    // Pauses while curAnim is still set. Once it is null, UnpauseAnim does nothing and AdvanceAnim
    // returns false.
    PauseAnim();
    curAnim = nullptr;
}

void AnimatedSprite::Setup(float w, float h, api::Vector2 lowerLeft, api::Vector2 dimensions,
                           api::Material* material)
{
    width = w;
    height = h;
    lowerLeftPixel = lowerLeft;
    pixelDimensions = dimensions;
    // The pixel rectangle has just changed, so the UVs are marked as not set up before SetupMesh
    // runs.
    uvsInitialized = false;
    // A managed sprite's material is left alone and the argument is ignored. The same holds when
    // the mesh is not a SpriteMesh.
    if (!managed)
        if (SpriteMesh* own = api::AsInstanceOf<SpriteMesh>(spriteMesh))
            own->set_Material(material);
    SetupMesh();
}

void AnimatedSprite::SetupWithMeshMaterial(float w, float h, api::Vector2 lowerLeft, api::Vector2 dimensions)
{
    Setup(w, h, lowerLeft, dimensions, spriteMesh != nullptr ? spriteMesh->get_Material() : nullptr);
}

void AnimatedSprite::CopyFrom(SpriteRoot* other)
{
    SpriteBase::CopyFrom(other);
    if (AnimatedSprite* source = api::AsInstanceOf<AnimatedSprite>(other))
    {
        lowerLeftPixel = source->lowerLeftPixel;
        pixelDimensions = source->pixelDimensions;
        RestoreFrameUVs();
        SetTexelInset(source->texelInset);
        // With either flag set the size is computed for this sprite; otherwise the source's width
        // and height are taken over as they are.
        if (pixelPerfect || autoResize)
            CalcSize();
        else
            SetSize(source->width, source->height);
        const int32_t count = AnimationCount(source->animations);
        // A source without animations leaves this sprite's own list in place rather than emptying
        // it.
        if (count > 0)
        {
            animations = NewKitArray<UVAnimationSequence*>(static_cast<uint64_t>(count));
            // Each sequence is cloned because it carries its own playback position, which two
            // sprites must not share. Null slots stay null, so the indices match the source's.
            for (int32_t i = 0; i < count; ++i)
                if (UVAnimationSequence* anim = (*source->animations)[static_cast<size_t>(i)])
                    (*animations)[static_cast<size_t>(i)] = anim->Clone();
        }
    }
    // Runs for any kind of source: even when only the base part was copied, the clips are rebuilt
    // against this sprite's new state.
    for (int32_t i = 0; i < AnimationCount(animations); ++i)
        if (UVAnimationSequence* anim = (*animations)[static_cast<size_t>(i)])
            anim->BuildFromSprite(this);
}

api::Rect AnimatedSprite::PixelRectUV()
{
    // The corner is converted as a point and the dimensions as a size, because only a position
    // depends on the pixel y being counted from the top.
    const api::Vector2 corner = PixelPointToUV(lowerLeftPixel);
    const api::Vector2 size = PixelSizeToUV(pixelDimensions);
    return {corner.x, corner.y, size.x, size.y};
}

void AnimatedSprite::RestoreFrameUVs()
{
    uvRect = PixelRectUV();
    frame.uvs = uvRect;
}

void AnimatedSprite::SetLowerLeftPixel(api::Vector2 value)
{
    lowerLeftPixel = value;
    uvRect = PixelRectUV();
    frame.uvs = uvRect;
    // The rectangle was just rebuilt from whole pixels, without the inset, so the current inset is
    // set again before the size is calculated.
    SetTexelInset(texelInset);
    if (pixelPerfect || autoResize)
        CalcSize();
}

void AnimatedSprite::SetPixelDimensions(api::Vector2 value)
{
    pixelDimensions = value;
    const api::Vector2 size = PixelSizeToUV(pixelDimensions);
    // The near corner stays put, and the inset is taken off twice, once for each side. With x
    // 0.25, a UV width of 0.5 and an inset of 0.01, xMax becomes 0.25 + 0.5 - 0.02 = 0.73.
    uvRect.set_xMax(uvRect.x + size.x - 2.0f * texelInsetUV.x);
    uvRect.set_yMax(uvRect.y + size.y - 2.0f * texelInsetUV.y);
    frame.uvs = uvRect;
    if (pixelPerfect || autoResize)
        CalcSize();
}

void AnimatedSprite::AddAnimation(UVAnimationSequence* anim)
{
    const int32_t count = AnimationCount(animations);
    // The array has a fixed length, so appending allocates one slot more and copies the pointers;
    // the sequences themselves are shared. From 3 entries the new one lands in slot 3 with
    // listIndex 3.
    ScriptingArrayOf<UVAnimationSequence*>* longer =
        NewKitArray<UVAnimationSequence*>(static_cast<uint64_t>(count) + 1);
    // The test also covers a missing list, which counts as 0 and must not be dereferenced.
    if (count > 0)
        std::memcpy(longer->Elements(), animations->Elements(), sizeof(UVAnimationSequence*) * count);
    (*longer)[static_cast<size_t>(count)] = anim;
    animations = longer;
    if (anim != nullptr)
        anim->listIndex = count;
}

AnimatedSprite* AnimatedSprite::Create(ScriptingString* name, api::Vector3 position)
{
    auto* gameObject = script_runtime::New<api::GameObject>();
    gameObject->ConstructWithName(name);
    // The position is set before the component is added, so the sprite joins an object already in
    // place. CreateRotated sets the rotation only afterwards.
    gameObject->get_transform()->set_position(position);
    return gameObject->AddComponent<AnimatedSprite>();
}

AnimatedSprite* AnimatedSprite::CreateRotated(ScriptingString* name, api::Vector3 position,
                                              api::Quaternion rotation)
{
    AnimatedSprite* sprite = Create(name, position);
    if (sprite != nullptr)
        sprite->get_transform()->set_rotation(rotation);
    return sprite;
}

void AnimatedSprite::Begin(UVAnimationSequence* anim, bool reversed)
{
    // A released sprite or an inactive object ignores the request entirely, and curAnim keeps its
    // earlier value.
    if (released || !get_gameObject()->get_activeInHierarchy())
        return;
    // Starting may itself play the default animation. It has to happen before curAnim is assigned,
    // or the default would replace the sequence asked for here.
    if (!started)
        Start();
    curAnim = anim;
    // Playing null clears the current sequence and does nothing more.
    if (anim == nullptr)
        return;
    // Only forward play records the index; after a reversed start curAnimIndex still names the
    // earlier sequence.
    if (!reversed)
        curAnimIndex = anim->listIndex;
    // The rewind comes first, because StartReversed sets the sequence up for backward play and a
    // later reset could undo that.
    anim->ResetCursor();
    if (reversed)
        anim->StartReversed();
    // This sprite compares the rate with 0 exactly.
    const float rate = anim->framesPerSecond;
    // A rate of 0 would divide by zero, so the step time is then 1; a rate of 20 gives 0.05.
    StartTiming(rate == 0.0f ? 1.0f : 1.0f / rate);
    const int32_t shown = anim->GetFramesShown();
    // Nothing would change from frame to frame at rate 0, or with at most one frame that is kept
    // at the end, so such a sequence does not join the pump.
    const bool still =
        rate == 0.0f || (anim->endAction == FrameAnimEnd::KeepLastFrame && (shown == 0 || shown == 1));
    if (still)
    {
        PauseAnim();
        // A forward still at rate 10 passes false and 0.1. Reversed play or rate 0 passes true,
        // and at rate 0 the quotient is infinity.
        ScheduleAnimDone(reversed || rate == 0.0f, 1.0f / rate);
        AdvanceAnim(0.0f);
        return;
    }
    AdvanceAnim(0.0f);
    // A sprite that is already animating is not entered a second time when one sequence replaces
    // another.
    if (!animating)
        JoinPump();
}

void AnimatedSprite::PlayAnimation(UVAnimationSequence* anim)
{
    Begin(anim, false);
}

void AnimatedSprite::PlayAnimationReversed(UVAnimationSequence* anim)
{
    Begin(anim, true);
}

UVAnimationSequence* AnimatedSprite::AnimationAt(int32_t index)
{
    // A negative index raises, while one past the end is logged and gives null. With 3 animations,
    // -1 raises, 3 logs and 2 is returned. A null slot also gives null, without a log.
    if (index < 0)
        RaiseNegativeIndex();
    if (index < AnimationCount(animations))
        return (*animations)[static_cast<size_t>(index)];
    LogMissingIndex(index, false);
    return nullptr;
}

UVAnimationSequence* AnimatedSprite::AnimationNamed(ScriptingString* animName)
{
    UVAnimationSequence* anim = GetAnim(animName);
    if (anim == nullptr)
        LogMissingName(animName);
    return anim;
}

void AnimatedSprite::PlayAnimIndex(int32_t index)
{
    // When the lookup gives null the current animation carries on, unlike PlayAnimation with null,
    // which clears curAnim.
    if (UVAnimationSequence* anim = AnimationAt(index))
        PlayAnimation(anim);
}

void AnimatedSprite::PlayAnimName(ScriptingString* animName)
{
    if (UVAnimationSequence* anim = AnimationNamed(animName))
        PlayAnimation(anim);
}

void AnimatedSprite::PlayAnimReversedIndex(int32_t index)
{
    if (UVAnimationSequence* anim = AnimationAt(index))
        PlayAnimationReversed(anim);
}

void AnimatedSprite::PlayAnimReversedName(ScriptingString* animName)
{
    if (UVAnimationSequence* anim = AnimationNamed(animName))
        PlayAnimationReversed(anim);
}

void AnimatedSprite::DoAnimIndex(int32_t index)
{
    // Asking again for the running sequence does not restart it, so this can be called repeatedly.
    // If that sequence is paused or stopped, it plays again from its beginning.
    if (curAnim != nullptr && curAnim->listIndex == index && animating)
        return;
    PlayAnimIndex(index);
}

void AnimatedSprite::DoAnimName(ScriptingString* animName)
{
    if (curAnim != nullptr && NamesEqual(curAnim->name, animName) && animating)
        return;
    PlayAnimName(animName);
}

void AnimatedSprite::DoAnimation(UVAnimationSequence* anim)
{
    if (anim == curAnim && animating)
        return;
    PlayAnimation(anim);
}

void AnimatedSprite::StopAnim()
{
    // curAnim is rewound but kept, so GetCurAnim still returns it and UnpauseAnim can run it again
    // from the start.
    LeavePump();
    if (curAnim != nullptr)
        curAnim->ResetCursor();
    RevertToStatic();
}

void AnimatedSprite::UnpauseAnim()
{
    // The cursor is not touched, so playback goes on from where it stood.
    if (curAnim != nullptr)
        JoinPump();
}

bool AnimatedSprite::AdvanceAnim(float time)
{
    if (curAnim == nullptr)
        return false;
    // StepFrames drives the step through these callbacks, which read curAnim when they are called.
    // The ending passes the sequence's end action on and supplies the callback that clears
    // curAnim.
    return StepFrames(
        time, [this](SpriteFrameInfo& record) { return curAnim->NextFrame(record); }, [this] { LookAhead(); },
        [this, time] {
            return FinishAnimation(curAnim->endAction, time, replayGuardTime, true,
                                   [this] { curAnim = nullptr; });
        },
        [this] { ApplyFrame(); });
}

// Writes the following frame's UVs as the second set without moving playback. NextFrame advances
// the sequence, so the clip number, both directions and the clip's cursor are saved first and put
// back afterwards.
void AnimatedSprite::LookAhead()
{
    const int32_t clipBefore = curAnim->curClip;
    const int32_t directionBefore = curAnim->direction;
    // Held by pointer because NextFrame may move on to another clip; the restore below must reach
    // the clip that was current before the peek.
    UVAnimationGrid* clip = curAnim->GetCurrentClip();
    const int32_t clipCursor = clip->frameCursor;
    const int32_t clipDirection = clip->direction;
    curAnim->NextFrame(nextFrameRecord);
    WriteSecondUVs(nextFrameRecord.uvs);
    curAnim->curClip = clipBefore;
    curAnim->direction = directionBefore;
    clip->SetCursor(clipCursor);
    clip->SetDirection(clipDirection);
}

void AnimatedSprite::ApplyFrame()
{
    // The new frame overwrites the rectangle, inset included, so the inset is applied again before
    // the size is worked out.
    uvRect = frame.uvs;
    ReapplyTexelInset();
    if (pixelPerfect || autoResize)
        CalcSize();
}

UVAnimationSequence* AnimatedSprite::GetAnim(ScriptingString* animName)
{
    // The match is exact, whereas IndexOfAnim ignores case: for a sequence named "Walk", looking
    // up "walk" gives null here but an index there.
    return FindAnimationNamed(animations, animName);
}

int32_t AnimatedSprite::IndexOfAnim(ScriptingString* animName)
{
    return IndexOfAnimationNamed(animations, animName);
}

void RegisterAnimatedSprite(script_runtime::ImageBuilder& image)
{
    // Overloads share one script name and differ only by signature: PlayAnimIndex, PlayAnimName
    // and PlayAnimation are all PlayAnim. Renaming a string here changes what scripts see, not the
    // C++ callers.
    image.Class<AnimatedSprite, SpriteBase>("", "AnimatedSprite")
        .Field<&AnimatedSprite::lowerLeftPixel>("lowerLeftPixel")
        .Field<&AnimatedSprite::pixelDimensions>("pixelDimensions")
        .Field<&AnimatedSprite::animations>("animations")
        .Field<&AnimatedSprite::curAnim>("curAnim", kFieldAttributePrivate)
        .Field<&AnimatedSprite::replayGuardTime>("replayGuardTime", kFieldAttributePrivate)
        .Constructor<&AnimatedSprite::Construct>()
        .VirtualMethod<&AnimatedSprite::Awake>("Awake")
        .VirtualMethod<&AnimatedSprite::Start>("Start")
        .VirtualMethod<&AnimatedSprite::ResetDefaults>("ResetDefaults")
        .VirtualMethod<&AnimatedSprite::CopyFrom>("CopyFrom")
        .VirtualMethod<&AnimatedSprite::RestoreFrameUVs>("RestoreFrameUVs")
        .VirtualMethod<&AnimatedSprite::GetDefaultPixelSize>("GetDefaultPixelSize")
        .VirtualMethod<&AnimatedSprite::CheckEditorChanges>("CheckEditorChanges")
        .VirtualMethod<&AnimatedSprite::ShowState>("ShowState")
        .VirtualMethod<&AnimatedSprite::IndexOfAnim>("IndexOfAnim")
        .VirtualMethod<&AnimatedSprite::AdvanceAnim>("AdvanceAnim")
        .VirtualMethod<&AnimatedSprite::PlayAnimIndex>("PlayAnim")
        .VirtualMethod<&AnimatedSprite::PlayAnimName>("PlayAnim")
        .VirtualMethod<&AnimatedSprite::PlayAnimReversedIndex>("PlayAnimReversed")
        .VirtualMethod<&AnimatedSprite::PlayAnimReversedName>("PlayAnimReversed")
        .VirtualMethod<&AnimatedSprite::StopAnim>("StopAnim")
        .VirtualMethod<&AnimatedSprite::JoinPump>("JoinPump")
        .VirtualMethod<&AnimatedSprite::LeavePump>("LeavePump")
        .Method<&AnimatedSprite::Setup>("Setup")
        .Method<&AnimatedSprite::SetupWithMeshMaterial>("Setup")
        .Method<&AnimatedSprite::SetLowerLeftPixel>("SetLowerLeftPixel")
        .Method<&AnimatedSprite::SetLowerLeftPixelInts>("SetLowerLeftPixel")
        .Method<&AnimatedSprite::SetPixelDimensions>("SetPixelDimensions")
        .Method<&AnimatedSprite::SetPixelDimensionsInts>("SetPixelDimensions")
        .Method<&AnimatedSprite::AddAnimation>("AddAnimation")
        .Method<&AnimatedSprite::Create>("Create")
        .Method<&AnimatedSprite::CreateRotated>("Create")
        .Method<&AnimatedSprite::PlayAnimation>("PlayAnim")
        .Method<&AnimatedSprite::PlayAnimationReversed>("PlayAnimReversed")
        .Method<&AnimatedSprite::DoAnimIndex>("DoAnim")
        .Method<&AnimatedSprite::DoAnimName>("DoAnim")
        .Method<&AnimatedSprite::DoAnimation>("DoAnim")
        .Method<&AnimatedSprite::UnpauseAnim>("UnpauseAnim")
        .Method<&SpriteBase::FireAnimDone>("FireAnimDone")
        .Method<&AnimatedSprite::GetCurAnim>("GetCurAnim")
        .Method<&AnimatedSprite::GetAnim>("GetAnim");
}
} // namespace SpriteUI
