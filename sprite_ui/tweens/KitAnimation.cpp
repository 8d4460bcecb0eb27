/*
 * Keeps the clock of a tween and calls its hooks and callbacks at the right moments. BeginTiming
 * stores the settings and resets the clock; Step then counts down the delay, advances the elapsed
 * time and either draws through DoAnim, turns a loop around or finishes. A negative duration means
 * an endless loop of that length. The file also wraps easing curves as script delegates, with a
 * direct route for native callers, and registers the class, its enumerations and delegates with
 * the script runtime.
 */
#include "sprite_ui/tweens/KitAnimation.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/delegates/DelegateClass.h"
#include "sprite_ui/support/PooledListRegistration.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "sprite_ui/tweens/KitAnimationPump.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// Calls an easing curve with the script arguments of Interpolator.Invoke.
ScriptingObject* EasingThunk(void* function, void** arguments)
{
    // Each argument is a pointer to a float, in the order t, b, c, d that Interpolator::Invoke
    // builds.
    const float value = reinterpret_cast<EasingFunction>(function)(
        *static_cast<float*>(arguments[0]), *static_cast<float*>(arguments[1]),
        *static_cast<float*>(arguments[2]), *static_cast<float*>(arguments[3]));
    // The generic delegate route returns an object, so the float is boxed here and unboxed again
    // in Interpolator::Invoke.
    return script_runtime::BoxValue(value);
}
} // namespace

void CompletionDelegate::Invoke(KitAnimation* animation)
{
    // The animation is a reference, so its pointer goes into the array as it is. The floats of
    // Interpolator::Invoke are values and are passed by address.
    void* arguments[] = {animation};
    InvokeWithArguments(arguments);
}

float Interpolator::Invoke(float t, float b, float c, float d)
{
    // A plain native curve is called directly, which saves the argument array and the boxing.
    // Other delegates, such as script methods, take the general route below.
    if (const EasingFunction curve = DirectCurve())
        return curve(t, b, c, d);
    void* arguments[] = {&t, &b, &c, &d};
    return script_runtime::Unbox<float>(InvokeWithArguments(arguments));
}

EasingFunction Interpolator::DirectCurve() const
{
    // Both tests are needed. An invocation list means several targets, and only with EasingThunk
    // is the native function known to have the easing signature; calling another through this cast
    // would be undefined.
    if (m_InvocationList == nullptr && m_NativeThunk == reinterpret_cast<void*>(&EasingThunk))
        return reinterpret_cast<EasingFunction>(m_NativeFunction);
    return nullptr;
}

void KitAnimation::Construct()
{
    // Defaults for a new tween. Derived constructors call this first and may then change pingPong.
    pingPong = true;
    direction = 1.0f;
}

// Advances the tween by timeDelta and answers whether it is still going; false means it has
// finished.
bool KitAnimation::Step(float timeDelta)
{
    // A paused tween counts as alive, but neither its wait nor its elapsed time moves.
    if (paused)
        return true;
    if (waitLeft > 0.0f)
    {
        waitLeft -= timeDelta;
        if (waitLeft >= 0.0f)
            return true;
        // The start callback comes before WaitDone, so a change it makes to the object is seen
        // when WaitDone reads the current value again, as the effects do.
        if (startDelegate != nullptr)
            startDelegate->Invoke(this);
        // The time beyond the wait is not lost: with 0.1 left and a step of 0.25, waitLeft becomes
        // -0.15 and the animation itself advances by 0.15.
        timeDelta = -waitLeft;
        WaitDone();
    }
    // On the way back of a ping-pong the direction is -1, so elapsed falls towards zero.
    elapsed += timeDelta * direction;
    if (elapsed >= 0.0f && elapsed < absDuration)
    {
        DoAnim();
        // DoAnim can end the tween itself, for example when its transform is gone, so running is
        // read after the call.
        return running;
    }
    // A duration of zero or more plays once. Zero fails the range test above at once and ends here
    // on the first step past the delay.
    if (duration >= 0.0f)
    {
        FinishAtEnd();
        return false;
    }
    if (!pingPong)
    {
        // With a repeat delay the start callback is left to the wait block, which calls it when
        // the wait runs out. Calling it here too would announce the repetition twice.
        if (repeatDelay)
            waitLeft = delay;
        else if (startDelegate != nullptr)
            startDelegate->Invoke(this);
        LoopReset();
        // Subtracting instead of zeroing keeps the overshoot: with a length of 2, an elapsed time
        // of 2.3 goes on at 0.3.
        elapsed -= absDuration;
    }
    else if (elapsed >= absDuration)
    {
        direction = -1.0f;
        // Mirrors the overshoot at the far end: with a length of 2, 2.3 becomes 1.7. Turning here
        // is half a cycle, so there is no callback and no delay.
        elapsed = absDuration - (elapsed - absDuration);
    }
    else
    {
        // At the near end a repeat delay starts in full and the time run past the start is dropped.
        if (repeatDelay)
        {
            waitLeft = delay;
            elapsed = 0.0f;
        }
        else
        {
            if (startDelegate != nullptr)
                startDelegate->Invoke(this);
            // Mirrors the overshoot at the near end, so -0.3 becomes 0.3 on the way forward.
            elapsed = -elapsed;
        }
        direction = 1.0f;
    }
    // Draws in the same step as the turn, so the object does not stay for a frame at its last
    // value before it.
    DoAnim();
    return running;
}

