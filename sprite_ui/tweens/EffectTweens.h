#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/tweens/KitAnimation.h"

#include <tuple>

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
// The transform value an effect moves around its resting value: the local position, the local scale, or the
// local Euler angles (written as the rotation of those angles, the angles themselves restored at the end).
enum class EffectValue
{
    Position,
    Scale,
    Rotation,
};

// The shape of the effects: a value moved around its resting value `start` on a curve of the progress
// (elapsed / duration, no easing) and put back at the end. Extra is the shakes' and oscillations' further
// start argument. Derived holds the fields (start, magnitude, subject, subjectTransform, current and its own)
// and supplies the kind, the value, the ping-pong when made (kPingPong), whether negative magnitudes are
// drawn at random (kDrawsNegatives), how the extra argument is stored (Store) and read from a record
// (RecordExtra), and the value at a progress (Evaluate).
template <typename Derived, typename... Extra> struct EffectTween : KitAnimation
{
    static Derived* Make();
    void Construct();
    // Takes an instance from the pump's pool and starts it around the object's current value.
    static Derived* Do(OxlenEngine::GameObject* subject, CompletionDelegate* startDelegate,
                       CompletionDelegate* completedDelegate, OxlenEngine::Vector3 magnitude, Extra... extra,
                       float duration, float delay);
    // The full start (the subject must not be null): the value set to the start at once, negative magnitudes
    // drawn, mode By, the running effects of the kind on the object ended at their rest, then the pump.
    void StartFrom(OxlenEngine::GameObject* subject, CompletionDelegate* startDelegate,
                   CompletionDelegate* completedDelegate, OxlenEngine::Vector3 from,
                   OxlenEngine::Vector3 magnitude, Extra... extra, float duration, float delay);
    // The start around the current value; nothing for a null object.
    void StartCurrent(OxlenEngine::GameObject* subject, CompletionDelegate* startDelegate,
                      CompletionDelegate* completedDelegate, OxlenEngine::Vector3 magnitude, Extra... extra,
                      float duration, float delay);

    bool Start(OxlenEngine::GameObject* gameObject, KitAnimationParams* parms) override;
    void DoAnim() override;
    void FinishAtEnd() override;
    ScriptingObject* GetSubject() override;
    void WaitDone() override;

protected:
    // A negative component becomes Random.Range(1, -v), drawn x, y, z.
    static OxlenEngine::Vector3 DrawNegatives(OxlenEngine::Vector3 value);
    static float DrawNegative(float value);

private:
    Derived& Self() { return *static_cast<Derived*>(this); }
    OxlenEngine::Vector3 ReadValue();
    // The value set (the rotation from the angles), then its message.
    void WriteValue(OxlenEngine::Vector3 value);
    // The resting value set (the angles themselves for a rotation).
    void SetRest();
};

// Kicks the value and lets it ring out (the punch curve around the start).
template <typename Derived> struct PunchEffect : EffectTween<Derived>
{
    static constexpr bool kPingPong = true;
    static constexpr bool kDrawsNegatives = true;

    OxlenEngine::Vector3 start;
    OxlenEngine::Vector3 magnitude;
    OxlenEngine::GameObject* subject;
    OxlenEngine::Transform* subjectTransform;
    OxlenEngine::Vector3 current;
    float progress;

    void Store() {}
    static std::tuple<> RecordExtra(KitAnimationParams*) { return {}; }
    OxlenEngine::Vector3 Evaluate(float p);
};

struct PunchPosition : PunchEffect<PunchPosition>
{
    static constexpr AnimType kType = AnimType::PunchPosition;
    static constexpr EffectValue kValue = EffectValue::Position;
};

struct PunchScale : PunchEffect<PunchScale>
{
    static constexpr AnimType kType = AnimType::PunchScale;
    static constexpr EffectValue kValue = EffectValue::Scale;
};

struct PunchRotation : PunchEffect<PunchRotation>
{
    static constexpr AnimType kType = AnimType::PunchRotation;
    static constexpr EffectValue kValue = EffectValue::Rotation;
};

// Scatters the local position at random within a bound shrinking from the magnitude to zero.
struct JitterPosition : EffectTween<JitterPosition>
{
    static constexpr AnimType kType = AnimType::JitterPosition;
    static constexpr EffectValue kValue = EffectValue::Position;
    static constexpr bool kPingPong = false;
    static constexpr bool kDrawsNegatives = true;

    OxlenEngine::Vector3 start;
    OxlenEngine::Vector3 magnitude;
    OxlenEngine::GameObject* subject;
    OxlenEngine::Transform* subjectTransform;
    OxlenEngine::Vector3 bound;
    OxlenEngine::Vector3 current;
    float progress;

    void Store() {}
    static std::tuple<> RecordExtra(KitAnimationParams*) { return {}; }
    OxlenEngine::Vector3 Evaluate(float p);
};

// Swings the value on a sine per axis (its own number of periods) damped linearly to zero.
template <typename Derived> struct ShakeEffect : EffectTween<Derived, OxlenEngine::Vector3>
{
    static constexpr bool kPingPong = false;
    static constexpr bool kDrawsNegatives = true;

    OxlenEngine::Vector3 start;
    OxlenEngine::Vector3 magnitude;
    OxlenEngine::Vector3 oscillations;
    OxlenEngine::GameObject* subject;
    OxlenEngine::Transform* subjectTransform;
    OxlenEngine::Vector3 current;
    float phase;
    float damping;

    void Store(OxlenEngine::Vector3 value);
    static std::tuple<OxlenEngine::Vector3> RecordExtra(KitAnimationParams* parms);
    OxlenEngine::Vector3 Evaluate(float p);
};

struct ShakePosition : ShakeEffect<ShakePosition>
{
    static constexpr AnimType kType = AnimType::ShakePosition;
    static constexpr EffectValue kValue = EffectValue::Position;
};

struct ShakeRotation : ShakeEffect<ShakeRotation>
{
    static constexpr AnimType kType = AnimType::ShakeRotation;
    static constexpr EffectValue kValue = EffectValue::Rotation;
};

// Swings the value on one steady sine of the given number of periods.
template <typename Derived> struct OscillateEffect : EffectTween<Derived, float>
{
    static constexpr bool kPingPong = false;

    OxlenEngine::Vector3 start;
    OxlenEngine::Vector3 magnitude;
    float oscillations;
    OxlenEngine::GameObject* subject;
    OxlenEngine::Transform* subjectTransform;
    OxlenEngine::Vector3 current;
    float sine;

    void Store(float value);
    static std::tuple<float> RecordExtra(KitAnimationParams* parms);
    OxlenEngine::Vector3 Evaluate(float p);
};

struct OscillatePosition : OscillateEffect<OscillatePosition>
{
    static constexpr AnimType kType = AnimType::OscillatePosition;
    static constexpr EffectValue kValue = EffectValue::Position;
    static constexpr bool kDrawsNegatives = true;
};

// Negative magnitudes stay negative and swing the other way.
struct OscillateRotation : OscillateEffect<OscillateRotation>
{
    static constexpr AnimType kType = AnimType::OscillateRotation;
    static constexpr EffectValue kValue = EffectValue::Rotation;
    static constexpr bool kDrawsNegatives = false;
};

// Registers the effects (after KitAnimation).
void RegisterEffectTweens(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
