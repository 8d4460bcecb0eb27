/*
 * Plays composite animations, each a SuperSpriteAnim, one at a time. Start numbers the animations
 * and gives each a delegate to OnAnimDone; the play methods then hide the current animation and
 * run the new one. When an animation reports its end, OnAnimDone notifies the user's delegate and
 * carries out the end action, which may start the default animation again. curAnim and the
 * animating flag are the state shared by all of this, and curAnim stays set after a stop or pause.
 */
#include "sprite_ui/sprites/SuperSprite.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/delegates/DelegateClass.h"
#include "sprite_ui/sprites/AnimationLookups.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitStrings.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

void SuperSpriteDoneDelegate::Invoke(SuperSprite* sprite)
{
    // The array holds one pointer per parameter of the delegate, here just the sprite, and only
    // has to live for the duration of the call.
    void* arguments[] = {sprite};
    InvokeWithArguments(arguments);
}

void SuperSprite::Construct()
{
    // An empty list instead of null means a component without animations counts 0 and its lookups
    // find nothing.
    anims = NewKitArray<SuperSpriteAnim*>(0);
    MonoBehaviour::Construct();
}

int32_t SuperSprite::AnimCount()
{
    return AnimationCount(anims);
}

void SuperSprite::Start()
{
    // PlayAnimation may have called Start already, before the engine does; the second call must
    // not initialise the animations again or replay the default.
    if (initialized)
        return;
    // Set before the default is played below. PlayAnimation calls Start while this flag is false,
    // so setting it later would make the two call each other without end.
    initialized = true;
    // Found by script name and parameter count, so both must agree with the registration of
    // OnAnimDone at the end of this file.
    ScriptingMethod method =
        ScriptingClassFindMethod(script_runtime::ClassOf<SuperSprite>(), "OnAnimDone", 1);
    // Null entries are skipped but keep their position: in a list of A, null, B the two animations
    // get indices 0 and 2, which still match GetAnimAt. Each receives its own delegate bound to
    // this component.
    for (int32_t i = 0; i < AnimCount(); ++i)
        if (SuperSpriteAnim* anim = (*anims)[static_cast<size_t>(i)])
            anim->Init(i, static_cast<SuperSpriteAnimDoneDelegate*>(api::Delegate::Create(
                              script_runtime::ClassOf<SuperSpriteAnimDoneDelegate>(), this, method)));
    // Waits until each animation has its delegate, so that the end of the default one can be
    // reported. A default index outside the list plays nothing.
    if (playDefaultOnStart)
        PlayAnimIndex(defaultAnimIndex);
}

