#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/controls/ButtonSupport.h"
#include "sprite_ui/input/PointerInfo.h"
#include "sprite_ui/support/KitClickSounds.h"
#include "sprite_ui/support/KitObjects.h"

#include <cstdint>

namespace SpriteUI
{
// What the sprite and the 3D radio button do alike, written once over the button's type.

// Enabling applies the state of the value; disabling shows the disabled state.
template <typename Radio> void SetRadioInputEnabled(Radio& radio, bool enabled)
{
    radio.inputEnabled = enabled;
    if (enabled)
        radio.ApplyState();
    else
        radio.ShowDisabled();
}

// The click event turns the button on, plays its click sound and invokes its target's method.
template <typename Radio> void ClickRadioOnInvokeEvent(Radio& radio, const POINTER_INFO& ptr)
{
    if (ptr.evt != radio.invokeOnEvent)
        return;
    radio.set_Value(true);
    PlayClickSound(radio.clickSound);
    if (Exists(radio.invokeTarget))
        radio.invokeTarget->Invoke(radio.invokeMethod, radio.invokeDelay);
}
} // namespace SpriteUI
