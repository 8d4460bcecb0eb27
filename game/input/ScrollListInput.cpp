/*
 * Scrolls its owner's list from axis events and keeps the menu navigator blocked while the owner's
 * panel is visible. Update follows the panel's visibility and adds or removes the blocker, and
 * OnAxis picks the events that the device's control scheme allows. Both first check that the owner
 * still exists.
 */
#include "game/input/ScrollListInput.h"

#include "Platform/script_runtime/Registration.h"
#include "game/input/ListenerSubscription.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/ScrollPage.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/UIScrollList.h"

#include <cmath>

namespace Morrowcart
{
namespace api = OxlenEngine;

void ScrollListInput::Construct()
{
    deadZone = 0.25f;
    // The negative factor reverses the direction: a value of 0.5 scrolls by -0.0005 per event.
    scrollFactor = -0.001f;
}

void ScrollListInput::OnEnable()
{
    SubscribeListener(this);
}

void ScrollListInput::OnDisable()
{
    UnsubscribeListener(this);
    // A blocker left behind by its scene would hold the navigator idle for good.
    if (registered)
        MenuNavigator::RemoveBlocker(get_gameObject());
    registered = false;
}

bool ScrollListInput::HasOwner()
{
    if (api::Object::op_Implicit(owner))
        return true;
    // The object removes itself once its owner is gone, so callers must return at once on false
    // and not touch owner or other members.
    api::Object::DestroyNow(get_gameObject());
    return false;
}

void ScrollListInput::Update()
{
    if (!HasOwner())
        return;
    const bool shown = Required(owner->panel)->get_activeInHierarchy();
    // The registered flag mirrors the blocker, so it is added and removed only when visibility
    // changes, not on each update.
    if (shown && !registered)
    {
        MenuNavigator::AddBlocker(get_gameObject());
        registered = true;
    }
    else if (!shown && registered)
    {
        MenuNavigator::RemoveBlocker(get_gameObject());
        registered = false;
    }
}

bool ScrollListInput::Scrolls(int32_t player, int32_t controlMode, AxisAction action)
{
    const bool aimOrAlt = action == AxisAction::AimY || action == AxisAction::AltMoveY;
    switch (static_cast<ControlMode>(controlMode))
    {
    case ControlMode::DualStick:
    case ControlMode::SecondaryStick:
        return aimOrAlt;
    case ControlMode::PrimaryStick:
        return aimOrAlt || action == AxisAction::MoveY;
    case ControlMode::SharedPad:
        // With a shared pad only player 0 scrolls, and the aim axis does not count; in the stick
        // modes above the player index plays no part.
        return player == 0 && (action == AxisAction::MoveY || action == AxisAction::AltMoveY);
    default:
        return false;
    }
}

void ScrollListInput::OnAxis(AxisAction action, ScriptingString*, int32_t deviceIndex, float value)
{
    // The comparison is strict, so with a dead zone of 0.25 a value of exactly 0.25 or -0.25 still
    // scrolls.
    if (!HasOwner() || std::fabs(value) < deadZone)
        return;
    int32_t controlMode = 0;
    // The device index picks the scheme and then serves as the player number; indexes other than 0
    // and 1 have no scheme and are ignored.
    if (deviceIndex == 0)
        controlMode = GameStateStore::InputSchemeA;
    else if (deviceIndex == 1)
        controlMode = GameStateStore::InputSchemeB;
    else
        return;
    if (Scrolls(deviceIndex, controlMode, action))
        Required(owner->list)->ScrollByAmount(scrollFactor * value);
}

void RegisterScrollListInput(script_runtime::ImageBuilder& image)
{
    image.Class<ScrollListInput, api::MonoBehaviour>("", "ScrollListInput")
        .Field<&ScrollListInput::deadZone>("deadZone")
        .Field<&ScrollListInput::scrollFactor>("scrollFactor")
        .Field<&ScrollListInput::owner>("owner")
        .Field<&ScrollListInput::registered>("registered")
        .Constructor<&ScrollListInput::Construct>()
        .Method<&ScrollListInput::OnEnable>("OnEnable")
        .Method<&ScrollListInput::OnDisable>("OnDisable")
        .Method<&ScrollListInput::OnButton>("OnButton")
        .Method<&ScrollListInput::OnAxis>("OnAxis")
        .Method<&ScrollListInput::Update>("Update")
        .Method<&ScrollListInput::Scrolls>("Scrolls");
}
} // namespace Morrowcart
