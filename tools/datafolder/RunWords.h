#pragma once
#include "tools/datafolder/ControlWords.h"

// The words of the run scene's controls that its behaviours leave without a text: the travel screen's go,
// stop and pause, the popups' answers, the trade deal's steps, the stop's arrival, wait, departure and
// repair.
inline constexpr ControlWord kRunWords[] = {
    {"Travel Screen/Go", "Go"},
    {"Travel Screen/Stop", "Stop"},
    {"Travel Screen/Pause", "Pause"},
    {"Message Popup/Close", "OK"},
    {"Choice Popup/Accept", "Accept"},
    {"Choice Popup/Close", "Not now"},
    {"Deal Panel/Plus", "One more"},
    {"Deal Panel/Minus", "One less"},
    {"Deal Panel/Confirm", "Make the deal"},
    {"Deal Panel/Cancel", "Cancel"},
    {"UseOne", "Use 1 part"},
    {"UseTwo", "Use 2 parts"},
    {"UseFour", "Use 4 parts"},
    {"UseEight", "Use 8 parts"},
    {"Repair Continue", "Continue"},
    {"ArrivalPanel/Continue", "Continue"},
    {"Fewer Hours", "Fewer hours"},
    {"More Hours", "More hours"},
    {"StopPanel/Wait", "Wait"},
    {"StopPanel/Depart", "Depart"},
    {"Idle Activity/Activity", "Go fishing"},
};