void KitAnimation::Stop()
{
    // Stopping goes through the pump, as End does, rather than just clearing flags here.
    KitAnimationPump::StopAnimation(this);
}

void KitAnimation::End()
{
    KitAnimationPump::StopAnimationAtEnd(this, true);
}

void KitAnimation::Finish()
{
    // The flags are cleared before the callback, so the callback sees a tween that is no longer
    // running or paused.
    running = false;
    paused = false;
    if (completedDelegate != nullptr)
        completedDelegate->Invoke(this);
}

void KitAnimation::ResetTiming()
{
    waitLeft = delay;
    // Step enters its wait block only for a positive wait, so without a delay the start callback
    // has to be called here. It runs before the clock fields below are reset.
    if (delay == 0.0f && startDelegate != nullptr)
        startDelegate->Invoke(this);
    // The sign of duration only marks a loop. The length used for the range test and the progress
    // is positive, so -2 gives 2.
    absDuration = duration < 0.0f ? -duration : duration;
    direction = 1.0f;
    elapsed = 0.0f;
    paused = false;
}

void KitAnimation::BeginTiming(Interpolator* easing, float startDuration, float startDelay,
                               CompletionDelegate* onStart, CompletionDelegate* onCompleted)
{
    // May be null for tweens that need no easing, such as the effects.
    interpolator = easing;
    duration = startDuration;
    delay = startDelay;
    startDelegate = onStart;
    completedDelegate = onCompleted;
    // Comes last because ResetTiming reads the delay, the duration and the start callback stored
    // above.
    ResetTiming();
}

void KitAnimation::TakeRepeatSettings(KitAnimationParams* parms)
{
    // These replace whatever the constructor or an earlier use left, so parms must not be null.
    pingPong = parms->pingPong;
    restartOnRepeat = parms->restartOnRepeat;
    repeatDelay = parms->repeatDelay;
}

void KitAnimation::Clear()
{
    // Ends the tween without calling the completion callback, unlike Finish, and then drops the
    // callbacks.
    running = false;
    ClearCallbacks();
}

void KitAnimation::ClearCallbacks()
{
    // Lets go of the user's object and delegates, so a tween kept for later use does not hold on
    // to them or call them.
    data = nullptr;
    completedDelegate = nullptr;
    startDelegate = nullptr;
}

void KitAnimation::ResetForPool()
{
    restartOnRepeat = false;
    pingPong = true;
    ClearCallbacks();
}

Interpolator* KitAnimation::GetInterpolator(EasingType type)
{
    // Pairing the curve with EasingThunk is what DirectCurve looks for, so delegates made here can
    // be called directly by native code.
    return static_cast<Interpolator*>(
        api::Delegate::FromNativeFunction(script_runtime::ClassOf<Interpolator>(),
                                          reinterpret_cast<void*>(EasingFunctionOf(type)), &EasingThunk));
}

