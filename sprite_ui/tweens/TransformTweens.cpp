/*
 * Tweens a game object's local position, Euler angles, scale, screen position and rotation. The
 * first four share VectorTween, which eases three components and leaves binding, reading and
 * writing the target to Derived; AnimateRotation follows the same course with quaternions and a
 * slerp. Each start stores start, change and end, sets the timing and adds the tween to the pump.
 * After that DoAnim writes the value for the elapsed time, WaitDone and LoopReset shift the range,
 * and FinishAtEnd writes the end. Regular writes also broadcast the kind of change.
 */
#include "sprite_ui/tweens/TransformTweens.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/debug/Debug.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/support/KitCameras.h"
#include "sprite_ui/support/KitObjects.h"
#include "sprite_ui/text/KitScreenPlacement.h"
#include "sprite_ui/tweens/KitAnimationParams.h"
#include "sprite_ui/tweens/KitAnimationPump.h"
#include "sprite_ui/tweens/KitTransition.h"
#include "sprite_ui/tweens/TweenClassSupport.h"
#include "sprite_ui/tweens/TweenMessages.h"
#include "sprite_ui/tweens/TweenTexts.h"

#include <string>
#include <type_traits>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
api::Vector3 Add(api::Vector3 a, api::Vector3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

api::Vector3 Subtract(api::Vector3 a, api::Vector3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Plain component sums, not a composition of rotations. With the matching Subtract they satisfy
// start + (target - start) = target, which is how end is formed.
api::Quaternion Add(api::Quaternion a, api::Quaternion b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

api::Quaternion Subtract(api::Quaternion a, api::Quaternion b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}

} // namespace

template <typename Derived, typename Target> Derived* VectorTween<Derived, Target>::Make()
{
    return NewTween<Derived>(Derived::kType);
}

template <typename Derived, typename Target>
Derived* VectorTween<Derived, Target>::DoFrom(api::GameObject* subject, AnimMode mode, api::Vector3 from,
                                              api::Vector3 value, Interpolator* easing, float duration,
                                              float delay, CompletionDelegate* startDelegate,
                                              CompletionDelegate* completedDelegate)
{
    // The downcast holds as long as the pump answers Derived::kType with an instance of Derived.
    auto* tween = static_cast<Derived*>(KitAnimationPump::GetAnimation(Derived::kType));
    tween->StartFrom(subject, mode, from, value, easing, duration, delay, startDelegate, completedDelegate);
    return tween;
}

template <typename Derived, typename Target>
Derived* VectorTween<Derived, Target>::Do(api::GameObject* subject, AnimMode mode, api::Vector3 value,
                                          Interpolator* easing, float duration, float delay,
                                          CompletionDelegate* startDelegate,
                                          CompletionDelegate* completedDelegate)
{
    auto* tween = static_cast<Derived*>(KitAnimationPump::GetAnimation(Derived::kType));
    tween->StartCurrent(subject, mode, value, easing, duration, delay, startDelegate, completedDelegate);
    return tween;
}

template <typename Derived, typename Target>
void VectorTween<Derived, Target>::StartFrom(api::GameObject* gameObject, AnimMode startMode,
                                             api::Vector3 from, api::Vector3 value, Interpolator* easing,
                                             float startDuration, float startDelay,
                                             CompletionDelegate* onStart, CompletionDelegate* onCompleted)
{
    subject = gameObject;
    // The object must not be null here, since binding reads through it; StartCurrent and the
    // record-driven Start check that first. If binding fails, the tween never reaches the pump and
    // its range and timing stay untouched.
    if (!BindTarget(gameObject))
        return;
    start = from;
    mode = startMode;
    // Outside By, value is the target: from 2 to 5 gives change 3. What By means is up to Derived,
    // because scale treats value as a factor rather than an offset.
    change = mode == AnimMode::By ? Derived::ChangeBy(from, value) : Subtract(value, from);
    end = Add(start, change);
    BeginTiming(easing, startDuration, startDelay, onStart, onCompleted);
    // Shows the start value at once when there is no delay to sit through. The call goes through
    // Derived so that a kind can replace WriteStart, as the screen position does.
    if (mode == AnimMode::FromTo && delay == 0.0f)
        static_cast<Derived*>(this)->WriteStart();
    KitAnimationPump::get_Instance()->AddAnimation(this);
}

template <typename Derived, typename Target>
void VectorTween<Derived, Target>::StartCurrent(api::GameObject* gameObject, AnimMode startMode,
                                                api::Vector3 value, Interpolator* easing, float startDuration,
                                                float startDelay, CompletionDelegate* onStart,
                                                CompletionDelegate* onCompleted)
{
    // Bound here as well as in StartFrom, because Read needs the target before StartFrom is
    // entered.
    if (gameObject == nullptr || !BindTarget(gameObject))
        return;
    StartFrom(gameObject, startMode, Read(), value, easing, startDuration, startDelay, onStart, onCompleted);
}

template <typename Derived, typename Target> void VectorTween<Derived, Target>::Restart()
{
    // Relies on an earlier start having set the target, range, easing and delay; only the running
    // state is renewed below.
    if (!TargetExists())
        return;
    // Back to the beginning, running forward, with the whole delay to wait again.
    direction = 1.0f;
    elapsed = 0.0f;
    waitLeft = delay;
    if (mode == AnimMode::By)
    {
        // A By tween moves on from wherever the object is now, by the same change. Other modes run
        // their stored range again.
        start = Read();
        end = Add(start, change);
    }
    KitAnimationPump::get_Instance()->AddAnimation(this);
}

template <typename Derived, typename Target>
bool VectorTween<Derived, Target>::Start(api::GameObject* gameObject, KitAnimationParams* parms)
{
    // False tells the caller that nothing was started, either for a null object or for one that
    // lacks what the tween needs to bind to.
    if (gameObject == nullptr || !BindTarget(gameObject))
        return false;
    TakeRepeatSettings(parms);
    const bool fromTo = parms->mode == AnimMode::FromTo;
    // FromTo takes vec as the start and vec2 as the target; other modes use vec as the target or
    // offset. RecordStart may read through the target, so it has to follow BindTarget.
    const api::Vector3 from = fromTo ? parms->vec : static_cast<Derived*>(this)->RecordStart();
    StartFrom(gameObject, parms->mode, from, fromTo ? parms->vec2 : parms->vec,
              GetInterpolator(parms->easing), parms->duration, parms->delay, nullptr, TransitionEndOf(parms));
    return true;
}

template <typename Derived, typename Target> void VectorTween<Derived, Target>::DoAnim()
{
    if (!TargetExists())
    {
        // The target can disappear while the tween runs. It then finishes without writing
        // anything.
        Finish();
        return;
    }
    // The curve looked up once for the three components.
    if (const EasingFunction curve = interpolator->DirectCurve())
    {
        current = {curve(elapsed, start.x, change.x, absDuration),
                   curve(elapsed, start.y, change.y, absDuration),
                   curve(elapsed, start.z, change.z, absDuration)};
    }
    else
    {
        // Without a direct curve, each component goes through Invoke with the same elapsed time
        // and duration, so the three stay in step.
        current.x = interpolator->Invoke(elapsed, start.x, change.x, absDuration);
        current.y = interpolator->Invoke(elapsed, start.y, change.y, absDuration);
        current.z = interpolator->Invoke(elapsed, start.z, change.z, absDuration);
    }
    Write(current);
}

template <typename Derived, typename Target> void VectorTween<Derived, Target>::FinishAtEnd()
{
    // Writes the stored end, not a last eased value, so steps that overshoot the duration leave no
    // error. Finish runs even when the target is gone.
    if (TargetExists())
        Write(end);
    Finish();
}

template <typename Derived, typename Target> void VectorTween<Derived, Target>::LoopReset()
{
    if (mode != AnimMode::By || restartOnRepeat)
        return;
    // Successive By runs join up: a change of 10 on x from 0 goes to 10, then from 10 to 20. Other
    // modes, or restartOnRepeat, keep the first range.
    start = end;
    end = Add(start, change);
}

template <typename Derived, typename Target> void VectorTween<Derived, Target>::WaitDone()
{
    if (mode == AnimMode::FromTo || !TargetExists())
        return;
    // The object may have been moved during the delay, so the start is read afresh. Keeping the
    // old one would make it jump back on the first write. FromTo keeps its given start.
    start = Read();
    end = Add(start, change);
}

template <typename Derived, typename Target> bool VectorTween<Derived, Target>::TargetExists() const
{
    return Exists(target);
}

template <typename Derived, typename Target>
bool VectorTween<Derived, Target>::BindTarget(api::GameObject* gameObject)
{
    // The branch is chosen at compile time, so tweens on a Transform need not supply a Bind
    // method; for other targets Derived must have one that sets target and reports success.
    if constexpr (std::is_same_v<Target, api::Transform>)
    {
        target = gameObject->get_transform();
        return true;
    }
    else
    {
        return static_cast<Derived*>(this)->Bind(gameObject);
    }
}

api::Vector3 AnimatePosition::ReadValue()
{
    return target->get_localPosition();
}

void AnimatePosition::WriteValue(api::Vector3 value)
{
    target->set_localPosition(value);
    // Sent after the write, so a receiver that reads the position finds the new one.
    BroadcastTweenChange(target, TweenChange::Position);
}

api::Vector3 AnimateEulerAngles::ReadValue()
{
    return target->get_localEulerAngles();
}

void AnimateEulerAngles::WriteValue(api::Vector3 value)
{
    target->set_localEulerAngles(value);
    BroadcastTweenChange(target, TweenChange::Rotation);
}

api::Vector3 AnimateScale::ChangeBy(api::Vector3 from, api::Vector3 value)
{
    // By multiplies per axis. A scale of 2 with value 1.5 gives 3 - 2 = 1 as the change and ends
    // at 3; a value of 1 leaves an axis alone, and 0 shrinks it to nothing.
    return Subtract({from.x * value.x, from.y * value.y, from.z * value.z}, from);
}

api::Vector3 AnimateScale::ReadValue()
{
    return target->get_localScale();
}

void AnimateScale::WriteValue(api::Vector3 value)
{
    target->set_localScale(value);
    BroadcastTweenChange(target, TweenChange::Scale);
}

bool AnimateScreenPosition::Bind(api::GameObject* gameObject)
{
    // A missing placement component is reported with the object's name, and the false result stops
    // the start before the pump is involved.
    target = gameObject->GetComponent<KitScreenPlacement>();
    if (target != nullptr)
        return true;
    std::string text = TweenTexts::kNoScreenPlacementFormat;
    // The 3 is the length of the placeholder. The format text has to contain it: if find fails,
    // replace throws out_of_range.
    text.replace(text.find("{0}"), 3, ScriptingStringToUtf8(gameObject->get_name()).c_str());
    api::Debug::LogError(ScriptingStringNew(text.c_str()));
    return false;
}

api::Vector3 AnimateScreenPosition::ReadValue()
{
    return target->screenPos;
}

void AnimateScreenPosition::WriteValue(api::Vector3 value)
{
    // The field is stored before PositionOnScreen is called and the change is broadcast last.
    target->screenPos = value;
    target->PositionOnScreen();
    BroadcastTweenChange(target, TweenChange::Position);
}

void AnimateScreenPosition::WriteStart()
{
    // Just stores the start; unlike WriteValue, it neither calls PositionOnScreen nor broadcasts.
    target->screenPos = start;
}

// Used by the record-driven Start, while StartCurrent takes the stored screenPos through Read.
// Projecting the world position starts the tween where the object really appears, even if
// screenPos says otherwise. With no camera to project through, the stored value is used.
api::Vector3 AnimateScreenPosition::RecordStart()
{
    api::Camera* camera = CameraOf(target->renderCamera);
    if (camera == nullptr)
        return target->screenPos;
    return camera->WorldToScreenPoint(target->get_transform()->get_position());
}

// Replaces the shared version because Awake is called between storing the end and positioning,
// which WriteValue does not do.
void AnimateScreenPosition::FinishAtEnd()
{
    if (TargetExists())
    {
        target->screenPos = end;
        target->Awake();
        target->PositionOnScreen();
        BroadcastTweenChange(target, TweenChange::Position);
    }
    Finish();
}

AnimateRotation* AnimateRotation::Make()
{
    return NewTween<AnimateRotation>(AnimType::AnimateRotation);
}

AnimateRotation* AnimateRotation::DoFrom(api::GameObject* gameObject, AnimMode startMode, api::Vector3 from,
                                         api::Vector3 value, Interpolator* easing, float startDuration,
                                         float startDelay, CompletionDelegate* onStart,
                                         CompletionDelegate* onCompleted)
{
    auto* tween = static_cast<AnimateRotation*>(KitAnimationPump::GetAnimation(AnimType::AnimateRotation));
    tween->StartFrom(gameObject, startMode, from, value, easing, startDuration, startDelay, onStart,
                     onCompleted);
    return tween;
}

AnimateRotation* AnimateRotation::Do(api::GameObject* gameObject, AnimMode startMode, api::Vector3 value,
                                     Interpolator* easing, float startDuration, float startDelay,
                                     CompletionDelegate* onStart, CompletionDelegate* onCompleted)
{
    auto* tween = static_cast<AnimateRotation*>(KitAnimationPump::GetAnimation(AnimType::AnimateRotation));
    tween->StartCurrent(gameObject, startMode, value, easing, startDuration, startDelay, onStart,
                        onCompleted);
    return tween;
}

// The object must not be null; both StartCurrent and the record-driven Start check this before
// calling.
void AnimateRotation::StartFrom(api::GameObject* gameObject, AnimMode startMode, api::Vector3 from,
                                api::Vector3 value, Interpolator* easing, float startDuration,
                                float startDelay, CompletionDelegate* onStart,
                                CompletionDelegate* onCompleted)
{
    subject = gameObject;
    subjectTransform = gameObject->get_transform();
    mode = startMode;
    start = api::Quaternion::Euler(from.x, from.y, from.z);
    // By adds the angles before converting them, so y 350 plus 20 becomes Euler 370, the same
    // orientation as 10. In other modes value is the target orientation itself.
    const api::Quaternion target =
        mode == AnimMode::By ? api::Quaternion::Euler(from.x + value.x, from.y + value.y, from.z + value.z)
                             : api::Quaternion::Euler(value.x, value.y, value.z);
    // A component difference, not a rotation that could be applied to the transform. It is kept so
    // that end can be rebuilt from a new start.
    change = Subtract(target, start);
    end = Add(start, change);
    BeginTiming(easing, startDuration, startDelay, onStart, onCompleted);
    // The starting rotation is set directly, without the broadcast that DoAnim sends after its
    // writes.
    if (mode == AnimMode::FromTo && delay == 0.0f)
        subjectTransform->set_localRotation(start);
    KitAnimationPump::get_Instance()->AddAnimation(this);
}

void AnimateRotation::StartCurrent(api::GameObject* gameObject, AnimMode startMode, api::Vector3 value,
                                   Interpolator* easing, float startDuration, float startDelay,
                                   CompletionDelegate* onStart, CompletionDelegate* onCompleted)
{
    // Has to come before the call below, whose arguments already read the object's transform.
    if (gameObject == nullptr)
        return;
    StartFrom(gameObject, startMode, gameObject->get_transform()->get_localEulerAngles(), value, easing,
              startDuration, startDelay, onStart, onCompleted);
}

void AnimateRotation::Restart()
{
    // Needs a transform from an earlier start, and reuses that start's easing, delay and change.
    if (!TransformExists())
        return;
    direction = 1.0f;
    elapsed = 0.0f;
    waitLeft = delay;
    // Only By takes the present rotation as its new start; other modes replay the stored one.
    if (mode == AnimMode::By)
        RestartFromCurrent();
    KitAnimationPump::get_Instance()->AddAnimation(this);
}

bool AnimateRotation::Start(api::GameObject* gameObject, KitAnimationParams* parms)
{
    if (gameObject == nullptr)
        return false;
    TakeRepeatSettings(parms);
    const bool fromTo = parms->mode == AnimMode::FromTo;
    // FromTo uses vec and vec2 as start and target angles. Other modes start at the current local
    // Euler angles and use vec as the target or offset.
    const api::Vector3 from = fromTo ? parms->vec : gameObject->get_transform()->get_localEulerAngles();
    StartFrom(gameObject, parms->mode, from, fromTo ? parms->vec2 : parms->vec,
              GetInterpolator(parms->easing), parms->duration, parms->delay, nullptr, TransitionEndOf(parms));
    return true;
}

void AnimateRotation::DoAnim()
{
    if (!TransformExists())
    {
        Finish();
        return;
    }
    // The easing runs over 0 to 1 and gives the slerp fraction: halfway through a linear curve, t
    // is 0.5. Easing the four components separately would not keep a unit quaternion.
    const float t = interpolator->Invoke(elapsed, 0.0f, 1.0f, absDuration);
    current = api::Quaternion::INTERNAL_CALL_Slerp(start, end, t);
    subjectTransform->set_localRotation(current);
    BroadcastTweenChange(subjectTransform, TweenChange::Rotation);
}

void AnimateRotation::FinishAtEnd()
{
    if (TransformExists())
    {
        // The stored end is set without a slerp, so the final rotation does not depend on the last
        // step's elapsed time.
        subjectTransform->set_localRotation(end);
        BroadcastTweenChange(subjectTransform, TweenChange::Rotation);
    }
    Finish();
}

void AnimateRotation::LoopReset()
{
    if (mode != AnimMode::By || restartOnRepeat)
        return;
    start = end;
    end = Add(start, change);
}

void AnimateRotation::WaitDone()
{
    // Applies to the modes whose start came from the object, which may have turned during the
    // delay.
    if (mode != AnimMode::FromTo && TransformExists())
        RestartFromCurrent();
}

bool AnimateRotation::TransformExists() const
{
    return Exists(subjectTransform);
}

// Reads the transform unchecked, so callers test TransformExists first, as Restart and WaitDone
// do.
void AnimateRotation::RestartFromCurrent()
{
    start = subjectTransform->get_localRotation();
    end = Add(start, change);
}

namespace
{
// The same fields are registered in one of two orders, chosen by subjectFirst. targetName is the
// script name of the target field, which is placement for the screen position and subjectTransform
// for the rest.
template <typename T>
void RegisterVectorTween(script_runtime::ImageBuilder& image, const char* name, const char* targetName,
                         bool subjectFirst)
{
    auto builder = image.Class<T, KitAnimation>("", name);
    if (subjectFirst)
        builder.template Field<&T::subject>("subject")
            .template Field<&T::target>(targetName)
            .template Field<&T::start>("start")
            .template Field<&T::change>("change")
            .template Field<&T::end>("end");
    else
        builder.template Field<&T::start>("start")
            .template Field<&T::change>("change")
            .template Field<&T::end>("end")
            .template Field<&T::subject>("subject")
            .template Field<&T::target>(targetName);
    builder.template Field<&T::current>("current")
        .template Constructor<&T::Construct>()
        .template Method<&T::DoFrom>("Do")
        .template Method<&T::Do>("Do")
        .template Method<&T::StartFrom>("Start")
        .template Method<&T::StartCurrent>("Start")
        .template Method<&T::Restart>("Restart");
    RegisterInterpolatingOverrides<T>(builder);
}
} // namespace

void RegisterTransformTweens(script_runtime::ImageBuilder& image)
{
    ForgetTweenMessages();
    RegisterVectorTween<AnimatePosition>(image, "AnimatePosition", "subjectTransform", false);
    RegisterVectorTween<AnimateScale>(image, "AnimateScale", "subjectTransform", false);
    // Registered by hand, since its target member is called subjectTransform in the C++ type too
    // and the helper expects one called target.
    auto rotation = image.Class<AnimateRotation, KitAnimation>("", "AnimateRotation");
    rotation.Field<&AnimateRotation::subject>("subject")
        .Field<&AnimateRotation::subjectTransform>("subjectTransform")
        .Field<&AnimateRotation::current>("current")
        .Field<&AnimateRotation::change>("change")
        .Field<&AnimateRotation::start>("start")
        .Field<&AnimateRotation::end>("end")
        .Constructor<&AnimateRotation::Construct>()
        .Method<&AnimateRotation::DoFrom>("Do")
        .Method<&AnimateRotation::Do>("Do")
        .Method<&AnimateRotation::StartFrom>("Start")
        .Method<&AnimateRotation::StartCurrent>("Start")
        .Method<&AnimateRotation::Restart>("Restart");
    RegisterInterpolatingOverrides<AnimateRotation>(rotation);
    RegisterVectorTween<AnimateScreenPosition>(image, "AnimateScreenPosition", "placement", true);
    RegisterVectorTween<AnimateEulerAngles>(image, "AnimateEulerAngles", "subjectTransform", true);
}

// The template's member bodies are defined in this source file, so every Derived and Target pair
// is instantiated here. A new vector tween needs a line here besides its registration.
template struct VectorTween<AnimatePosition, api::Transform>;
template struct VectorTween<AnimateEulerAngles, api::Transform>;
template struct VectorTween<AnimateScale, api::Transform>;
template struct VectorTween<AnimateScreenPosition, KitScreenPlacement>;
} // namespace SpriteUI
