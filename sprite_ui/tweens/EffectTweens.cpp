/*
 * Moves an object's local position, scale or rotation around a resting value along a punch,
 * jitter, shake or oscillation curve, then puts the resting value back. Do and the
 * parameter-record Start both go through StartCurrent, which reads the current value, to
 * StartFrom, which fills the fields, begins the timing and hands the tween to the pump. From then
 * on KitAnimation::Step calls DoAnim, where the derived Evaluate computes a value from the
 * progress and WriteValue applies it, until FinishAtEnd restores the rest. These methods share the
 * derived fields start and subjectTransform, which must be set before any value is read or
 * written.
 */
#include "sprite_ui/tweens/EffectTweens.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/math/Quaternion.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "sprite_ui/tweens/TweenClassSupport.h"
#include "sprite_ui/tweens/TweenMessages.h"

#include <cmath>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// One full turn in radians, as the curves use it.
constexpr float kTurn = 6.2831855f;

// Rotation leaves the switch and is answered by the last return, so the function returns a value
// on every path.
constexpr TweenChange ChangeOf(EffectValue value)
{
    switch (value)
    {
    case EffectValue::Position:
        return TweenChange::Position;
    case EffectValue::Scale:
        return TweenChange::Scale;
    case EffectValue::Rotation:
        break;
    }
    return TweenChange::Rotation;
}
} // namespace

template <typename Derived, typename... Extra> Derived* EffectTween<Derived, Extra...>::Make()
{
    return NewTween<Derived>(Derived::kType);
}

template <typename Derived, typename... Extra> void EffectTween<Derived, Extra...>::Construct()
{
    KitAnimation::Construct();
    // The base constructor sets pingPong to true, so the effect's own default has to be written
    // after it.
    pingPong = Derived::kPingPong;
}

template <typename Derived, typename... Extra>
Derived* EffectTween<Derived, Extra...>::Do(api::GameObject* gameObject, CompletionDelegate* onStart,
                                            CompletionDelegate* onCompleted, api::Vector3 magnitude,
                                            Extra... extra, float startDuration, float startDelay)
{
    // The cast is unchecked: it relies on the pump handing out an instance of Derived for
    // Derived::kType.
    auto* tween = static_cast<Derived*>(KitAnimationPump::GetAnimation(Derived::kType));
    tween->StartCurrent(gameObject, onStart, onCompleted, magnitude, extra..., startDuration, startDelay);
    return tween;
}

template <typename Derived, typename... Extra>
void EffectTween<Derived, Extra...>::StartFrom(api::GameObject* gameObject, CompletionDelegate* onStart,
                                               CompletionDelegate* onCompleted, api::Vector3 from,
                                               api::Vector3 magnitude, Extra... extra, float startDuration,
                                               float startDelay)
{
    // The fields are filled before BeginTiming, because with a delay of zero the start callback
    // already runs inside that call and may look at the tween.
    Derived& self = Self();
    self.subject = gameObject;
    self.subjectTransform = gameObject->get_transform();
    self.start = from;
    // SetRest reads subjectTransform and start, so both are assigned first. It sends no change
    // message, so placing the object here is silent.
    SetRest();
    // With drawing on, a magnitude of (-5, 2, 0) becomes a random x between 1 and 5, with y still
    // 2 and z still 0. OscillateRotation turns it off and keeps the -5.
    self.magnitude = Derived::kDrawsNegatives ? DrawNegatives(magnitude) : magnitude;
    self.Store(extra...);
    mode = AnimMode::By;
    // The easing is null because the effects compute their curves directly from the linear
    // progress in Evaluate.
    BeginTiming(nullptr, startDuration, startDelay, onStart, onCompleted);
    // Comes before AddAnimation, so this tween has not yet been handed to the pump when the others
    // of its kind on the object are ended.
    KitAnimationPump::StopSubjectOfType(gameObject, Derived::kType, true);
    KitAnimationPump::get_Instance()->AddAnimation(this);
}

template <typename Derived, typename... Extra>
void EffectTween<Derived, Extra...>::StartCurrent(api::GameObject* gameObject, CompletionDelegate* onStart,
                                                  CompletionDelegate* onCompleted, api::Vector3 magnitude,
                                                  Extra... extra, float startDuration, float startDelay)
{
    if (gameObject == nullptr)
        return;
    // ReadValue, called among the arguments of the next line, goes through subjectTransform.
    // Without this assignment a pooled tween would read whatever transform its last use left
    // there.
    Self().subjectTransform = gameObject->get_transform();
    StartFrom(gameObject, onStart, onCompleted, ReadValue(), magnitude, extra..., startDuration, startDelay);
}

