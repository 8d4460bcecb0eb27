/*
 * Moves a colour or a float from a start to an end value over time and reports each step to
 * listeners. StartTween copies the record into a coroutine on the runner's component; each step
 * adds the frame's time, turns it into a fraction and calls TweenValue, which invokes the change
 * event. Copies of a record share that event through its pointer, so callbacks have to be added
 * before the record is handed over. Init must have supplied a live component before a tween can
 * start. The registration at the end describes the records, events and runners to the script
 * runtime.
 */
#include "ui_package/core/Tweens.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/debug/Debug.h"
#include "script_api/math/Mathf.h"
#include "script_api/time/Time.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"

namespace UIPackage
{
namespace api = OxlenEngine;

void ColorTween::TweenValue(float floatPercentage)
{
    if (!ValidTarget())
        return;
    api::Color color = api::Color::Lerp(m_StartColor, m_TargetColor, floatPercentage);
    // The blend moves all four channels, and the mode then restores those that must stay. Halfway
    // from (1, 0, 0, 1) to (0, 0, 1, 0) the blend is (0.5, 0, 0.5, 0.5); Alpha reports (1, 0, 0,
    // 0.5), RGB reports (0.5, 0, 0.5, 1), and All reports the blend itself.
    if (m_TweenMode == ColorTweenMode::Alpha)
    {
        color.r = m_StartColor.r;
        color.g = m_StartColor.g;
        color.b = m_StartColor.b;
    }
    else if (m_TweenMode == ColorTweenMode::RGB)
        color.a = m_StartColor.a;
    m_Target->Invoke(color);
}

void ColorTween::AddOnChangedCallback(api::EventAction<api::Color>* callback)
{
    // Created on demand, so a record without listeners has no event and is skipped by ValidTarget.
    // A copy taken before this point keeps its null pointer and does not see the event made here.
    if (m_Target == nullptr)
    {
        m_Target = script_runtime::New<ColorTweenCallback>();
        m_Target->Construct();
    }
    m_Target->AddListener(callback);
}

void FloatTween::TweenValue(float floatPercentage)
{
    if (!ValidTarget())
        return;
    // From 2 to 10 at fraction 0.25 this reports 4. The clamp keeps a direct caller's fraction
    // from running past either end.
    m_Target->Invoke(m_StartValue + (m_TargetValue - m_StartValue) * api::Mathf::Clamp01(floatPercentage));
}

// Follows the same rule as the colour version: add the first listener before the record is copied
// into a runner.
void FloatTween::AddOnChangedCallback(api::EventAction<float>* callback)
{
    if (m_Target == nullptr)
    {
        m_Target = script_runtime::New<FloatTweenCallback>();
        m_Target->Construct();
    }
    m_Target->AddListener(callback);
}

// The record is taken by value because the coroutine outlives the call that created it; later
// changes to the caller's fields, such as the duration, do not reach a running tween.
template <typename T> script_runtime::ScriptIterator TweenCoroutine(T tweenInfo)
{
    if (!tweenInfo.ValidTarget())
        co_return;
    float elapsedTime = 0.0f;
    // A duration of zero or less skips the loop, which avoids the division by it, and goes
    // straight to the end value.
    while (elapsedTime < tweenInfo.get_duration())
    {
        // Time is added before the first report, so listeners do not get a separate call for
        // fraction 0. The time scale choice is read again on each step.
        elapsedTime +=
            tweenInfo.get_ignoreTimeScale() ? api::Time::get_unscaledDeltaTime() : api::Time::get_deltaTime();
        // With a duration of 0.25 and frames of 0.1 the fractions are 0.4, 0.8 and then 1.2
        // clamped to 1.
        tweenInfo.TweenValue(api::Mathf::Clamp01(elapsedTime / tweenInfo.get_duration()));
        co_yield nullptr;
    }
    // Guarantees the exact end value however the frame times fall. When the last step in the loop
    // already reached 1, listeners receive the end value a second time.
    tweenInfo.TweenValue(1.0f);
}

template <typename T> TweenRunner<T>* TweenRunner<T>::Make()
{
    return script_runtime::New<TweenRunner<T>>();
}

template <typename T> void TweenRunner<T>::StartTween(T info)
{
    // Tested first because every later step goes through the component.
    if (IsEngineNull(m_CoroutineContainer))
    {
        api::Debug::LogWarning(script_runtime::NewStringFromUtf8(Texts::kTweenWithoutComponent));
        return;
    }
    // The old tween is stopped before the active check, so it cannot go on reporting values after
    // an inactive object has been given the new end value.
    if (m_Tween != nullptr)
    {
        m_CoroutineContainer->StopCoroutine(m_Tween);
        m_Tween = nullptr;
    }
    // Coroutines do not run on an inactive game object, and an inactive parent counts as well.
    // Jumping to the end leaves listeners in the final state; m_Tween stays null.
    if (!m_CoroutineContainer->get_gameObject()->get_activeInHierarchy())
    {
        info.TweenValue(1.0f);
        return;
    }
    // Stored before StartCoroutine because the first step runs inside that call: a listener that
    // starts another tween on this runner then already finds this one in m_Tween. The same
    // enumerator is what StopCoroutine needs later.
    m_Tween = api::EnumeratorOf(TweenCoroutine<T>(info));
    m_CoroutineContainer->StartCoroutine(m_Tween);
}

// The template bodies are in this source file, so other sources can link only against these
// instantiations. A new record type needs its own line here and a RegisterRunner call, and must
// offer ValidTarget, get_duration, get_ignoreTimeScale and TweenValue.
template struct TweenRunner<ColorTween>;
template struct TweenRunner<FloatTween>;

namespace
{
// Describes one runner instantiation under the given name. The builder's type depends on T, so the
// chained calls need the template keyword.
template <typename T> void RegisterRunner(script_runtime::ImageBuilder& image, const char* name)
{
    constexpr uint16_t kPrivate = kFieldAttributePrivate | kFieldAttributeNotSerialized;
    using R = TweenRunner<T>;
    image.Class<R, ScriptingObject>(kUITweensNamespace, name)
        .template Field<&R::m_CoroutineContainer>("m_CoroutineContainer", kPrivate)
        .template Field<&R::m_Tween>("m_Tween", kPrivate)
        .template Method<&R::Init>("Init")
        .template Method<&R::StartTween>("StartTween");
}
} // namespace

void RegisterTweens(script_runtime::ImageBuilder& image)
{
    constexpr uint32_t kSerializable = kTypeAttributePublic | kTypeAttributeSerializable;
    image.Enum<ColorTweenMode>(kUITweensNamespace, "ColorTweenMode");
    ScriptingClass* colorTween = image.ValueType<ColorTween>(kUITweensNamespace, "ColorTween")
                                     .Field<&ColorTween::m_Target>("m_Target")
                                     .Field<&ColorTween::m_StartColor>("m_StartColor")
                                     .Field<&ColorTween::m_TargetColor>("m_TargetColor")
                                     .Field<&ColorTween::m_TweenMode>("m_TweenMode")
                                     .Field<&ColorTween::m_Duration>("m_Duration")
                                     .Field<&ColorTween::m_IgnoreTimeScale>("m_IgnoreTimeScale")
                                     .Method<&ColorTween::get_startColor>("get_startColor")
                                     .Method<&ColorTween::set_startColor>("set_startColor")
                                     .Method<&ColorTween::get_targetColor>("get_targetColor")
                                     .Method<&ColorTween::set_targetColor>("set_targetColor")
                                     .Method<&ColorTween::get_tweenMode>("get_tweenMode")
                                     .Method<&ColorTween::set_tweenMode>("set_tweenMode")
                                     .Method<&ColorTween::get_duration>("get_duration")
                                     .Method<&ColorTween::set_duration>("set_duration")
                                     .Method<&ColorTween::get_ignoreTimeScale>("get_ignoreTimeScale")
                                     .Method<&ColorTween::set_ignoreTimeScale>("set_ignoreTimeScale")
                                     .Method<&ColorTween::TweenValue>("TweenValue")
                                     .Method<&ColorTween::AddOnChangedCallback>("AddOnChangedCallback")
                                     .Method<&ColorTween::ValidTarget>("ValidTarget")
                                     .Get();
    // The event class is nested in its tween, so the tween is registered first to obtain the class
    // passed to NestedIn. The name alone identifies it inside that type, hence no namespace.
    image
        .Class<ColorTweenCallback, api::SerializableEvent<api::Color>>("", "ColorTweenCallback",
                                                                       kSerializable)
        .Constructor<&ColorTweenCallback::Construct>()
        .NestedIn(colorTween);
    ScriptingClass* floatTween = image.ValueType<FloatTween>(kUITweensNamespace, "FloatTween")
                                     .Field<&FloatTween::m_Target>("m_Target")
                                     .Field<&FloatTween::m_StartValue>("m_StartValue")
                                     .Field<&FloatTween::m_TargetValue>("m_TargetValue")
                                     .Field<&FloatTween::m_Duration>("m_Duration")
                                     .Field<&FloatTween::m_IgnoreTimeScale>("m_IgnoreTimeScale")
                                     .Method<&FloatTween::get_startValue>("get_startValue")
                                     .Method<&FloatTween::set_startValue>("set_startValue")
                                     .Method<&FloatTween::get_targetValue>("get_targetValue")
                                     .Method<&FloatTween::set_targetValue>("set_targetValue")
                                     .Method<&FloatTween::get_duration>("get_duration")
                                     .Method<&FloatTween::set_duration>("set_duration")
                                     .Method<&FloatTween::get_ignoreTimeScale>("get_ignoreTimeScale")
                                     .Method<&FloatTween::set_ignoreTimeScale>("set_ignoreTimeScale")
                                     .Method<&FloatTween::TweenValue>("TweenValue")
                                     .Method<&FloatTween::AddOnChangedCallback>("AddOnChangedCallback")
                                     .Method<&FloatTween::ValidTarget>("ValidTarget")
                                     .Get();
    image.Class<FloatTweenCallback, api::SerializableEvent<float>>("", "FloatTweenCallback", kSerializable)
        .Constructor<&FloatTweenCallback::Construct>()
        .NestedIn(floatTween);
    // Each instantiation is registered as a class of its own. The `1 is the .NET notation for one
    // type parameter, and the argument in the brackets has to match the C++ template argument.
    RegisterRunner<ColorTween>(image, "TweenRunner`1<OxlenEngine.UI.CoroutineTween.ColorTween>");
    RegisterRunner<FloatTween>(image, "TweenRunner`1<OxlenEngine.UI.CoroutineTween.FloatTween>");
}
} // namespace UIPackage
