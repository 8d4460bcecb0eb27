#pragma once
#include "script_api/delegates/Delegate.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct KitAnimation;
struct KitAnimationParams;

// The tween kinds, one per tween class; the key of the pump's pools.
enum class AnimType : int32_t
{
    PlayAnimClip = 0,
    FadeSprite = 1,
    FadeMaterial = 2,
    FadeText = 3,
    AnimatePosition = 4,
    PunchPosition = 5,
    JitterPosition = 6,
    ShakePosition = 7,
    OscillatePosition = 8,
    AnimateScale = 9,
    PunchScale = 10,
    AnimateRotation = 11,
    PunchRotation = 12,
    OscillateRotation = 13,
    ShakeRotation = 14,
    FadeAudio = 15,
    AnimatePitch = 16,
    AnimateScreenPosition = 17,
    FadeSpriteAlpha = 18,
    FadeTextAlpha = 19,
    AnimateEulerAngles = 20,
};

// How a start's values are read: By a change added to the current value, To a destination from the current
// value, FromTo a destination from a given start.
enum class AnimMode : int32_t
{
    By = 0,
    To = 1,
    FromTo = 2,
};

// The easing curves GetInterpolator knows (0 to 41) and Punch (42), the shake curve, which has another
// signature: GetInterpolator gives Linear for it as for any other value.
enum class EasingType : int32_t
{
    Linear = 0,
    BackIn,
    BackOut,
    BackInOut,
    BackOutIn,
    BounceIn,
    BounceOut,
    BounceInOut,
    BounceOutIn,
    CircularIn,
    CircularOut,
    CircularInOut,
    CircularOutIn,
    CubicIn,
    CubicOut,
    CubicInOut,
    CubicOutIn,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    ElasticOutIn,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    ExponentialOutIn,
    QuadraticIn,
    QuadraticOut,
    QuadraticInOut,
    QuadraticOutIn,
    QuarticIn,
    QuarticOut,
    QuarticInOut,
    QuarticOutIn,
    QuinticIn,
    QuinticOut,
    QuinticInOut,
    QuinticOutIn,
    SinusoidalIn,
    SinusoidalOut,
    SinusoidalInOut,
    SinusoidalOutIn,
    Spring,
    Punch,
};

// A tween's start and completion callbacks: (tween) → nothing.
struct CompletionDelegate : OxlenEngine::Delegate
{
    void Invoke(KitAnimation* animation);
};

using EasingFunction = float (*)(float t, float b, float c, float d);

// An easing function: (time, start, change, duration) → value.
struct Interpolator : OxlenEngine::Delegate
{
    // A single delegate made by GetInterpolator calls its curve directly (no boxing); others go through the
    // delegate's invocation.
    float Invoke(float t, float b, float c, float d);
    // The curve a single delegate made by GetInterpolator calls; null for any other delegate.
    EasingFunction DirectCurve() const;
};

// The base of the kit's tweens: the timing (delay, duration, loops, ping-pong, pause, callbacks), stepped by
// the pump on real time; the subclass writes the value. An item of the pump's pooled lists.
struct KitAnimation : ScriptingObject
{
    AnimType animType;
    bool pingPong;
    bool repeatDelay;
    bool restartOnRepeat;
    bool running;
    bool paused;
    ScriptingObject* data;
    AnimMode mode;
    float direction;
    float elapsed;
    float waitLeft;
    float delay;
    float duration;
    float absDuration;
    CompletionDelegate* completedDelegate;
    CompletionDelegate* startDelegate;
    Interpolator* interpolator;
    KitAnimation* prev;
    KitAnimation* next;

    // pingPong on, direction +1.
    void Construct();

    // The virtual operations in slot order.
    virtual bool Start(OxlenEngine::GameObject* subject, KitAnimationParams* parms) = 0;
    virtual void DoAnim() = 0;
    // The five steps; a DoAnim that finished the tween (its subject is gone) makes it answer false, so that
    // the pump takes it out.
    virtual bool Step(float timeDelta);
    virtual void Stop();
    virtual void FinishAtEnd() { Finish(); }
    virtual void LoopReset() {}
    virtual ScriptingObject* GetSubject() = 0;
    virtual void WaitDone() {}

    // The pump's stop of this tween at its final value.
    void End();
    // running and paused off, then the completion callback (the pump removes the tween).
    void Finish();
    // Run by every start before the pump takes the tween: the start callback fires at once for no delay.
    void ResetTiming();
    // A start's easing, duration, delay and callbacks stored, then ResetTiming.
    void BeginTiming(Interpolator* easing, float startDuration, float startDelay, CompletionDelegate* onStart,
                     CompletionDelegate* onCompleted);
    // A start from a record takes its pingPong, restartOnRepeat and repeatDelay.
    void TakeRepeatSettings(KitAnimationParams* parms);
    void Clear();
    void ClearCallbacks();
    void ResetForPool();