// Starts the effect from a parameter record, which must not be null. The result tells whether
// there was an object to start on.
template <typename Derived, typename... Extra>
bool EffectTween<Derived, Extra...>::Start(api::GameObject* gameObject, KitAnimationParams* parms)
{
    if (gameObject == nullptr)
        return false;
    // Replaces the kPingPong default with the record's own setting, along with the two other
    // repeat settings.
    TakeRepeatSettings(parms);
    CompletionDelegate* onCompleted = TransitionEndOf(parms);
    // RecordExtra gives an empty tuple for punches and jitter, vec2 for shakes and floatVal for
    // oscillations. Unpacking it with std::apply lets one body call StartCurrent with none or one
    // extra argument.
    std::apply(
        [&](Extra... extra) {
            StartCurrent(gameObject, nullptr, onCompleted, parms->vec, extra..., parms->duration,
                         parms->delay);
        },
        Derived::RecordExtra(parms));
    return true;
}

template <typename Derived, typename... Extra> void EffectTween<Derived, Extra...>::DoAnim()
{
    Derived& self = Self();
    // When the transform is gone there is nothing to restore, so the tween finishes without
    // SetRest. Finish clears running, which makes the calling Step return false.
    if (!Exists(self.subjectTransform))
    {
        Finish();
        return;
    }
    // For example, 0.5 elapsed of a duration of 2 gives a progress of 0.25. Step never comes here
    // with a zero duration, since that goes straight to FinishAtEnd, so the division is by a
    // positive number.
    self.current = self.Evaluate(elapsed / absDuration);
    WriteValue(self.current);
}

template <typename Derived, typename... Extra> void EffectTween<Derived, Extra...>::FinishAtEnd()
{
    Derived& self = Self();
    // A missing transform only skips the restoring. Finish still runs, so the completion callback
    // is called either way.
    if (Exists(self.subjectTransform))
    {
        SetRest();
        // SetRest sends no message itself, unlike WriteValue, so the last change has to be
        // announced here.
        BroadcastTweenChange(self.subjectTransform, ChangeOf(Derived::kValue));
    }
    Finish();
}

template <typename Derived, typename... Extra> ScriptingObject* EffectTween<Derived, Extra...>::GetSubject()
{
    return Self().subject;
}

// Step calls this when the start delay has run out. Reading the value again makes an object that
// was moved during the delay swing around its new place instead of the one read at the start.
template <typename Derived, typename... Extra> void EffectTween<Derived, Extra...>::WaitDone()
{
    if (Exists(Self().subjectTransform))
        Self().start = ReadValue();
}

template <typename Derived, typename... Extra>
api::Vector3 EffectTween<Derived, Extra...>::DrawNegatives(api::Vector3 value)
{
    // Separate statements fix the order of the draws. A component that is zero or positive takes
    // nothing from the random generator.
    value.x = DrawNegative(value.x);
    value.y = DrawNegative(value.y);
    value.z = DrawNegative(value.z);
    return value;
}

template <typename Derived, typename... Extra> float EffectTween<Derived, Extra...>::DrawNegative(float value)
{
    // -4 gives a random value from 1 to 4, while 0 and 3 come back unchanged.
    return value < 0.0f ? api::Random::Range(1.0f, -value) : value;
}

// Needs a live subjectTransform. The value is in the same local space that WriteValue and SetRest
// use, so what is read here can later serve as start.
template <typename Derived, typename... Extra> api::Vector3 EffectTween<Derived, Extra...>::ReadValue()
{
    api::Transform* transform = Self().subjectTransform;
    switch (Derived::kValue)
    {
    case EffectValue::Position:
        return transform->get_localPosition();
    case EffectValue::Scale:
        return transform->get_localScale();
    case EffectValue::Rotation:
        break;
    }
    return transform->get_localEulerAngles();
}

template <typename Derived, typename... Extra>
void EffectTween<Derived, Extra...>::WriteValue(api::Vector3 value)
{
    api::Transform* transform = Self().subjectTransform;
    switch (Derived::kValue)
    {
    case EffectValue::Position:
        transform->set_localPosition(value);
        break;
    case EffectValue::Scale:
        transform->set_localScale(value);
        break;
    case EffectValue::Rotation:
        transform->set_localRotation(api::Quaternion::Euler(value.x, value.y, value.z));
        break;
    }
    // Sent after the transform has been written, so a receiver that reads it finds the new value.
    BroadcastTweenChange(transform, ChangeOf(Derived::kValue));
}

