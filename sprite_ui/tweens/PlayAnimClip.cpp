/*
 * Runs a named animation clip as a tween that interpolates nothing itself. Do and the
 * record-driven Start both lead to StartClip, which stores the request and adds the tween to the
 * pump. From then on Step does the work: it lets the delay run out, asks the Animation component
 * for the clip, then polls until that clip has stopped. clipStarted tells the last two phases
 * apart.
 */
#include "sprite_ui/tweens/PlayAnimClip.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/animation/LegacyAnimation.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "sprite_ui/tweens/TweenClassSupport.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The object's Animation component while both exist, else null.
api::Animation* AnimationOf(api::GameObject* gameObject)
{
    if (!Exists(gameObject))
        return nullptr;
    api::Animation* animation = gameObject->GetComponent<api::Animation>();
    return Exists(animation) ? animation : nullptr;
}
} // namespace

PlayAnimClip* PlayAnimClip::Make()
{
    return NewTween<PlayAnimClip>(AnimType::PlayAnimClip);
}

void PlayAnimClip::Construct()
{
    KitAnimation::Construct();
    pingPong = false;
}

PlayAnimClip* PlayAnimClip::Do(api::GameObject* gameObject, ScriptingString* name,
                               CompletionDelegate* onStart, CompletionDelegate* onCompleted, float weight,
                               float startDuration, float startDelay)
{
    auto* tween = static_cast<PlayAnimClip*>(KitAnimationPump::GetAnimation(AnimType::PlayAnimClip));
    tween->StartClip(gameObject, name, onStart, onCompleted, weight, startDuration, startDelay);
    return tween;
}

void PlayAnimClip::StartClip(api::GameObject* gameObject, ScriptingString* name, CompletionDelegate* onStart,
                             CompletionDelegate* onCompleted, float weight, float startDuration,
                             float startDelay)
{
    // Checked before any field is written, so a refused start leaves the tween as it was and out
    // of the pump.
    if (AnimationOf(gameObject) == nullptr)
        return;
    // Instances are reused, and a true left by an earlier run would make Step poll for a clip it
    // had not requested yet.
    clipStarted = false;
    subject = gameObject;
    clipName = name;
    blendWeight = weight;
    BeginTiming(nullptr, startDuration, startDelay, onStart, onCompleted);
    KitAnimationPump::get_Instance()->AddAnimation(this);
}

bool PlayAnimClip::Start(api::GameObject* gameObject, KitAnimationParams* parms)
{
    if (AnimationOf(gameObject) == nullptr)
        return false;
    TakeRepeatSettings(parms);
    StartClip(gameObject, parms->strVal, nullptr, TransitionEndOf(parms), parms->floatVal, parms->duration,
              parms->delay);
    return true;
}

bool PlayAnimClip::Step(float timeDelta)
{
    if (waitLeft > 0.0f)
    {
        // A wait of 0.5 with steps of 0.3 drops to 0.2 and returns, then to about -0.1 and falls
        // through, so the clip is requested within that same step. Landing on exactly 0 still
        // returns.
        waitLeft -= timeDelta;
        if (waitLeft >= 0.0f)
            return true;
    }
    api::Animation* animation = AnimationOf(subject);
    if (animation == nullptr)
    {
        Finish();
        return false;
    }
    if (clipStarted)
    {
        if (animation->IsPlaying(clipName))
            return true;
        FinishAtEnd();
        return false;
    }
    // Duration is the fade length here, not the clip's length. A duration of 0.3 with weight 0
    // still blends, towards weight 0; both must be zero for a plain Play.
    if (duration != 0.0f || blendWeight != 0.0f)
        animation->Blend(clipName, blendWeight, duration);
    else
        animation->Play(clipName, api::PlayMode::StopSameLayer);
    // Set after the request, so IsPlaying is first asked on the next step.
    clipStarted = true;
    return true;
}

void RegisterPlayAnimClip(script_runtime::ImageBuilder& image)
{
    image.Class<PlayAnimClip, KitAnimation>("", "PlayAnimClip")
        .Field<&PlayAnimClip::subject>("subject")
        .Field<&PlayAnimClip::clipName>("clipName")
        .Field<&PlayAnimClip::clipStarted>("clipStarted")
        .Field<&PlayAnimClip::blendWeight>("blendWeight")
        .Constructor<&PlayAnimClip::Construct>()
        .Method<&PlayAnimClip::Do>("Do")
        .Method<&PlayAnimClip::StartClip>("Start")
        .VirtualMethod<&PlayAnimClip::Start>("Start")
        .VirtualMethod<&PlayAnimClip::DoAnim>("DoAnim")
        .VirtualMethod<&PlayAnimClip::Step>("Step")
        .VirtualMethod<&PlayAnimClip::GetSubject>("GetSubject");
}
} // namespace SpriteUI
