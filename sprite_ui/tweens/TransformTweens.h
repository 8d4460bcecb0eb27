#pragma once
#include "script_api/math/Quaternion.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/tweens/KitAnimation.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Transform;
}

namespace SpriteUI
{
struct KitScreenPlacement;

// The shape of the tweens that ease a three-float value of a target (a transform or a screen placement) per
// axis. Derived supplies the kind, how the value is read and written (with its broadcast), how a By value
// becomes the change, and for a target other than the transform how it is found on the subject.
template <typename Derived, typename Target> struct VectorTween : KitAnimation
{
    OxlenEngine::Vector3 start;
    OxlenEngine::Vector3 change;
    OxlenEngine::Vector3 end;
    OxlenEngine::GameObject* subject;
    Target* target;
    OxlenEngine::Vector3 current;

    // A new instance of the kind (ping-pong on).
    static Derived* Make();
    // Takes an instance from the pump's pool and starts it from the start, or from the current value.
    static Derived* DoFrom(OxlenEngine::GameObject* subject, AnimMode mode, OxlenEngine::Vector3 from,
                           OxlenEngine::Vector3 value, Interpolator* easing, float duration, float delay,
                           CompletionDelegate* startDelegate, CompletionDelegate* completedDelegate);
    static Derived* Do(OxlenEngine::GameObject* subject, AnimMode mode, OxlenEngine::Vector3 value,
                       Interpolator* easing, float duration, float delay, CompletionDelegate* startDelegate,
                       CompletionDelegate* completedDelegate);
    // The full start (the subject must not be null) and the start from the current value (nothing for a
    // null subject).
    void StartFrom(OxlenEngine::GameObject* subject, AnimMode mode, OxlenEngine::Vector3 from,
                   OxlenEngine::Vector3 value, Interpolator* easing, float duration, float delay,
                   CompletionDelegate* startDelegate, CompletionDelegate* completedDelegate);
    void StartCurrent(OxlenEngine::GameObject* subject, AnimMode mode, OxlenEngine::Vector3 value,
                      Interpolator* easing, float duration, float delay, CompletionDelegate* startDelegate,
                      CompletionDelegate* completedDelegate);
    // Runs again with the values held (no ResetTiming).
    void Restart();

    bool Start(OxlenEngine::GameObject* gameObject, KitAnimationParams* parms) override;
    void DoAnim() override;
    void FinishAtEnd() override;
    void LoopReset() override;
    ScriptingObject* GetSubject() override { return subject; }
    void WaitDone() override;

protected:
    bool TargetExists() const;
    // Finds the target on the game object (the transform, or what Derived::Bind finds); false without one.
    bool BindTarget(OxlenEngine::GameObject* gameObject);
    // The target's current value, for a start and the re-reads.
    OxlenEngine::Vector3 Read() { return static_cast<Derived*>(this)->ReadValue(); }
    void Write(OxlenEngine::Vector3 value) { static_cast<Derived*>(this)->WriteValue(value); }
};

// Moves a game object's local position.
struct AnimatePosition : VectorTween<AnimatePosition, OxlenEngine::Transform>
{
    static constexpr AnimType kType = AnimType::AnimatePosition;
    static OxlenEngine::Vector3 ChangeBy(OxlenEngine::Vector3, OxlenEngine::Vector3 value) { return value; }
    OxlenEngine::Vector3 ReadValue();
    void WriteValue(OxlenEngine::Vector3 value);
    void WriteStart() { WriteValue(start); }
    OxlenEngine::Vector3 RecordStart() { return ReadValue(); }
};

// Turns a game object's local Euler angles, each angle eased on its own (no short way round).
struct AnimateEulerAngles : VectorTween<AnimateEulerAngles, OxlenEngine::Transform>
{
    static constexpr AnimType kType = AnimType::AnimateEulerAngles;
    static OxlenEngine::Vector3 ChangeBy(OxlenEngine::Vector3, OxlenEngine::Vector3 value) { return value; }
    OxlenEngine::Vector3 ReadValue();
    void WriteValue(OxlenEngine::Vector3 value);
    void WriteStart() { WriteValue(start); }
    OxlenEngine::Vector3 RecordStart() { return ReadValue(); }
};

// Scales a game object's local scale; a By value is a factor (the change then added every cycle).
struct AnimateScale : VectorTween<AnimateScale, OxlenEngine::Transform>
{
    static constexpr AnimType kType = AnimType::AnimateScale;
    static OxlenEngine::Vector3 ChangeBy(OxlenEngine::Vector3 from, OxlenEngine::Vector3 value);
    OxlenEngine::Vector3 ReadValue();
    void WriteValue(OxlenEngine::Vector3 value);
    void WriteStart() { WriteValue(start); }
    OxlenEngine::Vector3 RecordStart() { return ReadValue(); }
};

// Moves a screen placement's screen position (x, y pixels, z distance) and lets it place its object.
struct AnimateScreenPosition : VectorTween<AnimateScreenPosition, KitScreenPlacement>
{
    static constexpr AnimType kType = AnimType::AnimateScreenPosition;
    // Logs the missing placement naming the object.
    bool Bind(OxlenEngine::GameObject* gameObject);
    static OxlenEngine::Vector3 ChangeBy(OxlenEngine::Vector3, OxlenEngine::Vector3 value) { return value; }
    OxlenEngine::Vector3 ReadValue();
    void WriteValue(OxlenEngine::Vector3 value);
    // Only stored: the object moves at the first step.
    void WriteStart();
    // The screen point of the object's world position by the placement's camera.
    OxlenEngine::Vector3 RecordStart();
    void FinishAtEnd() override;
};

// Turns a game object's local rotation between two quaternions (from Euler angles in degrees) by spherical
// interpolation.
struct AnimateRotation : KitAnimation
{
    OxlenEngine::GameObject* subject;
    OxlenEngine::Transform* subjectTransform;
    OxlenEngine::Quaternion current;
    OxlenEngine::Quaternion change;
    OxlenEngine::Quaternion start;
    OxlenEngine::Quaternion end;

