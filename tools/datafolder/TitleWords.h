#pragma once
#include "tools/datafolder/ControlWords.h"

// The words of the title's controls that the title's behaviours leave without a text: the new-run choices
// and the party naming's second stage.
inline constexpr ControlWord kTitleWords[] = {
    {"New Run Options/New Run", "New run"},
    {"New Run Options/Endless Run", "Endless run"},
    {"New Run Options/Continue Set-up", "Continue set-up"},
    {"Stage Two/Confirm", "Confirm names"},
    {"Stage Two/Restart", "Rename"},
};

// The hints beside the party naming's fields: the leader's, then the four members'.
inline constexpr const char* kTitleWordsLeaderHint = "Leader";
inline constexpr const char* kTitleWordsMemberHints[] = {"Member 2", "Member 3", "Member 4", "Member 5"};

// The names of the roster's nine amounts, one a line beside them: the supplies of kinds 1, 12, 2, 3, 8, 7, 6,
// 5 and 9.
inline constexpr const char* kTitleWordsRosterAmountNames =
    "Water\nTools\nFood\nCloth\nShot\nAxles\nOxen\nPowder\nMoney";
