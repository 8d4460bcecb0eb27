/*
 * Chains the animations of several sprites into one run by reacting to their completion callbacks.
 * Init prepares the part list, Reset rewinds it and Play starts the part at curPart with
 * OnPartDone installed on its sprite. From then on OnPartDone drives the run: it moves curPart by
 * direction, turns, loops or finishes, and hands the callback to the next sprite. The position
 * lives in curPart, direction and loopsDone, so Stop, Pause and Unpause act on whatever part
 * curPart names. Init has to run before playback, because the later steps use a part's sprite
 * without testing it.
 */
#include "sprite_ui/sprites/SuperSpriteAnim.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/delegates/DelegateClass.h"
#include "sprite_ui/sprites/AnimationTexts.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/support/KitStrings.h"

#include <string>

namespace SpriteUI
{
namespace api = OxlenEngine;

void SuperSpriteAnimDoneDelegate::Invoke(SuperSpriteAnim* anim)
{
    void* arguments[] = {anim};
    InvokeWithArguments(arguments);
}

// Without a usable sprite this returns early and leaves anim as it was. When the lookup finds
// nothing, anim stays null and the part is still kept in the sequence.
void SuperSpriteAnimPart::Init()
{
    if (!api::Object::op_Implicit(sprite))
        return;
    api::GameObject* gameObject = sprite->get_gameObject();
    // Remembered before the object is switched on, so that an object found active is not switched
    // off after the lookup.
    const bool inactive = !gameObject->get_activeInHierarchy();
    if (inactive)
        gameObject->SetActive(true);
    anim = sprite->GetAnim(animName);
    if (inactive)
        gameObject->SetActive(false);
    if (anim != nullptr)
        return;
    // A null animName is logged as empty text, because StringToUtf8 is called here only for a name
    // that exists.
    LogKitError(AnimationTexts::kPartAnimationMissingBefore +
                (animName != nullptr ? script_runtime::StringToUtf8(animName) : std::string()) +
                AnimationTexts::kPartAnimationMissingMiddle +
                script_runtime::StringToUtf8(gameObject->get_name()) +
                AnimationTexts::kPartAnimationMissingAfter);
}

void SuperSpriteAnimPart::Play()
{
    sprite->PlayAnimation(anim);
}

void SuperSpriteAnimPart::PlayReversed()
{
    sprite->PlayAnimationReversed(anim);
}

void SuperSpriteAnim::Construct()
{
    // An empty array rather than null, with direction at +1 so that OnPartDone would step forward.
    parts = NewKitArray<SuperSpriteAnimPart*>(0);
    direction = 1;
}

int32_t SuperSpriteAnim::PartCount()
{
    return parts != nullptr ? static_cast<int32_t>(parts->length) : 0;
}

// The index is checked before the array is touched. A null parts array counts as length 0, so it
// raises the same exception instead of being dereferenced.
SuperSpriteAnimPart* SuperSpriteAnim::PartAt(int32_t partIndex)
{
    if (partIndex < 0 || partIndex >= PartCount())
        script_runtime::RaiseCoreException("System", "IndexOutOfRangeException",
                                           AnimationTexts::kIndexOutOfRange);
    return (*parts)[static_cast<size_t>(partIndex)];
}

void SuperSpriteAnim::TakeCallbacks(SpriteBase* sprite)
{
    // OnPartDone is looked up by its registered name and its parameter count of 1. Renaming it or
    // changing its parameters means changing this line and the registration together.
    ScriptingMethod method =
        ScriptingClassFindMethod(script_runtime::ClassOf<SuperSpriteAnim>(), "OnPartDone", 1);
    sprite->SetAnimDoneDelegate(static_cast<AnimDoneDelegate*>(
        api::Delegate::Create(script_runtime::ClassOf<AnimDoneDelegate>(), this, method)));
}

// Compacts the list so that indexes have no gaps: [A, null, C] becomes [A, C]. OnPartDone and
// Reset count on this, as they step by index and dereference the sprites directly.
void SuperSpriteAnim::Init(int32_t listIndex, SuperSpriteAnimDoneDelegate* callback)
{
    index = listIndex;
    doneCallback = callback;
    // Counts the kept parts and is also the next slot to write. It never runs ahead of i, so
    // writing into the array being read cannot overwrite a part not yet visited.
    int32_t kept = 0;
    for (int32_t i = 0; i < PartCount(); ++i)
    {
        SuperSpriteAnimPart* part = (*parts)[static_cast<size_t>(i)];
        if (part == nullptr || !api::Object::op_Implicit(part->sprite))
            continue;
        part->Init();
        HidePart(part->sprite, true);
        (*parts)[static_cast<size_t>(kept++)] = part;
    }
    // The compacted array still has its old length with leftovers at the tail, so the kept parts
    // move to an array of exactly that size. PartCount then gives the number of usable parts.
    ScriptingArrayOf<SuperSpriteAnimPart*>* usable =
        NewKitArray<SuperSpriteAnimPart*>(static_cast<uint64_t>(kept));
    for (int32_t i = 0; i < kept; ++i)
        (*usable)[static_cast<size_t>(i)] = (*parts)[static_cast<size_t>(i)];
    parts = usable;
}

void SuperSpriteAnim::Reset()
{
    // Has to come before curPart is set to 0: Stop works on the part at curPart, and rewinding
    // first would leave the sprite that is really playing untouched. With no parts, Stop raises
    // the index exception.
    Stop();
    curPart = 0;
    direction = 1;
    loopsDone = 0;
    // Starts at 1 because Play shows the first part itself. The part that was current is hidden
    // here too unless it was the first.
    for (int32_t i = 1; i < PartCount(); ++i)
        HidePart(PartAt(i)->sprite, true);
}

// Starts at curPart without rewinding, so a run from the beginning needs Reset first. The callback
// is installed and the sprite shown before the animation starts, so a completion finds OnPartDone
// in place.
void SuperSpriteAnim::Play()
{
    running = true;
    SuperSpriteAnimPart* part = PartAt(curPart);
    TakeCallbacks(part->sprite);
    HidePart(part->sprite, false);
    part->Play();
}

// Keeps curPart, direction and loopsDone; Reset is what rewinds them. The sprite's callback is
// removed, so a later completion of that sprite no longer advances this sequence.
void SuperSpriteAnim::Stop()
{
    running = false;
    StateSpriteBase* sprite = PartAt(curPart)->sprite;
    sprite->StopAnim();
    sprite->SetAnimDoneDelegate(nullptr);
}

// Unlike Stop, this leaves the completion callback on the sprite, so after Unpause the sequence
// carries on to its next part.
void SuperSpriteAnim::Pause()
{
    running = false;
    PartAt(curPart)->sprite->PauseAnim();
}

void SuperSpriteAnim::Unpause()
{
    running = true;
    PartAt(curPart)->sprite->UnpauseAnim();
}

StateSpriteBase* SuperSpriteAnim::get_CurrentSprite()
{
    // Tests the range itself instead of letting PartAt raise, which lets Hide do nothing and
    // IsHidden return false for an empty sequence.
    return curPart >= 0 && curPart < PartCount() ? PartAt(curPart)->sprite : nullptr;
}

void SuperSpriteAnim::Hide(bool hide)
{
    if (StateSpriteBase* sprite = get_CurrentSprite())
        HidePart(sprite, hide);
}

bool SuperSpriteAnim::IsHidden()
{
    StateSpriteBase* sprite = get_CurrentSprite();
    return sprite != nullptr && sprite->get_IsHidden();
}

void SuperSpriteAnim::HidePart(SpriteBase* sprite, bool hide)
{
    if (deactivateHidden)
        sprite->get_gameObject()->SetActive(!hide);
    else
        sprite->Hide(hide);
}

void SuperSpriteAnim::Delete()
{
    for (int32_t i = 0; i < PartCount(); ++i)
    {
        SuperSpriteAnimPart* part = (*parts)[static_cast<size_t>(i)];
        if (part == nullptr || !api::Object::op_Implicit(part->sprite))
            continue;
        // The mesh is released while the sprite still exists, so this has to precede the
        // destruction. The parts array itself keeps its entries.
        part->sprite->ReleaseMesh();
        api::Object::DestroyNow(part->sprite);
    }
}

// Expects the finished sprite to be the one at curPart. With three parts and pingPong the order is
// 0, 1, 2, then 2 backward, 1, 0; without it, 0, 1, 2 and then a loop back to 0 or the end.
void SuperSpriteAnim::OnPartDone(SpriteBase* finished)
{
    const int32_t next = curPart + direction;
    if (next >= 0 && next < PartCount())
    {
        // The old sprite gives up its callback before curPart moves on, so it cannot advance the
        // sequence a second time.
        finished->SetAnimDoneDelegate(nullptr);
        HidePart(finished, true);
        curPart = next;
    }
    else if (direction > 0 && pingPong)
    {
        // The far end turns without counting: the part runs back from its second-to-last frame.
        direction = -1;
        // The same part goes on playing, so it stays visible and keeps its callback. With 5 frames
        // it restarts at 3, as frame 4 was just shown; without a resolved animation the start
        // frame is 0.
        SuperSpriteAnimPart* part = PartAt(curPart);
        part->sprite->PlayAnimReversedFrom(part->anim,
                                           part->anim != nullptr ? part->anim->get_FrameCount() - 2 : 0);
        return;
    }
    else
    {
        // loopCount counts repeats after the first run: with 2, loopsDone goes 0, 1, 2 and the
        // third end finishes the sequence. -1 skips the test and repeats forever.
        if (loopCount != -1 && loopsDone >= loopCount)
        {
            // All state is settled before doneCallback runs and nothing follows it, so a callback
            // that restarts this sequence does not have its changes overwritten.
            running = false;
            finished->SetAnimDoneDelegate(nullptr);
            if (doneCallback != nullptr)
                doneCallback->Invoke(this);
            return;
        }
        ++loopsDone;
        if (pingPong)
        {
            // The restart at the first part runs forward from its frame 1.
            SuperSpriteAnimPart* part = PartAt(curPart);
            part->sprite->PlayAnimFrom(part->anim, 1);
            // A forward ping-pong end was handled above, so direction is -1 here and becomes +1.
            direction = -direction;
            return;
        }
        // Hiding comes before the show below: in a sequence with one part both act on the same
        // sprite, and the reverse order would leave it invisible.
        HidePart(finished, true);
        finished->SetAnimDoneDelegate(nullptr);
        curPart = 0;
    }
    // Reached both by a step to a neighbouring part and by a plain loop. The sprite is shown and
    // given its callback before its animation starts.
    SuperSpriteAnimPart* part = PartAt(curPart);
    HidePart(part->sprite, false);
    TakeCallbacks(part->sprite);
    if (direction >= 1)
        part->Play();
    else
        part->PlayReversed();
}

void RegisterSuperSpriteAnim(script_runtime::ImageBuilder& image)
{
    image.Enum<SuperAnimEnd>("", "SuperAnimEnd");
    image
        .Class<SuperSpriteAnimPart, ScriptingObject>("", "SuperSpriteAnimPart",
                                                     kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&SuperSpriteAnimPart::sprite>("sprite")
        .Field<&SuperSpriteAnimPart::animName>("animName")
        .Field<&SuperSpriteAnimPart::anim>("anim", kFieldAttributePrivate)
        .Method<&SuperSpriteAnimPart::Init>("Init")
        .Method<&SuperSpriteAnimPart::Play>("Play")
        .Method<&SuperSpriteAnimPart::PlayReversed>("PlayReversed");
    // The class handle is kept because the delegate below is nested in it, so the class has to be
    // registered first.
    ScriptingClass* anim = image
                               .Class<SuperSpriteAnim, ScriptingObject>(
                                   "", "SuperSpriteAnim", kTypeAttributePublic | kTypeAttributeSerializable)
                               .Field<&SuperSpriteAnim::index>("index")
                               .Field<&SuperSpriteAnim::name>("name")
                               .Field<&SuperSpriteAnim::parts>("parts")
                               .Field<&SuperSpriteAnim::loopCount>("loopCount")
                               .Field<&SuperSpriteAnim::pingPong>("pingPong")
                               .Field<&SuperSpriteAnim::endAction>("endAction")
                               .Field<&SuperSpriteAnim::deactivateHidden>("deactivateHidden")
                               .Field<&SuperSpriteAnim::curPart>("curPart", kFieldAttributePrivate)
                               .Field<&SuperSpriteAnim::direction>("direction", kFieldAttributePrivate)
                               .Field<&SuperSpriteAnim::loopsDone>("loopsDone", kFieldAttributePrivate)
                               .Field<&SuperSpriteAnim::running>("running", kFieldAttributePrivate)
                               .Field<&SuperSpriteAnim::doneCallback>("doneCallback", kFieldAttributePrivate)
                               .Constructor<&SuperSpriteAnim::Construct>()
                               .Method<&SuperSpriteAnim::Init>("Init")
                               .Method<&SuperSpriteAnim::Reset>("Reset")
                               .Method<&SuperSpriteAnim::Play>("Play")
                               .Method<&SuperSpriteAnim::Stop>("Stop")
                               .Method<&SuperSpriteAnim::Pause>("Pause")
                               .Method<&SuperSpriteAnim::Unpause>("Unpause")
                               .Method<&SuperSpriteAnim::get_IsRunning>("get_IsRunning")
                               .Method<&SuperSpriteAnim::get_CurrentSprite>("get_CurrentSprite")
                               .Method<&SuperSpriteAnim::Hide>("Hide")
                               .Method<&SuperSpriteAnim::IsHidden>("IsHidden")
                               .Method<&SuperSpriteAnim::HidePart>("HidePart")
                               .Method<&SuperSpriteAnim::Delete>("Delete")
                               .Method<&SuperSpriteAnim::OnPartDone>("OnPartDone")
                               .Get();
    api::RegisterDelegateClass<SuperSpriteAnimDoneDelegate>(image, "SuperSpriteAnim", "AnimDoneDelegate")
        .NestedIn(anim);
}
} // namespace SpriteUI
