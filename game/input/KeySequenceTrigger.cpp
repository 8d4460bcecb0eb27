/*
 * Recognises a sequence of button and axis inputs and runs an action at its end. While enabled, a
 * trigger receives the events of the registered sources, and each event is compared with the one
 * step at the current position. A match goes through Accept, which either moves on and stamps the
 * time or calls the virtual completion and starts over. Update watches that stamp and drops a
 * sequence that has waited too long. The two derived triggers differ in their completion: one
 * loads a scene, the other messages an object.
 */
#include "game/input/KeySequenceTrigger.h"

#include "game/input/InputSourceRegistry.h"
#include "game/input/InputTexts.h"
#include "game/state/ScriptLog.h"
#include "script_api/application/Application.h"
#include "script_api/time/Time.h"
#include "sprite_ui/support/KitMethods.h"

#include <cmath>
#include <limits>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kDefaultTimeout = 5.0f;
constexpr float kFullDeflection = 1.0f;
constexpr int32_t kDontRequireReceiver = 1;

bool IsEmpty(const ScriptingString* text)
{
    return text == nullptr || text->length == 0;
}
} // namespace

void KeySequenceTrigger::Construct()
{
    keepAcrossScenes = true;
    timeout = kDefaultTimeout;
    // NaN marks that no step is pending, so Update does not time out a sequence that has not
    // begun.
    lastStepTime = std::numeric_limits<float>::quiet_NaN();
}

ButtonEventHandler* KeySequenceTrigger::ButtonHandler()
{
    // Bound by name: the text must match the name under which the method is registered below.
    return SpriteUI::NewDelegateTo<ButtonEventHandler, KeySequenceTrigger>(this, "OnButton");
}

AxisEventHandler* KeySequenceTrigger::AxisHandler()
{
    return SpriteUI::NewDelegateTo<AxisEventHandler, KeySequenceTrigger>(this, "OnAxis");
}

void KeySequenceTrigger::OnEnable()
{
    InputSourceRegistry::SubscribeAll(ButtonHandler(), AxisHandler());
    // An old step time may stay: the first accepted step overwrites it, and a timeout before that
    // resets a position that is already 0.
    position = 0;
    if (keepAcrossScenes)
        api::Object::DontDestroyOnLoad(get_gameObject());
}

void KeySequenceTrigger::OnDisable()
{
    // These are new delegate objects, not the ones OnEnable added; removal works because delegates
    // with the same target and method count as equal.
    InputSourceRegistry::UnsubscribeAll(ButtonHandler(), AxisHandler());
}

void KeySequenceTrigger::Update()
{
    // With a step accepted at 12 s and the timeout of 5 s, the sequence starts over in the first
    // Update at 17 s or later.
    if (!std::isnan(lastStepTime) && api::Time::get_realtimeSinceStartup() >= lastStepTime + timeout)
        ResetSequence();
}

void KeySequenceTrigger::ResetSequence()
{
    position = 0;
    lastStepTime = std::numeric_limits<float>::quiet_NaN();
}

void KeySequenceTrigger::OnButton(ButtonAction action, ButtonState state, ScriptingString*, int32_t)
{
    // Also covers an empty list, where position 0 is already past the end, so such a trigger never
    // completes.
    if (steps == nullptr || position >= steps->GetCount())
        return;
    const SequenceStep* step = (*steps)[position];
    // The release counts, not the press. A step without a button action must be ruled out, or an
    // event with the action None would match an axis step.
    if (state == ButtonState::Released && step->buttonAction != ButtonAction::None &&
        step->buttonAction == action)
        Accept();
}

void KeySequenceTrigger::OnAxis(AxisAction action, ScriptingString*, int32_t, float value)
{
    if (steps == nullptr || position >= steps->GetCount())
        return;
    const SequenceStep* step = (*steps)[position];
    if (step->axisAction == AxisAction::None || step->axisAction != action)
        return;
    // The limit itself counts: a positive step takes 1.0 but not 0.99, a negative one takes -1.0.
    if (step->positive ? value >= kFullDeflection : value <= -kFullDeflection)
        Accept();
}

