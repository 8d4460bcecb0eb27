#pragma once
#include "tools/datafolder/ControlWords.h"

#include <cstdint>
#include <string_view>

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

// The caption of the supply allocation's points left to spend.
inline constexpr const char* kTitleWordsPointsLeft = "Points left";

// The names of the supplies, by their kinds: in the order of the roster's nine amounts, one a line beside
// them, and beside each supply allocation row.
struct SupplyWord
{
    int32_t kind = 0;
    std::string_view word;
};
inline constexpr SupplyWord kTitleWordsSupplyNames[] = {{1, "Water"}, {12, "Tools"}, {2, "Food"},
                                                        {3, "Cloth"}, {8, "Shot"},   {7, "Axles"},
                                                        {6, "Oxen"},  {5, "Powder"}, {9, "Money"}};

// The supply's name; empty for a kind without one.
constexpr std::string_view SupplyWordOf(int32_t kind)
{
    for (const SupplyWord& supply : kTitleWordsSupplyNames)
        if (supply.kind == kind)
            return supply.word;
    return {};
}

// The words of a saved slot's delete button and of the delete dialog's confirm and cancel buttons.
inline constexpr const char* kTitleWordsDelete = "Delete";
inline constexpr const char* kTitleWordsCancel = "Cancel";
