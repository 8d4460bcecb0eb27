#pragma once
#include "game/input/InputTypes.h"

namespace Morrowcart
{
struct ScrollListOwner;

// Scrolls a screen's list of the kit with the axes its players' control modes give to scrolling, and
// holds the menu navigator idle while the list's panel shows.
struct ScrollListInput : OxlenEngine::MonoBehaviour
{
    float deadZone;
    float scrollFactor;
    ScrollListOwner* owner;
    bool registered;

    // Dead zone 0.25, factor -0.001.
    void Construct();
    void OnEnable();
    void OnDisable();
    void OnButton(ButtonAction, ButtonState, ScriptingString*, int32_t) {}
    void OnAxis(AxisAction action, ScriptingString* deviceName, int32_t deviceIndex, float value);
    // Blocks the navigator while the owner's panel is active in the hierarchy.
    void Update();

    // Whether the action scrolls for a player (0 or 1) in the control mode.
    static bool Scrolls(int32_t player, int32_t controlMode, AxisAction action);

private:
    // False, with the listener's object destroyed, when the owner is gone.
    bool HasOwner();
};

void RegisterScrollListInput(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
