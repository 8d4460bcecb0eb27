#pragma once
#include "tools/datafolder/ControlWords.h"

// The words of the arcade run's end panel: its two exits.
inline constexpr ControlWord kArcadeWords[] = {
    {"Restart", "Race again"},
    {"Leave", "Leave"},
};