    ScriptingObject* get_Data() { return data; }
    void set_Data(ScriptingObject* value) { data = value; }
    bool get_Paused() { return paused; }
    // Stores the value while running; a tween that is not running stays unpaused.
    void set_Paused(bool value) { paused = running && value; }
    float get_Duration() { return duration; }
    float get_Wait() { return waitLeft; }
    AnimMode get_Mode() { return mode; }
    CompletionDelegate* get_CompletedDelegate() { return completedDelegate; }
    void set_CompletedDelegate(CompletionDelegate* value) { completedDelegate = value; }
    CompletionDelegate* get_StartDelegate() { return startDelegate; }
    void set_StartDelegate(CompletionDelegate* value) { startDelegate = value; }

    KitAnimation* get_prev() const { return prev; }
    void set_prev(KitAnimation* value) { prev = value; }
    KitAnimation* get_next() const { return next; }
    void set_next(KitAnimation* value) { next = value; }

    // A new interpolator for the curve (Linear for any value outside 0 to 41).
    static Interpolator* GetInterpolator(EasingType type);
    // The curve GetInterpolator binds for the value.
    static EasingFunction EasingFunctionOf(EasingType type);

    // The easing curves (t time, b start, c change, d duration).
    static float Linear(float t, float b, float c, float d);
    static float BackIn(float t, float b, float c, float d);
    static float BackOut(float t, float b, float c, float d);
    static float BackInOut(float t, float b, float c, float d);
    static float BackOutIn(float t, float b, float c, float d);
    static float BackInS(float t, float b, float c, float d, float s);
    static float BackOutS(float t, float b, float c, float d, float s);
    static float BackInOutS(float t, float b, float c, float d, float s);
    static float BackOutInS(float t, float b, float c, float d, float s);
    static float BounceIn(float t, float b, float c, float d);
    static float BounceOut(float t, float b, float c, float d);
    static float BounceInOut(float t, float b, float c, float d);
    static float BounceOutIn(float t, float b, float c, float d);
    static float CircularIn(float t, float b, float c, float d);
    static float CircularOut(float t, float b, float c, float d);
    static float CircularInOut(float t, float b, float c, float d);
    static float CircularOutIn(float t, float b, float c, float d);
    static float CubicIn(float t, float b, float c, float d);
    static float CubicOut(float t, float b, float c, float d);
    static float CubicInOut(float t, float b, float c, float d);
    static float CubicOutIn(float t, float b, float c, float d);
    static float ElasticIn(float t, float b, float c, float d);
    static float ElasticOut(float t, float b, float c, float d);
    static float ElasticInOut(float t, float b, float c, float d);
    static float ElasticOutIn(float t, float b, float c, float d);
    static float ElasticInAP(float t, float b, float c, float d, float a, float p);
    static float ElasticOutAP(float t, float b, float c, float d, float a, float p);
    static float ElasticInOutAP(float t, float b, float c, float d, float a, float p);
    static float ElasticOutInAP(float t, float b, float c, float d, float a, float p);
    static float ExponentialIn(float t, float b, float c, float d);
    static float ExponentialOut(float t, float b, float c, float d);
    static float ExponentialInOut(float t, float b, float c, float d);
    static float ExponentialOutIn(float t, float b, float c, float d);
    static float QuadraticIn(float t, float b, float c, float d);
    static float QuadraticOut(float t, float b, float c, float d);
    static float QuadraticInOut(float t, float b, float c, float d);
    static float QuadraticOutIn(float t, float b, float c, float d);
    static float QuarticIn(float t, float b, float c, float d);
    static float QuarticOut(float t, float b, float c, float d);
    static float QuarticInOut(float t, float b, float c, float d);
    static float QuarticOutIn(float t, float b, float c, float d);
    static float QuinticIn(float t, float b, float c, float d);
    static float QuinticOut(float t, float b, float c, float d);
    static float QuinticInOut(float t, float b, float c, float d);
    static float QuinticOutIn(float t, float b, float c, float d);
    static float SinusoidalIn(float t, float b, float c, float d);
    static float SinusoidalOut(float t, float b, float c, float d);
    static float SinusoidalInOut(float t, float b, float c, float d);
    static float SinusoidalOutIn(float t, float b, float c, float d);
    static float Spring(float t, float b, float c, float d);
    // The shake curve: 0 at progress 0 and 1, a decaying sine between.
    static float Punch(float amplitude, float value);
};

// Registers KitAnimation with its nested enumerations and delegates, the pooled lists of tweens and the
// easing curves.
void RegisterKitAnimation(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
