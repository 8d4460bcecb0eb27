/*
 * Polls the engine's named buttons and axes each frame and turns them into button and axis events
 * for whoever has subscribed. Binding lists decide which name raises which action, so the polling
 * code knows no concrete control. Pad keys come in through a separate call and go out through the
 * same button event. The registration function exposes the types to the script runtime and clears
 * the shared instance that Awake later claims.
 */
#include "game/input/NamedInputSource.h"

#include "game/input/ConsolePadSource.h"
#include "game/input/InputTexts.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/input/Input.h"

#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

NamedInputSource* NamedInputSource::get_Instance()
{
    return InstanceOrError(instance, InputTexts::kNoNamedSource);
}

void NamedInputSource::Awake()
{
    // Returning here keeps a second source from replacing the instance already claimed.
    if (DestroyedAsSecond(*this, instance, InputTexts::kSecondInstance))
        return;
    instance = this;
}

void NamedInputSource::Update()
{
    // This skips releases as well as presses, and GetButtonUp holds only in the frame of release,
    // so listeners cannot count on a Released for every Pressed.
    if (TextFieldHasFocus())
        return;
    ScriptingString* device = NewString(InputTexts::kNamedSourceDevice);
    if (buttonEvent != nullptr && buttonBindings != nullptr)
        for (int32_t i = 0; i < buttonBindings->GetCount(); ++i)
        {
            const NamedButtonBinding* binding = (*buttonBindings)[i];
            // Press is tested first, so a binding raises at most one event per frame.
            if (api::Input::GetButtonDown(binding->buttonName))
                buttonEvent->Invoke(binding->action, ButtonState::Pressed, device, 0);
            else if (api::Input::GetButtonUp(binding->buttonName))
                buttonEvent->Invoke(binding->action, ButtonState::Released, device, 0);
        }
    if (axisEvent != nullptr && axisBindings != nullptr)
        for (int32_t i = 0; i < axisBindings->GetCount(); ++i)
        {
            const NamedAxisBinding* binding = (*axisBindings)[i];
            const float value = api::Input::GetAxis(binding->axisName);
            // The test covers the raw reading, before scaling. A reading of 0.5 with a scale of -1
            // arrives as -0.5.
            if (!std::isnan(value))
                axisEvent->Invoke(binding->action, device, 0, value * binding->scale);
        }
}

void NamedInputSource::OnPadKey(int32_t deviceIndex, int32_t keyCode, int32_t eventKind)
{
    // Unlike Update, this path does not check for text field focus.
    if (buttonEvent != nullptr)
        buttonEvent->Invoke(ConsolePadSource::ActionOfKey(keyCode), ConsolePadSource::StateOfEvent(eventKind),
                            NewString(InputTexts::kNamedSourceDevice), deviceIndex);
}

void RegisterNamedInputSource(script_runtime::ImageBuilder& image)
{
    image.Class<NamedButtonBinding, ScriptingObject>("", "NamedButtonBinding")
        .Field<&NamedButtonBinding::buttonName>("buttonName")
        .Field<&NamedButtonBinding::action>("action");
    image.Class<NamedAxisBinding, ScriptingObject>("", "NamedAxisBinding")
        .Field<&NamedAxisBinding::axisName>("axisName")
        .Field<&NamedAxisBinding::action>("action")
        .Field<&NamedAxisBinding::scale>("scale")
        .Constructor<&NamedAxisBinding::Construct>();
    auto source = image.Class<NamedInputSource, IInputSource>("", "NamedInputSource");
    source.Field<&NamedInputSource::buttonBindings>("buttonBindings")
        .Field<&NamedInputSource::axisBindings>("axisBindings")
        .Field<&NamedInputSource::buttonEvent>("ButtonEvent")
        .Field<&NamedInputSource::axisEvent>("AxisEvent")
        .StaticField("instance", &NamedInputSource::instance)
        .Method<&NamedInputSource::get_Instance>("get_Instance")
        .Method<&NamedInputSource::Awake>("Awake")
        .Method<&NamedInputSource::Update>("Update")
        .Method<&NamedInputSource::OnPadKey>("OnPadKey");
    EventListSource<NamedInputSource>::RegisterOperations(source);
    NamedInputSource::InitializeStatics();
}
} // namespace Morrowcart
