/*
 * Keeps the list of playing tweens and advances them from one coroutine. A tween comes from
 * GetAnimation, joins runningList through AddAnimation, receives a scaled delta on each pass of
 * PumpLoop, and returns to the pool of its kind when Step reports it finished or a stop or clear
 * call takes it out. The state is static and Awake prepares it, so the pump object must exist
 * before AddAnimation is called. Passes over the list go through WalkRunning, which copes with
 * callbacks that change the list midway. PlayTransition, which starts a whole transition, is
 * defined beside KitTransition.
 */
#include "sprite_ui/tweens/KitAnimationPump.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/time/Time.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/tweens/ColorTweens.h"
#include "sprite_ui/tweens/EffectTweens.h"
#include "sprite_ui/tweens/KitTransition.h"
#include "sprite_ui/tweens/PlayAnimClip.h"
#include "sprite_ui/tweens/SoundTweens.h"
#include "sprite_ui/tweens/TransformTweens.h"
#include "sprite_ui/tweens/TweenTexts.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// Sizes the pool array and bounds the index into it, so it must match the number of AnimType
// values; ReturnAnimation does not pool a kind outside 0 to 20.
constexpr int32_t kKindCount = 21;

float Now()
{
    return api::Time::get_realtimeSinceStartup();
}

// Walks the running list with one of its iterators, so that the visit and the callbacks it fires may remove
// and add tweens. The visit answers whether the tween it was given is to leave the list (it is then pooled).
template <typename Visit> void WalkRunning(Visit visit)
{
    KitAnimationPump::AnimationList* list = KitAnimationPump::runningList;
    if (list == nullptr)
        return;
    // With A, B and C in the list, removing A puts the iterator on B, which equals following, so
    // it is not stepped. Removing B puts it back on A, which differs from following (C), and the
    // step then reaches C.
    KitAnimationPump::AnimationList::Iterator* iterator = list->Begin();
    while (iterator->current != nullptr)
    {
        KitAnimation* animation = iterator->current;
        // Read before the visit, because a tween that the visit takes out may by then be linked
        // into a pool instead.
        KitAnimation* following = animation->next;
        const bool leave = visit(animation);
        // Still equal means the visit did not take the tween out itself. Otherwise a callback has
        // already done so, for example through StopAnimationAtEnd, and pooling it here again would
        // enter it twice.
        if (iterator->current == animation)
        {
            // Read again since callbacks may have changed the neighbours, and before
            // ReturnAnimation relinks the tween into its pool.
            following = animation->next;
            if (leave)
            {
                list->Remove(animation);
                KitAnimationPump::ReturnAnimation(animation);
            }
        }
        // A removed head moves the iterator onto the tween that followed it; any other removal moves it back
        // onto the tween before, from which it steps on.
        if (iterator->current == animation || iterator->current != following)
            iterator->NextNoRemove();
    }
    list->IteratorDone(iterator);
}
} // namespace

KitAnimationPump* KitAnimationPump::instance = nullptr;
ScriptingArrayOf<KitAnimationPump::AnimationList*>* KitAnimationPump::pools = nullptr;
KitAnimationPump::AnimationList* KitAnimationPump::runningList = nullptr;
// Says that a loop is wanted: StartPump sets it, and PumpLoop ends when it next reads false.
// pumpIsDone is the loop's own answer, false from its start until it has left.
bool KitAnimationPump::pumpIsRunning = false;
bool KitAnimationPump::pumpIsDone = true;
float KitAnimationPump::timeScale = 1.0f;
float KitAnimationPump::lastStepTime = 0.0f;
float KitAnimationPump::pauseStart = 0.0f;

KitAnimationPump* KitAnimationPump::get_Instance()
{
    if (!api::Object::op_Implicit(instance))
    {
        api::GameObject* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(ScriptingStringNew(TweenTexts::kPumpObjectName));
        instance = gameObject->AddComponent<KitAnimationPump>();
    }
    return instance;
}

bool KitAnimationPump::get_Exists()
{
    return api::Object::op_Implicit(instance);
}

KitAnimation* KitAnimationPump::GetAnimation(AnimType type)
{
    const auto kind = static_cast<int32_t>(type);
    // A missing array, a kind out of range and a kind that was never pooled all give null here,
    // which leads to a new tween.
    AnimationList* pool = pools != nullptr && kind >= 0 && kind < kKindCount ? (*pools)[kind] : nullptr;
    if (pool == nullptr || pool->get_Empty())
        return CreateAnimation(type);
    KitAnimation* animation = pool->head;
    // The list links are in the tween itself, so it must leave the pool before AddAnimation can
    // link it into runningList.
    pool->Remove(animation);
    return animation;
}