    static AnimateRotation* Make();
    static AnimateRotation* DoFrom(OxlenEngine::GameObject* subject, AnimMode mode, OxlenEngine::Vector3 from,
                                   OxlenEngine::Vector3 value, Interpolator* easing, float duration,
                                   float delay, CompletionDelegate* startDelegate,
                                   CompletionDelegate* completedDelegate);
    static AnimateRotation* Do(OxlenEngine::GameObject* subject, AnimMode mode, OxlenEngine::Vector3 value,
                               Interpolator* easing, float duration, float delay,
                               CompletionDelegate* startDelegate, CompletionDelegate* completedDelegate);
    void StartFrom(OxlenEngine::GameObject* subject, AnimMode mode, OxlenEngine::Vector3 from,
                   OxlenEngine::Vector3 value, Interpolator* easing, float duration, float delay,
                   CompletionDelegate* startDelegate, CompletionDelegate* completedDelegate);
    void StartCurrent(OxlenEngine::GameObject* subject, AnimMode mode, OxlenEngine::Vector3 value,
                      Interpolator* easing, float duration, float delay, CompletionDelegate* startDelegate,
                      CompletionDelegate* completedDelegate);
    void Restart();

    bool Start(OxlenEngine::GameObject* gameObject, KitAnimationParams* parms) override;
    void DoAnim() override;
    void FinishAtEnd() override;
    void LoopReset() override;
    ScriptingObject* GetSubject() override { return subject; }
    void WaitDone() override;

private:
    bool TransformExists() const;
    // The current rotation as start, the end one change further.
    void RestartFromCurrent();
};

// Registers the transform tweens (after KitAnimation).
void RegisterTransformTweens(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