// Puts start back without a message. Callers that want the change announced broadcast it
// themselves, as FinishAtEnd does.
template <typename Derived, typename... Extra> void EffectTween<Derived, Extra...>::SetRest()
{
    api::Transform* transform = Self().subjectTransform;
    const api::Vector3 rest = Self().start;
    switch (Derived::kValue)
    {
    case EffectValue::Position:
        transform->set_localPosition(rest);
        return;
    case EffectValue::Scale:
        transform->set_localScale(rest);
        return;
    case EffectValue::Rotation:
        break;
    }
    transform->set_localEulerAngles(rest);
}

template <typename Derived> api::Vector3 PunchEffect<Derived>::Evaluate(float p)
{
    progress = p;
    // The offset is added to start, not to the last value, so steps do not add up and uneven frame
    // times cause no drift. Each axis has its own magnitude but shares the progress.
    return {start.x + KitAnimation::Punch(magnitude.x, p), start.y + KitAnimation::Punch(magnitude.y, p),
            start.z + KitAnimation::Punch(magnitude.z, p)};
}

api::Vector3 JitterPosition::Evaluate(float p)
{
    progress = p;
    // The bound falls linearly: a magnitude of 10 at progress 0.25 leaves 7.5, so the offset on
    // that axis lies between -7.5 and 7.5.
    bound = {magnitude.x - p * magnitude.x, magnitude.y - p * magnitude.y, magnitude.z - p * magnitude.z};
    // Every call draws anew, so the same progress gives a different place each time. The separate
    // statements keep the draw order x, y, z, which an addition inside the return would leave less
    // plain.
    const float x = api::Random::Range(-bound.x, bound.x);
    const float y = api::Random::Range(-bound.y, bound.y);
    const float z = api::Random::Range(-bound.z, bound.z);
    return {start.x + x, start.y + y, start.z + z};
}

template <typename Derived> void ShakeEffect<Derived>::Store(api::Vector3 value)
{
    // The counts of periods follow the same rule as the magnitude: -3 becomes a random count from
    // 1 to 3, which need not be whole. The explicit this is needed because the base class depends
    // on the template parameter.
    oscillations = this->DrawNegatives(value);
}

template <typename Derived>
std::tuple<api::Vector3> ShakeEffect<Derived>::RecordExtra(KitAnimationParams* parms)
{
    // For shakes the record's vec holds the magnitude and vec2 the number of periods per axis.
    return {parms->vec2};
}

template <typename Derived> api::Vector3 ShakeEffect<Derived>::Evaluate(float p)
{
    // With 2 periods, a magnitude of 10 and progress 0.125, the sine is at its peak of 1 and the
    // damping is 0.875, giving an offset of 8.75. As the damping nears zero, a count that is not
    // whole still ends close to the rest.
    damping = 1.0f - p;
    phase = p * kTurn;
    return {start.x + std::sin(phase * oscillations.x) * magnitude.x * damping,
            start.y + std::sin(phase * oscillations.y) * magnitude.y * damping,
            start.z + std::sin(phase * oscillations.z) * magnitude.z * damping};
}

template <typename Derived> void OscillateEffect<Derived>::Store(float value)
{
    // Where negatives are kept, as in OscillateRotation, a negative count mirrors the sine, so the
    // swing begins in the opposite direction.
    oscillations = Derived::kDrawsNegatives ? this->DrawNegative(value) : value;
}

template <typename Derived> std::tuple<float> OscillateEffect<Derived>::RecordExtra(KitAnimationParams* parms)
{
    return {parms->floatVal};
}

template <typename Derived> api::Vector3 OscillateEffect<Derived>::Evaluate(float p)
{
    // One sine serves all axes, so the value moves along a straight line through start. With 2
    // periods it reaches start plus magnitude at progress 0.125. Nothing damps it: 1.25 periods
    // end near full magnitude, and FinishAtEnd then jumps back to the rest.
    sine = std::sin(oscillations * p * kTurn);
    return {start.x + sine * magnitude.x, start.y + sine * magnitude.y, start.z + sine * magnitude.z};
}

