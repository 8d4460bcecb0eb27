#pragma once
#include "tools/datafolder/ControlWords.h"

// The words of the in-game menu kept with the boot scene's controller, of the panels it opens in its place
// and of the time-skip panel's popup.
inline constexpr ControlWord kPauseMenuWords[] = {
    {"Pause Menu/Resume", "Resume"},
    {"Pause Menu/To Title", "To title"},
    {"Pause Menu/Achievements", "Achievements"},
    {"Pause Menu/Records", "Records"},
    {"Pause Menu/Help", "Help"},
    {"Achievements Panel/Close", "Back"},
    {"Achievements Panel/Detail", "Details"},
    {"Achievement Detail Popup/Close Detail", "Close"},
    {"Records Panel/Close", "Back"},
    {"Records Panel/Phrase Detail/Detail Button", "Back to the list"},
    {"Help Panel/Close", "Back"},
    {"Time Skip Popup/Close", "OK"},
};
