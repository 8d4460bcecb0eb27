/*
 * Eases one float of an audio source, its volume or its pitch, through a shared template whose
 * Derived type supplies Read and Write. The Do and Start variants end in StartFrom, which turns
 * the mode and values into start, change and end and hands the tween to the pump. While it runs,
 * DoAnim writes the eased value, WaitDone and LoopReset move the range for a delay or a
 * repetition, and FinishAtEnd writes the final value.
 */
#include "sprite_ui/tweens/SoundTweens.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "sprite_ui/tweens/TweenClassSupport.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

template <typename Derived> Derived* SoundTween<Derived>::Make()
{
    return NewTween<Derived>(Derived::kType);
}

template <typename Derived> void SoundTween<Derived>::Construct()
{
    KitAnimation::Construct();
    pingPong = false;
}

template <typename Derived>
Derived* SoundTween<Derived>::DoFrom(api::AudioSource* source, AnimMode startMode, float from, float value,
                                     Interpolator* easing, float startDuration, float startDelay,
                                     CompletionDelegate* onStart, CompletionDelegate* onCompleted)
{
    // The downcast relies on kType naming the kind whose pooled instances are of type Derived.
    auto* tween = static_cast<Derived*>(KitAnimationPump::GetAnimation(Derived::kType));
    tween->StartFrom(source, startMode, from, value, easing, startDuration, startDelay, onStart, onCompleted);
    return tween;
}

template <typename Derived>
Derived* SoundTween<Derived>::Do(api::AudioSource* source, AnimMode startMode, float value,
                                 Interpolator* easing, float startDuration, float startDelay,
                                 CompletionDelegate* onStart, CompletionDelegate* onCompleted)
{
    auto* tween = static_cast<Derived*>(KitAnimationPump::GetAnimation(Derived::kType));
    tween->StartCurrent(source, startMode, value, easing, startDuration, startDelay, onStart, onCompleted);
    return tween;
}

template <typename Derived>
void SoundTween<Derived>::StartFrom(api::AudioSource* source, AnimMode startMode, float from, float value,
                                    Interpolator* easing, float startDuration, float startDelay,
                                    CompletionDelegate* onStart, CompletionDelegate* onCompleted)
{
    if (!Exists(source))
        return;
    subject = source;
    mode = startMode;
    start = from;
    // By takes value as an offset, other modes as the target. From 0.2 with value 0.5, By gives
    // change 0.5 and end 0.7; otherwise change is 0.3 and end 0.5.
    change = mode == AnimMode::By ? value : value - from;
    end = change + start;
    BeginTiming(easing, startDuration, startDelay, onStart, onCompleted);
    // Without a delay the source takes its start value at once instead of at the first step. With
    // a delay it keeps its own value while waiting.
    if (mode == AnimMode::FromTo && delay == 0.0f)
        Derived::Write(subject, start);
    KitAnimationPump::get_Instance()->AddAnimation(this);
}

template <typename Derived>
void SoundTween<Derived>::StartCurrent(api::AudioSource* source, AnimMode startMode, float value,
                                       Interpolator* easing, float startDuration, float startDelay,
                                       CompletionDelegate* onStart, CompletionDelegate* onCompleted)
{
    // StartFrom checks too, but Read below runs while its arguments are evaluated, so a missing
    // source has to be caught here.
    if (!Exists(source))
        return;
    StartFrom(source, startMode, Derived::Read(source), value, easing, startDuration, startDelay, onStart,
              onCompleted);
}

template <typename Derived>
bool SoundTween<Derived>::Start(api::GameObject* gameObject, KitAnimationParams* parms)
{
    api::AudioSource* source = gameObject != nullptr ? gameObject->GetComponent<api::AudioSource>() : nullptr;
    if (!Exists(source))
        return false;
    TakeRepeatSettings(parms);
    // For FromTo the record holds start and target in floatVal and floatVal2. For other modes
    // floatVal is the target or offset, and the start is read from the source.
    const bool fromTo = parms->mode == AnimMode::FromTo;
    StartFrom(source, parms->mode, fromTo ? parms->floatVal : Derived::Read(source),
              fromTo ? parms->floatVal2 : parms->floatVal, GetInterpolator(parms->easing), parms->duration,
              parms->delay, nullptr, TransitionEndOf(parms));
    return true;
}

template <typename Derived> void SoundTween<Derived>::DoAnim()
{
    if (!Exists(subject))
    {
        Finish();
        return;
    }
    Derived::Write(subject, interpolator->Invoke(elapsed, start, change, absDuration));
}

template <typename Derived> void SoundTween<Derived>::FinishAtEnd()
{
    // Writes the stored end rather than a last eased value, so the result does not depend on where
    // the final step fell.
    if (Exists(subject))
        Derived::Write(subject, end);
    Finish();
}

template <typename Derived> void SoundTween<Derived>::LoopReset()
{
    if (mode != AnimMode::By || restartOnRepeat)
        return;
    // Each By repetition carries on from the last: a change of 0.3 from 0.2 runs to 0.5, then from
    // 0.5 to 0.8. Other modes replay the same range.
    start = end;
    end = start + change;
}

template <typename Derived> void SoundTween<Derived>::WaitDone()
{
    if (mode == AnimMode::FromTo || !Exists(subject))
        return;
    // The start was taken before the delay, and the source may have changed since. It is read
    // again and end moves with it, while change stays as computed.
    start = Derived::Read(subject);
    end = start + change;
}

float FadeAudio::Read(api::AudioSource* source)
{
    return source->get_volume();
}

void FadeAudio::Write(api::AudioSource* source, float value)
{
    source->set_volume(value);
}

float AnimatePitch::Read(api::AudioSource* source)
{
    return source->get_pitch();
}

void AnimatePitch::Write(api::AudioSource* source, float value)
{
    source->set_pitch(value);
}

namespace
{
template <typename T> void RegisterSoundTween(script_runtime::ImageBuilder& image, const char* name)
{
    auto builder = image.Class<T, KitAnimation>("", name);
    // Do and Start are each registered twice, with and without a from value, so scripts see
    // overloads told apart by their parameters.
    builder.template Field<&T::start>("start")
        .template Field<&T::subject>("subject")
        .template Field<&T::change>("change")
        .template Field<&T::end>("end")
        .template Constructor<&T::Construct>()
        .template Method<&T::DoFrom>("Do")
        .template Method<&T::Do>("Do")
        .template Method<&T::StartFrom>("Start")
        .template Method<&T::StartCurrent>("Start");
    RegisterInterpolatingOverrides<T>(builder);
}
} // namespace

void RegisterSoundTweens(script_runtime::ImageBuilder& image)
{
    RegisterSoundTween<FadeAudio>(image, "FadeAudio");
    RegisterSoundTween<AnimatePitch>(image, "AnimatePitch");
}

// The template's bodies are in this source file, so each kind is instantiated here for other
// sources to link against; a new kind needs its own line.
template struct SoundTween<FadeAudio>;
template struct SoundTween<AnimatePitch>;
} // namespace SpriteUI
