/*
 * Gathers axis input between frames and hands it to a dialog screen as steering, while action
 * buttons commit the dialog. OnAxis adds to a running sum, and Update passes the sum on once it
 * reaches the dead zone and then clears it. Apart from OnDisable, the event and frame methods
 * first check that the dialog still exists.
 */
#include "game/input/DialogInputAdapter.h"

#include "Platform/script_runtime/Registration.h"
#include "game/input/ListenerSubscription.h"
#include "game/screens/DialogScreen.h"

#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kSteerX = -1.0f;
constexpr bool kReversed = true;

// Tests the enum's numbers, so reordering ButtonAction changes which buttons commit: 5 and 12
// count, 4 and 13 do not.
bool IsCommitAction(ButtonAction action)
{
    const auto code = static_cast<int32_t>(action);
    return code >= 5 && code <= 12;
}
} // namespace

void DialogInputAdapter::Construct()
{
    speed = 1.0f;
    deadZone = 0.05f;
}

// After false the caller has to return at once, because the object this component sits on has just
// been destroyed.
bool DialogInputAdapter::HasDialog()
{
    if (api::Object::op_Implicit(dialog))
        return true;
    api::Object::DestroyNow(get_gameObject());
    return false;
}

bool DialogInputAdapter::DialogTakesInput()
{
    return DialogScreen::InputEnabled && dialog->IsActive();
}

void DialogInputAdapter::OnEnable()
{
    SubscribeListener(this);
    if (HasDialog())
        dialog->Steer(kReversed, kSteerX, 0.0f);
}

void DialogInputAdapter::OnDisable()
{
    UnsubscribeListener(this);
}

void DialogInputAdapter::OnAxis(AxisAction action, ScriptingString*, int32_t, float value)
{
    if (!HasDialog())
        return;
    // Vertical values are subtracted, so an up value of -1 adds 1 to y.
    if (IsHorizontal(action))
        accumulated.x += value;
    else if (IsVertical(action))
        accumulated.y -= value;
}

void DialogInputAdapter::OnButton(ButtonAction action, ButtonState, ScriptingString*, int32_t)
{
    // HasDialog has to come first, since DialogTakesInput reads through the dialog pointer.
    if (HasDialog() && IsCommitAction(action) && DialogTakesInput())
        dialog->Commit();
}

void DialogInputAdapter::Update()
{
    if (!HasDialog())
        return;
    const bool outside = std::fabs(accumulated.x) >= deadZone || std::fabs(accumulated.y) >= deadZone;
    if (outside && DialogTakesInput())
        dialog->Steer(kReversed, kSteerX, accumulated.y);
    // Cleared even when the dialog took no input; otherwise the held-back values would pile up and
    // steer it with a jump later.
    accumulated = {0.0f, 0.0f};
}

void RegisterDialogInputAdapter(script_runtime::ImageBuilder& image)
{
    image.Class<DialogInputAdapter, api::MonoBehaviour>("", "DialogInputAdapter")
        .Field<&DialogInputAdapter::speed>("speed")
        .Field<&DialogInputAdapter::deadZone>("deadZone")
        .Field<&DialogInputAdapter::dialog>("dialog")
        .Field<&DialogInputAdapter::accumulated>("accumulated")
        .Constructor<&DialogInputAdapter::Construct>()
        .Method<&DialogInputAdapter::OnEnable>("OnEnable")
        .Method<&DialogInputAdapter::OnDisable>("OnDisable")
        .Method<&DialogInputAdapter::OnButton>("OnButton")
        .Method<&DialogInputAdapter::OnAxis>("OnAxis")
        .Method<&DialogInputAdapter::Update>("Update");
}
} // namespace Morrowcart
