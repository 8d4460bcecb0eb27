#pragma once
#include "tools/datafolder/ControlWords.h"

// The words of the road field's controls that its behaviours leave without a text: the result screen's way
// on and the intro card's two shot choices.
inline constexpr ControlWord kFieldWords[] = {
    {"Field Hud/Continue", "Continue"},
    {"Panel 8/One Shot", "One shot"},
    {"Panel 8/Spread", "Spread shot"},
};