void KeySequenceTrigger::Accept()
{
    // With three steps the first two acceptances store positions 1 and 2 and a fresh time; the
    // third completes and sets the position back to 0, so the sequence can be entered again.
    ++position;
    if (position < steps->GetCount())
    {
        lastStepTime = api::Time::get_realtimeSinceStartup();
        return;
    }
    OnSequenceComplete();
    ResetSequence();
}

void SceneSequenceTrigger::OnSequenceComplete()
{
    if (IsEmpty(sceneName))
        LogWarningLine(InputTexts::kNoSceneName);
    else
        api::Application::LoadLevelAsync(sceneName, -1, false, false);
}

void MessageSequenceTrigger::OnSequenceComplete()
{
    if (api::Object::op_Equality(target, nullptr))
        LogWarningLine(InputTexts::kNoMessageTarget);
    else if (IsEmpty(messageName))
        LogWarningLine(InputTexts::kNoMessageName);
    else
    {
        // Must come before the message, since an inactive object does not receive one.
        if (activateFirst)
            target->SetActiveRecursively(true);
        target->SendMessage(messageName, nullptr, api::SendMessageOptions(kDontRequireReceiver));
    }
}

void RegisterKeySequenceTriggers(script_runtime::ImageBuilder& image)
{
    image.Class<SequenceStep, ScriptingObject>("", "SequenceStep")
        .Field<&SequenceStep::buttonAction>("buttonAction")
        .Field<&SequenceStep::axisAction>("axisAction")
        .Field<&SequenceStep::positive>("positive");
    // OnButton and OnAxis are looked up by these names when the delegates are made;
    // OnSequenceComplete is virtual so that a derived trigger's version runs.
    image.Class<KeySequenceTrigger, api::MonoBehaviour>("", "KeySequenceTrigger")
        .Field<&KeySequenceTrigger::keepAcrossScenes>("keepAcrossScenes")
        .Field<&KeySequenceTrigger::steps>("steps")
        .Field<&KeySequenceTrigger::timeout>("timeout")
        .Field<&KeySequenceTrigger::position>("position")
        .Field<&KeySequenceTrigger::lastStepTime>("lastStepTime")
        .Constructor<&KeySequenceTrigger::Construct>()
        .Method<&KeySequenceTrigger::OnEnable>("OnEnable")
        .Method<&KeySequenceTrigger::OnDisable>("OnDisable")
        .Method<&KeySequenceTrigger::Update>("Update")
        .Method<&KeySequenceTrigger::OnButton>("OnButton")
        .Method<&KeySequenceTrigger::OnAxis>("OnAxis")
        .Method<&KeySequenceTrigger::ResetSequence>("ResetSequence")
        .VirtualMethod<&KeySequenceTrigger::OnSequenceComplete>("OnSequenceComplete");
    image.Class<SceneSequenceTrigger, KeySequenceTrigger>("", "SceneSequenceTrigger")
        .Field<&SceneSequenceTrigger::sceneName>("sceneName")
        .Constructor<&SceneSequenceTrigger::Construct>()
        .VirtualMethod<&SceneSequenceTrigger::OnSequenceComplete>("OnSequenceComplete");
    image.Class<MessageSequenceTrigger, KeySequenceTrigger>("", "MessageSequenceTrigger")
        .Field<&MessageSequenceTrigger::target>("target")
        .Field<&MessageSequenceTrigger::messageName>("messageName")
        .Field<&MessageSequenceTrigger::activateFirst>("activateFirst")
        .Constructor<&MessageSequenceTrigger::Construct>()
        .VirtualMethod<&MessageSequenceTrigger::OnSequenceComplete>("OnSequenceComplete");
}
} // namespace Morrowcart
