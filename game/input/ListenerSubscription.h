#pragma once
#include "game/input/InputSourceRegistry.h"
#include "game/input/InputTexts.h"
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
// Subscribes the listener when the object it drives is there; otherwise logs once that it stays idle.
template <typename Listener> void SubscribeIfDriving(Listener* listener, OxlenEngine::Object* driven)
{
    if (OxlenEngine::Object::op_Equality(driven, nullptr))
    {
        LogErrorLine(InputTexts::kNothingToDrive);
        return;
    }
    SubscribeListener(listener);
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