void RegisterKitAnimation(script_runtime::ImageBuilder& image)
{
    // Registered ahead of the class, which names this interface in its Implements call.
    RegisterPooledListItemInterface<KitAnimation>(image, "KitAnimation");
    // Keeps the class that the chain returns, since the nested types below need it as their
    // parent. Curves ending in S or AP are registered under the same script names as the plain
    // ones and differ in their parameters.
    ScriptingClass* animation =
        image
            .Class<KitAnimation, ScriptingObject>("", "KitAnimation",
                                                  kTypeAttributePublic | kTypeAttributeAbstract)
            .Implements(script_runtime::ClassOf<IPooledListItem<KitAnimation>>())
            .Field<&KitAnimation::animType>("animType", kFieldAttributePrivate)
            .Field<&KitAnimation::pingPong>("pingPong")
            .Field<&KitAnimation::repeatDelay>("repeatDelay")
            .Field<&KitAnimation::restartOnRepeat>("restartOnRepeat")
            .Field<&KitAnimation::running>("running", kFieldAttributePrivate)
            .Field<&KitAnimation::paused>("paused", kFieldAttributePrivate)
            .Field<&KitAnimation::data>("data", kFieldAttributePrivate)
            .Field<&KitAnimation::mode>("mode", kFieldAttributePrivate)
            .Field<&KitAnimation::direction>("direction", kFieldAttributePrivate)
            .Field<&KitAnimation::elapsed>("elapsed", kFieldAttributePrivate)
            .Field<&KitAnimation::waitLeft>("waitLeft", kFieldAttributePrivate)
            .Field<&KitAnimation::delay>("delay", kFieldAttributePrivate)
            .Field<&KitAnimation::duration>("duration", kFieldAttributePrivate)
            .Field<&KitAnimation::absDuration>("absDuration", kFieldAttributePrivate)
            .Field<&KitAnimation::completedDelegate>("completedDelegate", kFieldAttributePrivate)
            .Field<&KitAnimation::startDelegate>("startDelegate", kFieldAttributePrivate)
            .Field<&KitAnimation::interpolator>("interpolator", kFieldAttributePrivate)
            .Field<&KitAnimation::prev>("prev", kFieldAttributePrivate)
            .Field<&KitAnimation::next>("next", kFieldAttributePrivate)
            .Constructor<&KitAnimation::Construct>()
            .AbstractMethod<bool(api::GameObject*, KitAnimationParams*)>("Start")
            .AbstractMethod<void()>("DoAnim")
            .VirtualMethod<&KitAnimation::Step>("Step")
            .VirtualMethod<&KitAnimation::Stop>("Stop")
            .VirtualMethod<&KitAnimation::FinishAtEnd>("FinishAtEnd")
            .VirtualMethod<&KitAnimation::LoopReset>("LoopReset")
            .AbstractMethod<ScriptingObject*()>("GetSubject")
            .VirtualMethod<&KitAnimation::WaitDone>("WaitDone")
            .Method<&KitAnimation::End>("End")
            .Method<&KitAnimation::Finish>("Finish")
            .Method<&KitAnimation::ResetTiming>("ResetTiming")
            .Method<&KitAnimation::Clear>("Clear")
            .Method<&KitAnimation::ClearCallbacks>("ClearCallbacks")
            .Method<&KitAnimation::ResetForPool>("ResetForPool")
            .Method<&KitAnimation::get_Data>("get_Data")
            .Method<&KitAnimation::set_Data>("set_Data")
            .Method<&KitAnimation::get_Paused>("get_Paused")
            .Method<&KitAnimation::set_Paused>("set_Paused")
            .Method<&KitAnimation::get_Duration>("get_Duration")
            .Method<&KitAnimation::get_Wait>("get_Wait")
            .Method<&KitAnimation::get_Mode>("get_Mode")
            .Method<&KitAnimation::get_CompletedDelegate>("get_CompletedDelegate")
            .Method<&KitAnimation::set_CompletedDelegate>("set_CompletedDelegate")
            .Method<&KitAnimation::get_StartDelegate>("get_StartDelegate")
            .Method<&KitAnimation::set_StartDelegate>("set_StartDelegate")
            .Method<&KitAnimation::get_prev>("get_prev")
            .Method<&KitAnimation::set_prev>("set_prev")
            .Method<&KitAnimation::get_next>("get_next")
            .Method<&KitAnimation::set_next>("set_next")
            .Method<&KitAnimation::GetInterpolator>("GetInterpolator")
            .Method<&KitAnimation::Linear>("Linear")
            .Method<&KitAnimation::BackIn>("BackIn")
            .Method<&KitAnimation::BackOut>("BackOut")
            .Method<&KitAnimation::BackInOut>("BackInOut")
            .Method<&KitAnimation::BackOutIn>("BackOutIn")
            .Method<&KitAnimation::BackInS>("BackIn")
            .Method<&KitAnimation::BackOutS>("BackOut")
            .Method<&KitAnimation::BackInOutS>("BackInOut")
            .Method<&KitAnimation::BackOutInS>("BackOutIn")
            .Method<&KitAnimation::BounceIn>("BounceIn")
            .Method<&KitAnimation::BounceOut>("BounceOut")
            .Method<&KitAnimation::BounceInOut>("BounceInOut")
            .Method<&KitAnimation::BounceOutIn>("BounceOutIn")
            .Method<&KitAnimation::CircularIn>("CircularIn")
            .Method<&KitAnimation::CircularOut>("CircularOut")
            .Method<&KitAnimation::CircularInOut>("CircularInOut")
            .Method<&KitAnimation::CircularOutIn>("CircularOutIn")
            .Method<&KitAnimation::CubicIn>("CubicIn")
            .Method<&KitAnimation::CubicOut>("CubicOut")
            .Method<&KitAnimation::CubicInOut>("CubicInOut")
            .Method<&KitAnimation::CubicOutIn>("CubicOutIn")
            .Method<&KitAnimation::ElasticIn>("ElasticIn")
            .Method<&KitAnimation::ElasticOut>("ElasticOut")
            .Method<&KitAnimation::ElasticInOut>("ElasticInOut")
            .Method<&KitAnimation::ElasticOutIn>("ElasticOutIn")
            .Method<&KitAnimation::ElasticInAP>("ElasticIn")
            .Method<&KitAnimation::ElasticOutAP>("ElasticOut")
            .Method<&KitAnimation::ElasticInOutAP>("ElasticInOut")
            .Method<&KitAnimation::ElasticOutInAP>("ElasticOutIn")
            .Method<&KitAnimation::ExponentialIn>("ExponentialIn")
            .Method<&KitAnimation::ExponentialOut>("ExponentialOut")
            .Method<&KitAnimation::ExponentialInOut>("ExponentialInOut")
            .Method<&KitAnimation::ExponentialOutIn>("ExponentialOutIn")
            .Method<&KitAnimation::QuadraticIn>("QuadraticIn")
            .Method<&KitAnimation::QuadraticOut>("QuadraticOut")
            .Method<&KitAnimation::QuadraticInOut>("QuadraticInOut")
            .Method<&KitAnimation::QuadraticOutIn>("QuadraticOutIn")
            .Method<&KitAnimation::QuarticIn>("QuarticIn")
            .Method<&KitAnimation::QuarticOut>("QuarticOut")
            .Method<&KitAnimation::QuarticInOut>("QuarticInOut")
            .Method<&KitAnimation::QuarticOutIn>("QuarticOutIn")
            .Method<&KitAnimation::QuinticIn>("QuinticIn")
            .Method<&KitAnimation::QuinticOut>("QuinticOut")
            .Method<&KitAnimation::QuinticInOut>("QuinticInOut")
            .Method<&KitAnimation::QuinticOutIn>("QuinticOutIn")
            .Method<&KitAnimation::SinusoidalIn>("SinusoidalIn")
            .Method<&KitAnimation::SinusoidalOut>("SinusoidalOut")
            .Method<&KitAnimation::SinusoidalInOut>("SinusoidalInOut")
            .Method<&KitAnimation::SinusoidalOutIn>("SinusoidalOutIn")
            .Method<&KitAnimation::Spring>("Spring")
            .Method<&KitAnimation::Punch>("Punch")
            .Get();
    image.Enum<AnimType>("", "AnimType").NestedIn(animation);
    image.Enum<AnimMode>("", "AnimMode").NestedIn(animation);
    image.Enum<EasingType>("", "EasingType").NestedIn(animation);
    api::RegisterDelegateClass<CompletionDelegate>(image, "", "CompletionDelegate").NestedIn(animation);
    api::RegisterDelegateClass<Interpolator>(image, "", "Interpolator").NestedIn(animation);
    // The list type is registered after the item class it holds.
    RegisterPooledListOf<KitAnimation>(image, "KitAnimation");
}
} // namespace SpriteUI