// The caller must have taken the tween off runningList, because it can be linked into one list at
// a time, and its completion must have fired, because the callbacks are dropped here.
void KitAnimationPump::ReturnAnimation(KitAnimation* animation)
{
    animation->ClearCallbacks();
    const auto kind = static_cast<int32_t>(animation->animType);
    if (kind >= 0 && kind < kKindCount)
    {
        // The array is null again after OnDestroy, when a tween can still be given back.
        if (pools == nullptr)
            pools = NewKitArray<AnimationList*>(kKindCount);
        // A reference to the slot, so that a pool made below is stored in the array.
        AnimationList*& pool = (*pools)[kind];
        if (pool == nullptr)
        {
            pool = script_runtime::New<AnimationList>();
            pool->Construct();
        }
        pool->Add(animation);
    }
    // GetAnimation hands out a pooled tween as it is, so these flags are set here to keep the last
    // user's choice from reaching the next one.
    animation->restartOnRepeat = false;
    animation->pingPong = true;
}

// Takes no notice of the pools; GetAnimation is the call that reuses. A new kind needs a case
// here, a larger kKindCount and a name in KitTransition's kAnimTypeNames.
KitAnimation* KitAnimationPump::CreateAnimation(AnimType type)
{
    switch (type)
    {
    case AnimType::PlayAnimClip:
        return PlayAnimClip::Make();
    case AnimType::FadeSprite:
        return FadeSprite::Make();
    case AnimType::FadeMaterial:
        return FadeMaterial::Make();
    case AnimType::FadeText:
        return FadeText::Make();
    case AnimType::AnimatePosition:
        return AnimatePosition::Make();
    case AnimType::PunchPosition:
        return PunchPosition::Make();
    case AnimType::JitterPosition:
        return JitterPosition::Make();
    case AnimType::ShakePosition:
        return ShakePosition::Make();
    case AnimType::OscillatePosition:
        return OscillatePosition::Make();
    case AnimType::AnimateScale:
        return AnimateScale::Make();
    case AnimType::PunchScale:
        return PunchScale::Make();
    case AnimType::AnimateRotation:
        return AnimateRotation::Make();
    case AnimType::PunchRotation:
        return PunchRotation::Make();
    case AnimType::OscillateRotation:
        return OscillateRotation::Make();
    case AnimType::ShakeRotation:
        return ShakeRotation::Make();
    case AnimType::FadeAudio:
        return FadeAudio::Make();
    case AnimType::AnimatePitch:
        return AnimatePitch::Make();
    case AnimType::AnimateScreenPosition:
        return AnimateScreenPosition::Make();
    case AnimType::FadeSpriteAlpha:
        return FadeSpriteAlpha::Make();
    case AnimType::FadeTextAlpha:
        return FadeTextAlpha::Make();
    case AnimType::AnimateEulerAngles:
        return AnimateEulerAngles::Make();
    }
    return nullptr;
}

void KitAnimationPump::AddAnimation(KitAnimation* animation)
{
    // The flag keeps a tween from being linked twice, which would corrupt the list.
    if (!animation->running)
    {
        runningList->Add(animation);
        animation->running = true;
    }
    // Called even for a tween that was already running, so a pump that could not start while its
    // object was inactive gets another try.
    StartPump();
}

void KitAnimationPump::StartPump()
{
    // A coroutine needs an active object. On an inactive one the tweens stay in the list until a
    // later StartPump succeeds.
    if (pumpIsRunning || !get_gameObject()->get_activeInHierarchy())
        return;
    // Set before the coroutines start, because PumpLoop leaves when it reads false and another
    // AddAnimation must not start a second loop.
    pumpIsRunning = true;
    StartCoroutine_Auto(api::EnumeratorOf(StartPumpWhenDone(this)));
}

script_runtime::ScriptIterator KitAnimationPump::StartPumpWhenDone(KitAnimationPump* pump)
{
    // Two loops at once would step each tween twice a frame. A loop that was told to stop may
    // still be waiting at its yield, so this waits frame by frame until it sets pumpIsDone.
    while (!pumpIsDone)
        co_yield nullptr;
    pump->StartCoroutine_Auto(api::EnumeratorOf(PumpLoop()));
}

