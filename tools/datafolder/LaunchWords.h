#pragma once
#include "tools/datafolder/ControlWords.h"

// The words of the launch scene's controls that its behaviours leave without a text: the result panels'
// continue and share buttons of the last shot and the dare, and the wheel's way out.
inline constexpr ControlWord kLaunchWords[] = {
    {"Last Shot Screen/Result Panel/Continue", "Continue"},
    {"Last Shot Screen/Result Panel/Share", "Share"},
    {"Dare Screen/Result Panel/Continue", "Continue"},
    {"Dare Screen/Result Panel/Share", "Share"},
    {"Wheel Result Panel/Leave", "Leave"},
};
