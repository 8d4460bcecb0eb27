#pragma once
#include "game/input/InputSourceRegistry.h"
#include "sprite_ui/support/KitMethods.h"

namespace Morrowcart
{
// A listener's own "OnButton" and "OnAxis" handlers, subscribed to or unsubscribed from every source.
template <typename Listener> void SubscribeListener(Listener* listener)
{
    InputSourceRegistry::SubscribeAll(
        SpriteUI::NewDelegateTo<ButtonEventHandler, Listener>(listener, "OnButton"),
        SpriteUI::NewDelegateTo<AxisEventHandler, Listener>(listener, "OnAxis"));
}
template <typename Listener> void UnsubscribeListener(Listener* listener)
{
    InputSourceRegistry::UnsubscribeAll(
        SpriteUI::NewDelegateTo<ButtonEventHandler, Listener>(listener, "OnButton"),
        SpriteUI::NewDelegateTo<AxisEventHandler, Listener>(listener, "OnAxis"));
}

inline bool IsHorizontal(AxisAction action)
{
    return action == AxisAction::MoveX || action == AxisAction::AimX || action == AxisAction::AltMoveX;
}
inline bool IsVertical(AxisAction action)
{
    return action == AxisAction::MoveY || action == AxisAction::AimY || action == AxisAction::AltMoveY;
}
} // namespace Morrowcart