script_runtime::ScriptIterator KitAnimationPump::PumpLoop()
{
    // Restarts the clock, so time that passed without a loop is not charged to the tweens and the
    // first delta is about 0.
    lastStepTime = Now();
    pumpIsDone = false;
    while (pumpIsRunning)
    {
        const float now = Now();
        // With timeScale 0.5 and 0.02 seconds since the last step the delta is 0.01; with
        // timeScale 0 it is 0, though the tweens are still visited.
        const float delta = (now - lastStepTime) * timeScale;
        lastStepTime = now;
        StepAll(delta);
        co_yield nullptr;
    }
    pumpIsDone = true;
}

void KitAnimationPump::StepAll(float delta)
{
    // Step answers false when the tween is over, and the negation turns that into WalkRunning's
    // request to remove and pool it.
    WalkRunning([delta](KitAnimation* animation) { return !animation->Step(delta); });
}

void KitAnimationPump::StopAnimationAtEnd(KitAnimation* animation, bool end)
{
    if (animation == nullptr || !animation->running)
        return;
    // Finishing comes first because ReturnAnimation clears the callbacks. If this runs inside a
    // WalkRunning pass, the removal below moves that pass's iterator, and the walk then leaves the
    // tween alone.
    if (end)
        animation->FinishAtEnd();
    else
        animation->Finish();
    if (runningList != nullptr)
        runningList->Remove(animation);
    ReturnAnimation(animation);
}

namespace
{
// Finishes (at the end with the flag) every running tween of the subject, of the kind when one is given, and
// pools it.
void StopRunningOf(ScriptingObject* subject, const AnimType* type, bool end)
{
    WalkRunning(
        [subject, type, end](KitAnimation* animation)
        {
            if (animation->GetSubject() != subject || (type != nullptr && animation->animType != *type) ||
                !animation->running)
                return false;
            if (end)
                animation->FinishAtEnd();
            else
                animation->Finish();
            // The removal and pooling are left to WalkRunning.
            return true;
        });
}
} // namespace

void KitAnimationPump::StopSubjectAtEnd(ScriptingObject* subject, bool end)
{
    StopRunningOf(subject, nullptr, end);
}

void KitAnimationPump::StopSubjectOfType(ScriptingObject* subject, AnimType type, bool end)
{
    // The parameter's address stays valid because the walk ends before this returns; a null
    // pointer would mean every kind.
    StopRunningOf(subject, &type, end);
}

void KitAnimationPump::ClearAnimations(ScriptingObject* subject)
{
    WalkRunning(
        [subject](KitAnimation* animation)
        {
            if (animation->GetSubject() != subject)
                return false;
            // Clear stands in for Finish here, and unlike in StopRunningOf a tween that is not
            // running is taken out too.
            animation->Clear();
            return true;
        });
}

void KitAnimationPump::EndAll()
{
    WalkRunning(
        [](KitAnimation* animation)
        {
            animation->End();
            // False keeps the walk from removing or pooling the tween; should End take it out, the
            // walk goes on from where the iterator was moved.
            return false;
        });
}

void KitAnimationPump::StopAll()
{
    WalkRunning(
        [](KitAnimation* animation)
        {
            animation->Stop();
            return false;
        });
}

void KitAnimationPump::PauseAll()
{
    WalkRunning(
        [](KitAnimation* animation)
        {
            // A tween that is not running is left unpaused. The loop keeps moving lastStepTime
            // meanwhile, so the first delta after UnpauseAll covers one frame, not the whole
            // pause.
            animation->paused = animation->running;
            return false;
        });
}

void KitAnimationPump::UnpauseAll()
{
    WalkRunning(
        [](KitAnimation* animation)
        {
            animation->paused = false;
            return false;
        });
}

int32_t KitAnimationPump::get_RunningCount()
{
    // Paused tweens count too, since pausing leaves them in the list.
    return runningList != nullptr ? runningList->count : 0;
}

void KitAnimationPump::ClearAll()
{
    WalkRunning(
        [](KitAnimation* animation)
        {
            animation->Clear();
            return true;
        });
}

void KitAnimationPump::Awake()
{
    pools = NewKitArray<AnimationList*>(kKindCount);
    runningList = script_runtime::New<AnimationList>();
    runningList->Construct();
    // Flags left by an earlier pump would block this one: a true pumpIsRunning makes StartPump
    // return at once, and a false pumpIsDone keeps StartPumpWhenDone waiting.
    pumpIsRunning = false;
    pumpIsDone = true;
    timeScale = 1.0f;
}