namespace
{
// The shared methods of an effect, after its fields.
template <typename T, typename Builder> void RegisterEffectMethods(Builder& builder)
{
    // Three methods share the script name Start and differ in their parameters. Only the one
    // taking a parameter record is virtual, as it overrides the base's abstract Start.
    builder.template Constructor<&T::Construct>()
        .template Method<&T::Do>("Do")
        .template Method<&T::StartFrom>("Start")
        .template Method<&T::StartCurrent>("Start")
        .template VirtualMethod<&T::Start>("Start")
        .template VirtualMethod<&T::DoAnim>("DoAnim")
        .template VirtualMethod<&T::FinishAtEnd>("FinishAtEnd")
        .template VirtualMethod<&T::GetSubject>("GetSubject")
        .template VirtualMethod<&T::WaitDone>("WaitDone");
}

template <typename T> void RegisterPunch(script_runtime::ImageBuilder& image, const char* name)
{
    auto builder = image.Class<T, KitAnimation>("", name);
    // The fields are listed in the order the struct declares them, as in the other registrations
    // below.
    builder.template Field<&T::start>("start")
        .template Field<&T::magnitude>("magnitude")
        .template Field<&T::subject>("subject")
        .template Field<&T::subjectTransform>("subjectTransform")
        .template Field<&T::current>("current")
        .template Field<&T::progress>("progress");
    RegisterEffectMethods<T>(builder);
}

template <typename T> void RegisterShake(script_runtime::ImageBuilder& image, const char* name)
{
    auto builder = image.Class<T, KitAnimation>("", name);
    builder.template Field<&T::start>("start")
        .template Field<&T::magnitude>("magnitude")
        .template Field<&T::oscillations>("oscillations")
        .template Field<&T::subject>("subject")
        .template Field<&T::subjectTransform>("subjectTransform")
        .template Field<&T::current>("current")
        .template Field<&T::phase>("phase")
        .template Field<&T::damping>("damping");
    RegisterEffectMethods<T>(builder);
}

template <typename T> void RegisterOscillate(script_runtime::ImageBuilder& image, const char* name)
{
    auto builder = image.Class<T, KitAnimation>("", name);
    builder.template Field<&T::start>("start")
        .template Field<&T::magnitude>("magnitude")
        .template Field<&T::oscillations>("oscillations")
        .template Field<&T::subject>("subject")
        .template Field<&T::subjectTransform>("subjectTransform")
        .template Field<&T::current>("current")
        .template Field<&T::sine>("sine");
    RegisterEffectMethods<T>(builder);
}
} // namespace

void RegisterEffectTweens(script_runtime::ImageBuilder& image)
{
    RegisterPunch<PunchPosition>(image, "PunchPosition");
    // Jitter is the only effect with a bound field, so it is registered in place instead of
    // through one of the helpers.
    auto jitter = image.Class<JitterPosition, KitAnimation>("", "JitterPosition");
    jitter.Field<&JitterPosition::start>("start")
        .Field<&JitterPosition::magnitude>("magnitude")
        .Field<&JitterPosition::subject>("subject")
        .Field<&JitterPosition::subjectTransform>("subjectTransform")
        .Field<&JitterPosition::bound>("bound")
        .Field<&JitterPosition::current>("current")
        .Field<&JitterPosition::progress>("progress");
    RegisterEffectMethods<JitterPosition>(jitter);
    RegisterShake<ShakePosition>(image, "ShakePosition");
    RegisterOscillate<OscillatePosition>(image, "OscillatePosition");
    RegisterPunch<PunchScale>(image, "PunchScale");
    RegisterPunch<PunchRotation>(image, "PunchRotation");
    RegisterOscillate<OscillateRotation>(image, "OscillateRotation");
    RegisterShake<ShakeRotation>(image, "ShakeRotation");
}

// The template bodies are in this source file, so other sources can link only to the
// instantiations listed here. A new effect needs its own lines, with the same extra type its base
// passes to EffectTween: a vector for shakes, a float for oscillations.
template struct EffectTween<PunchPosition>;
template struct EffectTween<PunchScale>;
template struct EffectTween<PunchRotation>;
template struct EffectTween<JitterPosition>;
template struct EffectTween<ShakePosition, api::Vector3>;
template struct EffectTween<ShakeRotation, api::Vector3>;
template struct EffectTween<OscillatePosition, float>;
template struct EffectTween<OscillateRotation, float>;
template struct PunchEffect<PunchPosition>;
template struct PunchEffect<PunchScale>;
template struct PunchEffect<PunchRotation>;
template struct ShakeEffect<ShakePosition>;
template struct ShakeEffect<ShakeRotation>;
template struct OscillateEffect<OscillatePosition>;
template struct OscillateEffect<OscillateRotation>;
} // namespace SpriteUI
