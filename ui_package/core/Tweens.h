#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/events/SerializableEvents.h"
#include "script_api/math/Color.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace UIPackage
{
// Which channels a colour tween moves.
enum class ColorTweenMode : int32_t
{
    All = 0,
    RGB = 1,
    Alpha = 2,
};

// The change events the tweens report every new value to.
struct ColorTweenCallback : OxlenEngine::SerializableEvent<OxlenEngine::Color>
{
};
struct FloatTweenCallback : OxlenEngine::SerializableEvent<float>
{
};

// A colour moving from a start to a target over a duration, a value record copied whole; only its change
// event lives on the heap.
struct ColorTween
{
    ColorTweenCallback* m_Target;
    OxlenEngine::Color m_StartColor;
    OxlenEngine::Color m_TargetColor;
    ColorTweenMode m_TweenMode;
    float m_Duration;
    bool m_IgnoreTimeScale;

    OxlenEngine::Color get_startColor() { return m_StartColor; }
    void set_startColor(OxlenEngine::Color value) { m_StartColor = value; }
    OxlenEngine::Color get_targetColor() { return m_TargetColor; }
    void set_targetColor(OxlenEngine::Color value) { m_TargetColor = value; }
    ColorTweenMode get_tweenMode() { return m_TweenMode; }
    void set_tweenMode(ColorTweenMode value) { m_TweenMode = value; }
    float get_duration() { return m_Duration; }
    void set_duration(float value) { m_Duration = value; }
    bool get_ignoreTimeScale() { return m_IgnoreTimeScale; }
    void set_ignoreTimeScale(bool value) { m_IgnoreTimeScale = value; }

    // The colour at the fraction (clamped to 0..1) to the change event: Alpha mode keeps the start's red,
    // green and blue, RGB mode the start's alpha. Nothing without a change event.
    void TweenValue(float floatPercentage);
    // Makes the change event when there is none, then adds the listener.
    void AddOnChangedCallback(OxlenEngine::EventAction<OxlenEngine::Color>* callback);
    bool ValidTarget() { return m_Target != nullptr; }
};

// One float moving from a start to a target value over a duration, a value record like ColorTween.
struct FloatTween
{
    FloatTweenCallback* m_Target;
    float m_StartValue;
    float m_TargetValue;
    float m_Duration;
    bool m_IgnoreTimeScale;

    float get_startValue() { return m_StartValue; }
    void set_startValue(float value) { m_StartValue = value; }
    float get_targetValue() { return m_TargetValue; }
    void set_targetValue(float value) { m_TargetValue = value; }
    float get_duration() { return m_Duration; }
    void set_duration(float value) { m_Duration = value; }
    bool get_ignoreTimeScale() { return m_IgnoreTimeScale; }
    void set_ignoreTimeScale(bool value) { m_IgnoreTimeScale = value; }

    void TweenValue(float floatPercentage);
    void AddOnChangedCallback(OxlenEngine::EventAction<float>* callback);
    bool ValidTarget() { return m_Target != nullptr; }
};

// The coroutine of one tween over its own copy of the record: nothing without a change event; otherwise a
// step of the frame's delta time (unscaled when the tween ignores the time scale) per frame up to the
// duration, then the end value.
template <typename T> script_runtime::ScriptIterator TweenCoroutine(T tweenInfo);

// Runs one tween at a time as a coroutine of a component; a new tween stops the one before.
template <typename T> struct TweenRunner : ScriptingObject
{
    OxlenEngine::MonoBehaviour* m_CoroutineContainer;
    // The enumerator of the tween started last, kept after it ended (stopping it then does nothing).
    ScriptingEnumeratorInterface* m_Tween;

    static TweenRunner* Make();
    void Init(OxlenEngine::MonoBehaviour* coroutineContainer) { m_CoroutineContainer = coroutineContainer; }
    // A warning without a live component; otherwise the tween before is stopped, and the new one starts
    // (its first step inside this call), or on an inactive game object gets its end value at once.
    void StartTween(T info);
};

using ColorTweenRunner = TweenRunner<ColorTween>;
using FloatTweenRunner = TweenRunner<FloatTween>;

void RegisterTweens(script_runtime::ImageBuilder& image);
} // namespace UIPackage