void SuperSprite::PlayAnimation(SuperSpriteAnim* anim)
{
    // Start may itself play the default animation; that one is then current and is hidden below
    // before the requested one begins.
    if (!initialized)
        Start();
    if (anim == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    if (curAnim != nullptr)
        curAnim->Hide(true);
    curAnim = anim;
    anim->Reset();
    // Set ahead of Play, so that an animation reporting its end during that call leaves the flag
    // false instead of having it turned on again afterwards.
    animating = true;
    anim->Play();
}

void SuperSprite::PlayAnimIndex(int32_t index)
{
    // An index outside the list, or an empty entry, is ignored without a log, and the current
    // animation goes on.
    if (SuperSpriteAnim* anim = GetAnimAt(index))
        PlayAnimation(anim);
}

void SuperSprite::PlayAnimName(ScriptingString* animName)
{
    if (SuperSpriteAnim* anim = GetAnim(animName))
        PlayAnimation(anim);
}

void SuperSprite::DoAnimation(SuperSpriteAnim* anim)
{
    if (anim == curAnim && animating)
        return;
    PlayAnimation(anim);
}

// Keeps a running animation from restarting when it is asked for repeatedly. After a pause, stop
// or end the flag is false, so the same index plays from the beginning.
void SuperSprite::DoAnimIndex(int32_t index)
{
    if (curAnim != nullptr && curAnim->index == index && animating)
        return;
    PlayAnimIndex(index);
}

void SuperSprite::DoAnimName(ScriptingString* animName)
{
    if (curAnim != nullptr && NamesEqual(curAnim->name, animName) && animating)
        return;
    PlayAnimName(animName);
}

void SuperSprite::StopAnim()
{
    if (curAnim != nullptr)
        curAnim->Stop();
    animating = false;
}

void SuperSprite::PauseAnim()
{
    if (curAnim != nullptr)
        curAnim->Pause();
    animating = false;
}

// Continues curAnim without the Reset that PlayAnimation does. The flag goes back to true, so the
// Do methods again treat this animation as running.
void SuperSprite::UnpauseAnim()
{
    if (curAnim == nullptr)
        return;
    curAnim->Unpause();
    animating = true;
}

void SuperSprite::Hide(bool hide)
{
    if (curAnim == nullptr)
        return;
    curAnim->Hide(hide);
    // Hiding pauses a running animation but leaves the flag true, and that is how showing it again
    // knows to resume. One paused through PauseAnim has the flag false, so it only changes
    // visibility and stays paused.
    if (!animating)
        return;
    if (hide)
        curAnim->Pause();
    else
        curAnim->Unpause();
}

bool SuperSprite::IsHidden()
{
    return curAnim != nullptr && curAnim->IsHidden();
}

StateSpriteBase* SuperSprite::get_CurrentSprite()
{
    return curAnim != nullptr ? curAnim->get_CurrentSprite() : nullptr;
}

SuperSpriteAnim* SuperSprite::GetAnimAt(int32_t index)
{
    // Both bounds are checked before the cast to an unsigned index, where -1 would turn into a
    // huge number. The entry returned can itself be null.
    return index >= 0 && index < AnimCount() ? (*anims)[static_cast<size_t>(index)] : nullptr;
}

SuperSpriteAnim* SuperSprite::GetAnim(ScriptingString* animName)
{
    return FindAnimationNamed(anims, animName);
}

void SuperSprite::OnAnimDone(SuperSpriteAnim*)
{
    // Cleared before the delegate runs, so that a delegate calling DoAnim with this same animation
    // gets a restart, and the flag set by that start is not overwritten here.
    animating = false;
    if (animDone != nullptr)
        animDone->Invoke(this);
    if (curAnim == nullptr)
        return;
    switch (curAnim->endAction)
    {
    case SuperAnimEnd::PlayDefault:
        // Goes through the normal play path, which sets animating again. If the default animation
        // has this end action too, it repeats for as long as nothing else intervenes.
        PlayAnimIndex(defaultAnimIndex);
        break;
    case SuperAnimEnd::DeactivateObject:
        get_gameObject()->SetActive(false);
        break;
    case SuperAnimEnd::DestroyObject:
        // The animations are deleted first, while the list can still be reached through this
        // component; the game object carrying it goes last.
        for (int32_t i = 0; i < AnimCount(); ++i)
            if (SuperSpriteAnim* anim = (*anims)[static_cast<size_t>(i)])
                anim->Delete();
        api::Object::DestroyNow(get_gameObject());
        break;
    case SuperAnimEnd::KeepLastFrame:
        break;
    }
}

void RegisterSuperSprite(script_runtime::ImageBuilder& image)
{
    ScriptingClass* sprite = image.Class<SuperSprite, api::MonoBehaviour>("", "SuperSprite")
                                 .Field<&SuperSprite::playDefaultOnStart>("playDefaultOnStart")
                                 .Field<&SuperSprite::defaultAnimIndex>("defaultAnimIndex")
                                 .Field<&SuperSprite::anims>("anims")
                                 .Field<&SuperSprite::curAnim>("curAnim", kFieldAttributePrivate)
                                 .Field<&SuperSprite::animating>("animating", kFieldAttributePrivate)
                                 .Field<&SuperSprite::animDone>("animDone", kFieldAttributePrivate)
                                 .Field<&SuperSprite::initialized>("initialized", kFieldAttributePrivate)
                                 .Constructor<&SuperSprite::Construct>()
                                 .Method<&SuperSprite::Start>("Start")
                                 .Method<&SuperSprite::PlayAnimation>("PlayAnim")
                                 .Method<&SuperSprite::PlayAnimIndex>("PlayAnim")
                                 .Method<&SuperSprite::PlayAnimName>("PlayAnim")
                                 .Method<&SuperSprite::DoAnimation>("DoAnim")
                                 .Method<&SuperSprite::DoAnimIndex>("DoAnim")
                                 .Method<&SuperSprite::DoAnimName>("DoAnim")
                                 .Method<&SuperSprite::StopAnim>("StopAnim")
                                 .Method<&SuperSprite::PauseAnim>("PauseAnim")
                                 .Method<&SuperSprite::UnpauseAnim>("UnpauseAnim")
                                 .Method<&SuperSprite::Hide>("Hide")
                                 .Method<&SuperSprite::IsHidden>("IsHidden")
                                 .Method<&SuperSprite::get_CurAnim>("get_CurAnim")
                                 .Method<&SuperSprite::get_CurrentSprite>("get_CurrentSprite")
                                 .Method<&SuperSprite::get_IsAnimating>("get_IsAnimating")
                                 .Method<&SuperSprite::GetAnimAt>("GetAnim")
                                 .Method<&SuperSprite::GetAnim>("GetAnim")
                                 .Method<&SuperSprite::SetAnimDoneDelegate>("SetAnimDoneDelegate")
                                 .Method<&SuperSprite::OnAnimDone>("OnAnimDone")
                                 .Get();
    // The delegate type is nested in SuperSprite on the script side, so the class has to be
    // registered first and its pointer kept for NestedIn.
    api::RegisterDelegateClass<SuperSpriteDoneDelegate>(image, "SuperSprite", "AnimDoneDelegate")
        .NestedIn(sprite);
}
} // namespace SpriteUI