void KitAnimationPump::OnDestroy()
{
    // Tweens still listed are dropped without callbacks. The walks, the count and the pool calls
    // accept the null pointers until another Awake.
    instance = nullptr;
    pools = nullptr;
    runningList = nullptr;
}

void KitAnimationPump::OnApplicationPause(bool pause)
{
    // Moves the last step forward by the length of the pause. With a step at 10.0, a pause at 10.1
    // and a return at 15.1, lastStepTime becomes 15.0, so a step at 15.2 gets 0.2 instead of 5.2.
    if (pause)
        pauseStart = Now();
    else
        lastStepTime += Now() - pauseStart;
}

void ForgetKitAnimationPump()
{
    KitAnimationPump::instance = nullptr;
    KitAnimationPump::pools = nullptr;
    KitAnimationPump::runningList = nullptr;
    // Unlike OnDestroy this resets the flags and times as well, so nothing from the old runtime is
    // left for the next pump.
    KitAnimationPump::pumpIsRunning = false;
    KitAnimationPump::pumpIsDone = true;
    KitAnimationPump::timeScale = 1.0f;
    KitAnimationPump::lastStepTime = 0.0f;
    KitAnimationPump::pauseStart = 0.0f;
}

void RegisterKitAnimationPump(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    // The five stop calls share the script name StopAnimation and are told apart by their
    // parameters.
    image.Class<KitAnimationPump, api::MonoBehaviour>("", "KitAnimationPump")
        .StaticField("instance", &KitAnimationPump::instance, kPrivateStatic)
        .StaticField("pools", &KitAnimationPump::pools, kPrivateStatic)
        .StaticField("runningList", &KitAnimationPump::runningList, kPrivateStatic)
        .StaticField("pumpIsRunning", &KitAnimationPump::pumpIsRunning, kPrivateStatic)
        .StaticField("pumpIsDone", &KitAnimationPump::pumpIsDone, kPrivateStatic)
        .StaticField("timeScale", &KitAnimationPump::timeScale, kPrivateStatic)
        .StaticField("lastStepTime", &KitAnimationPump::lastStepTime, kPrivateStatic)
        .StaticField("pauseStart", &KitAnimationPump::pauseStart, kPrivateStatic)
        .Constructor<&KitAnimationPump::Construct>()
        .Method<&KitAnimationPump::get_Instance>("get_Instance")
        .Method<&KitAnimationPump::get_Exists>("get_Exists")
        .Method<&KitAnimationPump::get_TimeScale>("get_TimeScale")
        .Method<&KitAnimationPump::set_TimeScale>("set_TimeScale")
        .Method<&KitAnimationPump::GetAnimation>("GetAnimation")
        .Method<&KitAnimationPump::ReturnAnimation>("ReturnAnimation")
        .Method<&KitAnimationPump::CreateAnimation>("CreateAnimation")
        .Method<&KitAnimationPump::AddAnimation>("AddAnimation")
        .Method<&KitAnimationPump::StartPump>("StartPump")
        .Method<&KitAnimationPump::PlayTransition>("PlayTransition")
        .Method<&KitAnimationPump::StopAnimation>("StopAnimation")
        .Method<&KitAnimationPump::StopAnimationAtEnd>("StopAnimation")
        .Method<&KitAnimationPump::StopSubject>("StopAnimation")
        .Method<&KitAnimationPump::StopSubjectAtEnd>("StopAnimation")
        .Method<&KitAnimationPump::StopSubjectOfType>("StopAnimation")
        .Method<&KitAnimationPump::EndAnimation>("EndAnimation")
        .Method<&KitAnimationPump::ClearAnimations>("ClearAnimations")
        .Method<&KitAnimationPump::EndAll>("EndAll")
        .Method<&KitAnimationPump::StopAll>("StopAll")
        .Method<&KitAnimationPump::PauseAll>("PauseAll")
        .Method<&KitAnimationPump::UnpauseAll>("UnpauseAll")
        .Method<&KitAnimationPump::get_RunningCount>("get_RunningCount")
        .Method<&KitAnimationPump::ClearAll>("ClearAll")
        .Method<&KitAnimationPump::Awake>("Awake")
        .Method<&KitAnimationPump::OnDestroy>("OnDestroy")
        .Method<&KitAnimationPump::OnApplicationPause>("OnApplicationPause")
        .Method<&KitAnimationPump::StartPumpWhenDone>("StartPumpWhenDone")
        .Method<&KitAnimationPump::PumpLoop>("PumpLoop");
}
} // namespace SpriteUI
