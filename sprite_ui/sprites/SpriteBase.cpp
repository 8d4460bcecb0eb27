/*
 * Keeps a sprite's animation state in step with the engine's life-cycle calls and with the pump's
 * list. The flag animating marks an animation in progress and inPump marks a linked sprite; the
 * two differ while a sprite is disabled in mid-animation. EnterPump and ExitPump change both flags
 * together with the list, while the life-cycle methods go through the virtual JoinPump and
 * LeavePump, which are empty in this class and left to derived sprites. The remaining code serves
 * completion callbacks, the crossfade UVs, lookup errors and registration.
 */
#include "sprite_ui/sprites/SpriteBase.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/application/Application.h"
#include "script_api/delegates/DelegateClass.h"
#include "sprite_ui/sprites/AnimationTexts.h"
#include "sprite_ui/sprites/ISpriteMesh.h"
#include "sprite_ui/sprites/SpriteAnimationPump.h"
#include "sprite_ui/support/KitStrings.h"

#include <string>

namespace SpriteUI
{
namespace api = OxlenEngine;

void AnimDoneDelegate::Invoke(SpriteBase* sprite)
{
    void* arguments[] = {sprite};
    InvokeWithArguments(arguments);
}

void SpriteBase::Construct()
{
    nextFrameRecord.SetDefault();
    SpriteRoot::Construct();
}

void SpriteBase::Start()
{
    SpriteRoot::Start();
    // The mesh is told at this point only, so changing crossfade after Start does not by itself
    // reach it.
    if (spriteMesh != nullptr)
        spriteMesh->set_UseUV2(crossfade);
}

void SpriteBase::OnEnable()
{
    SpriteRoot::OnEnable();
    if (api::Application::get_isPlaying() && animating)
    {
        // The mark left by OnDisable has to go first, because EnterPump returns at once while
        // animating is set.
        animating = false;
        JoinPump();
    }
}

void SpriteBase::OnDisable()
{
    SpriteRoot::OnDisable();
    if (animating)
    {
        LeavePump();
        // ExitPump clears animating, so the mark is set again after leaving. Until OnEnable the
        // sprite is then animating but not in the pump.
        animating = true;
    }
}

void SpriteBase::Hide(bool tf)
{
    SpriteRoot::Hide(tf);
    if (tf && animating)
        LeavePump();
}

void SpriteBase::ReleaseMesh()
{
    // Tests inPump and not animating: a disabled sprite is already unlinked, and leaving again
    // would wipe the mark that OnEnable needs to resume.
    if (inPump)
        LeavePump();
    SpriteRoot::ReleaseMesh();
}

void SpriteBase::ResetDefaults()
{
    SpriteRoot::ResetDefaults();
    animDone = nullptr;
}

void SpriteBase::CopyFrom(SpriteRoot* other)
{
    SpriteRoot::CopyFrom(other);
    // Copies the default-animation settings only. The timers, flags and callbacks of the other
    // sprite are not taken over here, and a source that is no SpriteBase gives just the root's
    // part.
    if (SpriteBase* sprite = api::AsInstanceOf<SpriteBase>(other))
    {
        defaultAnimIndex = sprite->defaultAnimIndex;
        playDefaultOnStart = sprite->playDefaultOnStart;
    }
}

void SpriteBase::PauseAnim()
{
    // On a disabled sprite this takes away the resume mark when LeavePump ends in ExitPump, so
    // enabling it later does not restart the animation.
    if (animating)
        LeavePump();
}

void SpriteBase::RevertToStatic()
{
    // Stopping comes first so that the animation is no longer running when the static frame is put
    // back. The inset then works on the restored UVs, and the size is recalculated last, only for
    // sprites that size themselves.
    if (animating)
        StopAnim();
    RestoreFrameUVs();
    ReapplyTexelInset();
    if (pixelPerfect || autoResize)
        CalcSize();
}

void SpriteBase::AddSpriteResizedDelegate(SpriteResizedDelegate* callback)
{
    // The combined delegate comes back as the result, so it must be stored; the same holds for the
    // removal below.
    resizedDelegate = static_cast<SpriteResizedDelegate*>(api::Delegate::Combine(resizedDelegate, callback));
}

void SpriteBase::RemoveSpriteResizedDelegate(SpriteResizedDelegate* callback)
{
    resizedDelegate = static_cast<SpriteResizedDelegate*>(api::Delegate::Remove(resizedDelegate, callback));
}

void SpriteBase::ReplayCurrent(bool replay)
{
    // Plays forward even after a reversed run, since curAnimIndex holds the animation last started
    // forward.
    if (replay)
        PlayAnimIndex(curAnimIndex);
}

void SpriteBase::FireAnimDone()
{
    if (animDone != nullptr)
        animDone->Invoke(this);
}

void SpriteBase::EnterPump()
{
    // A sprite that is refused here keeps animating false, so it is not picked up by a later
    // OnEnable; it has to be played again.
    if (animating || !api::Application::get_isPlaying() || !get_gameObject()->get_activeInHierarchy())
        return;
    animating = true;
    inPump = true;
    SpriteAnimationPump::Add(AsAnimatedNode(this));
}

void SpriteBase::ExitPump()
{
    // May run inside the sprite's own AdvanceAnim, as the pump has noted the successor by then.
    // For a sprite that is not listed, Remove clears its links and leaves the list as it is.
    SpriteAnimationPump::Remove(AsAnimatedNode(this));
    animating = false;
    inPump = false;
}

void SpriteBase::ScheduleAnimDone(bool atOnce, float delay)
{
    // Checked when the completion is scheduled, so callbacks set afterwards get no call for this
    // start.
    if (animDone == nullptr)
        return;
    if (atOnce)
        animDone->Invoke(this);
    else
        Invoke(script_runtime::NewStringFromUtf8("FireAnimDone"), delay);
}

// The corners run from top left down, across and up again. A rectangle at x 0.25, y 0.5 with width
// and height 0.25 gives (0.25, 0.75), (0.25, 0.5), (0.5, 0.5) and (0.5, 0.75). The order has to
// match the mesh's vertices, or the blended frame would appear turned or mirrored.
void SpriteBase::WriteSecondUVs(api::Rect uv)
{
    ScriptingArrayOf<api::Vector2>* second =
        !managed && spriteMesh != nullptr ? spriteMesh->get_uvs2() : nullptr;
    if (second == nullptr || second->length < 4)
        return;
    (*second)[0] = {uv.x, uv.get_yMax()};
    (*second)[1] = {uv.x, uv.y};
    (*second)[2] = {uv.get_xMax(), uv.y};
    (*second)[3] = {uv.get_xMax(), uv.get_yMax()};
}

void SpriteBase::LogMissingIndex(int32_t index, bool nameObject)
{
    std::string text = AnimationTexts::kNoAnimationAtIndexBefore + std::to_string(index);
    // The game object and its name are read only when the caller asks for them.
    if (nameObject)
        text += AnimationTexts::kNoAnimationAtIndexOn +
                script_runtime::StringToUtf8(get_gameObject()->get_name()) +
                AnimationTexts::kNoAnimationAtIndexOnAfter;
    else
        text += AnimationTexts::kNoAnimationAtIndexAfter;
    LogKitError(text);
}

void SpriteBase::LogMissingName(ScriptingString* animName)
{
    // A null name is reported as an empty one, without being passed to the conversion.
    LogKitError(AnimationTexts::kNoAnimationNamedBefore +
                (animName != nullptr ? script_runtime::StringToUtf8(animName) : std::string()) +
                AnimationTexts::kNoAnimationNamedAfter);
}

void SpriteBase::RaiseNegativeIndex()
{
    script_runtime::RaiseCoreException("System", "IndexOutOfRangeException",
                                       AnimationTexts::kIndexOutOfRange);
}

void RegisterSpriteBase(script_runtime::ImageBuilder& image)
{
    // The interface is registered before the class because Implements looks up its script class.
    // The delegate comes last, since NestedIn needs the class handle returned by Get.
    image.Interface<IAnimatedNode>("", "IAnimatedNode")
        .AbstractMethod<bool(float)>("AdvanceAnim")
        .AbstractMethod<ScriptingObject*()>("get_PrevAnimated")
        .AbstractMethod<void(ScriptingObject*)>("set_PrevAnimated")
        .AbstractMethod<ScriptingObject*()>("get_NextAnimated")
        .AbstractMethod<void(ScriptingObject*)>("set_NextAnimated");
    // The index and name variants share one script name, PlayAnim or PlayAnimReversed, and differ
    // only by parameter type. The getter of animating is registered under two names, so renaming
    // one must not drop the other.
    ScriptingClass* sprite =
        image.Class<SpriteBase, SpriteRoot>("", "SpriteBase")
            .Implements(script_runtime::ClassOf<IAnimatedNode>())
            .Field<&SpriteBase::playDefaultOnStart>("playDefaultOnStart")
            .Field<&SpriteBase::crossfade>("crossfade")
            .Field<&SpriteBase::defaultAnimIndex>("defaultAnimIndex")
            .Field<&SpriteBase::curAnimIndex>("curAnimIndex", kFieldAttributePrivate)
            .Field<&SpriteBase::animDone>("animDone", kFieldAttributePrivate)
            .Field<&SpriteBase::frameTimer>("frameTimer", kFieldAttributePrivate)
            .Field<&SpriteBase::frameInterval>("frameInterval", kFieldAttributePrivate)
            .Field<&SpriteBase::frameProgress>("frameProgress", kFieldAttributePrivate)
            .Field<&SpriteBase::animating>("animating", kFieldAttributePrivate)
            .Field<&SpriteBase::inPump>("inPump", kFieldAttributePrivate)
            .Field<&SpriteBase::nextFrameRecord>("nextFrameRecord", kFieldAttributePrivate)
            .Constructor<&SpriteBase::Construct>()
            .VirtualMethod<&SpriteBase::AdvanceAnim>("AdvanceAnim")
            .VirtualMethod<&SpriteBase::PlayAnimIndex>("PlayAnim")
            .VirtualMethod<&SpriteBase::PlayAnimName>("PlayAnim")
            .VirtualMethod<&SpriteBase::PlayAnimReversedIndex>("PlayAnimReversed")
            .VirtualMethod<&SpriteBase::PlayAnimReversedName>("PlayAnimReversed")
            .VirtualMethod<&SpriteBase::StopAnim>("StopAnim")
            .VirtualMethod<&SpriteBase::JoinPump>("JoinPump")
            .VirtualMethod<&SpriteBase::LeavePump>("LeavePump")
            .VirtualMethod<&SpriteBase::Start>("Start")
            .VirtualMethod<&SpriteBase::OnEnable>("OnEnable")
            .VirtualMethod<&SpriteBase::OnDisable>("OnDisable")
            .VirtualMethod<&SpriteBase::Hide>("Hide")
            .VirtualMethod<&SpriteBase::ReleaseMesh>("ReleaseMesh")
            .VirtualMethod<&SpriteBase::ResetDefaults>("ResetDefaults")
            .VirtualMethod<&SpriteBase::CopyFrom>("CopyFrom")
            .Method<&SpriteBase::PauseAnim>("PauseAnim")
            .Method<&SpriteBase::RevertToStatic>("RevertToStatic")
            .Method<&SpriteBase::SetFramerate>("SetFramerate")
            .Method<&SpriteBase::SetAnimDoneDelegate>("SetAnimDoneDelegate")
            .Method<&SpriteBase::AddSpriteResizedDelegate>("AddSpriteResizedDelegate")
            .Method<&SpriteBase::RemoveSpriteResizedDelegate>("RemoveSpriteResizedDelegate")
            .Method<&SpriteBase::SetSpriteResizedDelegate>("SetSpriteResizedDelegate")
            .Method<&SpriteBase::ReplayCurrent>("ReplayCurrent")
            .Method<&SpriteBase::get_IsAnimating>("get_IsAnimating")
            .Method<&SpriteBase::get_IsAnimating>("IsAnimating")
            .Method<&SpriteBase::get_CurAnimIndex>("get_CurAnimIndex")
            .Method<&SpriteBase::set_CurAnimIndex>("set_CurAnimIndex")
            .Get();
    api::RegisterDelegateClass<AnimDoneDelegate>(image, "SpriteBase", "AnimDoneDelegate").NestedIn(sprite);
}
} // namespace SpriteUI
